#include "gamefile/saved_game.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "gamefile/added_section.h"
#include "model/item_reader.h"
#include "model/log_categories.h"
#include "model/race_class.h"
#include "model/track_model.h"

namespace tarmaq {

namespace {

class Fields {
 public:
  // `text` outlives the fields: the file's bytes, read as they are when they need no
  // decoding.
  explicit Fields(std::string_view text) : in_(ItemReader::over(text)) {}

  bool atEnd() const { return in_.atEnd(); }
  std::optional<std::string> string() { return in_.readString(); }
  std::optional<std::string> peek() const { return in_.peekString(); }
  // Items that are only looked at, not kept: views into the text read.
  std::optional<std::string_view> view() { return in_.readView(); }
  std::optional<std::string_view> peekView() const { return in_.peekView(); }
  // The text as read: decoded once.
  std::string_view text() const { return in_.text(); }

  // A number field: on a failed conversion the field is passed over and the value
  // kept, so one bad field never shifts the ones after it.
  void integer(int& target) {
    if (auto v = in_.readInt16())
      target = *v;
    else
      in_.readString();
  }
  void longInteger(std::uint32_t& target) {
    // Colours are written as signed or unsigned 32-bit numbers.
    constexpr long long Lowest = -2147483648LL, Highest = 4294967295LL;
    // Most are plain integers, read without going through a double; anything else is
    // read as a number and cut toward zero.
    const bool plain = in_.readViewIf([&](std::string_view item) {
      if (item.empty()) return false;
      const std::string_view digits = item.front() == '+' ? item.substr(1) : item;
      long long value = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value);
      // ("+-5" is no number: a sign once.)
      const bool oneSign = digits.empty() || digits.front() != '-' || item.front() != '+';
      if (error != std::errc() || end != digits.data() + digits.size() || !oneSign) return false;
      if (value >= Lowest && value <= Highest) target = static_cast<std::uint32_t>(value);
      return true;
    });
    if (plain) return;
    auto saved = in_.readNumber();
    if (saved) {
      if (*saved >= -2147483648.0 && *saved <= 4294967295.0)
        target = static_cast<std::uint32_t>(static_cast<long long>(*saved));
    } else {
      in_.readString();
    }
  }
  void single(float& target) {
    if (auto v = in_.readSingle())
      target = *v;
    else
      in_.readString();
  }
  void flag(int& target) {
    int v = target;
    integer(v);
    target = v != 0 ? True : False;
  }
  void skipComments() { in_.skipComments(); }

 private:
  ItemReader in_;
};

bool startsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }

std::optional<SavedGame> readHead(Fields& f) {
  SavedGame h;
  f.skipComments();
  auto version = f.string();
  if (!version) return std::nullopt;
  h.versionLine = std::move(*version);
  return h;
}

bool readHeadValues(Fields& f, SavedGame& h) {
  if (!f.string()) return false;  // the informative date text
  float date = 0;
  f.single(date);
  h.startDate = date;
  f.integer(h.gameType);
  auto classFile = f.string();
  if (!classFile) return false;
  h.classFile = *classFile;
  f.integer(h.laps);
  auto trackFile = f.string();
  auto trackVersion = f.string();
  if (!trackFile || !trackVersion) return false;
  h.trackFile = *trackFile;
  h.trackVersion = *trackVersion;
  for (int& v : h.rules.values()) f.integer(v);
  return !f.atEnd();
}

bool readCar(Fields& f, const SavedGame& h, Car& car) {
  auto teamPicture = f.string();
  auto driver = f.string();
  auto driverPicture = f.string();
  if (!teamPicture || !driver || !driverPicture) return false;
  car.teamPicture = *teamPicture;
  car.driverName = driver->size() > 7 ? driver->substr(7) : std::string();
  car.driverPicture = *driverPicture;
  if (h.gameType == 1) {
    auto mail = f.string();
    if (!mail) return false;
    car.eMail = *mail;
  }
  f.longInteger(car.color[0]);
  f.longInteger(car.color[1]);
  f.integer(car.pitSpace);
  f.integer(car.lap);
  f.single(car.pos);
  f.integer(car.segment);
  f.integer(car.stops);
  f.flag(car.clsnFlag);
  f.flag(car.engnFlag);
  for (int* field :
       {&car.tireType, &car.tires, &car.brakes, &car.fuel, &car.body, &car.engine, &car.roadHold,
        &car.repair, &car.gear, &car.location, &car.status, &car.startGrid})
    f.integer(*field);
  f.single(car.speed);
  const auto laps = static_cast<std::size_t>(h.laps) + 1;
  car.lapLength.assign(laps, 0);
  car.totalSpeed.assign(laps, 0);
  car.avgSpeed.assign(laps, 0);
  for (std::size_t lap = 1; lap < laps; ++lap) {
    f.integer(car.lapLength[lap]);
    f.single(car.totalSpeed[lap]);
    f.single(car.avgSpeed[lap]);
  }
  f.single(car.displaySpeed);
  f.single(car.spacesPerRound);
  for (int* field : {&car.lastRoundPos, &car.possCollCaused, &car.possCollVictim, &car.roundsLed})
    f.integer(*field);
  return true;
}

