/*
 * Turns a NewGameSetup into a game waiting at round 0. getNewGameInfo resets the game, loads the
 * race class and lets placeCars build one car per set-up driver, with its wear, pit, colours and
 * address. newGameRound0 then loads the circuit, and openRound0 writes the race header and either
 * starts on the chosen grid or begins the grid rolls. buildNewGame runs the two halves in that
 * order and stops at the first one that fails.
 */
#include "setup/new_game.h"

#include "gamefile/file_fingerprint.h"
#include "log/race_header.h"
#include "model/consistency.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "model/standings.h"
#include "track/track_loader.h"
#include "turn/load_race_class.h"
#include "turn/load_track.h"
#include "turn/race_start.h"
#include "turn/turn_controller.h"

namespace tarmaq {

PitAssignment pitAssignment(const std::vector<SetupTeam>& teams, const std::vector<int>& rowTeam,
                            const std::vector<int>& switchedRows) {
  PitAssignment a;
  a.colors.fill(0xC0C0C0);
  // At most ten pit rows are used. rowTeam[row] is a team index, and any value outside the team
  // list leaves that row without a team.
  const int rows = static_cast<int>(rowTeam.size() < 10 ? rowTeam.size() : 10);
  auto teamOfRow = [&](int row) -> const SetupTeam* {
    const int t = rowTeam[static_cast<std::size_t>(row)];
    return t >= 0 && t < static_cast<int>(teams.size()) ? &teams[static_cast<std::size_t>(t)]
                                                        : nullptr;
  };
  // The pit of each team's drivers: its row for both, unless the pair's second row is
  // free and both drivers take part: then one driver on each row of the pair.
  std::vector<std::array<int, 2>> driverRow(teams.size(), {0, 0});
  // First, both drivers of each team go to the team's row; when a team appears on several rows,
  // the last one wins.
  for (int row = 0; row < rows; ++row) {
    const int t = rowTeam[static_cast<std::size_t>(row)];
    if (t >= 0 && t < static_cast<int>(teams.size()))
      driverRow[static_cast<std::size_t>(t)] = {row, row};
  }
  // Rows 0 to 4 pair with rows 5 to 9 and give their colour to both rows. Example: three teams on
  // rows 0 to 2, each with both drivers. Rows 5 to 7 are beyond the list, so team 0 pits at 0 and
  // 5 and team 1 at 1 and 6. If row 1 is switched, team 1's first driver gets 6 and its second
  // gets 1.
  for (int j = 0; j < 5 && j < rows; ++j) {
    const SetupTeam* team = teamOfRow(j);
    if (!team) continue;
    a.colors[static_cast<std::size_t>(j)] = team->color;
    a.colors[static_cast<std::size_t>(j + 5)] = team->color;
    if (team->bothDriversOfTheTeam() && j + 5 >= rows) {
      bool switched = false;
      for (int r : switchedRows) switched |= r == j;
      driverRow[static_cast<std::size_t>(rowTeam[static_cast<std::size_t>(j)])] =
          switched ? std::array<int, 2>{j + 5, j} : std::array<int, 2>{j, j + 5};
    }
  }
  // A team placed on rows 5 to 9 paints its own row over the colour of the pair's first row.
  for (int j = 5; j < rows; ++j)
    if (const SetupTeam* team = teamOfRow(j)) a.colors[static_cast<std::size_t>(j)] = team->color;
  // Pit spaces are listed team by team, with at most two drivers each; the three-team example
  // gives 0, 5, 1, 6, 2, 7.
  for (std::size_t t = 0; t < teams.size(); ++t)
    for (std::size_t d = 0; d < teams[t].drivers.size() && d < 2; ++d)
      a.pitSpace.push_back(driverRow[t][d]);
  return a;
}

PitAssignment defaultPitAssignment(const std::vector<SetupTeam>& teams,
                                   const std::vector<int>& switchedRows) {
  std::vector<int> rowTeam;
  for (std::size_t t = 0; t < teams.size() && t < 10; ++t) rowTeam.push_back(static_cast<int>(t));
  return pitAssignment(teams, rowTeam, switchedRows);
}

Rules rulesForLaps(Rules rules, int laps) {
  // A one-lap race sets both pit-stop rules to 0; any other lap count keeps the rules as given.
  if (laps == 1) {
    rules[Rule::TirePitStops] = 0;
    rules[Rule::FullPitStops] = 0;
  }
  return rules;
}

bool getNewGameInfo(Game& game, const NewGameSetup& setup) {
  game.gameFileName.clear();
  initializeVariables(game);
  game.startDate = setup.startDate;
  game.seed = setup.seed;
  game.gameType = setup.gameType;
  game.classFile = setup.classFile;
  // If the race class cannot be loaded, the function returns here, before any car is placed.
  if (!loadRaceClass(game, setup.classFile)) return false;
  // A seeded race notes the files it is created with, so that a copy opened where they
  // differ says so.
  if (setup.seed && game.services.folders)
    game.classFingerprint = fileFingerprint(game.services.folders->classes() / setup.classFile);
  placeCars(game, setup);
  return true;
}

void placeCars(Game& game, const NewGameSetup& setup) {
  const bool mail = setup.gameType == 1;
  game.controls.toolbar.setVisible("MailSeparator", mail);
  game.controls.toolbar.setVisible(control::SendMailButton, mail);
  game.laps = setup.laps;
  game.trackFile = setup.trackFile;

  // Wear is looked up by lap count. A count outside 1 to 3 uses the first entry, so 5 laps reads
  // classWear[0].
  const int laps = game.laps >= 1 && game.laps <= 3 ? game.laps : 1;
  const WearPoints& wear = game.raceClass.classWear[static_cast<std::size_t>(laps - 1)];
  const PitAssignment pits =
      setup.pitRowTeam.empty()
          ? defaultPitAssignment(setup.teams, setup.switchedPitRows)
          : pitAssignment(setup.teams, setup.pitRowTeam, setup.switchedPitRows);
  for (const SetupTeam& team : setup.teams) {
    for (const SetupDriver& driver : team.drivers) {
      // No car is added past MaxCars. The break ends only the inner loop, but every later team
      // breaks at once as well.
      if (game.carCount() == MaxCars) break;
      Car car;
      applyClassWear(car, wear);
      car.tireType = 1;
      // Each per-lap array holds laps + 1 entries, for example 4 in a three-lap race.
      car.lapLength.assign(static_cast<std::size_t>(game.laps) + 1, 0);
      car.totalSpeed.assign(static_cast<std::size_t>(game.laps) + 1, 0);
      car.avgSpeed.assign(static_cast<std::size_t>(game.laps) + 1, 0);
      car.teamName = team.name;
      car.teamPicture = team.picture;
      car.driverName = driver.name;
      car.driverPicture = driver.picture;
      car.color = {team.color, driver.color};
      const auto c = static_cast<std::size_t>(game.carCount());
      // Pit spaces are taken in car order; a car beyond the assignment's list pits at 0.
      car.pitSpace = c < pits.pitSpace.size() ? pits.pitSpace[c] : 0;
      car.seat = driver.seat;
      // A computer car is driven wherever the game is when its turn comes; its address
      // is this installation's, so that a build that knows no computer drivers leaves
      // the car to the player who set the race up.
      if (mail)
        car.eMail =
            driver.eMail == "(Local)" || driver.seat.computer ? setup.localEMail : driver.eMail;
      game.teamPictures.push_back(team.picture);
      game.driverPictures.push_back(driver.picture);
      game.cars.push_back(std::move(car));
    }
  }
  // The running order starts as car order, 0 to n-1; openRound0 may replace it with the set-up
  // grid.
  game.positions.assign(game.cars.size(), 0);
  for (std::size_t i = 0; i < game.positions.size(); ++i) game.positions[i] = static_cast<int>(i);
  game.pitColors = pits.colors;
  game.rules = rulesForLaps(setup.rules, game.laps);
}

bool newGameRound0(Game& game, const NewGameSetup& setup) {
  CommandScope command(game);
  const std::filesystem::path track = game.services.folders
                                          ? game.services.folders->tracks() / game.trackFile
                                          : std::filesystem::path(game.trackFile);
  // If the track cannot be loaded, the function returns false before the race header or any log
  // line is written.
  if (!loadTrack(game, track)) return false;
  if (game.seed) game.circuitFingerprint = fileFingerprint(track);
  openRound0(game, setup);
  command.judgeFromHere();  // a new game holds together
  return true;
}

void openRound0(Game& game, const NewGameSetup& setup) {
  writeRaceHeader(game);
  auto& c = game.controls;
  // Any grid mode except Roll starts the race at once, and the mode's value picks the log line
  // from lines.
  if (setup.grid != GridMode::Roll) {
    static const char* const lines[] = {"", "Starting grid positions set manually",
                                        "Starting grid positions set randomly",
                                        "Starting grid positions loaded from disk"};
    writeToGameLog(game, LogType::Header, Icon::Info, lines[static_cast<int>(setup.grid)], false,
                   LogBlack);
    // The grid by position; anything but each car once falls back to car order.
    std::vector<int> order = setup.gridOrder;
    // seen counts how often each car appears, and the post-increment gives 0 on a car's first
    // appearance. With three cars, {2, 0, 1} is taken, while {2, 0, 2} or {0, 1} keeps the order
    // 0, 1, 2.
    std::vector<int> seen(game.cars.size(), 0);
    bool valid = order.size() == game.cars.size();
    for (int car : order)
      valid = valid && car >= 0 && car < game.carCount() && !seen[static_cast<std::size_t>(car)]++;
    if (valid) game.positions = order;
    refreshStandingsColumns(game);
    c.gameInfoPanelVisible = true;
    c.diePanel.visible = true;
    startRace(game);
    return;
  }
  writeToGameLog(game, LogType::Header, Icon::Info, "Players roll for starting grid positions",
                 false, LogBlack);
  refreshStandingsColumns(game);
  c.gameInfoPanelVisible = true;
  game.view.visible = true;
  c.scrollBarsVisible = false;
  refreshWindowTitle(game);
  c.diePanel.visible = true;
  c.logViewActive = true;
  for (Car& car : game.cars) car.location = 0;  // no grid roll yet
  beginGridRolls(game);
  c.driverCard.visible = true;
}

bool buildNewGame(Game& game, const NewGameSetup& setup) {
  // The && keeps newGameRound0 from running when the race class failed to load.
  return getNewGameInfo(game, setup) && newGameRound0(game, setup);
}

}  // namespace tarmaq
