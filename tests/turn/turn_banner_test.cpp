#include "turn/turn_banner.h"

#include <gtest/gtest.h>

#include "support/oval_board.h"
#include "turn/move_input.h"
#include "turn/turn_controller.h"

namespace tarmaq {
namespace {

using testing::OvalRace;

TEST(TurnBanner, NamesTheNextDriverWhenTheTurnPassesAtAHotSeatTable) {
  OvalRace f;
  f.car(1).color = {0x0000C0u, 0xF0F0F0u};  // a red team, a near-white driver
  const TurnBanner& b = f.game.controls.turnBanner;
  f.beginTurn(0);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.driverName, "Driver A");
  EXPECT_EQ(b.teamName, "Team 1");
  EXPECT_TRUE(f.game.timers[TimerId::TurnBanner].enabled);
  EXPECT_EQ(f.game.timers[TimerId::TurnBanner].intervalMs, TurnBannerMs);
  fireTimer(f.game, TimerId::TurnBanner);
  EXPECT_FALSE(b.visible);

  f.beginTurn(1);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.driverName, "Driver B");
  EXPECT_EQ(b.driverColor, 0xF0F0F0u);
  EXPECT_EQ(b.teamColor, 0x0000C0u);
  EXPECT_FALSE(b.textWhite);  // dark text on the light colour
  // A key takes it away at once, and still does its work.
  f.game.forcedRolls = {4};
  EXPECT_EQ(keyDown(f.game, key::Space, 0), KeyAction::RollOrMoveOn);
  EXPECT_FALSE(b.visible);
  EXPECT_FALSE(f.game.timers[TimerId::TurnBanner].enabled);
  EXPECT_EQ(f.step(), "MOVE WAIT");
}

TEST(TurnBanner, NotForTheSameCarADamageRollAnEMailGameOrWithTheOptionOff) {
  struct Case {
    const char* what;
    int gameType;
    bool option;
  } cases[] = {{"e-mail game", 1, true}, {"option off", 0, false}};
  for (const auto& c : cases) {
    OvalRace f;
    f.game.gameType = c.gameType;
    f.game.options.turnBanner = c.option;
    f.beginTurn(0);
    EXPECT_FALSE(f.game.controls.turnBanner.visible) << c.what;
    EXPECT_FALSE(f.game.timers[TimerId::TurnBanner].enabled) << c.what;
  }

  OvalRace f;
  const TurnBanner& b = f.game.controls.turnBanner;
  f.beginTurn(0);
  endTurnBanner(f.game);
  f.beginTurn(0);  // the same player goes on: nobody needs telling
  EXPECT_FALSE(b.visible);
  // Another car rolls for damage in the mover's turn: not a turn of its own.
  advanceGame(f.game, Step::driver(2));
  EXPECT_EQ(f.game.currCar, 2);
  EXPECT_FALSE(b.visible);
  // Turned off and on again, the next change of player is announced.
  f.game.options.turnBanner = false;
  f.beginTurn(1);
  EXPECT_FALSE(b.visible);
  f.game.options.turnBanner = true;
  f.beginTurn(2);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.driverName, "Driver C");
}

}  // namespace
}  // namespace tarmaq
