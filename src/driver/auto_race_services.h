// What a race with nobody at the screen runs on: dice from a seed, settings kept in
// memory, and a front end whose questions an automatic driver answers. The race
// signature, the benchmarks, the fuzz programs and the tests all put these into a game.
#pragma once

#include <cstdint>

#include "driver/auto_driver.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "model/random_source.h"
#include "model/settings_store.h"

namespace tarmaq {

struct AutoRaceServices {
  SeededRandom random;
  MemorySettings settings;
  AutoDriver driver;
  AutoFrontend frontend;

  // The front end answers for `game`, which need not be built yet.
  AutoRaceServices(const Game& game, std::uint64_t diceSeed, std::uint64_t driverSeed)
      : random(diceSeed), driver(driverSeed), frontend(driver, game) {}
  AutoRaceServices(const AutoRaceServices&) = delete;
  AutoRaceServices& operator=(const AutoRaceServices&) = delete;

  // Puts them into `game`, with the folders its files come from. Nobody watches such a
  // race, so it saves nothing by itself.
  void installIn(Game& game, const Folders& folders) {
    game.services.frontend = &frontend;
    game.services.random = &random;
    game.services.settings = &settings;
    game.services.folders = &folders;
    game.options.autoSave = false;
  }
};

}  // namespace tarmaq
