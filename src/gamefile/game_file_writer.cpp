#include "gamefile/game_file_writer.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "gamefile/added_section.h"
#include "gamefile/file_save.h"
#include "gamefile/game_file_header.h"
#include "gamefile/value_format.h"
#include "model/dates.h"
#include "model/game_state.h"

namespace tarmaq {

std::string withGameFileExtension(const std::string& path) {
  const std::filesystem::path p(path);
  if (path.empty() || p.filename().empty() || p.has_extension()) return path;
  return path + GameFileExtension;
}

namespace {

// The file's text, line by line. Pieces are appended in place: a finished race writes
// thousands of lines, and a string built for each would cost more than the writing.
class Lines {
 public:
  void add(std::string_view line) {
    out_ += line;
    out_ += "\r\n";
  }
  // As formatInteger writes it: a blank for the sign of a number not negative, and one
  // after it.
  void integer(long long v) {
    if (v >= 0) out_ += ' ';
    appendNumber(v);
    out_ += " \r\n";
  }
  void single(float v) { add(formatSingle(v)); }
  // As formatString writes it: double quotes made single, and the whole in quotes when it
  // holds a comma or begins or ends with a blank.
  void string(std::string_view s) {
    const bool needsQuotes = s.find(',') != std::string_view::npos ||
                             (!s.empty() && (s.front() == ' ' || s.front() == '\t' ||
                                             s.back() == ' ' || s.back() == '\t'));
    if (needsQuotes) {
      quoted(s);
    } else {
      appendClean(s);
    }
    out_ += "\r\n";
  }
  // A row of the game log: its type, icon, weight and colour, and its text in quotes.
  void logRow(const LogRow& row) {
    appendNumber(row.entryType);
    out_ += ',';
    appendNumber(row.icon);
    out_ += row.bold ? ",-1," : ",0,";
    appendNumber(row.color);
    out_ += ',';
    quoted(row.text);
    out_ += "\r\n";
  }
  void reserve(std::size_t bytes) { out_.reserve(bytes); }
  std::string take() { return std::move(out_); }

 private:
  void appendNumber(long long v) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out_.append(buffer, end);
  }
  // A double quote would end the item early: it goes in as a single one. Texts seldom
  // hold one, so they are looked for rather than every character looked at.
  void appendClean(std::string_view s) {
    const std::size_t start = out_.size();
    out_ += s;
    char* at = out_.data() + start;
    char* const end = out_.data() + out_.size();
    while ((at = static_cast<char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)))))
      *at++ = '\'';
  }
  void quoted(std::string_view s) {
    out_ += '"';
    appendClean(s);
    out_ += '"';
  }

  std::string out_;
};

bool endsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string generalDate(double date, const std::locale& locale) {
  const std::tm t = localFromDate(date);
  std::ostringstream out;
  out.imbue(locale);
  out << std::put_time(&t, "%x %X");
  return out.str();
}

void writeCar(Lines& f, const Game& game, const Car& car) {
  f.string("Team:" + car.teamName);
  f.string(car.teamPicture);
  f.string("Driver:" + car.driverName);
  f.string(car.driverPicture);
  if (game.gameType == 1) f.string(car.eMail);
  f.integer(car.color[0]);
  f.integer(car.color[1]);
  f.integer(car.pitSpace);
  f.integer(car.lap);
  f.single(car.pos);
  for (int v : {car.segment, car.stops, car.clsnFlag, car.engnFlag, car.tireType, car.tires,
                car.brakes, car.fuel, car.body, car.engine, car.roadHold, car.repair, car.gear,
                car.location, car.status, car.startGrid})
    f.integer(v);
  f.single(car.speed);
  for (int lap = 1; lap <= game.laps; ++lap) {
    const auto i = static_cast<std::size_t>(lap);
    f.integer(i < car.lapLength.size() ? car.lapLength[i] : 0);
    f.single(i < car.totalSpeed.size() ? car.totalSpeed[i] : 0);
    f.single(i < car.avgSpeed.size() ? car.avgSpeed[i] : 0);
  }
  f.single(car.displaySpeed);
  f.single(car.spacesPerRound);
  for (int v : {car.lastRoundPos, car.possCollCaused, car.possCollVictim, car.roundsLed})
    f.integer(v);
}

}  // namespace

