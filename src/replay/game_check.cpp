#include "replay/game_check.h"

#include <map>
#include <set>
#include <utility>

#include "gamefile/file_fingerprint.h"
#include "model/folders.h"
#include "model/game_log.h"
#include "model/game_seed.h"
#include "model/game_state.h"
#include "replay/replay.h"

namespace tarmaq {

namespace {

// Each rolled step of the record with the number of rolls before it: the draw of the
// seed's stream it must have come from.
std::map<std::pair<int, int>, std::uint64_t> drawIndices(const RaceRecord& record) {
  std::map<std::pair<int, int>, std::uint64_t> indices;
  std::uint64_t n = 0;
  for (std::size_t r = 0; r < record.rounds.size(); ++r) {
    const auto& round = record.rounds[r];
    for (std::size_t s = 0; s < round.size(); ++s)
      if (round[s].isRoll() && round[s].phase == RollPhase::Rolled)
        indices[{static_cast<int>(r), static_cast<int>(s)}] = n++;
  }
  return indices;
}

void checkFile(const std::string& held, const std::filesystem::path& file, const std::string& title,
               std::vector<std::string>& warnings) {
  if (held.empty()) return;
  const std::string here = fileFingerprint(file);
  if (!here.empty() && here != held) warnings.push_back(differingFileWarning(title));
}

// A damage roll the computer made for another player is a step of its own in the record
// ("ROLL CLSN AUTO") and a line of its own in the log. The record replays alike with and
// without that step (a roll the player makes in its place takes the same draw), so the
// log's lines are what show the step is missing, or was added.
struct AutoRollLine {
  int round = 0;
  std::string text;
};

std::vector<AutoRollLine> autoRollLines(const GameLog& log) {
  std::vector<AutoRollLine> lines;
  int round = 0;
  for (const LogRow& row : log.rows) {
    if (row.entryType == number(LogType::RoundHeader) && row.text.starts_with("Round ")) {
      round = 0;
      for (std::size_t i = 6;
           i < row.text.size() && row.text[i] >= '0' && row.text[i] <= '9' && round < 100000; ++i)
        round = round * 10 + (row.text[i] - '0');
    }
    if (row.icon == number(Icon::AutoRoll)) lines.push_back({round, row.text});
  }
  return lines;
}

// The car a log line speaks of: the longest driver name it holds.
int carNamedIn(const Game& game, const std::string& text) {
  int found = -1;
  std::size_t longest = 0;
  for (std::size_t n = 0; n < game.cars.size(); ++n) {
    const std::string& name = game.cars[n].driverName;
    if (name.size() > longest && text.find(name) != std::string::npos) {
      found = static_cast<int>(n);
      longest = name.size();
    }
  }
  return found;
}

void checkAutoRolls(const Game& held, const Game& replayed, std::vector<GameFinding>& findings) {
  const std::vector<AutoRollLine> logged = autoRollLines(held.log);
  const std::vector<AutoRollLine> made = autoRollLines(replayed.log);
  std::size_t i = 0;
  while (i < logged.size() && i < made.size() && logged[i].text == made[i].text) ++i;
  if (i == logged.size() && i == made.size()) return;
  // A log cut short in the file (the game was opened with the rest of the log missing)
  // lacks the lines past its cut.
  if (i == logged.size() && held.keepGameFile) return;
  const auto trimmed = [](const std::string& text) { return std::string(unindented(text)); };
  // The first line that differs is named: the record's where the log lacks it (the
  // log's next line is the record's after it), else the log's own.
  const bool logLacks =
      i < made.size() &&
      (i >= logged.size() || (i + 1 < made.size() && made[i + 1].text == logged[i].text));
  if (!logLacks)
    findings.push_back({logged[i].round, 0, carNamedIn(held, logged[i].text),
                        "the log of round " + std::to_string(logged[i].round) + " shows \"" +
                            trimmed(logged[i].text) + "\", which the race record does not hold"});
  else
    findings.push_back({made[i].round, 0, carNamedIn(held, made[i].text),
                        "the race record holds \"" + trimmed(made[i].text) + "\" in round " +
                            std::to_string(made[i].round) + ", which the log does not show"});
}

}  // namespace

std::string differingFileWarning(const std::string& title) {
  return "Your " + title +
         " differs from the one this race was created with: the race may not play as it did "
         "for the other players";
}

GameCheck checkGame(const Game& game) {
  GameCheck check;
  check.diceChecked = game.seed.has_value();
  if (const Folders* folders = game.services.folders) {
    checkFile(game.circuitFingerprint, folders->tracks() / game.trackFile,
              game.track.info.name.empty() ? game.trackFile : game.track.info.name,
              check.fileWarnings);
    checkFile(game.classFingerprint, folders->classes() / game.classFile,
              game.raceClass.title.empty() ? game.classFile : game.raceClass.title,
              check.fileWarnings);
  }

  std::map<std::pair<int, int>, std::uint64_t> indices = drawIndices(raceRecord(game));
  std::set<int> gridRolls;
  ReplayOptions options;
  if (game.seed) {
    options.onRoll = [&](const RecordedRoll& roll) {
      const auto at = indices.find({roll.round, roll.step});
      if (at == indices.end()) return;
      const std::uint64_t index = at->second;
      indices.erase(at);  // a roll made again by the replay is checked once
      int fair = faceOfDraw(game.raceClass, roll.dieKind, seededDraw(*game.seed, index));
      // A grid roll that ties with a place already rolled is made again (20 places, so
      // 20 tries find a free one on average for the last car; 1000 is far beyond).
      if (roll.roll == StepKind::GridRoll) {
        for (std::uint32_t attempt = 1; gridRolls.count(fair) && attempt < 1000; ++attempt)
          fair = faceOfDraw(game.raceClass, roll.dieKind, seededDraw(*game.seed, index, attempt));
        gridRolls.insert(roll.value);
      }
      if (fair != roll.value)
        check.findings.push_back({roll.round, roll.step + 1, roll.car,
                                  "the recorded roll " + std::to_string(roll.value) +
                                      " does not match this game's dice (" + std::to_string(fair) +
                                      ")"});
    };
  }
  Replay replay(game, std::move(options));
  const Game& end = replay.atEnd();
  if (const auto& stop = replay.stop()) {
    check.findings.push_back({stop->round, stop->step + 1, -1, stop->reason});
  } else {
    const RecordPosition last = replay.record().position(replay.length());
    for (const StateDifference& d : compareRaceStates(game, end))
      check.findings.push_back(
          {last.round, 0, d.car,
           d.field + " " + d.held + " in the file, " + d.replayed + " by the race record"});
    checkAutoRolls(game, end, check.findings);
  }
  return check;
}

std::string describeFinding(const Game& game, const GameFinding& finding) {
  const Car* car = game.car(finding.car);
  std::string text;
  if (finding.step > 0) text = "Round " + std::to_string(finding.round) + ", ";
  if (car)
    text += car->driverName + ": ";
  else if (finding.step > 0)
    text += "step " + std::to_string(finding.step) + ": ";
  return text + finding.what;
}

}  // namespace tarmaq
