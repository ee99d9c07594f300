/*
 * Reads a race class from the text of a ".cls" file and answers questions about its dice.
 * ClassParser walks the items in file order through an ItemReader. It writes each definition into
 * the RaceClass as soon as it is read, and records in the shared ClassLoadReport the line and item
 * where reading stopped. readRaceClass loads the file's bytes and hands them to parseRaceClass,
 * while readClassTitle reads only the title. The tooltip functions format a gear's lowest and
 * highest face, and rollDie and faceOfDraw map a draw in [0, 1) onto a die's faces.
 */
#include "model/race_class.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "model/file_read.h"
#include "model/item_reader.h"
#include "model/random_source.h"

namespace tarmaq {

namespace {

// Indexed by gear - 1, so gear 4 uses "4th Gear, ".
constexpr const char* GearPrefixes[MaxGears] = {"1st Gear, ", "2nd Gear, ", "3rd Gear, ",
                                                "4th Gear, ", "5th Gear, ", "6th Gear, "};

class ClassParser {
 public:
  ClassParser(ItemReader& reader, ClassLoadReport& report) : in_(reader), report_(report) {}

  // Records where reading stopped and returns false, so every failing step can end with return
  // fail(...).
  bool fail(const char* what) {
    report_.failedLine = in_.line();
    report_.failedItem = what;
    return false;
  }

  // A 16-bit count; a negative or unreadable one fails, so the loops that use it never run on a
  // nonsense bound.
  std::optional<int> count(const char* what) {
    auto n = in_.readInt16();
    if (!n || *n < 0) {
      fail(what);
      return std::nullopt;
    }
    return *n;
  }

  // Colour code, point count, then the pairs. Points are added as they are read, so a
  // huge count allocates nothing that the file does not hold.
  bool polygon(Polygon& p) {
    auto color = in_.readInt32();
    if (!color) return fail("polygon colour");
    p.color = *color;
    p.points.clear();
    auto n = count("point count");
    if (!n) return false;
    for (int k = 0; k < *n; ++k) {
      auto x = in_.readSingle();
      if (!x) return fail("point x");
      auto y = in_.readSingle();
      if (!y) return fail("point y");
      p.points.push_back({*x, *y});
    }
    return true;
  }

  // Reads the one string between sections and discards its text; only a failed read matters.
  bool separator() {
    if (!in_.readString()) return fail("separator");
    return true;
  }

  // Items come in a fixed order: title, car polygon count and polygons, separator, six hazard
  // polygons, separator, gear count with each gear's faces and speeds, separator, then three rows
  // of wear points.
  bool parse(RaceClass& c) {
    in_.skipComments();
    auto title = in_.readString();
    if (!title) return fail("title");
    c.title = *title;

    auto n = count("car polygon count");
    if (!n) return false;
    // The old car shape is cleared only once the new count has been read, so a failing count keeps
    // it.
    c.carShape.clear();
    for (int i = 0; i < *n; ++i) {
      c.carShape.emplace_back();
      if (!polygon(c.carShape.back())) return false;
    }
    if (!separator()) return false;
    // The file gives no count here: exactly six hazard polygons follow, one per slot.
    for (auto& hazard : c.hazardShapes)
      if (!polygon(hazard)) return false;
    if (!separator()) return false;

    auto gears = in_.readInt16();
    // A count above MaxGears would index past gearDice, so anything outside 0..6 fails.
    if (!gears || *gears < 0 || *gears > MaxGears) return fail("gear count");
    c.gearCount = *gears;
    for (int g = 0; g < c.gearCount; ++g) {
      auto& die = c.gearDice[static_cast<std::size_t>(g)];
      // A gear's face count is fixed, not read: gear 4 reads 12 face values and then 12 speeds.
      const int faces = GearFaceCounts[static_cast<std::size_t>(g)];
      die.faces.clear();
      die.speeds.clear();
      for (int k = 0; k < faces; ++k) {
        auto face = in_.readInt16();
        if (!face) return fail("die face");
        die.faces.push_back(*face);
      }
      for (int k = 0; k < faces; ++k) {
        auto speed = in_.readSingle();
        if (!speed) return fail("speed");
        die.speeds.push_back(*speed);
      }
    }
    if (!separator()) return false;

    // Three rows (for 1, 2 and 3 laps), each holding six values in the member order listed.
    for (auto& wear : c.classWear) {
      for (int WearPoints::*field :
           {&WearPoints::tires, &WearPoints::brakes, &WearPoints::fuel, &WearPoints::body,
            &WearPoints::engine, &WearPoints::roadHold}) {
        auto v = in_.readInt16();
        if (!v) return fail("wear points");
        wear.*field = *v;
      }
    }
    return true;
  }