bool keepStepEntry(const Game& game, std::size_t r, std::size_t i) {
  const auto& round = game.gameLogArray[r];
  const Step& e = round[i];
  if (!e.is(StepKind::Empty) && !e.waits()) return true;
  if (r + 1 == game.gameLogArray.size() && i + 1 == round.size()) return true;
  const Step& last = round.back();
  return i + 2 == round.size() && (last.is(StepKind::MailSent) ||
                                   (last.is(StepKind::Other) && last.text.starts_with("MAIL")));
}

std::string writeGameFile(const Game& game, const std::locale& locale) {
  Lines f;
  // Room for what a finished race writes: its log rows and steps are most of the file.
  std::size_t steps = 0;
  for (const auto& round : game.gameLogArray) steps += round.size();
  f.reserve(4096 + game.cars.size() * 512 + steps * 24 + game.log.rows.size() * 80);
  for (const char* line : GameFileHeaderLines) f.add(line);
  f.add(std::string("Version ") + TARMAQ_VERSION);
  f.add("\"" + generalDate(game.startDate, locale) + "\"");
  f.single(static_cast<float>(game.startDate));
  f.integer(game.gameType);
  f.string(game.classFile);
  f.integer(game.laps);
  f.string(game.trackFile);
  f.string(game.trackVersion);
  for (int v : game.rules.values()) f.integer(v);
  for (const Car& car : game.cars) writeCar(f, game, car);

  f.add("Game Positions");
  for (int i = 0; i < game.carCount(); ++i) f.integer(game.carAtPosition(i));
  f.add("Game State");
  f.integer(game.currPos);
  f.integer(game.currCar);
  for (int r : game.results) f.integer(r);
  f.integer(game.trapCar);
  f.single(game.trapSpeed);
  f.integer(game.leadChange);
  f.add("Moves()");
  if (game.moves.empty()) f.integer(0);
  for (int m : game.moves) f.integer(m);
  f.add("Snapshot");
  const Snapshot& s = game.snapshot;
  f.integer(s.move);
  for (int used : s.laneUsed) f.integer(used);
  for (int v : {s.segment, s.stops, s.lap, s.clsn, s.tires, s.brakes, s.fuel, s.engine, s.gear,
                s.slipstream})
    f.integer(v);

  f.add("GameLog Array");
  for (std::size_t r = 0; r < game.gameLogArray.size(); ++r)
    for (std::size_t i = 0; i < game.gameLogArray[r].size(); ++i)
      if (keepStepEntry(game, r, i)) f.string(formatStep(game.gameLogArray[r][i]));

  f.add("GameLog Grid");
  for (const LogRow& row : game.log.rows) {
    const std::size_t first = row.text.find_first_not_of(' ');
    if (first != std::string::npos && row.text.compare(first, 7, "Waiting") == 0) continue;
    f.logRow(row);
  }
  // What a game holds beyond the original layout; a game that needs none of it is
  // written exactly as before.
  const std::vector<std::string> added = addedSectionLines(game);
  if (!added.empty()) {
    f.add(std::string(AddedSectionMarker));
    for (const std::string& entry : added) f.add(entry);
  }
  return f.take();
}

bool gameFileSave(Game& game, const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (path.empty()) return fail("no file name");
  std::string why;
  if (!saveFileWhole(path, writeGameFile(game), why)) return fail(why);
  if (!endsWith(path.string(), AutoSaveName)) setGameChanged(game, false);
  game.controls.recentGamesStale = true;
  game.controls.windowTitleStale = true;
  return true;
}

}  // namespace tarmaq
