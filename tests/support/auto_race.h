// A race built from the shipped content and played by automatic drivers.
#pragma once

#include "driver/auto_race_services.h"
#include "driver/race_runner.h"
#include "model/folders.h"
#include "model/game_seed.h"
#include "model/game_state.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"
#include "support/paths.h"

namespace tarmaq::testing {

struct AutoRace {
  FolderTree folders{TARMAQ_DATA};
  Game game;
  AutoRaceServices services;
  bool built = false;

  AutoRace(std::uint64_t seed, const std::string& track, const std::string& raceClass, int cars,
           int laps, const Rules& rules, bool seeded = false)
      : services(game, seed, seed * 31 + 7) {
    services.installIn(game, folders);
    game.options.autoRoll = seed % 2 == 0;
    NewGameSetup setup;
    setup.classFile = raceClass;
    setup.trackFile = track;
    setup.laps = laps;
    setup.startDate = 46367.5;
    setup.rules = rulesForLaps(rules, laps);
    setup.teams = participatingTeams(teamsInFolder(folders.shippedTeams()), cars);
    setup.grid = seed % 3 == 0 ? GridMode::Manual : GridMode::Roll;
    // A seeded race's dice come from the game seed, made here from the race's number.
    if (seeded) setup.seed = gameSeedFromNumber(seed);
    // built is false when buildNewGame fails, so a test should check it before racing.
    built = buildNewGame(game, setup);
  }
};

inline Rules allRules() {
  Rules r;
  for (int i = 0; i <= static_cast<int>(Rule::EngineForSpace); ++i)
    r.values()[static_cast<std::size_t>(i)] = (i >= 11 && i <= 17) || i == 21 || i == 22 ? 0 : 1;
  return r;
}

inline Rules noRules() {
  Rules r;
  for (int& v : r.values()) v = 0;
  // Every rule is off, but FinishNose takes -1 rather than 0.
  r[Rule::FinishNose] = -1;
  return r;
}

}  // namespace tarmaq::testing
