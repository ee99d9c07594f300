/*
 * Checks the race signature. Playing the races of signatureRaces from the shipped data must give
 * exactly the pinned string. The list must span three circuits, two classes, the presets all,
 * default and none, one to three laps, and one to twenty cars. A data folder without the circuits
 * must fail with an error naming BrackwoodRing.trk.
 */
#include "driver/race_signature.h"

#include <gtest/gtest.h>

#include <set>

#include "model/folders.h"
#include "support/pinned_signature.h"

namespace tarmaq {
namespace {

TEST(RaceSignature, TheFixedRacesPlayAsPinned) {
  const FolderTree folders(TARMAQ_DATA);
  std::string error;
  const std::optional<std::string> signature = raceSignature(folders, error);
  ASSERT_TRUE(signature) << error;
  EXPECT_EQ(*signature, testing::PinnedRaceSignature)
      << "play changed: if that is meant, pin the new value in tests/support/pinned_signature.h "
         "and say in the commit why play changed";
}

TEST(RaceSignature, TheRacesCoverEveryCircuitClassAndRuleSetWithFewAndManyCars) {
  std::set<std::string> tracks, classes, rules;
  std::set<int> laps, cars;
  for (const SignatureRace& r : signatureRaces()) {
    tracks.insert(r.track);
    classes.insert(r.raceClass);
    rules.insert(r.rules);
    laps.insert(r.laps);
    cars.insert(r.cars);
    // Each race's rules name must be a preset that rulePreset accepts for that race's lap count.
    EXPECT_TRUE(rulePreset(r.rules, r.laps)) << r.rules;
  }
  EXPECT_EQ(tracks.size(), 3u);
  EXPECT_EQ(classes.size(), 2u);
  EXPECT_EQ(rules, (std::set<std::string>{"all", "default", "none"}));
  EXPECT_EQ(laps, (std::set<int>{1, 2, 3}));
  // The sets are ordered, so begin and rbegin give the fewest and the most cars across all races.
  EXPECT_EQ(*cars.begin(), 1);
  EXPECT_EQ(*cars.rbegin(), 20);
}

TEST(RaceSignature, AMissingCircuitIsNamed) {
  const FolderTree folders("/nonexistent");
  std::string error;
  EXPECT_FALSE(raceSignature(folders, error));
  EXPECT_NE(error.find("BrackwoodRing.trk"), std::string::npos) << error;
}

}  // namespace
}  // namespace tarmaq
