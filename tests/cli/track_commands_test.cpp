/*
 * Runs the check-track, track-info and track-svg commands through runCli and checks their exit
 * status and output. Status 0 means the command passed, 1 that check-track found violations, and 2
 * that a file could not be read or the arguments were refused. Shipped circuits come from the data
 * folder and small hand-made tracks from the fixtures folder. Each test starts its own command
 * run, so no state carries between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/run_cli.h"

namespace {

#ifdef TARMAQ_SANITIZED
constexpr bool SanitizedBuild = true;
#else
constexpr bool SanitizedBuild = false;
#endif

// Hand-made test tracks such as ring.trk, kept under the fixtures folder's tracks subfolder.
std::string fixtureTrack(const std::string& name) {
  return std::string(TARMAQ_FIXTURES) + "/tracks/" + name;
}
std::string shipped(const std::string& name) {
  return std::string(TARMAQ_DATA) + "/Tracks/" + name;
}

// A substring test, so the output's other fields and their order do not matter.
bool has(const std::string& out, const std::string& part) {
  return out.find(part) != std::string::npos;
}

// Every shipped circuit's layout passes with both finish settings. Whether every shipped
// class can race it is the balance table's test (it solves them all); here the question
// is asked whole of two circuits, and under the sanitizers of the shortest one.
TEST(CheckTrack, ShippedCircuitsPassWithBothFinishSettings) {
  // Takes every file in the shipped Tracks folder, not a fixed list, so a newly added circuit is
  // checked too.
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TARMAQ_DATA) + "/Tracks"))
    files.push_back(entry.path().filename().string());
  // Directory order is unspecified, so sorting keeps the run order and the failure messages the
  // same on every run.
  std::sort(files.begin(), files.end());
  // Stops the test if the data folder is missing or nearly empty, which would otherwise let the
  // loop pass with nothing checked.
  ASSERT_GE(files.size(), 8u);
  const std::vector<std::string> raced =
      SanitizedBuild ? std::vector<std::string>{"SelvaroNightCircuit.trk"}
                     : std::vector<std::string>{"PortCastellane.trk", "NerecourtInternational.trk"};
  for (const auto& file : files)
    for (const char* finish : {"nose", "entire"}) {
      std::vector<std::string> args = {"check-track", shipped(file), "--finish", finish};
      // Only the nose finish of a circuit in `raced` is raced in full. For example, PortCastellane
      // with "entire", or any unlisted file, gets --layout-only.
      const bool race = std::string(finish) == "nose" &&
                        std::find(raced.begin(), raced.end(), file) != raced.end();
      if (!race) args.push_back("--layout-only");
      auto r = runCli(args);
      EXPECT_EQ(r.status, 0) << file << " " << finish << "\n" << r.out << r.err;
      // A passing check prints nothing on stdout.
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(CheckTrack, ReportsEachViolationOnItsOwnLine) {
  auto r = runCli({"check-track", fixtureTrack("ring.trk")});
  EXPECT_EQ(r.status, 1);
  // An exact comparison also pins the order and count of the lines; the last message really does
  // appear twice for ring.trk.
  EXPECT_EQ(r.out,
            "space 2000: side link 1 to 0 is not answered\n"
            "space 2000: side link 2 to 1 is not answered\n"
            "header grid value 5 is 99 but the grid place is space 2\n"
            "header grid value 7 is -1 but the grid place is space 1002\n"
            "header grid value 20 names no racing space\n"
            "space 0: enters the pit lane after the start/finish line\n"
            "the pit lane rejoins the track before the start/finish line\n"
            "the pit lane rejoins the track before the start/finish line\n");

  r = runCli({"check-track", fixtureTrack("no_pit.trk")});
  EXPECT_EQ(r.status, 1);
  // Only this line is asserted; any other violations no_pit.trk has are not.
  EXPECT_TRUE(has(r.out, "the circuit has no \"Pit\" and \"Garages\" lanes\n")) << r.out;
}

TEST(CheckTrack, UnreadableAndRefusedFiles) {
  auto r = runCli({"check-track", "/nonexistent/none.trk"});
  // An unreadable file gives status 2 with nothing on stdout, unlike a readable file with
  // violations, which gives 1.
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.empty());
  r = runCli({"check-track"});
  EXPECT_EQ(r.status, 2);
  // "tail" is not a finish setting; only "nose" and "entire" appear in these tests.
  r = runCli({"check-track", fixtureTrack("ring.trk"), "--finish", "tail"});
  EXPECT_EQ(r.status, 2);
}

TEST(TrackInfo, PrintsTheModelAsJson) {
  auto r = runCli({"track-info", fixtureTrack("ring.trk")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Each fragment is matched on its own, so the order of the top-level fields can change without
  // failing the test.
  for (const char* part : {
           "\"name\":\"Test Ring, North Loop\"",
           "\"weather\":[\"1 - 7\",\"8 - 12\",\"13 - 20\"]",
           "\"lanes\":[{\"name\":\"Right\",\"spaces\":4},{\"name\":\"Left\",\"spaces\":4}",
           "\"pitLane\":2,\"garageLane\":3",
           "\"numberOfLanes\":\"2 (plus Pit Lane)\"",
           "\"laneRows\":{\"Lane 1 Length\":4,\"Lane 3 Length\":4,\"Pit Lane Length\":3}",
           "\"longestStraight\":3",
           "{\"name\":\"Turn One\",\"requiredStops\":2,\"longestPath\":5,\"shortestPath\":3,"
           "\"signX\":100,\"signY\":200,\"signLeft\":120,\"signTop\":-50,\"signRight\":280,"
           "\"signBottom\":110}",
           "\"numberOfCorners\":3,\"totalStops\":6",
           "\"grid\":[1003,1002,-1,-1,2,-1,1002,",
           "\"backColor\":16384,\"shapes\":2",
           "\"scroll\":{\"h\":[0,700,350,70],\"v\":[0,300,150,30]}",
       })
    EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
  // Without --spaces, the per-space array is left out.
  EXPECT_FALSE(has(r.out, "\"spaces\":[["));
}

TEST(TrackInfo, SpacesAndTheEntireCarFinish) {
  auto nose = runCli({"track-info", fixtureTrack("ring.trk"), "--spaces"});
  ASSERT_EQ(nose.status, 0) << nose.err;
  EXPECT_TRUE(has(nose.out,
                  "\"spaces\":[[{\"x\":100,\"y\":100,\"angle\":0,\"lengthFactor\":1,\"marker\":0,"
                  "\"position\":1,\"next1\":1001,\"next2\":2000,\"side\":[1000,-1,-1,-1],"
                  "\"segment\":0,\"edge\":0,\"vertices\":[[0,50],[200,50],[200,150],[0,150]]}"))
      << nose.out;
  // Options come both before and after the file path, so the parser must accept them in either
  // position.
  auto entire = runCli({"track-info", "--finish", "entire", fixtureTrack("ring.trk"), "--spaces"});
  ASSERT_EQ(entire.status, 0) << entire.err;
  // With the entire-car finish, the first space's x moves from 100 to 300, a shift of 200, which
  // is the width of its vertices from 0 to 200.
  EXPECT_TRUE(has(entire.out,
                  "\"spaces\":[[{\"x\":300,\"y\":100,\"angle\":0,\"lengthFactor\":1,"
                  "\"marker\":0,\"position\":1,\"next1\":1001,"))
      << entire.out;
  // The grid values also shift, from 1003,1002 to 1002,1001.
  EXPECT_TRUE(has(entire.out, "\"grid\":[1002,1001,"));
  // An unknown option is refused with status 2.
  EXPECT_EQ(runCli({"track-info", fixtureTrack("ring.trk"), "--everything"}).status, 2);
}

TEST(TrackSvg, DrawsACircuit) {
  auto r = runCli({"track-svg", shipped("BrackwoodRing.trk")});
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind at position 0 is a starts-with test: the output must begin with the XML declaration.
  EXPECT_EQ(r.out.rfind("<?xml", 0), 0u);
  EXPECT_TRUE(has(r.out, "<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(has(r.out, "</svg>\n"));
  EXPECT_TRUE(has(r.out, ">Hollow</text>"));    // a corner's name beside its sign
  EXPECT_TRUE(has(r.out, "fill=\"#ffff00\""));  // the yellow sign boards
  // Lower detail leaves out the kerbs, so the picture gets shorter.
  auto low = runCli({"track-svg", shipped("BrackwoodRing.trk"), "--detail", "0"});
  ASSERT_EQ(low.status, 0);
  // Only the relative size is compared, so this holds whatever exact markup the kerbs produce.
  EXPECT_LT(low.out.size(), r.out.size());
  EXPECT_EQ(runCli({"track-svg", "/nonexistent/none.trk"}).status, 2);
}

}  // namespace
