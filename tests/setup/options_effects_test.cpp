/*
 * Tests acceptOptions, which stores Options in the settings and applies them to the live game, and
 * applyOptionsEffects, which turns the options already held by the game into timers, view state
 * and the speed factor. Each case builds its own TestGame, so settings and timers never carry over
 * from one case to the next.
 */
#include "setup/options_effects.h"

#include <gtest/gtest.h>

#include "model/standings.h"
#include "model/timers.h"
#include "support/fakes.h"

namespace tarmaq {
namespace {

// Two game log boxes share the "Start" caption, so the setting keeps one value for both.
constexpr std::size_t StartBox = 5, StartStatusBox = 32;

TEST(AcceptOptions, BoxesOfOneCaptionTakeTheValueOfTheHighestIndex) {
  struct Case {
    bool box5;
    bool box32;
    const char* stored;
  } cases[] = {{true, false, "0"}, {false, true, "1"}, {true, true, "1"}, {false, false, "0"}};
  for (const Case& c : cases) {
    testing::TestGame t;
    Options o;
    o.showInGameLog[StartBox] = c.box5;
    o.showInGameLog[StartStatusBox] = c.box32;
    acceptOptions(t.game, o);
    // Only box 32 decides: box 5 alone stores "0", while box 32 alone, or both boxes, store "1".
    EXPECT_EQ(t.settings.value("Settings\\GameLog", "Start"), c.stored);
    // The live filter agrees with what the next start reads.
    const Options reloaded = loadOptions(t.settings);
    for (std::size_t box : {StartBox, StartStatusBox}) {
      EXPECT_EQ(reloaded.showInGameLog[box], c.box32);
      EXPECT_EQ(t.game.options.showInGameLog[box], c.box32);
    }
  }
}

TEST(AcceptOptions, TheMailCheckFollowsItsBoxAndAnEmptyMinutesBoxBecomesFive) {
  struct Case {
    bool enable;
    bool autoCheck;
    const char* typed;
    const char* stored;
    bool timer;
  } cases[] = {
      {true, true, "", "5", true},
      {true, true, "12", "12", true},
      {true, false, "", "", false},
      {false, true, "7", "7", false},    // e-mail games off: no checking
      {true, true, "abc", "abc", true},  // stored as typed
  };
  for (const Case& c : cases) {
    testing::TestGame t;
    // The mail check timer is already running before each case, so the test sees acceptOptions
    // switch it off as well as leave it on.
    startTimer(t.game, TimerId::MailCheck, 60000);
    Options o;
    o.enableEMail = c.enable;
    o.autoCheckMail = c.autoCheck;
    o.autoCheckMailInterval = c.typed;
    acceptOptions(t.game, o);
    // Only an empty interval with automatic checking on becomes "5". Any other text, even "abc",
    // is kept as typed. The timer runs only when e-mail games and automatic checking are both on.
    EXPECT_EQ(t.settings.value("Settings", "AutoCheckMailInterval"), c.stored) << c.typed;
    EXPECT_EQ(t.game.options.autoCheckMailInterval, c.stored) << c.typed;
    EXPECT_EQ(t.game.timers[TimerId::MailCheck].enabled, c.timer) << c.typed;
    EXPECT_EQ(t.game.controls.toolbar.get("CheckMail").enabled, c.enable) << c.typed;
  }
}

TEST(OptionsEffects, UncheckingTheBlinkMidBlinkLeavesTheCarDrawnNormally) {
  testing::TestGame t;
  t.game.view.visible = true;
  startTimer(t.game, TimerId::CarBlink, 501);
  t.game.view.blink = {501, true};  // the space is lit yellow right now
  t.game.options.carBlink = false;
  applyOptionsEffects(t.game);
  EXPECT_FALSE(t.game.timers[TimerId::CarBlink].enabled);
  // Switching the blink off in the middle of a blink stops its timer and clears the lit state, and
  // the redraw request gets the space drawn normally again.
  EXPECT_FALSE(t.game.view.blink.ticked);
  EXPECT_TRUE(t.game.view.redrawRequested);

  t.game.options.carBlink = true;
  applyOptionsEffects(t.game);
  EXPECT_TRUE(t.game.timers[TimerId::CarBlink].enabled);
}

TEST(OptionsEffects, NoBlinkStartsWhileTheTrackViewIsHidden) {
  testing::TestGame t;
  t.game.view.visible = false;
  applyOptionsEffects(t.game);
  EXPECT_FALSE(t.game.timers[TimerId::CarBlink].enabled);
}

TEST(OptionsEffects, TheDistanceUnitChangesTheFactorAndTheSpeedHeading) {
  testing::TestGame t;
  t.game.options.useMetric = true;
  t.game.controls.standingsStale = false;
  applyOptionsEffects(t.game);
  // 1.6093 is the miles to kilometres factor. The effect also marks the standings stale, and
  // refreshStandingsColumns then rewrites the heading of column 7.
  EXPECT_FLOAT_EQ(t.game.speedFactor, 1.6093f);
  EXPECT_TRUE(t.game.controls.standingsStale);
  refreshStandingsColumns(t.game);
  EXPECT_EQ(t.game.controls.standings.headers[7], "Speed\n(Km/H)");

  t.game.options.useMetric = false;
  applyOptionsEffects(t.game);
  EXPECT_FLOAT_EQ(t.game.speedFactor, 1.0f);
  refreshStandingsColumns(t.game);
  EXPECT_EQ(t.game.controls.standings.headers[7], "Speed\n(Mph)");
}

}  // namespace
}  // namespace tarmaq
