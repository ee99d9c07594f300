// tarmaq-circuitgen: compiles a short description of a circuit into a track file.
//
//   tarmaq-circuitgen [--lap] DESCRIPTION OUTPUT.trk
//
// (--lap prints the lap's sections with their spaces, for the designer.)
//
// A description is a list of lines; "#" starts a comment. Header lines give the texts
// of the track information (name, description, location, version, date, time, author,
// designer), the weather ("weather 7 12": the last rainy and the last changeable roll),
// the heading of the start straight in degrees (0 runs to the right, 90 downwards), the
// side of the pit lane ("pit left" or "pit right"), the background colour as red, green
// and blue, and optionally:
//
//   lanes 4                        four racing lanes instead of three
//   colour tarmac 40 40 46         the colour of a part of the picture (tarmac, apron,
//                                  gravel, kerb, stripe, stands, building, tree, lamp)
//   scenery trees                  trees beside the track (or "lamps": street lights)
//
// Then the lap, from the start/finish line round to it again:
//
//   straight 9                     9 spaces of 200 units
//   straight auto                  a length the generator chooses to close the lap
//   corner "Name" radius 600 angle 90 stops 2
//   corner "Name" radius 600 angle 90 stops 2 stand    a grandstand outside it
//
// Radii are those of the middle lane in track units; a positive angle turns right (as
// seen by the driver), a negative one left. The lap must turn 360 degrees in all, and
// exactly two straights that do not run parallel are "auto", so the lap closes exactly.
// The first and the last sections are straights: together they are the start/finish
// straight, with the grid behind the line and the pit lane beside it.
//
// What the generator lays out, and why:
// - Three racing lanes "Left", "Middle", "Right" (or four: "Left", "Mid-Left",
//   "Mid-Right", "Right"), 100 units apart. Every lane has a space at every
//   cross-section, so positions agree across lanes; in corners the inner spaces are
//   shorter and the outer ones longer.
// - Diagonal links lead to the neighbouring lane's next space, side links to the spaces
//   alongside. Segments are even on straights and 2k + 1 in corner k.
// - Corner spaces carry marker 21, which paints nothing: the longest run of unmarked
//   spaces, which the track information shows as the longest straight, then counts
//   straight spaces only.
// - The grid: 20 places, two columns staggered by one space, the pole in the lane on the
//   inside of the first corner and the other column two lanes across. The chequered
//   band lies on the first space of each lane.
// - The pit lane runs beside the start/finish straight, one lane width plus a wall off
//   the track: it is entered before the line and left after it, so the first step back
//   on the track after a stop is the one that completes the lap. It holds ten boxes
//   with a garage each beside them. Lane order says which side it is on: with the pit
//   lane on the right the file lists the racing lanes from the left, then Pit, Garages
//   (a car turns right into its garage); on the left, Garages, Pit, then the racing
//   lanes from the left (it turns left).
// - Shapes: the tarmac under every section and the pit apron (always drawn), stands and
//   the pit building (detail 1 and up), gravel run-off outside every corner and the
//   scenery (2 and up), kerbs inside every corner (3 and up).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double SpaceLength = 200;
constexpr double LaneWidth = 100;
constexpr int GridPlaces = 20;
constexpr int PitBoxes = 10;
constexpr int CornerMarker = 21;
constexpr int ChequeredMarker = 51;  // band across the back of the space: the line
constexpr int PitArrowMarker = 26;
// Pit lane layout, in cross-sections: spaces of the pit lane beside the track before the
// first box, the boxes, and after the last box.
constexpr int PitApproach = 2;
constexpr int PitAfter = 2;
constexpr int PitBeforeLine = 7;  // straight pit spaces beside the lap's last cross-sections
// Beyond the track's edge: the centre of the pit lane and of the garages.
constexpr double PitBeyondEdge = 90;
constexpr double GarageBeyondEdge = 190;

struct Failure {
  std::string text;
};

struct Section {
  bool corner = false;
  bool autoLength = false;
  double length = 0;  // straights
  double radius = 0;  // corners
  double angle = 0;   // degrees, positive to the right
  int stops = 1;
  bool stand = false;  // a grandstand outside the corner
  std::string name;
  int line = 0;
  // Worked out by the layout.
  int spaces = 0;
  double x0 = 0, y0 = 0, heading0 = 0;  // start of the middle line (heading in degrees)
};

