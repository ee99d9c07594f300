#include <gtest/gtest.h>

#include <random>

#include "log/game_log_rounds.h"
#include "support/race_fixture.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::RaceFixture;

// A log of three rounds: "Round 0 (Pre-Race)", then rounds 1 and 2 with a driver line
// and a roll line each for drivers A and B.
struct LogFixture : RaceFixture {
  LogFixture() {
    game.log.clear();
    writeToGameLog(game, LogType::RoundHeader, Icon::None, "Round 0 (Pre-Race)", true, LogBlack);
    writeToGameLog(game, LogType::Header, Icon::Info, "Game Type: Local", false, LogBlack);
    for (int r = 1; r <= 2; ++r) {
      game.currRound = r;
      writeToGameLog(game, LogType::RoundHeader, Icon::None, "Round " + std::to_string(r), true,
                     LogBlack);
      for (const char* name : {"Driver A", "Driver AB"}) {
        writeToGameLog(game, LogType::CurrentDriver, Icon::Helmet,
                       std::string("     Current Driver: ") + name, false, LogBlack);
        writeToGameLog(game, LogType::MovementRoll, gearIcon(2),
                       std::string("               ") + name + " rolled 3", false, LogBlack);
      }
    }
  }
  std::vector<int> heights() const {
    std::vector<int> h;
    for (const auto& row : game.log.rows) h.push_back(row.height);
    return h;
  }
  int row(const std::string& text) const {
    for (std::size_t i = 0; i < game.log.rows.size(); ++i)
      if (game.log.rows[i].text == text) return static_cast<int>(i);
    return -1;
  }
};

TEST(GameLog, AWaitingLineIsReplacedAndTheLastSevenRowsStayInView) {
  LogFixture f;
  const std::size_t n = f.game.log.rows.size();
  writeToGameLog(f.game, LogType::Waiting, Icon::Clock, "          Waiting for Driver A to move",
                 false, LogBlack);
  writeToGameLog(f.game, LogType::DriverComment, Icon::Speech, "     Driver A: hello", false,
                 LogBlue);
  EXPECT_EQ(f.game.log.rows.size(), n + 1);
  EXPECT_EQ(f.lastLogText(), "     Driver A: hello");
  EXPECT_EQ(f.game.log.firstVisibleRow, static_cast<int>(n + 1) - 7);
  f.game.options.showInGameLog[6] = false;
  writeToGameLog(f.game, LogType::MovementRoll, gearIcon(2), "               Driver A rolled 4",
                 false, LogBlack);
  EXPECT_EQ(f.game.log.rows.back().height, 0);
  EXPECT_FALSE(f.game.log.rows.back().pictureShown);
  EXPECT_TRUE(f.game.log.changed);
}

TEST(GameLog, CollapseExpandAndToggle) {
  LogFixture f;
  collapsePreviousRounds(f.game);
  const auto h = f.heights();
  // Round 0 and round 1 collapse to their headers; round 2, the current one, stays.
  EXPECT_EQ(h, (std::vector<int>{16, 0, 16, 0, 0, 0, 0, 16, 16, 16, 16, 16}));
  EXPECT_EQ(f.game.log.rows[2].icon, CollapsedIcon);
  EXPECT_FALSE(toggleRound(f.game, f.row("Round 2")));  // the current round
  EXPECT_FALSE(toggleRound(f.game, 3));                 // not a header
  ASSERT_TRUE(toggleRound(f.game, f.row("Round 1")));
  EXPECT_EQ(f.game.log.rows[2].icon, ExpandedIcon);
  EXPECT_EQ(f.heights()[3], 16);
  EXPECT_EQ(f.game.log.firstVisibleRow, 2);
  ASSERT_TRUE(toggleRound(f.game, f.row("Round 1")));
  EXPECT_EQ(f.heights()[3], 0);
  expandAllRounds(f.game);
  for (int height : f.heights()) EXPECT_EQ(height, 16);
  EXPECT_EQ(f.game.log.rows[0].icon, CollapsedIcon);  // a collapsed header keeps its mark
}

TEST(GameLog, ToggleIsDecidedByTheHeaderEvenWhenTheFirstRowIsFiltered) {
  LogFixture f;
  markRoundCollapsible(f.game, 1);
  f.game.options.autoCollapse = false;
  f.game.options.showInGameLog[2] = false;  // "Current Driver" lines hidden
  refreshGameLogGrid(f.game);
  ASSERT_EQ(f.heights()[3], 0);
  ASSERT_TRUE(toggleRound(f.game, f.row("Round 1")));
  EXPECT_EQ(f.game.log.rows[2].icon, CollapsedIcon);  // the click collapsed the round
  EXPECT_EQ(f.heights()[4], 0);
}

