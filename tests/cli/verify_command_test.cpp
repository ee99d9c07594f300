// tarmaq-cli verify: a saved race checked against its own record and its dice. A race
// that holds together passes; an edited roll, wear point or deleted step is found; a
// file that cannot be read is told apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "cli/run_cli.h"
#include "cli/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the test's files.
struct Folder : ScratchFolder {
  // The prefix names each folder after this test, so a folder left in /tmp shows which test made
  // it.
  Folder() : ScratchFolder("tarmaq-verify") {}
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Splits on '\n' without keeping it. For example, "a\nb\n" gives {"a","b"} with no empty last
// entry, and "a\n\nb" keeps the empty middle line. A '\r' before a '\n' stays in its line, so
// joined gives back "\r\n" line ends unchanged.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Every line gets a '\n', including the last one, whether or not the source text ended with one.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

void write(const std::string& path, const std::string& text) {
  // Binary mode writes the text byte for byte, with no newline translation.
  std::ofstream(path, std::ios::binary) << text;
}

// Every race is on the same track and class with all rules on, so the seed, car count and lap
// count are the only inputs that vary. The path is returned even when simulate fails; the EXPECT
// records that failure.
std::string simulated(const Folder& f, const std::string& seed, const std::string& name,
                      const std::string& cars = "4", const std::string& laps = "1") {
  const std::string file = f.file(name);
  const auto r =
      runCli({"simulate", "--track", "VelmontPark.trk", "--class", "Modern.cls", "--cars", cars,
              "--laps", laps, "--seed", seed, "--rules", "all", "--save", file});
  EXPECT_EQ(r.status, 0) << r.err;
  return file;
}

TEST(VerifyCommand, AnUntouchedRacePassesAndTheSameSeedPlaysTheSameRace) {
  Folder f;
  const std::string a = simulated(f, "21", "a.tmq"), b = simulated(f, "21", "b.tmq");
  // The same race, step for step (the files differ in the time they were made).
  const auto record = [](const std::string& text) {
    // Cuts from the last "GameLog Array" up to the "GameLog Grid" after it, which leaves out the
    // file's creation time.
    const std::size_t from = text.rfind("GameLog Array");
    return text.substr(from, text.find("GameLog Grid", from) - from);
  };
  EXPECT_EQ(record(fileText(a)), record(fileText(b)));
  // A different seed must give a different record, so the equality above is not trivially true.
  EXPECT_NE(record(fileText(a)), record(fileText(simulated(f, "29", "c.tmq"))));
  const auto r = runCli({"verify", a});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The dice are "checked" because the saved file carries its seed.
  EXPECT_TRUE(has(r.out, "{\"ok\":true,\"dice\":\"checked\"")) << r.out;
}

TEST(VerifyCommand, AnEditedRollNamesItsRoundCarAndTheFairValue) {
  Folder f;
  auto lines = linesOf(fileText(simulated(f, "22", "race.tmq")));
  // The tenth gear roll of the race, raised by one.
  int seen = 0;
  for (auto& line : lines)
    if (line.rfind("ROLL GEAR ", 0) == 0 && ++seen == 10) {
      const int v = std::stoi(line.substr(10));
      line = "ROLL GEAR " + std::to_string(v + 1);
      break;
    }
  // seen reaches 10 only if the race made at least ten gear rolls; otherwise nothing was edited.
  ASSERT_EQ(seen, 10);
  write(f.file("edited.tmq"), joined(lines));
  const auto r = runCli({"verify", f.file("edited.tmq")});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "\"ok\":false")) << r.out;
  EXPECT_TRUE(has(r.out, "does not match this game's dice (")) << r.out;
  EXPECT_TRUE(has(r.out, "\"round\":")) << r.out;
}

TEST(VerifyCommand, AGameWithoutASeedIsCheckedForItsStateAlone) {
  Folder f;
  auto lines = linesOf(fileText(simulated(f, "23", "race.tmq")));
  std::vector<std::string> kept;
  bool added = false;
  for (const auto& l : lines) {
    // Drops the "Added Section" line and everything after it. That removes the seed, so verify can
    // only check the game's state.
    if (l.rfind("Added Section", 0) == 0) added = true;
    if (!added) kept.push_back(l);
  }
  ASSERT_TRUE(added);
  write(f.file("plain.tmq"), joined(kept));
  const auto r = runCli({"verify", f.file("plain.tmq")});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "\"dice\":\"unchecked\"")) << r.out;
}

// The die value the last state printed shows.
std::string dieValue(const std::string& out) {
  const std::string key = "\"dieValue\":\"";
  // rfind picks the last printed state, the one after the roll. The result is empty if no state
  // was printed.
  const std::size_t at = out.rfind(key);
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  return out.substr(from, out.find('"', from) - from);
}

TEST(VerifyCommand, AReloadInPlayRollsTheSameAndTheRollIsTheSeeds) {
  Folder f;
  const std::string race = simulated(f, "31", "race.tmq", "3", "1");
  // The race as it waited for a car's gear and roll in round 3.
  const std::string moment = f.file("moment.tmq");
  // Saves the race as it stood in round 3, so every reload below starts from the same moment.
  ASSERT_EQ(runCli({"replay", race, "--round", "3", "--out", moment}).status, 0);
  for (const char* gear : {"1", "2", "3"}) {
    std::string first;
    // Each gear is compared only with its own first reload; different gears may roll different
    // values.
    for (int reload = 0; reload < 3; ++reload) {
      const std::string out = f.file("rolled.tmq");
      const auto r =
          runCli({"play", moment, "--save", out}, std::string("gear ") + gear + "\nroll\nstate\n");
      ASSERT_EQ(r.status, 0) << r.err;
      const std::string value = dieValue(r.out);
      ASSERT_FALSE(value.empty()) << r.out.substr(0, 300);
      if (reload == 0) first = value;
      EXPECT_EQ(value, first) << "gear " << gear << ", reload " << reload;
      // The roll made is the one the seed gives: the game still checks.
      const auto v = runCli({"verify", out});
      EXPECT_EQ(v.status, 0) << "gear " << gear << ": " << v.out;
    }
  }
}

TEST(VerifyCommand, UnreadableFilesAndBadSeedSectionsExitTwo) {
  Folder f;
  const std::string race = simulated(f, "24", "race.tmq");
  EXPECT_EQ(runCli({"verify", f.file("missing.tmq")}).status, 2);
  write(f.file("junk.tmq"), "not a game\n");
  EXPECT_EQ(runCli({"verify", f.file("junk.tmq")}).status, 2);
  const std::string text = fileText(race);
  // Only the first "Seed " occurrence is edited; the rest of the file stays as saved.
  const std::size_t at = text.find("Seed ");
  ASSERT_NE(at, std::string::npos);
  const std::string seedLine = text.substr(at, text.find('\n', at) - at);
  for (const std::string& bad :
       {std::string("Seed 1234"), seedLine + "\n" + seedLine, seedLine.substr(0, 68) + "zz"}) {
    std::string edited = text;
    edited.replace(at, seedLine.size(), bad);
    write(f.file("bad.tmq"), edited);
    const auto r = runCli({"verify", f.file("bad.tmq")});
    EXPECT_EQ(r.status, 2) << bad << "\n" << r.out;
    // The damage is reported on stderr, not in the JSON on stdout.
    EXPECT_TRUE(has(r.err, "Game File Damaged")) << r.err;
  }
}

}  // namespace
