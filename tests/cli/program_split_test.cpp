// tarmaq-cli runs on the core alone and hands the commands that need Qt or the mail
// libraries to tarmaq-cli-extras beside it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/run_cli.h"
#include "cli/scratch_folder.h"

namespace {

// What a shell command printed on both streams, and its exit status.
std::pair<std::string, int> shell(const std::string& command) {
  // popen runs the command through the shell with standard error merged into standard output, so
  // out holds both streams; -1 stands for a failed popen or an abnormal exit.
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {"", -1};
  std::array<char, 4096> buffer{};
  while (std::size_t got = fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), got);
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ProgramSplit, TheCoreCommandsLoadNeitherQtNorTheMailLibraries) {
  // ldd lists the shared libraries the core binary would load; no Qt, curl, gmime or ICU library
  // may be among them.
  const auto [libraries, status] = shell(std::string("ldd ") + TARMAQ_CLI);
  ASSERT_EQ(status, 0) << libraries;
  for (const char* library : {"libQt6", "libcurl", "libgmime", "libicu"})
    EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in\n" << libraries;
}

TEST(ProgramSplit, TheOtherCommandsAreHandedOverWithTheirStatus) {
  // Through tarmaq-cli as through tarmaq-cli-extras itself: the same words, the same status.
  const std::string extras =
      (std::filesystem::path(TARMAQ_CLI).parent_path() / "tarmaq-cli-extras").string();
  // Without arguments, each mail command must fail with status 2 in both programs, give the same
  // combined output, and name itself in the error.
  for (const char* command : {"mail-send", "mail-check"}) {
    const CliResult handed = runCli({command});
    const auto [direct, status] = shell(extras + " " + command);
    EXPECT_EQ(handed.status, 2) << command;
    EXPECT_EQ(handed.status, status) << command;
    EXPECT_EQ(handed.out + handed.err, direct) << command;
    EXPECT_NE(handed.err.find(command), std::string::npos) << handed.err;
  }
}

TEST(ProgramSplit, WithoutTheExtrasTheirCommandsSaySoAndTheOthersStillRun) {
  ScratchFolder dir("tarmaq-split");
  const std::filesystem::path alone = dir.path / "tarmaq-cli";
  // A lone copy of tarmaq-cli has no extras beside it, so mail-check must fail with the system's
  // reason, while the core class-info command still succeeds.
  std::filesystem::copy_file(TARMAQ_CLI, alone);
  // Grants the owner read, write and execute permission, so the shell can start the copy.
  std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
  const auto [said, status] = shell(alone.string() + " mail-check");
  EXPECT_EQ(status, 2);
  EXPECT_NE(said.find("mail-check is carried out by " + (dir.path / "tarmaq-cli-extras").string() +
                      ", which could not be started: No such file or directory"),
            std::string::npos)
      << said;
  const auto [classInfo, classStatus] =
      shell(alone.string() + " class-info " + TARMAQ_DATA + "/Classes/Modern.cls");
  EXPECT_EQ(classStatus, 0) << classInfo;
}

}  // namespace