TEST(GameLog, RefreshAppliesTheFiltersToEveryRowButLeavesCollapsedRounds) {
  LogFixture f;
  collapsePreviousRounds(f.game);
  f.game.options.autoCollapse = false;
  f.game.options.showInGameLog[6] = false;
  refreshGameLogGrid(f.game);
  const auto h = f.heights();
  EXPECT_EQ(h[4], 0);      // round 1 stays collapsed
  EXPECT_EQ(h[10], 16);    // round 2's driver line
  EXPECT_EQ(h.back(), 0);  // the last row is processed too
}

TEST(GameLog, ShowForTheSelectedPlayerMatchesTheWholeName) {
  LogFixture f;
  f.game.controls.driverCard.car = 0;  // "Driver A", not "Driver AB"
  f.game.currRound = 3;                // every round shown is an earlier one
  showLogForSelectedPlayer(f.game);
  EXPECT_EQ(f.heights(), (std::vector<int>{16, 0, 16, 16, 16, 0, 0, 16, 16, 16, 0, 0}));
}

// Collapsing as it was done before the log remembered where the last collapse stopped:
// every row from the top, up to the current round's header.
void collapseFromTheTop(Game& game) {
  const std::string current = "Round " + std::to_string(game.currRound);
  for (LogRow& row : game.log.rows) {
    if (row.text == current) break;
    if (row.text.compare(0, 5, "Round") == 0) {
      row.icon = CollapsedIcon;
      row.pictureShown = true;
    } else {
      row.height = 0;
      row.pictureShown = false;
    }
  }
}

std::string rowsOf(const Game& game) {
  std::string out;
  for (const LogRow& row : game.log.rows)
    out += row.text + " h" + std::to_string(row.height) + " i" + std::to_string(row.icon) +
           (row.pictureShown ? " p" : "") + "\n";
  return out;
}

TEST(GameLog, ACollapseGoesOnFromTheLastOneAndHidesWhatTheFullWalkHides) {
  // The same log kept twice, one collapsed from where the last collapse stopped, the other
  // from the top; between rounds the player toggles, expands, filters and shows one
  // driver, the race begins again, is replayed to an earlier round, or holds a header of a
  // later round in the wrong place.
  std::mt19937 draw(23);
  auto pick = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  for (int trial = 0; trial < 60; ++trial) {
    LogFixture quick;
    quick.game.controls.driverCard.car = 0;
    LogFixture full = quick;
    auto both = [&](auto&& change) {
      change(quick.game);
      change(full.game);
    };
    for (int step = 0; step < 40; ++step) {
      const int what = pick(12);
      const int row = pick(static_cast<int>(quick.game.log.rows.size()));
      if (what <= 3) {
        both([](Game& g) {
          ++g.currRound;
          writeToGameLog(g, LogType::RoundHeader, Icon::None,
                         "Round " + std::to_string(g.currRound), true, LogBlack);
          writeToGameLog(g, LogType::CurrentDriver, Icon::Helmet, "     Current Driver: Driver A",
                         false, LogBlack);
          writeToGameLog(g, LogType::Waiting, Icon::Clock, "          Waiting for Driver A", false,
                         LogBlack);
        });
      } else if (what == 4) {
        both([&](Game& g) { toggleRound(g, row); });
      } else if (what == 5) {
        both([](Game& g) { expandAllRounds(g); });
      } else if (what == 6) {
        both([](Game& g) { showLogForSelectedPlayer(g); });
      } else if (what == 7) {
        const bool shown = pick(2) == 0;
        both([&](Game& g) {
          g.options.showInGameLog[2] = shown;
          refreshGameLogGrid(g);
        });
      } else if (what == 8) {
        const int round = quick.game.currRound + 1 + pick(3);
        both([&](Game& g) {
          writeToGameLog(g, LogType::RoundHeader, Icon::None, "Round " + std::to_string(round),
                         true, LogBlack);
        });
      } else if (what == 9) {
        const int back = pick(quick.game.currRound + 1);
        both([&](Game& g) { g.currRound = back; });
      } else if (what == 10) {
        both([&](Game& g) { markRoundCollapsible(g, row % (g.currRound + 1)); });
      } else {
        // A new race: the log begins again.
        both([](Game& g) {
          g.log.clear();
          g.currRound = 0;
          writeToGameLog(g, LogType::RoundHeader, Icon::None, "Round 0 (Pre-Race)", true, LogBlack);
        });
      }
      collapsePreviousRounds(quick.game);
      collapseFromTheTop(full.game);
      ASSERT_EQ(rowsOf(quick.game), rowsOf(full.game)) << "trial " << trial << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace tarmaq
