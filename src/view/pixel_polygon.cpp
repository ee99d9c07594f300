#include "view/pixel_polygon.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarmaq {

namespace {

constexpr std::int64_t Half = 0x8000;  // half a pixel in 1/65536 pixel

// A run of a row set to one pixel, four at a time where the processor can: a board's
// spaces and scenery fill most of the picture every time the board is painted.
void fillRun(std::uint32_t* from, std::uint32_t* to, std::uint32_t pixel) {
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (; to - from >= 4; from += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(from), four);
#endif
  for (; from < to; ++from) *from = pixel;
}

// Crossings of a row in ascending order; a row seldom has more than a few.
void sortCrossings(std::vector<std::int64_t>& c) {
  for (std::size_t i = 1; i < c.size(); ++i) {
    const std::int64_t v = c[i];
    std::size_t j = i;
    for (; j > 0 && c[j - 1] > v; --j) c[j] = c[j - 1];
    c[j] = v;
  }
}

// A polygon's outline, one pixel wide, as a cosmetic pen draws it: each side is walked a
// pixel a step along its longer axis, in 26.6 fixed point for its ends and 16.16 for the
// step, and where two sides meet, the pen neither paints the shared pixel twice nor leaves
// a gap at a sharp turn. Sides are first clipped, in floating point, to a pixel beyond the
// surface, so that far points cannot overflow the fixed point.
class OutlinePen {
 public:
  OutlinePen(const PixelSurface& surface, std::uint32_t pixel)
      : s_(surface),
        pixel_(pixel),
        xMin_(-1),
        xMax_(surface.width + 1),
        yMin_(-1),
        yMax_(surface.height + 1) {}

  void polygon(const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    const PixelPoint first = points.front();
    // The closing side ends where the first begins: the pen starts as if it had drawn it.
    const std::size_t n = points.size();
    const PixelPoint before = n > 2 && points.back() == first ? points[n - 2] : points.back();
    leaveSide(before.x, before.y, first.x, first.y);
    PixelPoint from = first;
    for (std::size_t i = 1; i < n; ++i) {
      side(from.x, from.y, points[i].x, points[i].y);
      from = points[i];
    }
    side(from.x, from.y, first.x, first.y);
  }

 private:
  enum Direction : int {
    None = 0,
    Down = 1,
    Up = 2,
    Right = 4,
    Left = 8,
    Vertical = Down | Up,
    Horizontal = Right | Left
  };
  enum Cap : int { NoCap = 0, CapBegin = 1, CapEnd = 2 };
  struct Pixel {
    int x = INT_MIN;
    int y = INT_MIN;
  };

  static int toFixed26(double v) { return static_cast<int>(v * 64.0); }
  static int fixedDivide(int a, int b) {
    if (std::abs(a) > 0x7fff) return static_cast<int>(static_cast<std::int64_t>(a) * 65536 / b);
    return a * 65536 / b;
  }
  // A side that turns back on the one before starts half a pixel early.
  static void capAdjust(int caps, int& from, int& to, int& minor, int step) {
    if (caps & CapBegin) {
      from -= 32;
      minor -= step >> 1;
    }
    if (caps & CapEnd) to += 32;
  }

  void plot(int x, int y) const {
    if (x < 0 || y < 0 || x >= s_.width || y >= s_.height) return;
    s_.bits[static_cast<std::ptrdiff_t>(y) * s_.stride + x] = pixel_;
  }

  // Clips a side to the band around the surface; true when nothing of it is left. A side
  // cut short at its end, or at either end by the top or bottom, does not join the next.
  bool clip(double& x1, double& y1, double& x2, double& y2) {
    if (clipAxis(x1, y1, x2, y2, xMin_, xMax_, false) &&
        clipAxis(y1, x1, y2, x2, yMin_, yMax_, true))
      return false;
    last_.x = INT_MIN;
    return true;
  }

  // Clips a side to `low`..`high` on one axis (a), the other (b) following; false when
  // the side lies wholly beyond.
  bool clipAxis(double& a1, double& b1, double& a2, double& b2, double low, double high,
                bool startCutEndsJoin) {
    if (a1 < low || a1 > high) {
      if (a1 < low ? a2 <= low : a2 >= high) return false;
      if (startCutEndsJoin) last_.x = INT_MIN;
      moveOnto(a1, b1, a2, b2, a1 < low ? low : high);
    }
    if (a2 < low || a2 > high) {
      last_.x = INT_MIN;
      moveOnto(a2, b2, a1, b1, a2 < low ? low : high);
    }
    return true;
  }

