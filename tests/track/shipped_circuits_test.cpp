/*
 * Checks every .trk file in the shipped Tracks folder. Each must load completely, with no warning
 * and no checkTrack finding, both as written and with the finish line turned for an entire-car
 * finish. Each must also have the expected lane names, a full grid, ten garage spaces, a lap
 * length and corner count within bounds, and filled-in information. A second test pins the sorted
 * list of shipped files, so adding or removing one means changing that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/item_reader.h"
#include "support/paths.h"
#include "track/track_check.h"
#include "track/track_loader.h"

namespace tarmaq {
namespace {

class ShippedCircuit : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedCircuit, IsSoundAndRaceable) {
  auto text = readFileBytes(testing::shippedData(std::string("Tracks/") + GetParam()));
  ASSERT_TRUE(text);
  // -1 keeps the file's finish line and 0 turns the racing lanes, so both layouts a race can use
  // are checked.
  for (int finishNose : {-1, 0}) {
    auto r = parseTrack(*text, finishNose);
    ASSERT_EQ(r.status, TrackLoadStatus::Complete) << r.message;
    EXPECT_TRUE(r.warning.empty()) << r.warning;
    for (const auto& v : checkTrack(r)) ADD_FAILURE() << v;
    const Track& t = r.track;
    // Three racing lanes, or four on a wide circuit, and the pit lane and garages.
    std::multiset<std::string> names;
    for (const auto& l : t.lanes) names.insert(l.name);
    if (t.laneCount() == 6)
      EXPECT_EQ(names, (std::multiset<std::string>{"Left", "Mid-Left", "Mid-Right", "Right", "Pit",
                                                   "Garages"}));
    else
      EXPECT_EQ(names, (std::multiset<std::string>{"Left", "Middle", "Right", "Pit", "Garages"}));
    // Index 0 of gridLocations is skipped; places 1 to 20 must name twenty different spaces, none
    // of them NoSpace, so no place is shared or left unset.
    std::set<int> grid(t.gridLocations.begin() + 1, t.gridLocations.end());
    EXPECT_EQ(grid.size(), 20u);
    EXPECT_EQ(grid.count(NoSpace), 0u);
    EXPECT_EQ(t.spaceCount(t.garageLane), 10);
    // When lane 0 holds ten spaces it is taken for the garages, and lane 2 gives the lap length
    // instead.
    const int lap = t.spaceCount(0) == 10 ? t.spaceCount(2) : t.spaceCount(0);
    EXPECT_GE(lap, 60);
    EXPECT_LE(lap, 120);
    EXPECT_GE(t.corners.size(), 4u);  // a speedway has few
    EXPECT_LE(t.corners.size(), 16u);
    for (const auto& c : t.corners) {
      EXPECT_GE(c.requiredStops, 1) << c.name;
      EXPECT_LE(c.requiredStops, 3) << c.name;
    }
    EXPECT_FALSE(t.info.name.empty());
    EXPECT_FALSE(t.info.author.empty());
    EXPECT_FALSE(t.info.buildDate.empty());
    EXPECT_GT(t.info.longestStraight, 0);
  }
}

std::vector<std::string> shippedCircuits() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing::shippedData("Tracks")))
    if (entry.path().extension() == ".trk") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ShippedCircuits, TheShippedCircuitsAreTheseEight) {
  EXPECT_EQ(shippedCircuits(),
            (std::vector<std::string>{"BrackwoodRing.trk", "ColDeSarvenne.trk",
                                      "FarrowmoorRaceway.trk", "NerecourtInternational.trk",
                                      "PortCastellane.trk", "SelvaroNightCircuit.trk",
                                      "TallisSpeedway.trk", "VelmontPark.trk"}));
}

INSTANTIATE_TEST_SUITE_P(Tracks, ShippedCircuit, ::testing::ValuesIn(shippedCircuits()),
                         [](const auto& info) {
                           // Names each instance by the file name up to its first dot, since a
                           // test name may not contain a dot.
                           return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
}  // namespace tarmaq
