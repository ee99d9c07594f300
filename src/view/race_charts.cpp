/*
 * Draws the race charts onto a Canvas inside a ChartArea: each car's place round by round, its gap
 * to the leader in spaces, and the wear points it has left, with one small chart per wear kind.
 * Each chart lays out a PlotFrame with frameIn and sets its data ranges. It then draws the rounds
 * with roundAxis, its own value grid and labels, and one seriesLine per car from the samples
 * pointsOf picks. Lengths are twips, 20 to a point. A RaceChartData without samples or cars gets
 * only a title and a note.
 */
#include "view/race_charts.h"

#include <algorithm>
#include <cmath>

#include "view/car_drawing.h"

namespace tarmaq {

// Indexed by the same wear kind k as wearPlayed, wearStart and wear.
const std::array<const char*, ChartWearKinds> ChartWearNames = {
    "Tires", "Brakes", "Fuel", "Bodywork", "Engine", "Road Holding"};

namespace {

// Twips per typographic point; the font sizes below are in points.
constexpr float Point = 20;  // twips
constexpr float LabelPoints = 8;
constexpr float TitlePoints = 10;
constexpr Color Grid = 0xD8D8D8;
constexpr Color Axis = 0x606060;
constexpr Color Ink = 0x202020;
constexpr Color Underlay = 0x505050;

// The width a label takes: a figure is about 0.6 of the font size wide.
float textWidth(const std::string& text, float points) {
  // "20" at 8 points gives 0.6 × 8 × 20 × 2 = 192 twips: an estimate from the character count, not
  // a measurement of the font.
  return 0.6f * points * Point * static_cast<float>(text.size());
}

void centredText(Canvas& canvas, float x, float y, float points, bool bold, const std::string& text,
                 Color color) {
  // Moves the text left by half its estimated width and up by 0.6 of its size in twips, the same
  // lift the axis labels use.
  canvas.text(x - textWidth(text, points) / 2, y - points * Point * 0.6f, points, bold, text,
              color);
}

// A step between axis labels that leaves about `wanted` of them over the range.
int tickStep(float range, int wanted) {
  // Takes the first listed step that reaches range / wanted: a range of 37 over 12 labels gives
  // 3.08, so 5; a range of 0 gives 1; anything past 1000 per label stays at 1000.
  const float raw = range / static_cast<float>(std::max(1, wanted));
  for (int step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 500, 1000})
    if (static_cast<float>(step) >= raw) return step;
  return 1000;
}

// The frame of a chart inside its area, with room for the title and the axis labels.
PlotFrame frameIn(const ChartArea& a, float leftRoom, float rightRoom) {
  PlotFrame f;
  f.left = a.left + leftRoom;
  // Above the frame it leaves 2.2 title sizes (440 twips), and below it 2.6 label sizes (416
  // twips) for the round numbers and the "Round" caption; width and height are at least 1 twip, so
  // a tiny area never inverts the frame.
  f.top = a.top + TitlePoints * Point * 2.2f;
  f.width = std::max(1.0f, a.width - leftRoom - rightRoom);
  f.height = std::max(1.0f, a.height - (f.top - a.top) - LabelPoints * Point * 2.6f);
  return f;
}

void title(Canvas& canvas, const ChartArea& a, const std::string& text) {
  canvas.text(a.left + LabelPoints * Point, a.top + TitlePoints * Point * 0.5f, TitlePoints, true,
              text, Ink);
}

// The rounds along the bottom, with light lines up the chart.
void roundAxis(Canvas& canvas, const PlotFrame& f, int first, int last) {
  const int step = tickStep(static_cast<float>(last - first), 12);
  // Rounds 0 to 52 give step 5 and ticks 0, 5, …, 45 and 52: 50 is dropped, since 52 − 50 = 2 < 3.
  for (int r = first; r <= last; ++r) {
    if ((r - first) % step != 0 && r != last) continue;
    // A regular tick too close to the last round would print its number over the last's.
    if (r != last && r != first && last - r < (step + 1) / 2) continue;
    const float x = f.toX(static_cast<float>(r));
    canvas.line(x, f.top, x, f.top + f.height, Grid, PenMode::Copy, 1);
    // Round 0 is the start and is labelled "Grid".
    centredText(canvas, x, f.top + f.height + LabelPoints * Point * 1.2f, LabelPoints, false,
                r == 0 ? "Grid" : std::to_string(r), Axis);
  }
  canvas.line(f.left, f.top + f.height, f.left + f.width, f.top + f.height, Axis, PenMode::Copy, 1);
  centredText(canvas, f.left + f.width / 2, f.top + f.height + LabelPoints * Point * 2.3f,
              LabelPoints, false, "Round", Axis);
}

// A car's line: a dark underlay drawn as plain segments, so a pale colour reads on white,
// then the line itself as the chart's item for the car.
void seriesLine(Canvas& canvas, const PlotFrame& f, const std::vector<DataPoint>& points,
                Color color, int car) {
  // A single sample makes no segment, so it also gets a dot of radius 45 twips.
  if (points.size() == 1) {
    const float x = f.toX(points[0].x), y = f.toY(points[0].y);
    canvas.circle(x, y, 3 * 15, Underlay, color, FillStyle::Solid);
  }
  // The qualified call runs Canvas's own plotLine even when the canvas object's class overrides
  // it; this 4-wide underlay lies under the 2-wide line drawn next through normal lookup.
  canvas.Canvas::plotLine(f, points, Underlay, 4, car);
  canvas.plotLine(f, points, color, 2, car);
}

void cross(Canvas& canvas, float x, float y, Color color) {
  // Arms reach 60 twips each way from the point, with a pen 2 wide.
  const float d = 4 * 15;
  canvas.line(x - d, y - d, x + d, y + d, color, PenMode::Copy, 2);
  canvas.line(x - d, y + d, x + d, y - d, color, PenMode::Copy, 2);
}

std::size_t samples(const RaceChartData& d) { return d.rounds.size(); }

// The samples of a car's line: from the first known value up to the sample at which it
// retired.
template <typename Value>
std::vector<DataPoint> pointsOf(const RaceChartData& d, const std::vector<Value>& values, int car,
                                bool (*known)(Value)) {
  std::vector<DataPoint> points;
  // A car beyond the end of retiredAt counts as never retired (-1).
  const int left =
      car < static_cast<int>(d.retiredAt.size()) ? d.retiredAt[static_cast<std::size_t>(car)] : -1;
  // Stops at the shorter of the car's values and the rounds.
  for (std::size_t s = 0; s < values.size() && s < samples(d); ++s) {
    // The sample at the retirement index is kept: retiredAt 4 keeps samples 0 to 4.
    if (left >= 0 && static_cast<int>(s) > left) break;
    // Unknown values are skipped, not drawn as zero, so the points go on from the next known
    // sample.
    if (!known(values[s])) continue;
    points.push_back({static_cast<float>(d.rounds[s]), static_cast<float>(values[s])});
  }
  return points;
}

// A value is unknown when it is a place of 0 or less, a negative gap or a negative wear count.
bool placeKnown(int place) { return place > 0; }
bool gapKnown(float gap) { return gap >= 0; }
bool wearKnown(int points) { return points >= 0; }

void emptyChart(Canvas& canvas, const ChartArea& a, const std::string& name) {
  title(canvas, a, name);
  canvas.text(a.left + LabelPoints * Point, a.top + TitlePoints * Point * 2.5f, LabelPoints, false,
              "No round has been completed yet.", Axis);
}

}  // namespace

