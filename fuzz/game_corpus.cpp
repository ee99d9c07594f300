// Makes the seed corpus of the game-file fuzz targets: real saved games of every kind.
// Automatic drivers play seeded races on every shipped circuit and class, local and by
// e-mail, under no, the usual and all rules, over one to three laps; the game is saved
// the first time it stands at each kind of step (the grid rolls, a start, a gear choice,
// a move just rolled and one half planned, every result pause, a car leaving the race, a
// game mailed on, a finished race), and every circuit, class and kind of game gives its
// first gear choice.
// Each seed is as early and as small as its kind allows, so the fuzzer's mutations stay
// cheap.
//   tarmaq-game-corpus FOLDER
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "driver/auto_race_services.h"
#include "driver/race_runner.h"
#include "gamefile/game_file_writer.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "model/step.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"

namespace {

using namespace tarmaq;

Rules rulesNamed(const std::string& name) {
  Rules r;
  if (name == "none") {
    for (int& v : r.values()) v = 0;
    r[Rule::FinishNose] = -1;
  } else if (name == "all") {
    for (int i = 0; i <= static_cast<int>(Rule::EngineForSpace); ++i)
      r.values()[static_cast<std::size_t>(i)] = (i >= 11 && i <= 17) || i == 21 || i == 22 ? 0 : 1;
  }
  return r;
}

// The kind of state a game stands in: the step it waits at without its numbers, marked
// when a move is half planned, a result pause runs or a mail entry follows.
std::string kindOf(const Game& game) {
  const Step* step = game.currentStep();
  if (!step) return {};
  std::string kind;
  for (char c : formatStep(*step))
    kind += std::isdigit(static_cast<unsigned char>(c)) ? '#' : (c == ' ' ? '-' : c);
  while (kind.find("##") != std::string::npos) kind.erase(kind.find("##"), 1);
  if (step->is(StepKind::MoveWait) && game.moves.size() > 1) kind += "-planned";
  for (std::size_t i = 0; i < game.timers.slots.size(); ++i)
    if (game.timers[static_cast<TimerId>(i)].enabled && isResultTimer(static_cast<TimerId>(i)))
      kind += "-pause";
  return kind;
}

struct Race {
  std::string track, raceClass, rules;
  int cars = 2, laps = 1, gameType = 0;
  std::uint64_t seed = 1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarmaq-game-corpus FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  FolderTree folders{TARMAQ_DATA};
  const auto shipped = teamsInFolder(folders.shippedTeams());

  // Small races first: a kind is kept from the first race that reaches it.
  std::vector<Race> races;
  std::uint64_t seed = 1;
  for (int laps : {1, 2, 3})
    for (const char* rules : {"none", "default", "all"})
      for (const char* track : {"BrackwoodRing.trk", "PortCastellane.trk", "VelmontPark.trk"})
        for (const char* raceClass : {"Modern.cls", "Vintage.cls"})
          for (int gameType : {0, 1})
            races.push_back(
                {track, raceClass, rules, laps == 3 ? 4 : 2 + laps % 2, laps, gameType, seed++});

  std::set<std::string> kept;
  std::set<std::string> setups;  // circuit, class and kind of game with a seed of their own
  int written = 0;
  for (const Race& race : races) {
    Game game;
    AutoRaceServices services(game, race.seed, race.seed * 31 + 7);
    services.installIn(game, folders);
    game.options.autoMail = false;
    NewGameSetup setup;
    setup.gameType = race.gameType;
    setup.classFile = race.raceClass;
    setup.trackFile = race.track;
    setup.laps = race.laps;
    setup.startDate = 46367.5 + static_cast<double>(race.seed);
    setup.rules = rulesForLaps(rulesNamed(race.rules), race.laps);
    setup.teams = participatingTeams(shipped, race.cars);
    // One player drives every car of an e-mail race: the automatic driver plays only
    // the cars of the player at this computer.
    for (SetupTeam& team : setup.teams)
      for (SetupDriver& d : team.drivers) d.eMail = "player@example.test";
    setup.grid = race.seed % 3 == 0 ? GridMode::Manual : GridMode::Roll;
    if (race.gameType == 1) {
      setup.localEMail = "player@example.test";
      game.options.localEMail = setup.localEMail;
    }
    if (!buildNewGame(game, setup)) {
      std::fprintf(stderr, "cannot build the race on %s\n", race.track.c_str());
      return 1;
    }
    const std::string name = race.track.substr(0, race.track.size() - 4) + "-" +
                             race.raceClass.substr(0, race.raceClass.size() - 4) + "-" +
                             race.rules + "-" + std::to_string(race.laps) + "lap-" +
                             (race.gameType == 1 ? "email" : "local");
    const std::string setupName = race.track + race.raceClass + std::to_string(race.gameType);
    auto keep = [&](const std::string& text, const std::string& kind) {
      std::ofstream(out / (name + "-" + kind + ".tmq"), std::ios::binary) << text;
      kept.insert(kind);
      setups.insert(setupName);
      ++written;
    };
    const RaceOutcome outcome = runRace(game, services.driver, 100000, [&](const Game& g) {
      const std::string kind = kindOf(g);
      const Step* step = g.currentStep();
      const bool waiting = step && step->waits();
      // Every circuit, class and kind of game gives its first gear choice.
      if (!kind.empty() &&
          (!kept.count(kind) || (kind == "ROLL-GEAR-WAIT" && !setups.count(setupName))))
        keep(writeGameFile(g, std::locale::classic()), kind);
      // A game mailed on: its waiting step with the mail entry behind it.
      if (g.gameType == 1 && waiting && !kept.count("mailed")) {
        std::string text = writeGameFile(g, std::locale::classic());
        // The section line itself, not the header's comment that names it.
        text.insert(text.find("\r\nGameLog Grid\r\n") + 2, "MAIL SENT player@example.test\r\n");
        keep(text, "mailed");
      }
      return std::string();
    });
    if (!outcome.finished) std::fprintf(stderr, "%s: %s\n", name.c_str(), outcome.stuckAt.c_str());
  }
  std::printf("%d games of %zu kinds in %s\n", written, kept.size(), out.c_str());
  return 0;
}
