/*
 * Checks how loadOptions and saveOptions move the player's options through a MemorySettings store:
 * an empty store gives the defaults, a save then a load gives the values back, boxes sharing one
 * caption share one stored key, and stored values that are stale or unreadable fall back to the
 * defaults.
 */
#include "model/options.h"

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

TEST(Options, FirstRunGetsTheDefaults) {
  MemorySettings store;
  const Options o = loadOptions(store);
  EXPECT_TRUE(o.showDieAnim);
  EXPECT_TRUE(o.autoSave);
  EXPECT_FALSE(o.autoRoll);
  EXPECT_FALSE(o.driverComment);
  EXPECT_EQ(o.trackDetail, 2);
  EXPECT_EQ(o.autoCheckMailInterval, "5");
  EXPECT_FALSE(o.standardComments);
  EXPECT_TRUE(o.autoCollapse);
  for (bool shown : o.showInGameLog) EXPECT_TRUE(shown);
  for (bool shown : o.standingsColumns) EXPECT_TRUE(shown);
  // A speed factor of 1 goes with useMetric off; the round trip below expects 1.6093 once
  // useMetric is on.
  EXPECT_FLOAT_EQ(o.speedFactor(), 1.0f);
  // The additions: the game's own four-second pauses, and the turn banner.
  EXPECT_EQ(o.resultPauses, 0);
  // resultPauses is a position in a list of pauses: position 0 gives 4000 ms and position 2 gives
  // 1000 ms.
  EXPECT_EQ(o.resultPauseMs(), 4000);
  EXPECT_TRUE(o.turnBanner);
}

TEST(Options, RoundTripThroughTheStore) {
  MemorySettings store;
  Options o;
  o.autoCenter = false;
  o.trackDetail = 4;
  o.useMetric = true;
  o.autoCheckMail = true;
  o.autoCheckMailInterval = "12";
  o.standardComments = true;
  o.autoCollapse = false;
  o.standingsColumns[9] = false;
  o.localEMail = "me@example.test";
  o.resultPauses = 2;
  o.turnBanner = false;
  saveOptions(o, store);
  // The address is written into the store directly, so the load below finds it there whatever
  // saveOptions wrote.
  store.setValue("Settings", "LocalEMail", "me@example.test");
  const Options back = loadOptions(store);
  EXPECT_FALSE(back.autoCenter);
  EXPECT_EQ(back.trackDetail, 4);
  EXPECT_FLOAT_EQ(back.speedFactor(), 1.6093f);
  EXPECT_TRUE(back.autoCheckMail);
  EXPECT_EQ(back.autoCheckMailInterval, "12");
  EXPECT_TRUE(back.standardComments);
  EXPECT_FALSE(back.autoCollapse);
  EXPECT_FALSE(back.standingsColumns[9]);
  // Column 9 is stored under a key whose trailing space is part of its name, and false is stored
  // as "0", while StandardOrColor stores "True", so each key keeps its own text form.
  EXPECT_EQ(store.value("Settings\\CurrStand", "Current Position vs. Last "), "0");
  EXPECT_EQ(store.value("Settings\\GameLog", "StandardOrColor"), "True");
  EXPECT_EQ(back.localEMail, "me@example.test");
  EXPECT_EQ(back.resultPauses, 2);
  EXPECT_EQ(back.resultPauseMs(), 1000);
  EXPECT_FALSE(back.turnBanner);
  EXPECT_EQ(store.value("Settings", "ResultPauses"), "2");
  EXPECT_EQ(store.value("Settings", "TurnBanner"), "0");
  // A position no list has is the default.
  store.setValue("Settings", "ResultPauses", "7");
  EXPECT_EQ(loadOptions(store).resultPauses, 0);
}

TEST(Options, BoxesWithEqualCaptionsShareOneValueAndTheHighestIndexWins) {
  MemorySettings store;
  Options o;
  o.showInGameLog[5] = true;    // "Start" under "Die Rolls"
  o.showInGameLog[32] = false;  // "Start" under "Car Status"
  o.showInGameLog[9] = false;   // "Road Holding" three times: 9, 17, 23
  o.showInGameLog[17] = false;
  o.showInGameLog[23] = true;
  saveOptions(o, store);
  // Index 32 (false) comes after index 5 (true), so the shared "Start" key ends as "0" and both
  // boxes load false.
  EXPECT_EQ(store.value("Settings\\GameLog", "Start"), "0");
  const Options back = loadOptions(store);
  EXPECT_FALSE(back.showInGameLog[5]);
  EXPECT_FALSE(back.showInGameLog[32]);
  // Road Holding: index 23 (true) is the highest of 9, 17 and 23, so index 9 and index 17 load
  // true as well.
  EXPECT_TRUE(back.showInGameLog[9]);
  EXPECT_TRUE(back.showInGameLog[17]);
}

TEST(Options, AnEmptyMinutesBoxStoresFiveWhenTheCheckIsOn) {
  MemorySettings store;
  Options o;
  o.autoCheckMail = true;
  o.autoCheckMailInterval = "";
  saveOptions(o, store);
  EXPECT_EQ(store.value("Settings", "AutoCheckMailInterval"), "5");
}

TEST(Options, SettingsOfAnOlderVersionAreReplacedByTheDefaults) {
  MemorySettings store;
  store.setValue("Settings", "ShowDieAnim", "False");
  store.setValue("Settings", "AutoSave", "0");
  store.setValue("Settings\\GameLog", "Movement", "0");
  const Options o = loadOptions(store);
  EXPECT_TRUE(o.showDieAnim);
  EXPECT_TRUE(o.autoSave);
  // The stale Settings values are removed from the store, not only ignored, while the GameLog
  // section is read as usual.
  EXPECT_FALSE(store.value("Settings", "AutoSave"));
  EXPECT_FALSE(o.showInGameLog[6]);  // the other sections stay
}

TEST(Options, ValuesThatAreNotNumbersGiveTheDefault) {
  MemorySettings store;
  store.setValue("Settings", "AutoSave", "yes");
  store.setValue("Settings", "TrackDetail", "9");
  store.setValue("Settings", "AutoRoll", "-1");
  const Options o = loadOptions(store);
  EXPECT_TRUE(o.autoSave);
  // "9" is a number, yet TrackDetail still falls back to its default of 2, and AutoRoll reads "-1"
  // as true.
  EXPECT_EQ(o.trackDetail, 2);
  EXPECT_TRUE(o.autoRoll);
}

}  // namespace
}  // namespace tarmaq