void drawLapChart(const RaceChartData& d, Canvas& canvas, const ChartArea& a) {
  const int n = static_cast<int>(d.cars.size());
  if (samples(d) < 1 || n == 0) return emptyChart(canvas, a, "Lap Chart");
  title(canvas, a, "Lap Chart");
  // From the left: the places, right-aligned in a column of their own, then the race
  // numbers at the lines' heads.
  const float placeColumn = textWidth("20", LabelPoints) + LabelPoints * Point;
  // Both side margins fit a two-figure number plus spacing, so the race numbers at either end of a
  // line stay inside the area.
  const float room = textWidth("20", LabelPoints) + LabelPoints * Point * 1.5f;
  PlotFrame f = frameIn(a, placeColumn + room, room);
  // With a single round the axis still spans first to first + 1.
  const int first = d.rounds.front(), last = std::max(d.rounds.back(), first + 1);
  f.xMin = static_cast<float>(first);
  f.xMax = static_cast<float>(last);
  // Places 1 to n sit half a unit inside the frame's ends, so the outermost lines keep off its
  // edges.
  f.yMin = 0.5f;
  f.yMax = static_cast<float>(n) + 0.5f;
  roundAxis(canvas, f, first, last);
  // Labels go on place 1 and each multiple of the step: 20 cars give step 2, so 1, 2, 4, …, 20.
  const int step = tickStep(static_cast<float>(n), 10);
  for (int p = 1; p <= n; ++p) {
    if (p != 1 && p % step != 0) continue;
    const float y = f.toY(static_cast<float>(p));
    canvas.line(f.left, y, f.left + f.width, y, Grid, PenMode::Copy, 1);
    // Right-aligned, each place number ends half a label size short of the place column's edge.
    canvas.text(a.left + placeColumn - textWidth(std::to_string(p), LabelPoints) -
                    LabelPoints * Point * 0.5f,
                y - LabelPoints * Point * 0.6f, LabelPoints, false, std::to_string(p), Axis);
  }
  for (int c = 0; c < n; ++c) {
    const ChartCar& car = d.cars[static_cast<std::size_t>(c)];
    // A car with no places row ends the loop; a car with no known place is left out.
    if (static_cast<std::size_t>(c) >= d.places.size()) break;
    const auto points = pointsOf(d, d.places[static_cast<std::size_t>(c)], c, placeKnown);
    if (points.empty()) continue;
    seriesLine(canvas, f, points, car.color, car.car);
    const std::string number = std::to_string(raceNumber(car.car));
    const float gap = LabelPoints * Point * 0.5f;
    const DataPoint& head = points.front();
    const DataPoint& tail = points.back();
    // The race number sits left of the line's first point, one gap away.
    canvas.text(f.toX(head.x) - gap - textWidth(number, LabelPoints),
                f.toY(head.y) - LabelPoints * Point * 0.6f, LabelPoints, true, number, Ink);
    const bool retired = static_cast<std::size_t>(c) < d.retiredAt.size() &&
                         d.retiredAt[static_cast<std::size_t>(c)] >= 0;
    // A retired car's line ends at a cross in 0x0000C0, and its number moves three gaps right to
    // clear it.
    if (retired) cross(canvas, f.toX(tail.x), f.toY(tail.y), 0x0000C0);
    canvas.text(f.toX(tail.x) + gap * (retired ? 3 : 1), f.toY(tail.y) - LabelPoints * Point * 0.6f,
                LabelPoints, true, number, Ink);
  }
}

