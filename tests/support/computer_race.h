// A race built from the shipped content in which the computer drives the cars its seats
// name, played with immediate timers.
#pragma once

#include <vector>

#include "driver/auto_race_services.h"
#include "driver/computer_race.h"
#include "driver/computer_seats.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"
#include "support/paths.h"

namespace tarmaq::testing {

struct ComputerRace {
  FolderTree folders{TARMAQ_DATA};
  ComputerSeats seats{ComputerPace{}, buildAtOnce()};
  Game game;
  // Its driver answers what the rules ask no car's player.
  AutoRaceServices services;
  bool built = false;

  ComputerRace(std::uint64_t seed, const std::string& track, const std::string& raceClass,
               const std::vector<Seat>& drivers, int laps, const Rules& rules = Rules{})
      : services(game, seed, 1) {
    services.installIn(game, folders);
    game.services.computers = &seats;
    NewGameSetup setup;
    setup.classFile = raceClass;
    setup.trackFile = track;
    setup.laps = laps;
    setup.startDate = 46367.5;
    setup.rules = rulesForLaps(rules, laps);
    setup.teams =
        participatingTeams(teamsInFolder(folders.shippedTeams()), static_cast<int>(drivers.size()));
    std::size_t k = 0;
    for (SetupTeam& t : setup.teams)
      for (SetupDriver& d : t.drivers) d.seat = drivers[k++];
    setup.grid = GridMode::Roll;
    built = buildNewGame(game, setup);
    seats.seat(game, seed);
  }
};

}  // namespace tarmaq::testing
