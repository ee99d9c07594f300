// tarmaq-cli balance, and check-track's question whether a circuit can be raced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/run_cli.h"

namespace {

namespace fs = std::filesystem;

std::string shipped(const std::string& name) { return std::string(TARMAQ_DATA) + "/" + name; }

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A data folder whose Classes and Tracks hold what a test writes there.
struct DataFolder {
  fs::path root;
  DataFolder() {
    char pattern[] = "/tmp/tarmaq-balance-XXXXXX";
    root = mkdtemp(pattern);
    for (const char* sub : {"Games", "Tracks", "Classes", "Teams"})
      fs::create_directories(root / sub);
  }
  ~DataFolder() { fs::remove_all(root); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(root / name, std::ios::binary) << text;
    return (root / name).string();
  }
};

// The modern class with other starting wear points for 1, 2 and 3 laps.
std::string modernWith(const std::string& title, const std::string& wear) {
  std::string text = fileText(shipped("Classes/Modern.cls"));
  text.replace(text.find("\"Modern Single-Seaters\""), 22, "\"" + title + "\"");
  return text.substr(0, text.find("\"Wear\"")) + "\"Wear\"\n" + wear;
}

TEST(Balance, PrintsTheRaceOneCarExpects) {
  auto r = runCli({"balance", shipped("Tracks/VelmontPark.trk"), shipped("Classes/Modern.cls"),
                   "--verify", "12"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part :
       {"{\"track\":\"Velmont Park\",\"class\":\"Modern Single-Seaters\",\"laps\":1,"
        "\"rules\":\"default\",\"roundsPerLap\":",
        "\"finishProbability\":1,", "\"expectedWear\":{\"tires\":", "\"wearPerLap\":",
        "\"pitStops\":0,", "\"retirements\":{\"tires\":0,\"stops\":0,\"engine\":0}",
        "\"costlyCorners\":[{\"corner\":", "\"states\":456960,",
        "\"seconds\":", "\"verify\":{\"races\":12,\"finished\":12,\"roundsPerLap\":",
        "\"surprises\":0,\"stuck\":0}}"})
    EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
  // Files are found in the program's folders by name too; no rules at all make a race
  // without wear.
  auto none = runCli({"balance", "VelmontPark.trk", "Vintage.cls", "--rules", "none"});
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_TRUE(has(none.out, "\"wearPerLap\":0,")) << none.out;
}

TEST(Balance, DamagedFilesAndRacesTooLargeAreRefusedWithTheReason) {
  DataFolder d;
  const std::string track = fileText(shipped("Tracks/VelmontPark.trk"));
  const std::string cut = d.write("Tracks/Cut.trk", track.substr(0, track.size() / 3));
  auto r = runCli({"balance", cut, shipped("Classes/Modern.cls")});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.err, "Cut.trk: ")) << r.err;
  EXPECT_TRUE(r.out.empty());

  const std::string modern = fileText(shipped("Classes/Modern.cls"));
  const std::string broken = d.write("Classes/Cut.cls", modern.substr(0, 900));
  r = runCli({"balance", shipped("Tracks/VelmontPark.trk"), broken});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.err, "Cut.cls: reading stopped at line")) << r.err;

  const std::string tank =
      d.write("Classes/Tank.cls", modernWith("Tank",
                                             "15,15,15,15,15,15\n15,15,15,15,15,15\n"
                                             "15,15,15,15,15,15\n"));
  r = runCli({"balance", shipped("Tracks/VelmontPark.trk"), tank, "--laps", "3"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.err, "states, more than the limit of 20000000")) << r.err;

  // No team to take a car from: no race can be played, and that is not a race stuck.
  r = runCli({"balance", shipped("Tracks/VelmontPark.trk"), shipped("Classes/Modern.cls"),
              "--verify", "2", "--data", d.root.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.err, "no driver to race in the teams folder")) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;

  EXPECT_EQ(runCli({"balance", "/nonexistent/none.trk", shipped("Classes/Modern.cls")}).status, 2);
  EXPECT_EQ(runCli({"balance", shipped("Tracks/VelmontPark.trk")}).status, 2);
  EXPECT_EQ(runCli({"balance", "VelmontPark.trk", "Modern.cls", "--laps", "4"}).status, 2);
  EXPECT_EQ(runCli({"balance", "VelmontPark.trk", "Modern.cls", "--rules", "most"}).status, 2);
}

// Six corners of one space, each wanting three stops: every lap costs brake points that
// no class has three laps of. The layout is sound; the race is not.
TEST(CheckTrack, ACircuitNoClassCanFinishFailsWithTheFigures) {
  const std::string trap = std::string(TARMAQ_FIXTURES) + "/tracks/trap_loop.trk";
  auto r = runCli({"check-track", trap});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << r.out;  // one a shipped class
  EXPECT_TRUE(has(r.out,
                  "with the class \"Modern Single-Seaters\" (Modern.cls) the best single "
                  "car finishes 3 laps with probability 0.000 (at least 0.9 is needed); "
                  "even with the best face of every die a lap costs 12 wear points: 8 "
                  "brake (the class has 7 for 3 laps), 4 tire (the class has 12 for 3 "
                  "laps); the corners that take them: Trap Five 4, Trap One 2,"))
      << r.out;
  EXPECT_EQ(runCli({"check-track", trap, "--layout-only"}).status, 0);
  // The classes are those of the data folder: none, no question.
  DataFolder d;
  r = runCli({"check-track", trap, "--data", d.root.string()});
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
