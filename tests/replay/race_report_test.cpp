// The course of a race read back from its record (places, leaders, retirements, laps) and
// the report page drawn from it.
#include "replay/race_report.h"

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "model/standings.h"
#include "replay/race_history.h"
#include "replay/race_record.h"
#include "support/auto_race.h"

namespace tarmaq {
namespace {

using testing::AutoRace;

// The running order as each round began (the order after the round before), noted live.
struct OrderAtRoundStarts final : StepObserver {
  std::vector<std::pair<int, std::vector<int>>> orders;  // the round ended, the order
  int round = 0;
  bool afterRound = false;
  std::vector<std::pair<int, int>> passes;  // round, car: each move counted a lead change
  int leadChanges = 0;
  void stepStored(const Game& game, const Step& step) override {
    if (!isRecordedStep(step)) return;
    if (step.is(StepKind::Move) && game.leadChange > leadChanges)
      passes.emplace_back(game.currRound, game.currCar);
    leadChanges = game.leadChange;
    if (step.is(StepKind::Positions) && afterRound && round >= 2)
      orders.emplace_back(round - 1, game.positions);
    afterRound = step.is(StepKind::Round);
    if (afterRound) round = step.value;
  }
};

struct PlayedRace {
  AutoRace race;
  OrderAtRoundStarts orders;
  PlayedRace(std::uint64_t seed, int cars, int laps)
      : race(seed, "VelmontPark.trk", "Modern.cls", cars, laps, testing::allRules()) {
    EXPECT_TRUE(race.built);
    race.game.services.observer = &orders;
    EXPECT_TRUE(runRace(race.game, race.services.driver).finished);
    race.game.services = {};
  }
  const Game& game() const { return race.game; }
};

TEST(RaceHistory, PlacesRetirementsFinishesAndLapsAreTheRaceAsItWasPlayed) {
  for (std::uint64_t seed : {2, 9}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    PlayedRace played(seed, 8, 2);
    const Game& g = played.game();
    const RaceHistory h = raceHistory(g);
    ASSERT_FALSE(h.stop) << describeStop(*h.stop);
    // Each pass for the lead the race counted, by round and car.
    std::vector<std::pair<int, int>> passes;
    for (const LeadChange& l : h.leadChanges) passes.emplace_back(l.round, l.car);
    EXPECT_EQ(passes, played.orders.passes);
    EXPECT_EQ(static_cast<int>(h.leadChanges.size()), g.leadChange);
    const RaceChartData& d = h.charts;
    ASSERT_EQ(d.cars.size(), 8u);
    ASSERT_FALSE(d.rounds.empty());
    EXPECT_EQ(d.rounds.front(), 0);  // the grid
    // After every round, each car's place is its place in the order the next round began
    // with.
    for (const auto& [round, order] : played.orders.orders) {
      const auto sample = std::find(d.rounds.begin(), d.rounds.end(), round);
      ASSERT_NE(sample, d.rounds.end()) << "round " << round;
      const auto s = static_cast<std::size_t>(sample - d.rounds.begin());
      for (std::size_t place = 0; place < order.size(); ++place)
        EXPECT_EQ(d.places[static_cast<std::size_t>(order[place])][s], static_cast<int>(place) + 1)
            << "round " << round << ", place " << place + 1;
    }
    // Every car that left the race is there once, with how it left.
    std::size_t finished = 0, retired = 0;
    for (int c = 0; c < g.carCount(); ++c) {
      const int status = g.cars[static_cast<std::size_t>(c)].status;
      const auto& list = status == Finished ? h.finishes : h.retirements;
      const auto found = std::count_if(list.begin(), list.end(), [&](const LeavingCar& l) {
        return l.car == c && l.status == status;
      });
      EXPECT_EQ(found, status >= Finished ? 1 : 0) << "car " << c;
      finished += status == Finished;
      retired += status > Finished;
      if (status > Finished) {
        EXPECT_GE(d.retiredAt[static_cast<std::size_t>(c)], 0);
      }
    }
    EXPECT_EQ(h.finishes.size(), finished);
    EXPECT_EQ(h.retirements.size(), retired);
    // A car that finished completed every lap; no lap takes less than a round.
    for (const LeavingCar& f : h.finishes) {
      const auto laps = std::count_if(h.laps.begin(), h.laps.end(),
                                      [&](const CompletedLap& l) { return l.car == f.car; });
      EXPECT_EQ(laps, g.laps) << "car " << f.car;
    }
    for (const CompletedLap& l : h.laps) EXPECT_GE(l.rounds, 1);
    const auto quickest = fastestLaps(g, h);
    for (std::size_t i = 1; i < quickest.size(); ++i)
      EXPECT_LE(quickest[i - 1].rounds, quickest[i].rounds);
  }
}

TEST(RaceReport, TheLapChartLinesAreThePlacesAndThePageStandsAlone) {
  PlayedRace played(4, 6, 1);
  const Game& g = played.game();
  const RaceHistory h = raceHistory(g);
  const std::string page = raceReportHtml(g, h, std::string("\x89PNG\r\n\x1a\n", 8));

  // One lap-chart line per car, its points (round, place) as the history has them.
  const std::string lapChart = page.substr(page.find("id=\"lap-chart\""));
  const std::string polyline = "<polyline data-car=\"";
  const std::size_t chartEnd = lapChart.find("</svg>");
  int lines = 0;
  for (std::size_t at = lapChart.find(polyline); at < chartEnd;
       at = lapChart.find(polyline, at + 1), ++lines) {
    const std::size_t carStart = at + polyline.size();
    const std::size_t carEnd = lapChart.find('"', carStart);
    ASSERT_EQ(lapChart.compare(carEnd, 10, "\" points=\""), 0);
    const std::size_t pointsStart = carEnd + 10;
    const std::string points =
        lapChart.substr(pointsStart, lapChart.find('"', pointsStart) - pointsStart);
    const auto car =
        static_cast<std::size_t>(std::stoi(lapChart.substr(carStart, carEnd - carStart)));
    ASSERT_LT(car, h.charts.places.size());
    std::string expected;
    const int last = h.charts.retiredAt[car];
    for (std::size_t s = 0; s < h.charts.rounds.size(); ++s) {
      if (last >= 0 && static_cast<int>(s) > last) break;
      if (h.charts.places[car][s] <= 0) continue;
      expected += (expected.empty() ? "" : " ") + std::to_string(h.charts.rounds[s]) + "," +
                  std::to_string(h.charts.places[car][s]);
    }
    EXPECT_EQ(points, expected) << "car " << car;
  }
  EXPECT_EQ(lines, g.carCount());

  // The lead changed hands as often as the table has rows.
  EXPECT_NE(page.find("The lead changed hands " + std::to_string(g.leadChange)), std::string::npos);
  const std::size_t table = page.find("id=\"lead-changes\"");
  int rows = 0;
  if (table != std::string::npos)
    for (std::size_t at = page.find("<tr><td", table); at < page.find("</table>", table);
         at = page.find("<tr><td", at + 1))
      ++rows;
  EXPECT_EQ(rows, g.leadChange);

  EXPECT_EQ(page.find("<script"), std::string::npos);
  // Nothing is fetched: no address outside the page (the SVG namespace is a name only).
  for (const char* fetch : {"src=\"http", "href=\"http", "<link", "url(http", "@import"})
    EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
  EXPECT_NE(page.find("src=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos);
  for (const LeavingCar& r : h.retirements)
    EXPECT_NE(page.find(g.cars[static_cast<std::size_t>(r.car)].driverName + "</td><td>" +
                        statusText(r.status, 1)),
              std::string::npos)
        << "car " << r.car;
  for (int c = 0; c < g.carCount(); ++c)
    EXPECT_NE(page.find(g.cars[static_cast<std::size_t>(c)].driverName), std::string::npos);
  // Without a picture the page says so.
  EXPECT_NE(raceReportHtml(g, h, "").find("No picture of the board could be made."),
            std::string::npos);
}

TEST(RaceReport, Base64) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : cases) EXPECT_EQ(base64(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tarmaq