 private:
  ItemReader& in_;
  ClassLoadReport& report_;
};

}  // namespace

ClassLoadReport parseRaceClass(std::string text, RaceClass& into) {
  ClassLoadReport report;
  // The text is already in hand, so the file counts as opened even when parsing fails on the first
  // item.
  report.opened = true;
  ItemReader reader(decodeText(text));
  ClassParser parser(reader, report);
  report.complete = parser.parse(into);
  return report;
}

ClassLoadReport readRaceClass(const std::filesystem::path& file, RaceClass& into) {
  // The read is size-limited; a refusal fills only the not-opened fields and leaves into
  // unchanged.
  FileBytes read = readRegularFile(file, MaxTextFileBytes);
  if (!read) {
    ClassLoadReport report;
    report.missing = read.refusal == ReadRefusal::Missing;
    report.notOpened = std::move(read.reason);
    return report;
  }
  return parseRaceClass(std::move(*read.bytes), into);
}

std::optional<std::string> readClassTitle(const std::filesystem::path& file) {
  auto reader = ItemReader::open(file);
  if (!reader) return std::nullopt;
  // Skips the same leading comments that parse skips, so the title read here is the one parse
  // would read.
  reader->skipComments();
  return reader->readString();
}

namespace {

// The tooltip's text in a buffer: "4th Gear, " and two numbers of at most 11 characters.
using TooltipBuffer = std::array<char, 40>;

std::string_view formatGearTooltip(TooltipBuffer& buffer, const RaceClass& raceClass, int gear) {
  const GearDie* die = raceClass.gear(gear);
  // A gear outside 1..gearCount gives an empty view, which both callers turn into an empty
  // tooltip.
  if (!die) return {};
  const std::string_view prefix = GearPrefixes[gear - 1];
  char* at = std::copy(prefix.begin(), prefix.end(), buffer.data());
  char* const end = buffer.data() + buffer.size();
  // For gear 4 with faces 7 to 12: prefix, "7", '-', "12", giving "4th Gear, 7-12".
  at = std::to_chars(at, end, die->lowest()).ptr;
  *at++ = '-';
  at = std::to_chars(at, end, die->highest()).ptr;
  return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

}  // namespace

std::string gearTooltip(const RaceClass& raceClass, int gear) {
  TooltipBuffer buffer;
  return std::string(formatGearTooltip(buffer, raceClass, gear));
}

void setGearTooltip(std::string& tooltip, const RaceClass& raceClass, int gear) {
  TooltipBuffer buffer;
  const std::string_view text = formatGearTooltip(buffer, raceClass, gear);
  // Assigns only when the text differs, so an equal tooltip is left untouched.
  if (tooltip != text) tooltip.assign(text);
}

int rollDie(const RaceClass& raceClass, RandomSource& random, int kind) {
  return faceOfDraw(raceClass, kind, random.uniform());
}

int faceOfDraw(const RaceClass& raceClass, int kind, double r) {
  // A draw outside [0, 1), NaN included, is treated as 0 and gives the lowest face.
  if (!(r >= 0.0 && r < 1.0)) r = 0.0;
  // The event die: r = 0.97 gives 19 + 1 = 20, and r below 0.05 gives 1.
  if (kind == 0) return static_cast<int>(r * 20.0) + 1;
  const GearDie* die = raceClass.gear(kind);
  if (!die || die->faces.empty()) return 0;
  // Scales the draw to a face index: 8 faces and r = 0.5 give index 4.
  auto k = static_cast<std::size_t>(r * static_cast<double>(die->faces.size()));
  // Keeps a product that rounds up to the face count on the last face.
  if (k >= die->faces.size()) k = die->faces.size() - 1;
  return die->faces[k];
}

}  // namespace tarmaq