void drawGapChart(const RaceChartData& d, Canvas& canvas, const ChartArea& a) {
  if (samples(d) < 1 || d.cars.empty()) return emptyChart(canvas, a, "Gaps to the Leader");
  title(canvas, a, "Gaps to the Leader (spaces)");
  // At least 1, so a race whose gaps are all zero still has a scale.
  float most = 1;
  for (const auto& gaps : d.gaps)
    for (float g : gaps) most = std::max(most, g);
  const int step = tickStep(most, 6);
  // Rounded up to the step: a largest gap of 37 gives step 10 and a top of 40.
  const float top = std::ceil(most / static_cast<float>(step)) * static_cast<float>(step);
  // The left room fits the widest value label, which is the top one.
  const float room =
      textWidth(std::to_string(static_cast<int>(top)), LabelPoints) + LabelPoints * Point * 1.5f;
  PlotFrame f = frameIn(a, room, textWidth("20", LabelPoints) + LabelPoints * Point);
  const int first = d.rounds.front(), last = std::max(d.rounds.back(), first + 1);
  f.xMin = static_cast<float>(first);
  f.xMax = static_cast<float>(last);
  f.yMin = 0;
  f.yMax = top;
  roundAxis(canvas, f, first, last);
  // Labels run from 0 to the top by the step, left-aligned in the area's margin.
  for (int v = 0; static_cast<float>(v) <= top; v += step) {
    const float y = f.toY(static_cast<float>(v));
    canvas.line(f.left, y, f.left + f.width, y, Grid, PenMode::Copy, 1);
    canvas.text(a.left + LabelPoints * Point * 0.5f, y - LabelPoints * Point * 0.6f, LabelPoints,
                false, std::to_string(v), Axis);
  }
  // Cars beyond the gap rows are skipped, and only the end of each line carries the number.
  for (std::size_t c = 0; c < d.cars.size() && c < d.gaps.size(); ++c) {
    const auto points = pointsOf(d, d.gaps[c], static_cast<int>(c), gapKnown);
    if (points.empty()) continue;
    seriesLine(canvas, f, points, d.cars[c].color, d.cars[c].car);
    const std::string number = std::to_string(raceNumber(d.cars[c].car));
    canvas.text(f.toX(points.back().x) + LabelPoints * Point * 0.5f,
                f.toY(points.back().y) - LabelPoints * Point * 0.6f, LabelPoints, true, number,
                Ink);
  }
}

