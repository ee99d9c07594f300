// tarmaq-cli replay: a saved race as it stood at an earlier moment, printed as game-info
// prints a loaded game, and saved from there as a game to play on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/run_cli.h"
#include "cli/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the test's files.
struct Folder : ScratchFolder {
  Folder() : ScratchFolder("tarmaq-replay") {}
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A finished four-car race of one lap with every rule, saved.
std::string finishedRace(const Folder& f) {
  const std::string file = f.file("race.tmq");
  const auto r =
      runCli({"simulate", "--track", "VelmontPark.trk", "--class", "Modern.cls", "--cars", "4",
              "--laps", "1", "--seed", "8", "--rules", "all", "--save", file});
  EXPECT_EQ(r.status, 0) << r.err;
  return file;
}

// The game-info of a file, without the log rows (the replay shows its own log), the
// displayed speeds (drawn at random), the empty entries that open the rounds of a game in
// play (the file keeps none, and counts its steps without them) and the digits of a
// single the file does not keep.
std::string stateOf(const std::string& json) {
  const std::string head = json.substr(0, json.find("\"currStep\""));
  const std::string speed = "\"displaySpeed\":";
  std::string out;
  for (std::size_t i = 0; i < head.size();) {
    if (head.compare(i, speed.size(), speed) == 0) {
      i = std::min(head.find(',', i), head.size() - 1) + 1;
    } else if (head.compare(i, 4, "[\"\",") == 0) {
      out += '[';
      i += 4;
    } else if (head[i] == '.' && i + 1 < head.size() &&
               std::isdigit(static_cast<unsigned char>(head[i + 1]))) {
      std::size_t end = i + 1;
      while (end < head.size() && std::isdigit(static_cast<unsigned char>(head[end]))) ++end;
      out += head.substr(i, std::min<std::size_t>(end - i, 5));
      i = end;
    } else {
      out += head[i++];
    }
  }
  return out;
}

TEST(ReplayCommand, ShowsTheRaceBeforeARoundAndAfterAStep) {
  Folder f;
  const std::string race = finishedRace(f);
  const auto before = runCli({"replay", race, "--round", "3"});
  ASSERT_EQ(before.status, 0) << before.err;
  EXPECT_TRUE(has(before.out, "\"ROUN 2\"")) << before.out.substr(0, 400);
  EXPECT_FALSE(has(before.out, "\"ROUN 3\""));
  EXPECT_TRUE(has(before.out, "\"currRound\":2"));
  EXPECT_TRUE(has(before.out, "\"warnings\":[]"));

  const auto first = runCli({"replay", race, "--round", "3", "--step", "1"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(has(first.out, "\"ROUN 3\"]]")) << first.out.substr(0, 400);
  EXPECT_TRUE(has(first.out, "\"currRound\":3"));

  // The last step of the last round is the race as the file holds it.
  const auto info = runCli({"game-info", race});
  ASSERT_EQ(info.status, 0);
  const auto lastRound = info.out.substr(info.out.find("\"currRound\":") + 12);
  const std::string r = lastRound.substr(0, lastRound.find(','));
  const auto steps = [&] {
    // Steps of the last round as the file stores them: the array before "currRound".
    const std::string all = info.out.substr(0, info.out.find("],\"currRound\""));
    const std::string last = all.substr(all.rfind('[') + 1);
    return std::to_string(std::count(last.begin(), last.end(), '"') / 2);
  }();
  const auto end = runCli({"replay", race, "--round", r, "--step", steps});
  ASSERT_EQ(end.status, 0) << end.err;
  EXPECT_EQ(stateOf(end.out), stateOf(info.out));
}

TEST(ReplayCommand, SavesAMomentAsAGameThatPlaysOnAndReplaysTheSame) {
  Folder f;
  const std::string race = finishedRace(f);
  const std::string state = f.file("state.tmq");
  const auto saved = runCli({"replay", race, "--round", "4", "--out", state});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const auto info = runCli({"game-info", state});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_TRUE(has(info.out, "\"warnings\":[]"));
  EXPECT_TRUE(has(info.out, "\"ROUN 4\""));
  // The saved game's own record gives the same race up to that moment.
  for (const char* round : {"1", "3", "4"}) {
    const auto a = runCli({"replay", race, "--round", round});
    const auto b = runCli({"replay", state, "--round", round});
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(stateOf(a.out), stateOf(b.out)) << "round " << round;
  }
  // The file it was made from is not touched.
  EXPECT_TRUE(has(fileText(race), "SHOW RSLT"));
}

TEST(ReplayCommand, AMomentSavedKeepsTheRacesDiceFilesAndDrivers) {
  Folder f;
  const std::string race = f.file("computers.tmq");
  ASSERT_EQ(
      runCli({"simulate", "--track", "PortCastellane.trk", "--class", "Vintage.cls", "--cars", "3",
              "--laps", "1", "--seed", "6", "--drivers", "club,novice,expert", "--save", race})
          .status,
      0);
  const std::string state = f.file("state.tmq");
  const auto saved = runCli({"replay", race, "--round", "3", "--out", state});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const auto added = [](const std::string& text) {
    const std::size_t at = text.find("Added Section");
    return at == std::string::npos ? std::string() : text.substr(at);
  };
  EXPECT_TRUE(has(added(fileText(race)), "Drivers Club Novice Expert"));
  EXPECT_EQ(added(fileText(state)), added(fileText(race)));
  const auto verified = runCli({"verify", state});
  EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
  EXPECT_TRUE(has(verified.out, "\"dice\":\"checked\"")) << verified.out;
}

TEST(ReplayCommand, BadArgumentsDamagedFilesAndEditedRecords) {
  Folder f;
  const std::string race = finishedRace(f);
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* error;
  };
  const std::string text = fileText(race);
  const std::string damaged = f.file("damaged.tmq");
  // Cut off among the cars.
  std::ofstream(damaged, std::ios::binary) << text.substr(0, text.find("Driver:") + 40);
  // A roll of round 3 that no gear die has.
  std::string edited = text;
  const std::size_t roll = edited.find("ROLL GEAR ", edited.find("ROUN 3"));
  const std::size_t eol = edited.find('\r', roll);
  edited.replace(roll, eol - roll, "ROLL GEAR 31");
  const std::string editedFile = f.file("edited.tmq");
  std::ofstream(editedFile, std::ios::binary) << edited;

  const Case cases[] = {
      {{"replay", race}, 2, "usage: tarmaq-cli replay"},
      {{"replay", race, "--round", "x"}, 2, "usage: tarmaq-cli replay"},
      {{"replay", race, "--round", "2", "--step", "0"}, 2, "usage: tarmaq-cli replay"},
      {{"replay", race, "--round", "999"}, 2, "the record has rounds 0 to "},
      {{"replay", race, "--round", "2", "--step", "999"}, 2, "of the record has "},
      {{"replay", f.file("missing.tmq"), "--round", "1"}, 2, "missing.tmq: Game File Not Found"},
      {{"replay", damaged, "--round", "1"}, 2, "damaged.tmq: "},
      {{"replay", editedFile, "--round", "5"}, 1, "the replay stopped at Round 3, step "},
  };
  for (const Case& c : cases) {
    const auto r = runCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
    EXPECT_TRUE(has(r.err, c.error)) << r.err;
  }
  // Before the edited roll the race is there to see.
  const auto early = runCli({"replay", editedFile, "--round", "3"});
  EXPECT_EQ(early.status, 0) << early.err;
  // The damaged file's reason is the reader's, as game-info gives it.
  const auto info = runCli({"game-info", damaged});
  const auto replay = runCli({"replay", damaged, "--round", "1"});
  EXPECT_EQ(info.status, 2);
  EXPECT_TRUE(has(replay.err, info.err.substr(0, info.err.find('\n')))) << replay.err << info.err;
}

}  // namespace