  // Moves the end (a, b) of a side along it to a = `limit`, the other end staying.
  static void moveOnto(double& a, double& b, double aOther, double bOther, double limit) {
    b += (bOther - b) / (aOther - a) * (limit - a);
    a = limit;
  }

  // Where the pen would stand, and which way it would go, after the side a → b.
  void leaveSide(double ax, double ay, double bx, double by) {
    direction_ = None;
    last_ = Pixel{};
    if (clip(ax, ay, bx, by)) return;
    const int x1 = toFixed26(ax), y1 = toFixed26(ay), x2 = toFixed26(bx), y2 = toFixed26(by);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy)
      leaveWalk(y1, y2, x1, x2, Down, Up, true);
    else if (dx != 0)
      leaveWalk(x1, x2, y1, y2, Right, Left, false);
  }

  // The end of a walk along the major axis `a1 → a2`, the minor axis going `b1 → b2`.
  void leaveWalk(int a1, int a2, int b1, int b2, Direction forward, Direction backward,
                 bool vertical) {
    const bool swapped = a1 > a2;
    if (swapped) {
      std::swap(a1, a2);
      std::swap(b1, b2);
    }
    const int step = fixedDivide(b2 - b1, a2 - a1);
    const int a = (a1 + 32) >> 6, aEnd = (a2 + 32) >> 6;
    if (a == aEnd) return;
    const int b = b1 * 1024 + (((a * 64) + (step > 0 ? 32 : 0) - a1) * step >> 6);
    const Pixel end =
        swapped ? Pixel{a, b >> 16} : Pixel{aEnd - 1, (b + (aEnd - a - 1) * step) >> 16};
    last_ = vertical ? Pixel{end.y, end.x} : end;
    direction_ = swapped ? backward : forward;
    axisAligned_ = std::abs(step) < (1 << 14);
  }

  void side(double ax, double ay, double bx, double by) {
    if (clip(ax, ay, bx, by)) return;
    int x1 = toFixed26(ax), y1 = toFixed26(ay), x2 = toFixed26(bx), y2 = toFixed26(by);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy)
      walkSide(y1, y2, x1, x2, Down, Up, Vertical,
               [this](int major, int minor) { plot(minor, major); });
    else if (dx != 0)
      walkSide(x1, x2, y1, y2, Right, Left, Horizontal,
               [this](int major, int minor) { plot(major, minor); });
  }

  // The walk of one side along its longer axis: `a1 → a2` on that axis (26.6), `b1 → b2`
  // on the other. The pixel the pen last left and the way it went decide where the side
  // starts: one pixel later when it would paint that pixel again, one earlier when a
  // sharp turn would leave a gap, half a step over when it goes on the same way.
  template <typename Plot>
  void walkSide(int a1, int a2, int b1, int b2, Direction forward, Direction backward, int axisMask,
                Plot plotAt) {
    const bool vertical = axisMask == Vertical;
    Direction direction = forward;
    int caps = NoCap;
    const bool swapped = a1 > a2;
    if (swapped) {
      std::swap(a1, a2);
      std::swap(b1, b2);
      direction = backward;
    }
    const int step = fixedDivide(b2 - b1, a2 - a1);
    int b = b1 * 1024;
    if ((direction_ ^ axisMask) == direction) caps |= swapped ? CapEnd : CapBegin;
    capAdjust(caps, a1, a2, b, step);
    int a = (a1 + 32) >> 6;
    int aEnd = (a2 + 32) >> 6;
    if (a == aEnd) return;
    b += ((a * 64) + (step > 0 ? 32 : 0) - a1) * step >> 6;
    // In (major, minor): the first and the last pixel in the order the side is drawn.
    Pixel first{a, b >> 16};
    Pixel last{aEnd - 1, (b + (aEnd - a - 1) * step) >> 16};
    if (swapped) std::swap(first, last);
    const bool axisAligned = std::abs(step) < (1 << 14);
    if (last_.x > INT_MIN) {
      // The pen's last pixel, in the same (major, minor) order.
      const Pixel left = vertical ? Pixel{last_.y, last_.x} : last_;
      const int dMajor = std::abs(left.x - first.x), dMinor = std::abs(left.y - first.y);
      if (dMajor == 0 && dMinor == 0) {
        // That pixel is painted already.
        if (swapped) {
          --aEnd;
        } else {
          ++a;
          b += step;
        }
      } else if (direction_ != direction &&
                 ((axisAligned && axisAligned_ && dMajor != 0 && dMinor != 0) || dMajor > 1 ||
                  dMinor > 1)) {
        // A turn would leave a gap: one pixel more.
        if (swapped) {
          ++aEnd;
        } else {
          --a;
          b -= step;
        }
      } else if (direction_ == direction && dMinor <= 1 && dMajor > 1) {
        b += step >> 1;
        if (swapped)
          last.y = b >> 16;
        else
          last.y = (b + (aEnd - a - 1) * step) >> 16;
      }
    }
    direction_ = direction;
    axisAligned_ = axisAligned;
    do {
      plotAt(a, b >> 16);
      b += step;
    } while (++a < aEnd);
    last_ = vertical ? Pixel{last.y, last.x} : last;
  }

  PixelSurface s_;
  std::uint32_t pixel_;
  double xMin_, xMax_, yMin_, yMax_;
  Pixel last_;
  int direction_ = None;
  bool axisAligned_ = false;
};

}  // namespace