void drawWearChart(const RaceChartData& d, Canvas& canvas, const ChartArea& a) {
  if (samples(d) < 1 || d.cars.empty()) return emptyChart(canvas, a, "Wear Points Left");
  std::vector<int> kinds;
  // Only kinds in play with a positive starting count get a chart.
  for (int k = 0; k < ChartWearKinds; ++k)
    if (d.wearPlayed[static_cast<std::size_t>(k)] && d.wearStart[static_cast<std::size_t>(k)] > 0)
      kinds.push_back(k);
  // When no kind is charted, the note is the same as when there are no samples.
  if (kinds.empty()) return emptyChart(canvas, a, "Wear Points Left");
  // One kind takes 1 column, two to four take 2, more take 3; rows round up, so five kinds make 3
  // × 2 cells with one left empty.
  const int columns = kinds.size() > 4 ? 3 : kinds.size() > 1 ? 2 : 1;
  const int rows = (static_cast<int>(kinds.size()) + columns - 1) / columns;
  const float cellW = a.width / static_cast<float>(columns);
  const float cellH = a.height / static_cast<float>(rows);
  const int first = d.rounds.front(), last = std::max(d.rounds.back(), first + 1);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const auto k = static_cast<std::size_t>(kinds[i]);
    // Cells fill row by row: kind i takes column i % columns and row i / columns.
    const ChartArea cell{a.left + cellW * static_cast<float>(static_cast<int>(i) % columns),
                         a.top + cellH * static_cast<float>(static_cast<int>(i) / columns), cellW,
                         cellH};
    title(canvas, cell, std::string(ChartWearNames[k]) + " left");
    const int start = d.wearStart[k];
    PlotFrame f = frameIn(cell, textWidth("20", LabelPoints) + LabelPoints * Point * 1.5f,
                          LabelPoints * Point);
    f.xMin = static_cast<float>(first);
    f.xMax = static_cast<float>(last);
    f.yMin = static_cast<float>(start);  // a full car at the top
    f.yMax = 0;
    roundAxis(canvas, f, first, last);
    // Labels run from 0 every tickStep(start, 4): a start of 18 gives step 5 and labels 0, 5, 10,
    // 15, with the start itself unlabelled.
    const int step = tickStep(static_cast<float>(start), 4);
    for (int v = 0; v <= start; v += step) {
      const float y = f.toY(static_cast<float>(v));
      canvas.line(f.left, y, f.left + f.width, y, Grid, PenMode::Copy, 1);
      canvas.text(cell.left + LabelPoints * Point * 0.5f, y - LabelPoints * Point * 0.6f,
                  LabelPoints, false, std::to_string(v), Axis);
    }
    // A kind's rows may cover fewer cars than the list; only cars with a row are drawn, and their
    // lines carry no number.
    for (std::size_t c = 0; c < d.cars.size() && c < d.wear[k].size(); ++c) {
      const auto points = pointsOf(d, d.wear[k][c], static_cast<int>(c), wearKnown);
      if (!points.empty()) seriesLine(canvas, f, points, d.cars[c].color, d.cars[c].car);
    }
  }
}

}  // namespace tarmaq
