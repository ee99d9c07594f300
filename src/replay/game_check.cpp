#include "replay/game_check.h"

#include <map>
#include <set>
#include <utility>

#include "engine/folders.h"
#include "engine/game_seed.h"
#include "engine/game_state.h"
#include "gamefile/file_fingerprint.h"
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