struct Description {
  std::string name, description, location, version = "1.0", date, time, author, designer = "2.0";
  int rainy = 7, changeable = 12;
  double heading = 0;
  int pitSide = 1;  // +1 right, -1 left
  std::uint32_t background = 0x32783C;
  int lanes = 3;
  enum class Scenery { None, Trees, Lamps } scenery = Scenery::None;
  // The colours of the picture (0x00BBGGRR), by part.
  std::map<std::string, std::uint32_t> colours = {
      {"tarmac", 0x4C4848},   {"apron", 0x646060},  {"gravel", 0x8CC8DE},
      {"kerb", 0x1E1EC8},     {"stripe", 0xF5F5F5}, {"stands", 0xA05A46},
      {"building", 0xCDD7D7}, {"tree", 0x285A22},   {"lamp", 0x78DCFF},
  };
  std::vector<Section> sections;
  // Half the width of the racing lanes: from the middle line to the track's edge.
  double halfWidth() const { return lanes * LaneWidth / 2; }
};

std::vector<std::string> tokens(const std::string& line, int number) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos)
        throw Failure{"line " + std::to_string(number) + ": a quote is not closed"};
      out.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      std::size_t end = line.find_first_of(" \t\r#", i);
      if (end == std::string::npos) end = line.size();
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

double number(const std::string& s, int line) {
  try {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    if (used == s.size() && std::isfinite(v)) return v;
  } catch (...) {
  }
  throw Failure{"line " + std::to_string(line) + ": \"" + s + "\" is no number"};
}

Description readDescription(std::istream& in) {
  Description d;
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    ++n;
    auto t = tokens(text, n);
    if (t.empty()) continue;
    const std::string& key = t[0];
    auto arg = [&](std::size_t i) -> const std::string& {
      if (i >= t.size()) throw Failure{"line " + std::to_string(n) + ": " + key + " needs more"};
      return t[i];
    };
    if (key == "name")
      d.name = arg(1);
    else if (key == "description")
      d.description = arg(1);
    else if (key == "location")
      d.location = arg(1);
    else if (key == "version")
      d.version = arg(1);
    else if (key == "date")
      d.date = arg(1);
    else if (key == "time")
      d.time = arg(1);
    else if (key == "author")
      d.author = arg(1);
    else if (key == "designer")
      d.designer = arg(1);
    else if (key == "weather") {
      d.rainy = static_cast<int>(number(arg(1), n));
      d.changeable = static_cast<int>(number(arg(2), n));
    } else if (key == "heading") {
      d.heading = number(arg(1), n);
    } else if (key == "pit") {
      if (arg(1) != "left" && arg(1) != "right")
        throw Failure{"line " + std::to_string(n) + ": pit is left or right"};
      d.pitSide = arg(1) == "left" ? -1 : 1;
    } else if (key == "background") {
      auto c = [&](std::size_t i) { return static_cast<std::uint32_t>(number(arg(i), n)) & 0xFF; };
      d.background = c(1) | c(2) << 8 | c(3) << 16;
    } else if (key == "colour") {
      auto c = [&](std::size_t i) { return static_cast<std::uint32_t>(number(arg(i), n)) & 0xFF; };
      if (!d.colours.count(arg(1)))
        throw Failure{"line " + std::to_string(n) + ": no part \"" + arg(1) + "\" to colour"};
      d.colours[arg(1)] = c(2) | c(3) << 8 | c(4) << 16;
    } else if (key == "lanes") {
      d.lanes = static_cast<int>(number(arg(1), n));
      if (d.lanes != 3 && d.lanes != 4)
        throw Failure{"line " + std::to_string(n) + ": a circuit has 3 or 4 lanes"};
    } else if (key == "scenery") {
      if (arg(1) == "trees")
        d.scenery = Description::Scenery::Trees;
      else if (arg(1) == "lamps")
        d.scenery = Description::Scenery::Lamps;
      else if (arg(1) != "none")
        throw Failure{"line " + std::to_string(n) + ": scenery is trees, lamps or none"};
    } else if (key == "straight") {
      Section s;
      s.line = n;
      if (arg(1) == "auto")
        s.autoLength = true;
      else
        s.length = number(arg(1), n) * SpaceLength;
      d.sections.push_back(s);
    } else if (key == "corner") {
      Section s;
      s.corner = true;
      s.line = n;
      s.name = arg(1);
      for (std::size_t i = 2; i < t.size(); i += 2) {
        if (t[i] == "stand") {
          s.stand = true;
          --i;
          continue;
        }
        if (i + 1 >= t.size())
          throw Failure{"line " + std::to_string(n) + ": " + t[i] + " needs a value"};
        double v = number(t[i + 1], n);
        if (t[i] == "radius")
          s.radius = v;
        else if (t[i] == "angle")
          s.angle = v;
        else if (t[i] == "stops")
          s.stops = static_cast<int>(v);
        else
          throw Failure{"line " + std::to_string(n) + ": unknown \"" + t[i] + "\""};
      }
      if (s.radius < 200) throw Failure{"line " + std::to_string(n) + ": radius below 200"};
      if (s.angle == 0 || std::fabs(s.angle) > 270)
        throw Failure{"line " + std::to_string(n) + ": angle must be between -270 and 270"};
      if (s.stops < 1 || s.stops > 3) throw Failure{"line " + std::to_string(n) + ": 1 to 3 stops"};
      d.sections.push_back(s);
    } else {
      throw Failure{"line " + std::to_string(n) + ": unknown \"" + key + "\""};
    }
  }
  if (d.sections.size() < 3 || d.sections.front().corner || d.sections.back().corner)
    throw Failure{"the lap must begin and end with a straight"};
  for (const Section& s : d.sections)
    if (s.corner && s.radius < d.halfWidth() + 50)
      throw Failure{"line " + std::to_string(s.line) + ": radius below " +
                    std::to_string(static_cast<int>(d.halfWidth() + 50)) + " for " +
                    std::to_string(d.lanes) + " lanes"};
  return d;
}