// The event die; the gear dice are the class's.
constexpr int EventDieFaces = 20;
// The most the die's figure shows (the remaining count of a move is a 16-bit value).
constexpr long long MaxDieFigure = 32767;

int largestFace(const RaceClass& raceClass) {
  int largest = 0;
  for (const GearDie& die : raceClass.gearDice)
    for (int face : die.faces) largest = std::max(largest, face);
  return largest;
}

// The testing dialog's lines since the line that named the driver of this turn: each
// may have set the remaining count to anything the die's figure holds.
long long cheatsThisTurn(const SavedGame& g) {
  long long count = 0;
  for (auto it = g.logRows.rbegin(); it != g.logRows.rend(); ++it) {
    if (it->entryType == 2 && it->icon == 14) break;  // "Current Driver: ..."
    const std::string_view text = it->text;
    constexpr std::string_view Cheated = " has cheated!";
    if (it->entryType == 29 && it->icon == 9 && text.size() >= Cheated.size() &&
        text.substr(text.size() - Cheated.size()) == Cheated)
      ++count;
  }
  return count;
}

bool expectMarker(Fields& f, std::string_view marker) {
  auto field = f.string();
  return field && *field == marker;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The file's last line when it is unfinished: no line end after it, or a quoted text
// left open. Empty for a file that ends as the writer ends it.
std::optional<std::string_view> unfinishedLastLine(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isLineEnd(text[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !isLineEnd(text[start - 1])) --start;
  const std::string_view line = text.substr(start, end - start);
  const bool ended = end < text.size();
  const auto quotes = std::count(line.begin(), line.end(), '"');
  if (ended && quotes % 2 == 0) return std::nullopt;
  return line;
}

// Whether a cut-off last line still holds a whole row: it ends with its closed text.
bool wholeRow(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  const auto quotes = std::count(line.begin(), line.end(), '"');
  return !line.empty() && line.back() == '"' && quotes >= 2 && quotes % 2 == 0;
}

// The game log of a race holds the header of each round the step list has begun.
bool holdsLastRoundHeader(const SavedGame& g) {
  const int lastRound = static_cast<int>(g.gameLogArray.size()) - 1;
  if (lastRound < 1) return true;
  const std::string header = "Round " + std::to_string(lastRound);
  return std::any_of(g.logRows.rbegin(), g.logRows.rend(), [&](const LogRow& row) {
    return row.entryType == static_cast<int>(LogType::RoundHeader) && row.text == header;
  });
}

}  // namespace

bool looksLikeGameFile(std::string_view text) {
  // The writer's first comment line names the file, so a file cut short inside its
  // comments is still a game file, a damaged one.
  if (text.rfind(GameFileFirstLine, 0) == 0) return true;
  Fields f(text);
  f.skipComments();
  const auto version = f.string();
  if (!version || !startsWith(*version, "Version ") || version->size() <= 8) return false;
  return std::isdigit(static_cast<unsigned char>((*version)[8])) != 0;
}

std::optional<SavedGame> parseSavedGameHead(std::string_view text) {
  Fields f(text);
  auto head = readHead(f);
  if (!head || !readHeadValues(f, *head)) return std::nullopt;
  return head;
}

SavedGameParse parseSavedGame(std::string_view text, const Car& carTemplate) {
  SavedGameParse result;
  auto damaged = [&](std::string why) {
    result.game.reset();
    result.damage = std::move(why);
    return result;
  };
  Fields f(text);
  auto head = readHead(f);
  if (!head) return damaged("it holds no game");
  SavedGame g = std::move(*head);
  if (!readHeadValues(f, g)) return damaged("it ends before the first car");
  if (g.laps < 1 || g.laps > 3) return damaged("its race length is not 1 to 3 laps");

  auto field = f.string();
  while (field && startsWith(*field, "Team")) {
    if (g.cars.size() == MaxCars) return damaged("it holds more than 20 cars");
    Car car = carTemplate;
    car.teamName = field->size() > 5 ? field->substr(5) : std::string();
    if (!readCar(f, g, car)) return damaged("it ends inside a car");
    g.cars.push_back(std::move(car));
    field = f.string();
  }
  if (!field || *field != "Game Positions") return damaged("the running order is missing");
  if (g.cars.empty()) return damaged("it holds no car");
  g.positions.assign(g.cars.size(), -1);
  for (int& p : g.positions) f.integer(p);
  if (!expectMarker(f, "Game State")) return damaged("the game state is missing");
  f.integer(g.currPos);
  f.integer(g.currCar);
  for (int& r : g.results) f.integer(r);
  f.integer(g.trapCar);
  f.single(g.trapSpeed);
  f.integer(g.leadChange);
  if (!expectMarker(f, "Moves()")) return damaged("the move is missing");
  std::optional<std::string_view> item;
  for (item = f.view(); item && *item != "Snapshot"; item = f.view()) {
    auto number = parseNumber(*item);
    auto location = number ? roundToInteger(*number, -32768, 32767) : std::nullopt;
    g.moves.push_back(location ? static_cast<int>(*location) : 0);
  }
  if (!item) return damaged("the snapshot is missing");
  if (g.moves.empty()) g.moves.push_back(0);
  Snapshot& s = g.snapshot;
  f.integer(s.move);
  for (int& used : s.laneUsed) f.flag(used);
  // Only the lane flags are truth values; the slipstream mark is the number 1 the
  // planning wrote, which later rules compare with.
  for (int* v : {&s.segment, &s.stops, &s.lap, &s.clsn, &s.tires, &s.brakes, &s.fuel, &s.engine,
                 &s.gear, &s.slipstream})
    f.integer(*v);
  if (!expectMarker(f, "GameLog Array")) return damaged("the step list is missing");
  g.gameLogArray.emplace_back();
  for (item = f.view(); item && *item != "GameLog Grid"; item = f.view()) {
    if (startsWith(*item, "ROUN")) g.gameLogArray.emplace_back();
    if (startsWith(*item, "MAIL SENT")) continue;
    g.gameLogArray.back().push_back(parseStep(*item));
  }
  if (!item) return damaged("the game log is missing");
  if (g.gameLogArray.back().empty() || g.gameLogArray.back().back().is(StepKind::Empty))
    return damaged("it has no step to resume at");

  bool addedSection = false;
  while (!f.atEnd()) {
    if (f.peekView() == AddedSectionMarker) {
      f.string();
      addedSection = true;
      break;
    }
    LogRow row;
    f.integer(row.entryType);
    f.integer(row.icon);
    int bold = 0;
    f.integer(bold);
    row.bold = bold != 0;
    f.longInteger(row.color);
    auto rowText = f.string();
    if (rowText) row.text = std::move(*rowText);
    if (row.icon < 0 || row.icon > IconCount) row.icon = 0;
    g.logRows.push_back(std::move(row));
  }
  // Where the file ends is judged on its text: a UTF-16 file ends in "\r\0\n\0".
  if (const auto cut =
          addedSection ? std::optional<std::string_view>{} : unfinishedLastLine(f.text())) {
    // A row cut off inside is not shown half; one that lacks only its line end is whole.
    g.logIncomplete = true;
    if (!g.logRows.empty() && !wholeRow(*cut)) g.logRows.pop_back();
  } else if (!addedSection && !g.logRows.empty() && g.logRows.back().text.empty() &&
             g.logRows.size() > 1) {
    g.logRows.pop_back();  // a blank line at the end of the file is not a row
  }
  if (!holdsLastRoundHeader(g)) g.logIncomplete = true;
  if (addedSection) {
    std::vector<std::string> entries;
    while (!f.atEnd())
      if (auto entry = f.string(); entry && !entry->empty()) entries.push_back(*entry);
    if (std::string why = readAddedSection(entries, g); !why.empty()) return damaged(why);
  }
  result.game = std::move(g);
  return result;
}

std::string checkSavedGame(const SavedGame& g, const Track& track) {
  const int n = static_cast<int>(g.cars.size());
  std::vector<int> seen(g.cars.size(), 0);
  for (int p : g.positions) {
    if (p < 0 || p >= n || seen[static_cast<std::size_t>(p)]++)
      return "the running order is not valid";
  }
  if (g.currPos < 0 || g.currPos > n) return "the current position is not valid";
  if (g.currCar < 0 || g.currCar >= n) return "the current car is not valid";
  std::vector<int> results(g.cars.size(), 0);
  for (int r : g.results) {
    if (r == -1) continue;
    if (r < 0 || r >= n || results[static_cast<std::size_t>(r)]++)
      return "the results are not valid";
  }
  return checkOnTrack(g, track);
}

std::string checkOnTrack(const SavedGame& g, const Track& track) {
  const bool gridRolls = g.gameLogArray.size() == 1;
  for (const Car& car : g.cars) {
    if (car.location == OffTrack || track.space(car.location)) continue;
    if (gridRolls && car.location >= 0 && car.location <= 20) continue;
    return "a car stands where the circuit has no space";
  }
  for (int m : g.moves)
    if (m != 0 && !track.space(m)) return "the move leaves the circuit";
  return {};
}

long long longestMove(const SavedGame& g, const RaceClass& raceClass) {
  // A quick pit stop leaves with half of the event die's 20, rounded up.
  constexpr int PitExitMove = 10;
  long long roll = std::max(PitExitMove, largestFace(raceClass));
  if (g.rules[Rule::FlyingStarts] != 0)
    roll = std::max<long long>(roll, g.rules[Rule::FlyingStartMove]);
  long long slipstream = 0;
  if (g.rules[Rule::Slipstreaming] != 0) slipstream = std::max(0, g.rules[Rule::SlipstreamMove]);
  const long long otherCars = std::max(0, static_cast<int>(g.cars.size()) - 1);
  return roll + otherCars * slipstream + cheatsThisTurn(g) * MaxDieFigure;
}

std::string checkOnClass(const SavedGame& g, const RaceClass& raceClass) {
  // The first entry is where the move began.
  if (static_cast<long long>(g.moves.size()) > longestMove(g, raceClass) + 1)
    return LongerThanAnyMove;
  const Step& step = g.gameLogArray.back().back();
  if (step.is(StepKind::GearRoll, RollPhase::Rolled) &&
      (step.value < 1 || step.value > largestFace(raceClass)))
    return RollOnNoDie;
  return {};
}

std::string checkRollAndMove(const SavedGame& g, const RaceClass& raceClass) {
  if (std::string problem = checkOnClass(g, raceClass); !problem.empty()) return problem;
  // The step a game resumes at is run again: a roll there must be one a die can show.
  // A roll whose number is no number at all is kept as a text of no known form.
  const Step& step = g.gameLogArray.back().back();
  if (step.is(StepKind::Other) && step.text.compare(0, 5, "ROLL ") == 0) return RollOnNoDie;
  if (step.isRoll() && step.phase == RollPhase::Rolled && !step.is(StepKind::GearRoll) &&
      (step.value < 1 || step.value > EventDieFaces))
    return RollOnNoDie;
  // The grid is rolled for before the race, and set when round 1 begins: a grid roll
  // resumed in the race would put the car on the space its roll names.
  if (step.is(StepKind::GridRoll) && g.gameLogArray.size() > 1) return GridRollInTheRace;
  // A car's start, pit and movement rolls and its move belong to a car in the race (none
  // of them takes a car out): going on from there would move a car that has left it.
  const bool ownTurn = step.is(StepKind::GearRoll) || step.is(StepKind::StartRoll) ||
                       step.is(StepKind::PitRoll) || step.is(StepKind::MoveWait);
  const bool carValid = g.currCar >= 0 && g.currCar < static_cast<int>(g.cars.size());
  if (ownTurn && carValid && !g.cars[static_cast<std::size_t>(g.currCar)].inRace())
    return "the car whose turn it waits at has left the race";
  return {};
}

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
  });
}

std::array<int, 3> versionNumbers(std::string_view line) {
  std::array<int, 3> v{0, 0, 0};
  std::size_t i = 0;
  while (i < line.size() && !std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  for (std::size_t k = 0; k < 3 && i < line.size(); ++k) {
    long value = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
      if (value < 100000) value = value * 10 + (line[i] - '0');
      ++i;
    }
    v[k] = static_cast<int>(value);
    if (i >= line.size() || line[i] != '.') break;
    ++i;
  }
  return v;
}

}  // namespace tarmaq
