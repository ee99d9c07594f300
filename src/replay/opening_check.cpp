/*
 * Checks a game just opened, logs and summarises what does not match, and records the game in the
 * settings store's memory of games seen; tellOpeningCheck then puts the result before the player.
 * checkOpenedGame builds the OpeningCheck that tellOpeningCheck reads, so it runs first. The log
 * line for a finding is the same text the window shows.
 */
#include "replay/opening_check.h"

#include "gamefile/game_record.h"
#include "model/frontend.h"
#include "model/game_log.h"
#include "model/game_state.h"
#include "replay/game_check.h"

namespace tarmaq {

namespace {

// At most this many findings are listed in the window; the log keeps every one.
constexpr std::size_t ShownFindings = 8;

// Compares whole line texts, so reopening a game whose log already holds a warning does not add it
// a second time.
bool logHolds(const Game& game, const std::string& text) {
  for (const LogRow& row : game.log.rows)
    if (row.text == text) return true;
  return false;
}

void logOnce(Game& game, const std::string& text, std::uint32_t color) {
  if (!logHolds(game, text))
    writeToGameLog(game, LogType::Comment, Icon::Warning, text, false, color);
}

}  // namespace

OpeningCheck checkOpenedGame(Game& game) {
  OpeningCheck out;
  const GameCheck check = checkGame(game);
  std::vector<std::string> lines = check.fileWarnings;
  for (const GameFinding& f : check.findings) lines.push_back(describeFinding(game, f));
  // File warnings come before findings. For example, 11 lines put all 11 in the log but only 8 in
  // the window, followed by "... and 3 more, in the game log."
  for (std::size_t i = 0; i < lines.size(); ++i) {
    logOnce(game, lines[i], LogRed);
    if (i < ShownFindings) out.warning += (out.warning.empty() ? "" : "\n") + lines[i];
  }
  if (lines.size() > ShownFindings)
    out.warning +=
        "\n... and " + std::to_string(lines.size() - ShownFindings) + " more, in the game log.";

  // Without a settings store the standing keeps its default and nothing is remembered.
  if (SettingsStore* settings = game.services.settings) {
    if (seenGamesDamaged(*settings)) {
      forgetSeenGames(*settings);
      out.memoryStartedAfresh = true;
      writeToGameLog(game, LogType::Comment, Icon::Info,
                     "The memory of games opened on this computer could not be read; it was "
                     "started afresh.",
                     false, LogBlack);
    }
    const std::string key = raceKey(raceIdentity(game));
    const GameRecord record = gameRecord(game);
    // The standing is read before this copy is remembered, so it compares against earlier copies,
    // not against itself.
    out.standing = copyStanding(*settings, key, record);
    rememberSeenGame(*settings, key, record);
  }
  return out;
}

bool tellOpeningCheck(Game& game, const OpeningCheck& check) {
  Frontend* frontend = game.services.frontend;
  if (!frontend) return false;
  if (!check.warning.empty())
    frontend->ask({GameCheckTitle, check.warning, MessageIcon::Warning, MessageButtons::Ok});
  // Only an older copy answered with Yes returns true; a departing copy is only reported.
  switch (check.standing.kind) {
    case CopyStanding::Older: {
      const Answer a = frontend->ask(
          {OlderCopyTitle,
           "This is an older copy of the game: " + std::to_string(check.standing.missing) +
               " steps are missing. Open the newest copy instead?",
           MessageIcon::Warning, MessageButtons::YesNo});
      return a == Answer::Yes;
    }
    case CopyStanding::Departs:
      frontend->ask({OlderCopyTitle,
                     "This copy of the game departs from the one opened here before in round " +
                         std::to_string(check.standing.partsRound) + ": the two copies part there.",
                     MessageIcon::Warning, MessageButtons::Ok});
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tarmaq