double rad(double degrees) { return degrees * Pi / 180; }

struct Vec {
  double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double norm(Vec a) { return std::hypot(a.x, a.y); }
Vec direction(double degrees) { return {std::cos(rad(degrees)), std::sin(rad(degrees))}; }
// To the driver's right: y grows downwards, so a quarter turn clockwise on the screen.
Vec rightOf(double degrees) { return direction(degrees + 90); }

// A point of the middle line within a section (t from 0 to 1) and the heading there.
struct Frame {
  Vec at;
  double heading = 0;
  Vec lane(double offset) const { return at + rightOf(heading) * offset; }
};

Frame frameIn(const Section& s, double t) {
  Vec start{s.x0, s.y0};
  if (!s.corner) return {start + direction(s.heading0) * (s.length * t), s.heading0};
  const double turn = s.angle > 0 ? 1 : -1;
  Vec centre = start + rightOf(s.heading0) * (s.radius * turn);
  const double h = s.heading0 + s.angle * t;
  return {centre - rightOf(h) * (s.radius * turn), h};
}

Vec displacement(const Section& s) {
  Section copy = s;
  copy.x0 = copy.y0 = 0;
  return frameIn(copy, 1).at;
}

// Lays the sections end to end, choosing the two automatic straights so that the lap
// closes, and splits each section into cross-sections.
void layOut(Description& d) {
  double heading = d.heading, turned = 0;
  std::vector<std::size_t> autos;
  Vec fixed;
  for (std::size_t i = 0; i < d.sections.size(); ++i) {
    Section& s = d.sections[i];
    s.heading0 = heading;
    if (s.autoLength)
      autos.push_back(i);
    else
      fixed = fixed + displacement(s);
    if (s.corner) heading += s.angle, turned += s.angle;
  }
  if (std::fabs(std::fabs(turned) - 360) > 1e-6)
    throw Failure{"the corners turn " + std::to_string(turned) + " degrees, not 360"};
  if (autos.size() != 2) throw Failure{"exactly two straights must be \"auto\""};
  Vec a = direction(d.sections[autos[0]].heading0), b = direction(d.sections[autos[1]].heading0);
  const double det = a.x * b.y - b.x * a.y;
  if (std::fabs(det) < 1e-6) throw Failure{"the two automatic straights run parallel"};
  const double la = (-fixed.x * b.y + b.x * fixed.y) / det;
  const double lb = (a.x * -fixed.y + fixed.x * a.y) / det;
  for (auto [i, l] : {std::pair{autos[0], la}, std::pair{autos[1], lb}}) {
    if (l < SpaceLength)
      throw Failure{"line " + std::to_string(d.sections[i].line) +
                    ": the lap cannot close with this straight (it would be " +
                    std::to_string(l / SpaceLength) + " spaces)"};
    d.sections[i].length = l;
  }
  Vec at;
  for (Section& s : d.sections) {
    s.x0 = at.x;
    s.y0 = at.y;
    at = at + displacement(s);
    const double run = s.corner ? s.radius * rad(std::fabs(s.angle)) : s.length;
    s.spaces = std::max(1, static_cast<int>(std::lround(run / SpaceLength)));
  }
}

struct Space {
  double x = 0, y = 0;
  int angle = 0;
  double lengthFactor = 1;
  int marker = 0;
  double position = 0;
  int next1 = -1, next2 = -1;
  int side[4] = {-1, -1, -1, -1};
  int segment = 0;
  int edge = 0;
};

struct Lane {
  std::string name;
  std::vector<Space> spaces;
};

struct Corner {
  std::string name;
  int stops = 0, longest = 0, shortest = 0;
  double signX = 0, signY = 0;
};

struct Shape {
  int minDetail = 0;
  std::uint32_t fill = 0, outline = 0;
  std::vector<Vec> points;
};

int roundAngle(double degrees) {
  int a = static_cast<int>(std::lround(degrees));
  a %= 360;
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

Space spaceBetween(Vec from, Vec to) {
  Space s;
  Vec mid = (from + to) * 0.5;
  s.x = mid.x;
  s.y = mid.y;
  s.angle = roundAngle(std::atan2(to.y - from.y, to.x - from.x) * 180 / Pi);
  s.lengthFactor = norm(to - from) / SpaceLength;
  return s;
}

struct Circuit {
  std::vector<Lane> lanes;
  std::vector<Corner> corners;
  std::vector<Shape> shapes;
  int grid[GridPlaces] = {};
};

// A band beside the middle line of a section, from offset `inner` to `outer`, over
// [t0, t1] of the section; `steps` points a side.
Shape band(const Section& s, double t0, double t1, double inner, double outer, int steps,
           int minDetail, std::uint32_t fill, std::uint32_t outline) {
  Shape shape{minDetail, fill, outline, {}};
  for (int i = 0; i <= steps; ++i)
    shape.points.push_back(frameIn(s, t0 + (t1 - t0) * i / steps).lane(inner));
  for (int i = steps; i >= 0; --i)
    shape.points.push_back(frameIn(s, t0 + (t1 - t0) * i / steps).lane(outer));
  return shape;
}

int arcSteps(const Section& s) {
  return s.corner ? std::max(2, static_cast<int>(std::ceil(std::fabs(s.angle) / 10))) : 1;
}

// The distance from a point to the lap's middle line.
double fromMiddleLine(const std::vector<Frame>& frames, Vec p) {
  double best = 1e300;
  const std::size_t n = frames.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Vec a = frames[k].at, b = frames[(k + 1) % n].at;
    const Vec ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    const double t =
        len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0;
    best = std::min(best, norm(p - (a + ab * t)));
  }
  return best;
}

Shape disc(Vec centre, double radius, int minDetail, std::uint32_t fill, std::uint32_t outline) {
  Shape shape{minDetail, fill, outline, {}};
  for (int i = 0; i < 8; ++i) shape.points.push_back(centre + direction(i * 45.0 + 22.5) * radius);
  return shape;
}

// Trees in loose rows beyond the run-off, or street lights along both edges: never on
// the track, the run-off or the pit area, nor on the grandstands.
void addScenery(const Description& d, Circuit& c, const std::vector<Frame>& frames,
                const std::vector<Vec>& stands, int pitFrom, int pitTo) {
  if (d.scenery == Description::Scenery::None) return;
  const int n = static_cast<int>(frames.size());
  const double half = d.halfWidth();
  auto nearPits = [&](int k) {
    for (int j = pitFrom - 3; j <= pitTo + 4; ++j)
      if (((j % n) + n) % n == k) return true;
    return false;
  };
  auto nearStands = [&](Vec p, double room) {
    for (const Vec& s : stands)
      if (norm(p - s) < room) return true;
    return false;
  };
  if (d.scenery == Description::Scenery::Trees) {
    for (int k = 0; k < n; k += 2) {
      if (k >= n - 22 || nearPits(k)) continue;  // the grid, the grandstands and the pits
      for (int sideOf : {-1, 1})
        for (int row = 0; row < 3; ++row) {
          // A fixed scatter, so that the rows do not look ruled.
          const unsigned h = static_cast<unsigned>(k * 7919 + (sideOf + 1) * 104729 + row * 31);
          if (h % 4 == 0) continue;
          const double across = half + 430 + row * 210 + static_cast<double>(h % 70);
          const Vec p = frames[static_cast<std::size_t>(k)].lane(sideOf * across) +
                        direction(frames[static_cast<std::size_t>(k)].heading) *
                            (static_cast<double>(h % 90) - 45 + row * 100);
          if (fromMiddleLine(frames, p) < half + 390 || nearStands(p, 260)) continue;
          c.shapes.push_back(disc(p, 60 + static_cast<double>(h % 25), 2, d.colours.at("tree"),
                                  d.colours.at("tree")));
        }
    }
  } else {
    for (int k = 0; k < n; k += 2)
      for (int sideOf : {-1, 1}) {
        if (sideOf == d.pitSide && nearPits(k)) continue;
        const Vec p = frames[static_cast<std::size_t>(k)].lane(sideOf * (half + 50));
        if (fromMiddleLine(frames, p) < half + 45) continue;
        c.shapes.push_back(disc(p, 20, 2, d.colours.at("lamp"), 0x303030));
      }
  }
}

Circuit build(const Description& d) {
  Circuit c;
  // Cross-sections: the frame at the start of each and the section it lies in.
  std::vector<Frame> frames;
  std::vector<int> sectionOf;
  std::vector<int> segmentOf;
  int cornerCount = 0;
  for (std::size_t i = 0; i < d.sections.size(); ++i) {
    const Section& s = d.sections[i];
    const int segment =
        s.corner ? 2 * cornerCount + 1 : (i + 1 == d.sections.size() ? 0 : 2 * cornerCount);
    for (int k = 0; k < s.spaces; ++k) {
      frames.push_back(frameIn(s, static_cast<double>(k) / s.spaces));
      sectionOf.push_back(static_cast<int>(i));
      segmentOf.push_back(segment);
    }
    if (s.corner) ++cornerCount;
  }
  const int n = static_cast<int>(frames.size());
  if (n < 60 || n > 120) std::cerr << "tarmaq-circuitgen: note: the lap has " << n << " spaces\n";
  auto frame = [&](int k) { return frames[static_cast<std::size_t>(((k % n) + n) % n)]; };
  auto straightAt = [&](int k) {
    return segmentOf[static_cast<std::size_t>(((k % n) + n) % n)] % 2 == 0;
  };
  const int gridStart = n - GridPlaces;
  const int pitFirst = n - PitBeforeLine - PitApproach - 2;        // cross-section A
  const int pitSpaces = PitApproach + PitBoxes + PitAfter;         // between the two wedges
  const int exitAt = n - PitBeforeLine - PitApproach + pitSpaces;  // cross-section C, unwrapped
  for (int k = std::min(gridStart, pitFirst - 1); k <= exitAt + 1; ++k)
    if (!straightAt(k))
      throw Failure{"the start/finish straight is too short for the grid and the pit lane"};

  // Lane indices in file order: the racing lanes from the left, with the pit lane and the
  // garages after them (pit on the right) or before them (on the left).
  const int side = d.pitSide;
  const int lanes = d.lanes;
  const double half = d.halfWidth();
  const int firstRacing = side > 0 ? 0 : 2;
  const int pit = side > 0 ? lanes : 1, garages = side > 0 ? lanes + 1 : 0;
  c.lanes.resize(static_cast<std::size_t>(lanes + 2));
  std::vector<int> racing;
  std::vector<double> offsets;
  const std::vector<std::string> names =
      lanes == 4 ? std::vector<std::string>{"Left", "Mid-Left", "Mid-Right", "Right"}
                 : std::vector<std::string>{"Left", "Middle", "Right"};
  for (int l = 0; l < lanes; ++l) {
    racing.push_back(firstRacing + l);
    offsets.push_back((l - (lanes - 1) / 2.0) * LaneWidth);
    c.lanes[static_cast<std::size_t>(firstRacing + l)].name = names[static_cast<std::size_t>(l)];
  }
  const int left = racing.front(), right = racing.back();
  c.lanes[static_cast<std::size_t>(pit)].name = "Pit";
  c.lanes[static_cast<std::size_t>(garages)].name = "Garages";
  auto code = [&](int lane, int k) { return lane * 1000 + ((k % n) + n) % n; };
  auto laneRef = [&](int lane) -> Lane& { return c.lanes[static_cast<std::size_t>(lane)]; };

  for (int l = 0; l < lanes; ++l) {
    for (int k = 0; k < n; ++k) {
      Space s = spaceBetween(frame(k).lane(offsets[l]), frame(k + 1).lane(offsets[l]));
      if (k == n - 1) {
        const Section& last = d.sections.back();
        s = spaceBetween(frame(k).lane(offsets[l]), frameIn(last, 1).lane(offsets[l]));
      }
      s.position = k + 1;
      s.segment = segmentOf[static_cast<std::size_t>(k)];
      if (s.segment % 2 == 1) s.marker = CornerMarker;
      if (k == 0) s.marker = ChequeredMarker;
      if (l > 0) s.next1 = code(racing[l - 1], k + 1), s.side[0] = code(racing[l - 1], k);
      if (l < lanes - 1) s.next2 = code(racing[l + 1], k + 1), s.side[1] = code(racing[l + 1], k);
      laneRef(racing[l]).spaces.push_back(s);
    }
  }

  // The grid, two columns staggered by one space behind the line.
  const Section* firstCorner = nullptr;
  for (const Section& s : d.sections)
    if (s.corner) {
      firstCorner = &s;
      break;
    }
  const int pole = firstCorner && firstCorner->angle > 0 ? right : left;
  const int second = pole == right ? right - 2 : left + 2;
  for (int p = 1; p <= GridPlaces; ++p) {
    const int lane = p % 2 == 1 ? pole : second;
    const int k = n - p;
    laneRef(lane).spaces[static_cast<std::size_t>(k)].marker = p;
    c.grid[p - 1] = code(lane, k);
  }

  // The pit lane: an entry wedge beside cross-sections A and A + 1, straight spaces
  // beside the following ones, and an exit wedge beside C and C + 1.
  const int sideLane = side > 0 ? right : left;
  const int a = pitFirst, firstStraight = pitFirst + 2, c0 = exitAt;
  auto& pitSpaces_ = laneRef(pit).spaces;
  auto edgeOf = [&](int k) { return frame(k).lane(side * half); };
  auto pitPoint = [&](int k, double across) {
    return frame(k).lane(side * (half + PitBeyondEdge + across));
  };
  {
    // Entry: from the track edge at A's back to the pit lane at the first straight space.
    Vec back = (edgeOf(a) + edgeOf(a + 2)) * 0.5;
    Vec front = pitPoint(firstStraight, 0);
    Space s = spaceBetween(back, front);
    s.x = (edgeOf(a).x + edgeOf(a + 2).x + pitPoint(firstStraight, -50).x +
           pitPoint(firstStraight, 50).x) /
          4;
    s.y = (edgeOf(a).y + edgeOf(a + 2).y + pitPoint(firstStraight, -50).y +
           pitPoint(firstStraight, 50).y) /
          4;
    s.marker = PitArrowMarker;
    s.position = a + 1;
    s.side[0] = code(sideLane, a);
    s.side[1] = code(sideLane, a + 1);
    s.edge = 2;
    pitSpaces_.push_back(s);
  }
  for (int j = 0; j < pitSpaces; ++j) {
    const int k = firstStraight + j;
    Space s = spaceBetween(pitPoint(k, 0), pitPoint(k + 1, 0));
    s.position = k + 1;
    pitSpaces_.push_back(s);
  }
  {
    const int k = firstStraight + pitSpaces;  // == c0
    Vec back = pitPoint(k, 0);
    Vec front = (edgeOf(c0) + edgeOf(c0 + 2)) * 0.5;
    Space s = spaceBetween(back, front);
    s.x = (pitPoint(k, -50).x + pitPoint(k, 50).x + edgeOf(c0).x + edgeOf(c0 + 2).x) / 4;
    s.y = (pitPoint(k, -50).y + pitPoint(k, 50).y + edgeOf(c0).y + edgeOf(c0 + 2).y) / 4;
    s.marker = PitArrowMarker;
    s.position = c0 + 1;
    s.next1 = code(sideLane, c0);
    s.next2 = code(sideLane, c0 + 1);
    s.edge = 4;
    pitSpaces_.push_back(s);
  }
  // Into the pit lane from the two track spaces before the entry; the entry's side
  // links are answered by the spaces beside it.
  for (int k : {a - 1, a}) {
    Space& s = laneRef(sideLane).spaces[static_cast<std::size_t>(((k % n) + n) % n)];
    (side > 0 ? s.next2 : s.next1) = code(pit, 0);
  }
  for (int k : {a, a + 1})
    laneRef(sideLane).spaces[static_cast<std::size_t>(((k % n) + n) % n)].side[side > 0 ? 1 : 0] =
        code(pit, 0);
  // Boxes and garages. A car turns towards the garages from its box and leaves its
  // garage onto the pit lane's next space.
  for (int p = 0; p < PitBoxes; ++p) {
    const int j = 1 + PitApproach + p;  // pit-lane index of box p
    Space& box = pitSpaces_[static_cast<std::size_t>(j)];
    box.marker = 30 + p;
    const int k = firstStraight + PitApproach + p;
    const double garageAt = side * (half + GarageBeyondEdge);
    Space g = spaceBetween(frame(k).lane(garageAt), frame(k + 1).lane(garageAt));
    g.marker = 40 + p;
    g.position = box.position;
    g.edge = 4;
    (side > 0 ? box.next2 : box.next1) = code(garages, p);
    (side > 0 ? g.next1 : g.next2) = code(pit, j + 1);
    laneRef(garages).spaces.push_back(g);
  }

  // Corners and their signs, outside each corner at its apex.
  for (const Section& s : d.sections) {
    if (!s.corner) continue;
    Corner k;
    k.name = s.name;
    k.stops = s.stops;
    const double sweep = rad(std::fabs(s.angle));
    const double outerLane = half - LaneWidth / 2;
    k.longest =
        std::max(1, static_cast<int>(std::lround((s.radius + outerLane) * sweep / SpaceLength)));
    k.shortest =
        std::max(1, static_cast<int>(std::lround((s.radius - outerLane) * sweep / SpaceLength)));
    const double outward = s.angle > 0 ? -1 : 1;
    Vec sign = frameIn(s, 0.5).lane(outward * (half + 190));
    // The board stands above the post's foot: centre it on the chosen point.
    k.signX = sign.x - 90;
    k.signY = sign.y + 120;
    c.corners.push_back(k);
  }

  // Decorations.
  auto colour = [&](const char* part) { return d.colours.at(part); };
  const std::uint32_t tarmac = colour("tarmac"), apron = colour("apron"), gravel = colour("gravel"),
                      red = colour("kerb"), white = colour("stripe"), stand = colour("stands"),
                      building = colour("building"), black = 0;
  for (const Section& s : d.sections)
    c.shapes.push_back(band(s, 0, 1, -(half + 25), half + 25, arcSteps(s), 0, tarmac, tarmac));
  {
    Shape shape{0, apron, apron, {}};
    const int from = a - 1, to = c0 + 3;
    for (int k = from; k <= to; ++k) shape.points.push_back(frame(k).lane(side * (half + 20)));
    for (int k = to; k >= from; --k) shape.points.push_back(frame(k).lane(side * (half + 245)));
    c.shapes.push_back(shape);
  }
  {
    Shape shape{1, building, black, {}};
    const int from = firstStraight + PitApproach, to = from + PitBoxes;
    for (int k : {from, to}) shape.points.push_back(frame(k).lane(side * (half + 260)));
    for (int k : {to, from}) shape.points.push_back(frame(k).lane(side * (half + 410)));
    c.shapes.push_back(shape);
    // Grandstands across the track from the pits, facing the grid.
    for (int block = 0; block < 3; ++block) {
      Shape st{1, stand, black, {}};
      const int s0 = n - 18 + block * 6, s1 = s0 + 5;
      for (int k : {s0, s1}) st.points.push_back(frame(k).lane(-side * (half + 80)));
      for (int k : {s1, s0}) st.points.push_back(frame(k).lane(-side * (half + 230)));
      c.shapes.push_back(st);
    }
  }
  for (const Section& s : d.sections) {
    if (!s.corner) continue;
    const double outward = s.angle > 0 ? -1 : 1;
    c.shapes.push_back(band(s, 0.1, 1.0, outward * (half + 35), outward * (half + 310), arcSteps(s),
                            2, gravel, gravel));
  }
  for (const Section& s : d.sections) {
    if (!s.corner) continue;
    const double inward = s.angle > 0 ? 1 : -1;
    const double innerLength = (s.radius - half) * rad(std::fabs(s.angle));
    const int pieces = std::max(4, static_cast<int>(innerLength / 50));
    for (int i = 0; i < pieces; ++i)
      c.shapes.push_back(band(
          s, static_cast<double>(i) / pieces, static_cast<double>(i + 1) / pieces, inward * half,
          inward * (half + 28), 1, 3, i % 2 ? white : red, i % 2 ? white : red));
  }
  // Grandstands outside the corners that have one, beyond the gravel.
  std::vector<Vec> standCentres;
  for (const Section& s : d.sections) {
    if (!s.corner || !s.stand) continue;
    const double outward = s.angle > 0 ? -1 : 1;
    c.shapes.push_back(band(s, 0.2, 0.8, outward * (half + 330), outward * (half + 470),
                            arcSteps(s), 1, stand, black));
    standCentres.push_back(frameIn(s, 0.5).lane(outward * (half + 400)));
  }
  addScenery(d, c, frames, standCentres, a, c0);
  return c;
}

std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

void write(std::ostream& out, const Description& d, const Circuit& c, const std::string& source) {
  out << "; Made by tarmaq-circuitgen from " << source
      << ". Change the description and not this file.\n";
  for (const std::string* s :
       {&d.name, &d.description, &d.location, &d.version, &d.date, &d.time, &d.author, &d.designer})
    out << quoted(*s) << "\n";
  out << d.rainy << "\n" << d.changeable << "\nStart Positions\n";
  for (int i = 0; i < GridPlaces; ++i) out << (i ? "," : "") << c.grid[i];
  out << "\n";
  for (const Lane& lane : c.lanes) {
    out << quoted(lane.name) << "\n";
    for (const Space& s : lane.spaces) {
      out << num(s.x) << "," << num(s.y) << "," << s.angle << ","
          << num(std::round(s.lengthFactor * 10000) / 10000) << "," << s.marker << ","
          << num(s.position) << "," << s.next1 << "," << s.next2;
      for (int l : s.side) out << "," << l;
      out << "," << s.segment << "," << s.edge << "\n";
    }
  }
  out << "Corners\n";
  for (const Corner& k : c.corners)
    out << quoted(k.name) << "," << k.stops << "," << k.longest << "," << k.shortest << ","
        << num(k.signX) << "," << num(k.signY) << "\n";
  out << "Backcolor\n" << d.background << "\nShapes\n";
  for (const Shape& s : c.shapes) {
    out << s.minDetail << "," << s.fill << "," << s.outline << "," << s.points.size() - 1;
    for (const Vec& p : s.points) out << "," << std::lround(p.x) << "," << std::lround(p.y);
    out << "\n";
  }
}

}  // namespace

