// replay: a saved game as it stood at an earlier moment of its race, rebuilt from its
// record and printed as game-info prints a loaded game.
#include <charconv>
#include <iostream>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/game_json.h"
#include "gamefile/game_file_writer.h"
#include "replay/replay.h"
#include "turn/game_file_open.h"

namespace tarmaq::cli {

namespace {

int usage() {
  std::cerr << "usage: tarmaq-cli replay GAME.tmq --round R [--step S] [--out STATE.tmq] "
               "[--data DIR]\n"
               "  --round R   the race before round R began (R 0: as it was set up)\n"
               "  --step S    the race right after step S (from 1) of round R\n"
               "  --out FILE  saves the race as it next waits for a player from that moment on\n";
  return 2;
}

// Accepts only a whole text of digits that fits in an int. Negative values are refused.
std::optional<int> wholeNumber(const std::string& text) {
  int v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0) return std::nullopt;
  return v;
}

}  // namespace

// Exit codes: 0 when the moment is reached and any --out save succeeds, 1 when the record stops
// before it, and 2 for bad arguments, an unreadable game or a failed save.
int replay(const Args& given) {
  Args args = given;
  const auto data = takeOption(args, "--data");
  const auto roundText = takeOption(args, "--round");
  const auto stepText = takeOption(args, "--step");
  const auto out = takeOption(args, "--out");
  if (args.size() != 1 || !roundText) return usage();
  const auto round = wholeNumber(*roundText);
  // Without --step, step is 0 and the round's start is used. A given step must be at least 1.
  const auto step = stepText ? wholeNumber(*stepText) : std::optional<int>(0);
  if (!round || !step || (stepText && *step < 1)) return usage();

  Session session(data);
  // The reader's own reason, as game-info gives it.
  if (!openGameFile(session, args[0])) return 2;

  ReplayOptions options;
  options.options = session.game.options;
  Replay replay(session.game, options);
  const RaceRecord& record = replay.record();
  const int rounds = record.roundCount();
  std::size_t count = 0;
  if (stepText) {
    // step may equal stepCount(round), which means right after the round's last step.
    if (*round >= rounds || *step > record.stepCount(*round)) {
      std::cerr << "tarmaq-cli: round " << *round << " of the record has "
                << record.stepCount(*round) << " steps (rounds 0 to " << rounds - 1 << ")\n";
      return 2;
    }
    // Steps are numbered from 1 on the command line but from 0 in RecordPosition. For example,
    // --round 2 --step 1 is position {2, 0}.
    count = record.count(RecordPosition{*round, *step - 1});
  } else {
    if (*round >= rounds) {
      std::cerr << "tarmaq-cli: the record has rounds 0 to " << rounds - 1 << "\n";
      return 2;
    }
    count = record.countBeforeRound(*round);
  }

  const Game& state = replay.at(count);
  // The moment counts as reached when the replay never stopped, or when it followed at least count
  // entries before stopping.
  const bool reached = !replay.stop() || replay.followed() >= count;
  Json json;
  json.beginObject();
  writeGameState(json, state);
  json.key("warnings").beginArray();
  // The state is printed even when the moment was not reached. The warnings then end with the
  // description of the stop.
  for (const auto& m : session.frontend.messages) json.value(m.message.title);
  if (replay.stop()) json.value(describeStop(*replay.stop()));
  json.endArray();
  json.endObject();
  std::cout << json.str() << "\n";
  if (!reached) {
    std::cerr << "tarmaq-cli: " << args[0] << ": the replay stopped at "
              << describeStop(*replay.stop()) << "\n";
    return 1;
  }
  if (out) {
    // The game as it next waits for a player from this moment on. It is null when the replay stops
    // first.
    const Game* waiting = replay.waitingAt(count);
    if (!waiting) {
      std::cerr << "tarmaq-cli: " << args[0] << ": the replay stopped at "
                << describeStop(*replay.stop()) << " before the race waited again\n";
      return 1;
    }
    Game saved = *waiting;
    std::string error;
    // The output name goes through withGameFileExtension before saving.
    if (!gameFileSave(saved, withGameFileExtension(*out), &error)) {
      std::cerr << "tarmaq-cli: cannot save " << *out << ": " << error << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace tarmaq::cli
