/*
 * Drives the tarmaq-cli binary through runCli to check new-game, game-info, resave and simulate
 * end to end. Each test builds or damages a game file in a scratch folder under /tmp, runs a
 * command, and then reads the result back through another command. Checks match fragments of the
 * JSON on standard output or the exact text on standard error. Status 0 means success and 2 means
 * a refused command or unreadable file; files made by new-game are guarded with ASSERT because
 * later steps read them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "cli/run_cli.h"
#include "support/pinned_signature.h"

namespace {

// Owns a fresh folder made by mkdtemp, which replaces the six X characters in place, so the
// pattern must be a writable array and not a string literal; the destructor removes the folder and
// all it holds, so each test starts empty and leaves nothing behind.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char pattern[] = "/tmp/tarmaq-cli-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(NewGameCommand, BuildsAndSavesAGameThatGameInfoReads) {
  TempDir dir;
  const std::string file = (dir.path / "race.tmq").string();
  auto made = runCli({"new-game", file, "--track", "VelmontPark.trk", "--class", "Vintage.cls",
                      "--cars", "5", "--laps", "1", "--grid", "random", "--seed", "4"});
  ASSERT_EQ(made.status, 0) << made.err;
  auto info = runCli({"game-info", file});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("\"classFile\":\"Vintage.cls\""), std::string::npos);
  EXPECT_NE(info.out.find("\"TirePitStops\":0"), std::string::npos);  // a 1-lap race
  // The closing ]] puts the rolling-start wait last in the last round's row and at the end of the
  // whole log array.
  EXPECT_NE(info.out.find("\"ROLL STRT WAIT\"]]"), std::string::npos);
  EXPECT_NE(info.out.find("Starting grid positions set randomly"), std::string::npos);
  EXPECT_NE(info.out.find("\"warnings\":[]"), std::string::npos);
}

TEST(NewGameCommand, EMailGamesNeedAnAddressPerCar) {
  TempDir dir;
  const std::string file = (dir.path / "mail.tmq").string();
  auto bad = runCli({"new-game", file, "--track", "VelmontPark.trk", "--class", "Modern.cls",
                     "--cars", "2", "--laps", "2", "--game-type", "email", "--emails", "a@x.test"});
  // Two cars with a single address is refused with status 2; the accepted call below reuses the
  // same path with one comma-separated address per car.
  EXPECT_EQ(bad.status, 2);
  auto good =
      runCli({"new-game", file, "--track", "VelmontPark.trk", "--class", "Modern.cls", "--cars",
              "2", "--laps", "2", "--game-type", "email", "--emails", "a@x.test,b@x.test"});
  ASSERT_EQ(good.status, 0) << good.err;
  auto info = runCli({"game-info", file});
  EXPECT_NE(info.out.find("\"eMail\":\"b@x.test\""), std::string::npos);
  // gameType 1 is what game-info reports for a game made with --game-type email.
  EXPECT_NE(info.out.find("\"gameType\":1"), std::string::npos);
}

// Four bad paths are run through both game-info and resave, which must give the same status and
// the same one-line reason: an absent file, a file with no game, a named pipe, and the scratch
// folder itself.
TEST(GameInfoCommand, MissingAndDamagedFilesExitWithStatusTwoAndSayWhy) {
  TempDir dir;
  const std::string none = (dir.path / "none.tmq").string();
  const std::string junk = (dir.path / "junk.tmq").string();
  std::ofstream(junk) << "Version 0.9.96\n";
  const std::string pipe = (dir.path / "pipe.tmq").string();
  // A reader that opens this pipe blocks until a writer opens it, so every run in the loop is
  // given a time limit.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  struct Case {
    std::string file;
    std::string err;
  } cases[] = {
      {none, "tarmaq-cli: " + none + ": Game File Not Found: it does not exist\n"},
      {junk, "tarmaq-cli: " + junk + ": Game File Damaged: it holds no game\n"},
      {pipe, "tarmaq-cli: " + pipe + ": Game File Not Readable: it is a pipe, not a file\n"},
      {dir.path.string(), "tarmaq-cli: " + dir.path.string() +
                              ": Game File Not Readable: it is a folder, not a file\n"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"game-info", "resave"}) {
      std::vector<std::string> args{command, c.file};
      // resave also needs a destination, placed in the scratch folder so the reported reason
      // concerns the source path.
      if (std::string(command) == "resave") args.push_back((dir.path / "out.tmq").string());
      // A pipe once made every command wait forever.
      auto r = runCli(args, "", 60);
      // A run killed at the 60-second limit reports status -1, so a hang fails here instead of
      // stalling the suite.
      EXPECT_EQ(r.status, 2) << command << " " << c.file;
      EXPECT_EQ(r.err, c.err) << command;
    }
  }
}

TEST(GameInfoCommand, AFileCutInsideItsLogLoadsWithAWarning) {
  TempDir dir;
  const std::string file = (dir.path / "race.tmq").string();
  auto made = runCli({"new-game", file, "--track", "VelmontPark.trk", "--class", "Vintage.cls",
                      "--cars", "3", "--laps", "1", "--grid", "random", "--seed", "4"});
  ASSERT_EQ(made.status, 0) << made.err;
  // whole is the saved text up to the Added Section marker; if there is no marker, find returns
  // npos and substr keeps the whole file.
  const std::string whole = fileText(file).substr(0, fileText(file).find("Added Section"));
  // cut is whole with its last 10 characters removed, and it replaces the file's contents.
  const std::string cut = whole.substr(0, whole.size() - 10);
  std::ofstream(file, std::ios::binary) << cut;
  auto info = runCli({"game-info", file});
  ASSERT_EQ(info.status, 0) << info.err;
  // Counts the newlines from the last GameLog Grid heading to the end of whole, less 2; for
  // example, 12 newlines there give a warning saying 10 rows could be read.
  const auto rows = std::count(whole.begin() + static_cast<long>(whole.rfind("GameLog Grid")),
                               whole.end(), '\n') -
                    2;
  EXPECT_NE(
      info.out.find("\"warnings\":[\"Game Log Incomplete: The game log of this file is "
                    "incomplete: " +
                    std::to_string(rows) + " rows could be read. The race itself is complete.\"]"),
      std::string::npos)
      << info.out;
  // Loading must leave the cut file exactly as written, not repaired or rewritten.
  EXPECT_EQ(fileText(file), cut);
}

// Only the second and third files are compared, so a new-game file may differ from its first
// resave, but a further resave must reproduce its input byte for byte.
TEST(ResaveCommand, WritesTheSameGameBack) {
  TempDir dir;
  const std::string first = (dir.path / "a.tmq").string();
  const std::string second = (dir.path / "b.tmq").string();
  const std::string third = (dir.path / "c.tmq").string();
  ASSERT_EQ(runCli({"new-game", first, "--track", "PortCastellane.trk", "--class", "Modern.cls",
                    "--cars", "3", "--laps", "3"})
                .status,
            0);
  ASSERT_EQ(runCli({"resave", first, second}).status, 0);
  ASSERT_EQ(runCli({"resave", second, third}).status, 0);
  EXPECT_EQ(fileText(second), fileText(third));
  // A save that fails says the system's reason.
  const std::string nowhere = (dir.path / "none" / "d.tmq").string();
  auto r = runCli({"resave", first, nowhere});
  EXPECT_EQ(r.status, 2);
  // The path appears twice, once in the CLI's prefix and once in the writer's message, which names
  // a .saving file that cannot be created because the none folder does not exist, followed by the
  // system's error text.
  EXPECT_EQ(r.err, "tarmaq-cli: cannot save " + nowhere + ": " + nowhere +
                       ".saving cannot be created: No such file or directory\n");
}

}  // namespace

namespace {

// Six track and class pairings must each finish a six-car, two-lap race with all rules; then two
// identical seeded runs with --log must agree.
TEST(SimulateCommand, FinishesRacesOnEveryCircuitAndClassAndRepeatsWithTheSameSeed) {
  for (const char* track : {"BrackwoodRing.trk", "PortCastellane.trk", "VelmontPark.trk"}) {
    for (const char* raceClass : {"Modern.cls", "Vintage.cls"}) {
      auto r = runCli({"simulate", "--track", track, "--class", raceClass, "--cars", "6", "--laps",
                       "2", "--seed", "11", "--rules", "all"});
      ASSERT_EQ(r.status, 0) << track << " " << raceClass << ": " << r.err << r.out;
      EXPECT_NE(r.out.find("\"finished\":true"), std::string::npos);
    }
  }
  auto a = runCli({"simulate", "--track", "VelmontPark.trk", "--class", "Modern.cls", "--cars", "4",
                   "--laps", "1", "--seed", "5", "--rules", "none", "--log"});
  auto b = runCli({"simulate", "--track", "VelmontPark.trk", "--class", "Modern.cls", "--cars", "4",
                   "--laps", "1", "--seed", "5", "--rules", "none", "--log"});
  // Keeps the output up to the seconds field, so only the part before it must match between the
  // two runs; if the field is absent, find gives npos and the whole output is compared.
  auto cut = [](const std::string& s) { return s.substr(0, s.find("\"seconds\"")); };
  EXPECT_EQ(cut(a.out), cut(b.out));
  EXPECT_NE(a.out.find("\"log\":[{\"type\":1"), std::string::npos);
}

// With the data folder, --signature must print exactly the pinned signature and a newline; adding
// --seed is refused, and a folder that does not exist fails with a cannot-be-built reason.
TEST(SimulateCommand, TheSignatureIsThePinnedOne) {
  auto r = runCli({"simulate", "--signature", "--data", TARMAQ_DATA});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(tarmaq::testing::PinnedRaceSignature) + "\n");
  EXPECT_EQ(runCli({"simulate", "--signature", "--seed", "3"}).status, 2);
  r = runCli({"simulate", "--signature", "--data", "/nonexistent"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot be built"), std::string::npos) << r.err;
}

}  // namespace