// What a designer weighs: the lap's sections with their spaces (a corner's stops beside
// them) and the lengths the automatic straights came out at.
void describeLap(std::ostream& out, const Description& d) {
  int total = 0;
  for (const Section& s : d.sections) {
    total += s.spaces;
    if (s.corner)
      out << "  corner \"" << s.name << "\": " << s.spaces << " spaces, " << s.stops
          << (s.stops == 1 ? " stop\n" : " stops\n");
    else
      out << "  straight: " << s.spaces << " spaces" << (s.autoLength ? " (automatic)\n" : "\n");
  }
  out << "  the lap: " << total << " spaces\n";
}

int main(int argc, char** argv) {
  const bool verbose = argc == 4 && std::string(argv[1]) == "--lap";
  if (verbose) ++argv, --argc;
  if (argc != 3) {
    std::cerr << "usage: tarmaq-circuitgen [--lap] DESCRIPTION OUTPUT.trk\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "tarmaq-circuitgen: cannot open " << argv[1] << "\n";
    return 2;
  }
  try {
    Description d = readDescription(in);
    layOut(d);
    if (verbose) describeLap(std::cout, d);
    Circuit c = build(d);
    std::ostringstream text;
    std::string source = argv[1];
    source = source.substr(source.find_last_of('/') + 1);
    write(text, d, c, source);
    std::ofstream out(argv[2], std::ios::binary);
    out << text.str();
    if (!out) {
      std::cerr << "tarmaq-circuitgen: cannot write " << argv[2] << "\n";
      return 2;
    }
  } catch (const Failure& f) {
    std::cerr << "tarmaq-circuitgen: " << argv[1] << ": " << f.text << "\n";
    return 1;
  }
  return 0;
}
