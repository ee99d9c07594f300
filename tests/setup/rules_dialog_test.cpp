/*
 * Tests RulesDialog, the dialog that edits race rules. load reads it from a settings store, click
 * and setRaceLength change its check boxes and lists along with the controls that depend on them,
 * save writes it back, and toRules gives the Rules a game uses. fromRules builds a read-only
 * dialog from a game's rules. Boxes and lists are addressed by index, and a disabled control gives
 * zero in toRules.
 */
#include "setup/rules_dialog.h"

#include <gtest/gtest.h>

#include "model/settings_store.h"

namespace tarmaq {
namespace {

TEST(RulesDialog, FirstUseGivesTheDefaultRules) {
  MemorySettings store;
  const RulesDialog d = RulesDialog::load(store);
  EXPECT_EQ(d.toRules().values(), DefaultRuleValues);
  EXPECT_FALSE(d.checks[11].enabled);  // "Hard Tires" is never enabled
  // List 0 names its values with "(and lower)". List 1 starts with "Automatic" and numbers its
  // entries up to 20 at index 19. List 6 names gears.
  EXPECT_EQ(RulesDialog::listEntries(0)[1], "2 (and lower)");
  EXPECT_EQ(RulesDialog::listEntries(1)[0], "Automatic");
  EXPECT_EQ(RulesDialog::listEntries(1)[19], "20");
  EXPECT_EQ(RulesDialog::listEntries(6)[3], "4th Gear +");
}

TEST(RulesDialog, DependenciesDisableAndTheDisabledStoreZero) {
  MemorySettings store;
  RulesDialog d = RulesDialog::load(store);
  // Unticking box 6 disables box 20 and list 4, so front collisions and the collision roll both
  // read 0 afterwards.
  d.click(6, false);  // "Collisions"
  EXPECT_FALSE(d.checks[20].enabled);
  EXPECT_FALSE(d.lists[4].enabled);
  d.click(0, false);  // "Bad Starts"
  const Rules r = d.toRules();
  EXPECT_EQ(r[Rule::Collisions], 0);
  EXPECT_EQ(r[Rule::FrontCollisions], 0);
  EXPECT_EQ(r[Rule::CollisionRoll], 0);
  EXPECT_EQ(r[Rule::BadStartRoll], 0);
  d.click(9, false);
  // Ticking box 19 ticks box 9 again after it was unticked, and enables list 5.
  d.click(19, true);  // "Full Pit Stops" ticks "Tire Pit Stops"
  EXPECT_TRUE(d.checks[9].ticked);
  EXPECT_TRUE(d.lists[5].enabled);
}

TEST(RulesDialog, RaceLengthDecidesThePitStopBoxes) {
  MemorySettings store;
  RulesDialog d = RulesDialog::load(store);
  d.setRaceLength(1);
  EXPECT_EQ(d.toRules()[Rule::TirePitStops], 0);
  EXPECT_EQ(d.toRules()[Rule::FullPitStops], 0);
  // Even with no selection in list 5, raising the race length to 2 yields a fast pit roll of 10.
  d.lists[5].position = -1;
  d.setRaceLength(2);
  EXPECT_EQ(d.toRules()[Rule::TirePitStops], 1);
  EXPECT_EQ(d.toRules()[Rule::FastPitRoll], 10);
}

TEST(RulesDialog, NumberFieldsAcceptOnlyWhatTheRulesCanHold) {
  // A whole number the rule can hold is kept, such as 6 or 0 for the flying start and 2 or 6 for
  // the slipstream. Anything else reloads as 4 and 3, including -2, 9, text, an empty field, a
  // fraction or an exponent.
  struct Case {
    const char* flying;
    const char* slip;
    int flyingRule, slipRule;
  } cases[] = {{"6", "2", 6, 2},
               {"-2", "9", 4, 3},
               {"many", "", 4, 3},
               {"0", "6", 0, 6},
               {"2.5", "1e1", 4, 3}};
  for (const auto& c : cases) {
    MemorySettings store;
    RulesDialog d = RulesDialog::load(store);
    d.numbers[0].text = c.flying;
    d.numbers[1].text = c.slip;
    d.save(store);
    const Rules r = RulesDialog::load(store).toRules();
    EXPECT_EQ(r[Rule::FlyingStartMove], c.flyingRule) << c.flying;
    EXPECT_EQ(r[Rule::SlipstreamMove], c.slipRule) << c.slip;
  }
}

TEST(RulesDialog, SettingsRoundTripAndAListWithoutSelectionStoresItsDefault) {
  MemorySettings store;
  RulesDialog d = RulesDialog::load(store);
  d.lists[0].position = 2;
  d.lists[3].position = -1;
  d.finishNose = false;
  d.save(store);
  EXPECT_EQ(store.value(RulesSection, "FinishNose"), "False");
  EXPECT_EQ(store.value(RulesSection, "EngineDamageRoll"), "3");
  const Rules r = RulesDialog::load(store).toRules();
  // List position 2 becomes a roll of 3. List 3, which has no selection, stores its default "3"
  // for EngineDamageRoll.
  EXPECT_EQ(r[Rule::BadStartRoll], 3);
  EXPECT_EQ(r[Rule::FinishNose], 0);
}

TEST(RulesDialog, TheReadOnlyViewShowsTheGamesRules) {
  Rules rules;
  rules[Rule::CollisionRoll] = 5;
  rules[Rule::Braking] = 0;
  const RulesDialog d = RulesDialog::fromRules(rules);
  EXPECT_TRUE(d.readOnly);
  // A collision roll of 5 selects list position 4, the same offset of one that save uses.
  EXPECT_EQ(d.lists[4].position, 4);
  EXPECT_FALSE(d.checks[3].ticked);
  EXPECT_FALSE(d.checks[0].enabled);
}

TEST(RulesDialog, RulesThatAreNeverPlayedSaySo) {
  const RulesDialog d = RulesDialog::load(MemorySettings{});
  for (int i = 0; i < RuleCheckBoxes; ++i) {
    const auto& box = d.checks[static_cast<std::size_t>(i)];
    // On a fresh load, a check box is disabled exactly when its rule is never available, and only
    // those boxes have a tooltip.
    EXPECT_EQ(RulesDialog::neverAvailable(i), !box.enabled) << i;
    EXPECT_EQ(RulesDialog::checkTooltip(i).empty(), !RulesDialog::neverAvailable(i)) << i;
  }
  // Ticked and greyed, as they always were: only the tooltip is new.
  EXPECT_TRUE(d.checks[11].ticked);
  EXPECT_FALSE(d.checks[11].enabled);
  EXPECT_EQ(RulesDialog::checkTooltip(21), "This rule is not played in this version of the game");
}

}  // namespace
}  // namespace tarmaq