void PixelPolygonPainter::fill(const PixelSurface& surface, const std::vector<PixelPoint>& points,
                               std::uint32_t pixel) {
  const std::size_t n = points.size();
  edges_.clear();
  int firstRow = INT_MAX, lastRow = INT_MIN;
  for (std::size_t i = 0; i < n; ++i) {
    PixelPoint a = points[i], b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    // The rows whose centres lie between the ends, a.y + 0.5 to b.y - 0.5.
    Edge e;
    e.top = a.y;
    e.bottom = b.y - 1;
    e.slope = static_cast<std::int64_t>((static_cast<double>(b.x) - a.x) /
                                        (static_cast<double>(b.y) - a.y) * 65536.0);
    // Where the edge crosses the centre of its first row, half a row below its top.
    e.x = Half + static_cast<std::int64_t>(a.x) * 65536 + (e.slope >> 1);
    firstRow = std::min(firstRow, e.top);
    lastRow = std::max(lastRow, e.bottom);
    edges_.push_back(e);
  }
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, surface.height - 1);
  if (firstRow > lastRow) return;
  std::sort(edges_.begin(), edges_.end(),
            [](const Edge& p, const Edge& q) { return p.top < q.top; });
  active_.clear();
  std::size_t next = 0;
  int firstEnd = INT_MAX;  // the first row after which an active edge ends
  for (int y = firstRow; y <= lastRow; ++y) {
    for (; next < edges_.size() && edges_[next].top <= y; ++next) {
      active_.push_back(&edges_[next]);
      firstEnd = std::min(firstEnd, edges_[next].bottom);
    }
    if (y > firstEnd) {
      active_.erase(std::remove_if(active_.begin(), active_.end(),
                                   [y](const Edge* e) { return e->bottom < y; }),
                    active_.end());
      firstEnd = INT_MAX;
      for (const Edge* e : active_) firstEnd = std::min(firstEnd, e->bottom);
    }
    std::uint32_t* row = surface.bits + static_cast<std::ptrdiff_t>(y) * surface.stride;
    auto run = [&](std::int64_t left, std::int64_t right) {
      const std::int64_t from = std::max<std::int64_t>(left >> 16, 0);
      const std::int64_t to = std::min<std::int64_t>(right >> 16, surface.width);
      if (from < to) fillRun(row + from, row + to, pixel);
    };
    if (active_.size() == 2) {
      // Most rows of most polygons: one run between two edges.
      const std::int64_t p = crossing(*active_[0], y), q = crossing(*active_[1], y);
      run(std::min(p, q), std::max(p, q));
      continue;
    }
    crossings_.clear();
    for (const Edge* e : active_) crossings_.push_back(crossing(*e, y));
    sortCrossings(crossings_);
    for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2)
      run(crossings_[k], crossings_[k + 1]);
  }
}

void PixelPolygonPainter::outline(const PixelSurface& surface,
                                  const std::vector<PixelPoint>& points, std::uint32_t pixel) {
  OutlinePen(surface, pixel).polygon(points);
}

}  // namespace tarmaq
