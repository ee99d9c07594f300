/*
 * Checks the race standings table that refreshStandingsColumns and refreshStandings build from a
 * four-car RaceFixture, along with the window title, the click-to-car lookups and the column
 * widths. Each test sets car fields and game.positions, calls a refresh, then reads cells by place
 * (0-based row) and column index through StandingsFixture::cell. The expected strings and colours
 * are the contract for the columns: name, gap, status, converted speeds, laps, rounds led and
 * places gained since the grid.
 */
#include "model/standings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/race_fixture.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;

// Every car starts on lap 1 of a two-lap race. Grid slots follow vector order (1..4), and
// lastRoundPos is the 0-based place (0..3). The lapLength and avgSpeed vectors have three entries,
// so a test can write index 1 for the first lap.
struct StandingsFixture : RaceFixture {
  StandingsFixture() : RaceFixture(4) {
    game.laps = 2;
    game.track.info.name = "Ring";
    game.track.pitLane = 99;
    for (Car& c : game.cars) {
      c.lap = 1;
      // The pointer difference is the car's index in the contiguous vector, so cars[2] gets grid
      // slot 3.
      c.startGrid = static_cast<int>(&c - &game.cars[0]) + 1;
      c.lastRoundPos = c.startGrid - 1;
      c.lapLength.assign(3, 0);
      c.avgSpeed.assign(3, 0);
    }
  }
  // .at throws std::out_of_range for a missing place or column, so a bad index fails the test
  // instead of reading past the table.
  const StandingsCell& cell(int place, int column) const {
    return game.controls.standings.rows.at(static_cast<std::size_t>(place))
        .at(static_cast<std::size_t>(column));
  }
};

TEST(Standings, ColumnsFollowTheirRules) {
  StandingsFixture f;
  f.car(0).pos = 15;
  f.car(1).pos = 12;
  f.car(2).status = RetiredEngine;
  f.car(3).lap = 0;
  f.car(3).pos = 2;
  f.car(0).displaySpeed = 100;
  f.car(0).lapLength[1] = 7;
  f.car(0).avgSpeed[1] = 120.5f;
  f.car(0).roundsLed = 2;
  f.game.positions = {0, 1, 2, 3};
  // With useMetric set, speeds are multiplied by speedFactor before they are shown, as columns 7
  // and 8 below expect.
  f.game.speedFactor = 1.6093f;
  f.game.options.useMetric = true;
  refreshStandingsColumns(f.game);
  refreshStandings(f.game);
  EXPECT_EQ(f.cell(0, 2).text, "DRIVER A");
  EXPECT_EQ(f.cell(0, 3).text, "H");
  EXPECT_EQ(f.cell(0, 5).text, "-");
  // Car 1 at position 12 trails car 0 at position 15 on the same lap: 15 - 12 = 3, shown with one
  // decimal.
  EXPECT_EQ(f.cell(1, 5).text, "+3.0");
  EXPECT_EQ(f.cell(2, 5).text, "Ret.");
  EXPECT_EQ(f.cell(3, 5).text, "-");  // behind a retired car
  EXPECT_EQ(f.cell(2, 6).text, "Engine Failure");
  EXPECT_EQ(f.cell(3, 4).text, "Start");
  // 100 x 1.6093 = 160.93.
  EXPECT_EQ(f.cell(0, 7).text, "160.93");
  // 120.5 x 1.6093 = 193.92065, shown to two decimals.
  EXPECT_EQ(f.cell(0, 8).text, "193.92");
  EXPECT_EQ(f.cell(0, 9).text, "7");
  // A zero value in the lap-length and rounds-led columns is shown as "-".
  EXPECT_EQ(f.cell(1, 9).text, "-");
  EXPECT_EQ(f.cell(0, 13).text, "2");
  EXPECT_EQ(f.cell(1, 13).text, "-");
  EXPECT_EQ(f.game.controls.standings.headers[7], "Speed\n(Km/H)");
}

TEST(Standings, GapOfALappedCarAndNeverNegative) {
  StandingsFixture f;
  f.car(0).lap = 2;
  f.car(0).pos = 1;
  f.car(1).lap = 1;
  f.car(1).pos = 15;  // the lane's last space has position 19
  f.car(1).location = makeLocation(1, 15);
  // The expected 6 is (1 + 1) + (19 - 15), where 19 - 15 is the distance from the trailing car to
  // the lane's last position.
  EXPECT_DOUBLE_EQ(gapToLeader(f.game, 1, 0), (1 + 1) + (19 - 15));
  f.car(1).pos = 60;  // ahead in position, a lap down
  f.car(1).location = makeLocation(1, 19);
  EXPECT_GE(gapToLeader(f.game, 1, 0), 0);
  f.car(0).lap = 1;
  // On the same lap, position 60 against the leader's 1 would give -59; the gap is held at 0.
  EXPECT_EQ(gapToLeader(f.game, 1, 0), 0);
}

