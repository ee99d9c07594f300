// The solver's figures held against the game: single-car races on shipped circuits,
// played by the policy through the player's commands with seeded dice, must finish as
// often as it expects and take the rounds it expects (within 5%), and the rules must
// never surprise it with a warning its model did not foresee. A bounded sample runs
// here; `tarmaq-cli balance ... --verify 1000` runs the long measurement.
#include "driver/policy_race.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/folders.h"
#include "model/game_state.h"
#include "model/item_reader.h"
#include "model/random_source.h"
#include "model/settings_store.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"
#include "support/paths.h"
#include "track/track_loader.h"

namespace tarmaq {
namespace {

#ifdef TARMAQ_SANITIZED
constexpr int Scale = 8;  // the sanitizers play an eighth of the races
#else
constexpr int Scale = 1;
#endif

struct Case {
  const char* track;
  const char* raceClass;
  int laps;
  int races;
};

TEST(PolicyRace, TheGamePlaysAsThePolicyExpects) {
  const Case cases[] = {
      {"VelmontPark.trk", "Modern.cls", 1, 120},
      {"BrackwoodRing.trk", "Vintage.cls", 2, 64},
  };
  FolderTree folders(TARMAQ_DATA);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.track) + " " + c.raceClass + " " + std::to_string(c.laps));
    auto text = readFileBytes(testing::shippedData(std::string("Tracks/") + c.track));
    ASSERT_TRUE(text);
    const TrackLoadResult loaded = parseTrack(*text, -1);
    RaceClass raceClass;
    ASSERT_TRUE(
        readRaceClass(testing::shippedData(std::string("Classes/") + c.raceClass), raceClass)
            .complete);
    const Rules rules = rulesForLaps(Rules{}, c.laps);
    auto solved = balance::Policy::solve(loaded.track, raceClass, rules, c.laps);
    ASSERT_TRUE(std::holds_alternative<balance::Policy>(solved));
    const auto& policy = std::get<balance::Policy>(solved);
    const balance::Report expected = policy.report();

    NewGameSetup setup;
    setup.trackFile = c.track;
    setup.classFile = c.raceClass;
    setup.laps = c.laps;
    setup.rules = rules;
    setup.startDate = 46367.5;
    setup.grid = GridMode::Manual;
    setup.teams = participatingTeams(teamsInFolder(folders.shippedTeams()), 1);
    const int races = c.races / Scale;
    int finished = 0, surprises = 0;
    double roundsPerLap = 0;
    for (int i = 0; i < races; ++i) {
      SeededRandom random(5000 + static_cast<std::uint64_t>(i));
      MemorySettings settings;
      Game game;
      game.services.random = &random;
      game.services.settings = &settings;
      game.services.folders = &folders;
      game.options.autoSave = false;
      const PolicyRaceResult r = playPolicyRace(game, setup, policy);
      ASSERT_TRUE(r.stuckAt.empty()) << "race " << i << " stuck at " << r.stuckAt;
      ASSERT_TRUE(r.broken.empty()) << "race " << i << ": " << r.broken;
      surprises += r.surprises;
      if (r.finished) {
        ++finished;
        roundsPerLap += static_cast<double>(r.rounds) / c.laps;
      }
    }
    EXPECT_EQ(surprises, 0);
    ASSERT_GT(finished, 0);
    roundsPerLap /= finished;
    EXPECT_NEAR(roundsPerLap, expected.roundsPerLap, 0.05 * expected.roundsPerLap);
    // Retirements are rare: their count may stray four standard deviations and two.
    const double p = expected.finishProbability;
    const double spread = std::sqrt(races * p * (1 - p));
    EXPECT_NEAR(finished, races * p, 4 * spread + 2);
  }
}

}  // namespace
}  // namespace tarmaq