TEST(Standings, FinishersShowWinnerAndFinishedAndPlacesSinceTheGrid) {
  StandingsFixture f;
  f.car(3).status = Finished;
  f.car(3).lap = 3;
  f.car(1).status = Finished;
  f.game.positions = {3, 1, 0, 2};
  // results[0] names car 3 as the winner. Car 1 is also Finished but not first, so it reads
  // "Finished".
  f.game.results[0] = 3;
  f.game.currRound = 9;
  refreshStandings(f.game);
  EXPECT_EQ(f.cell(0, 6).text, "Winner!");
  EXPECT_EQ(f.cell(1, 6).text, "Finished");
  EXPECT_EQ(f.cell(0, 4).text, "-");
  // Place gain is grid minus current place: car 0 is at place index 2 (third) with grid 1, so 1 -
  // 3 = -2.
  EXPECT_EQ(f.cell(2, 11).text, "-2");  // grid 1, now third
  EXPECT_EQ(f.cell(3, 11).text, "-1");  // grid 3, now fourth
  EXPECT_EQ(f.game.controls.windowTitle, "Tarmaq - Ring - Round 9 - Driver D has won the race!");
}

TEST(Standings, HighlightsCompareNumbersInAnyLocaleAndEqualValuesMarkTheFirstRow) {
  StandingsFixture f;
  // The highest value turns green and the lowest red. With a comma point, a string comparison
  // would put "9,75" above "10,25", so the expected colours show the values are ranked as numbers.
  f.game.controls.standings.decimalPoint = ',';
  f.car(0).displaySpeed = 9.5f;
  f.car(1).displaySpeed = 10.25f;
  f.car(2).displaySpeed = 9.75f;
  f.car(3).displaySpeed = 9.0f;
  refreshStandings(f.game);
  EXPECT_EQ(f.cell(1, 7).text, "10,25");
  EXPECT_EQ(f.cell(1, 7).color, HighlightGreen);
  EXPECT_EQ(f.cell(3, 7).color, HighlightRed);
  EXPECT_EQ(f.cell(0, 7).color, HighlightWhite);
  // All equal: the first row, coloured lowest last; reversed in the lap-length column.
  EXPECT_EQ(f.cell(0, 13).color, HighlightRed);
  EXPECT_EQ(f.cell(0, 14).color, HighlightGreen);
}

TEST(Standings, ColumnWidthsFollowTheOptionBoxes) {
  StandingsFixture f;
  f.game.options.standingsColumns.fill(false);
  f.game.controls.standings.tableWidth = 500;
  refreshStandingsColumns(f.game);
  const auto& w = f.game.controls.standings.widths;
  for (int col = 3; col <= 14; ++col) EXPECT_EQ(w[static_cast<std::size_t>(col)], 0);
  EXPECT_EQ(w[2], 140);
  // Columns 3..14 collapse to 0 and column 2 keeps 140. The last column fills what is left of the
  // 500 table width, expected as 500 - 168 - 1 = 331.
  EXPECT_EQ(w[15], 500 - 168 - 1);
}

TEST(WindowTitle, NamesTheFileTheRoundAndTheLeader) {
  StandingsFixture f;
  f.game.currRound = 1;
  f.game.gameFileName = "/home/p/Games/race.tmq";
  refreshWindowTitle(f.game);
  // Only the file's base name appears. Round 1 names no leader, while round 2 adds the leading
  // driver.
  EXPECT_EQ(f.game.controls.windowTitle, "Tarmaq - race.tmq - Ring - Round 1");
  f.game.currRound = 2;
  refreshWindowTitle(f.game);
  EXPECT_EQ(f.game.controls.windowTitle, "Tarmaq - race.tmq - Ring - Round 2 - Driver A leading");
}

TEST(StandingsClicks, RowsAndGridCellsSelectCars) {
  StandingsFixture f;
  f.game.positions = {2, 0, 1, 3};
  // With positions {2, 0, 1, 3}, row 2 maps to first place (car 2), and row 1 maps to no car.
  EXPECT_EQ(carAtStandingsRow(f.game, 1), -1);
  EXPECT_EQ(carAtStandingsRow(f.game, 2), 2);
  EXPECT_EQ(carAtStandingsRow(f.game, 5), 0);  // a separator row counts as the place above
  EXPECT_EQ(carAtStandingsRow(f.game, 6), 1);
  // Grid cells map back to the car with that starting slot: cell (1, 2) is car 0 (grid 1), and
  // cell (2, 4) is car 1 (grid 2).
  EXPECT_EQ(carAtGridCell(f.game, 1, 2), 0);
  EXPECT_EQ(carAtGridCell(f.game, 1, 3), -1);
  EXPECT_EQ(carAtGridCell(f.game, 2, 4), 1);
  EXPECT_EQ(startingGridNames(f.game)[3], "DRIVER D");
}

TEST(Standings, AColumnIsNeverNarrowerThanItsTextsNeed) {
  StandingsFixture f;
  f.game.controls.standings.minimumWidths[6] = 96;
  refreshStandingsColumns(f.game);
  // A minimum wider than the column's natural width raises it to 96.
  EXPECT_EQ(f.game.controls.standings.widths[6], 96);
  f.game.options.standingsColumns[3] = false;  // "Car Status" off: hidden all the same
  refreshStandingsColumns(f.game);
  EXPECT_EQ(f.game.controls.standings.widths[6], 0);
  f.game.controls.standings.minimumWidths[6] = 20;  // narrower than the natural width
  f.game.options.standingsColumns[3] = true;
  refreshStandingsColumns(f.game);
  // A minimum of 20, below the natural 70, leaves the natural width.
  EXPECT_EQ(f.game.controls.standings.widths[6], 70);
  // The list of every status text must hold each of these words.
  const auto texts = allStatusTexts();
  for (const char* t : {"Engine Failure", "Blocking Crash", "Winner!", "Finished", "Bogged"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

}  // namespace
}  // namespace tarmaq
