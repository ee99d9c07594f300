/*
 * Tests saveFileWhole on the real file system of a temporary folder, checking each outcome with
 * lstat and the file's text. A new file gets mode 0644 under umask 022. A replaced file keeps its
 * mode and owner but gets a new inode. Symbolic links are followed to their target, and no
 * race.tmq.saving file beside the target stays behind. Failing saves must give an exact message
 * ending in the system's reason and leave the old file unchanged. Cases that could block or must
 * switch user run inside runBounded and report an exit code.
 */
#include "gamefile/file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "support/bounded_run.h"
#include "support/file_text.h"
#include "support/temp_folders.h"

namespace tarmaq {
namespace {

using testing::runBounded;
using testing::TempFolders;

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, including any \r\n. A failed open writes nothing and is
// not reported.
void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// lstat describes a symbolic link itself rather than its target. If the call fails, the
// zero-initialised struct comes back.
struct stat statOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

// Lets a test ask for saveFileWhole's error text only when it wants it; the text is copied out
// even after a success.
bool save(const fs::path& path, const std::string& text, std::string* why = nullptr) {
  std::string error;
  const bool ok = saveFileWhole(path, text, error);
  if (why) *why = error;
  return ok;
}

// These run on the real file system of the temporary folder, not on a model of one.
TEST(SaveFileWhole, ANewFileGetsTheUsualModeAndNoTemporaryFileStays) {
  TempFolders temp;
  const fs::path file = temp.root() / "race.tmq";
  // Setting umask 022 makes the expected mode of a new file 0644 whatever the runner's own mask
  // is; the old mask is restored right after the save.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(save(file, "new\r\n"));
  ::umask(mask);
  EXPECT_EQ(testing::fileText(file), "new\r\n");
  // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file-type bits.
  EXPECT_EQ(statOf(file).st_mode & 07777, 0644u);
  // The save goes through race.tmq.saving in the same folder, and that file must be gone after a
  // success.
  EXPECT_FALSE(fs::exists(temp.root() / "race.tmq.saving"));
}

TEST(SaveFileWhole, AReplacedFileKeepsItsModeAndOwner) {
  TempFolders temp;
  const fs::path file = temp.root() / "race.tmq";
  for (mode_t mode : {0600, 0640, 0664, 0444}) {
    write(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    // Only the superuser may change the owner; otherwise the owner and group checks compare the
    // runner's own ids.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(file.c_str(), testing::NobodyId, testing::NobodyId), 0);
    }
    const struct stat before = statOf(file);
    std::string why;
    // Only the superuser may replace a read-only file; it stays read-only.
    if (mode == 0444 && ::geteuid() != 0) {
      EXPECT_FALSE(save(file, "new", &why));
      continue;
    }
    ASSERT_TRUE(save(file, "new", &why)) << why;
    const struct stat after = statOf(file);
    EXPECT_EQ(testing::fileText(file), "new");
    EXPECT_EQ(after.st_mode & 07777, mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, never written over in place
    ::unlink(file.c_str());
  }
}

TEST(SaveFileWhole, AReadOnlyFileOfAnotherUserIsLeftAsItWasWithTheSystemsReason) {
  TempFolders temp;
  const fs::path file = temp.root() / "race.tmq";
  write(file, "old");
  ::chmod(temp.root().c_str(), 0777);  // the folder itself is writable for everyone
  ::chmod(file.c_str(), 0444);
  // The lambda's result is the exit code: 2 if switching to nobody failed, 1 if the save
  // succeeded, 3 for any other message, and 0 only for the expected refusal.
  const auto code = runBounded([&] {
    if (!testing::becomeNobody()) return 2;
    std::string why;
    if (save(file, "new", &why)) return 1;
    return why == file.string() + " cannot be replaced: Permission denied" ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
  // The unchanged text and the missing temporary file show that the refusal wrote nothing.
  EXPECT_EQ(testing::fileText(file), "old");
  EXPECT_FALSE(fs::exists(temp.root() / "race.tmq.saving"));
}

TEST(SaveFileWhole, WritesThroughSymbolicLinksToTheirTarget) {
  TempFolders temp;
  const fs::path games = temp.root() / "Games";
  const fs::path elsewhere = temp.root() / "Teams";
  write(elsewhere / "real.tmq", "old");
  ::chmod((elsewhere / "real.tmq").c_str(), 0600);
  // A relative link, through a second link: each is followed from its own folder.
  fs::create_symlink("../Teams/real.tmq", games / "middle.tmq");
  fs::create_symlink("middle.tmq", games / "race.tmq");
  // The path resolves from race.tmq to middle.tmq to ../Teams/real.tmq, each link relative to its
  // own folder, so only real.tmq changes and both links remain.
  ASSERT_TRUE(save(games / "race.tmq", "new"));
  EXPECT_TRUE(fs::is_symlink(games / "race.tmq"));
  EXPECT_TRUE(fs::is_symlink(games / "middle.tmq"));
  EXPECT_EQ(testing::fileText(elsewhere / "real.tmq"), "new");
  // The target keeps its 0600 mode, as any replaced file does.
  EXPECT_EQ(statOf(elsewhere / "real.tmq").st_mode & 07777, 0600u);
  EXPECT_FALSE(fs::exists(games / "race.tmq.saving"));
  // No temporary file may stay in either folder, whichever one the save used.
  EXPECT_FALSE(fs::exists(elsewhere / "real.tmq.saving"));

  // A link to a file not made yet makes it; a loop of links is refused.
  fs::create_symlink("fresh.tmq", games / "first.tmq");
  ASSERT_TRUE(save(games / "first.tmq", "made"));
  EXPECT_EQ(testing::fileText(games / "fresh.tmq"), "made");
  // loop-a and loop-b point at each other, so following them never ends and the save reports the
  // system's too-many-levels reason.
  fs::create_symlink("loop-b", games / "loop-a");
  fs::create_symlink("loop-a", games / "loop-b");
  std::string why;
  EXPECT_FALSE(save(games / "loop-a", "x", &why));
  EXPECT_EQ(why,
            (games / "loop-a").string() + " cannot be followed: Too many levels of symbolic links");
}

TEST(SaveFileWhole, AStaleTemporaryFileIsRemovedAndNeverWrittenThrough) {
  TempFolders temp;
  const fs::path file = temp.root() / "race.tmq";
  write(file, "old");
  // Left by a save that was killed.
  write(temp.root() / "race.tmq.saving", "half a ga");
  // A stale race.tmq.saving holding half a game must neither block the save nor leak into the
  // result.
  ASSERT_TRUE(save(file, "whole game"));
  EXPECT_EQ(testing::fileText(file), "whole game");
  EXPECT_FALSE(fs::exists(temp.root() / "race.tmq.saving"));
  // A link in its place is removed, not followed.
  write(temp.root() / "victim", "keep");
  fs::create_symlink(temp.root() / "victim", temp.root() / "race.tmq.saving");
  // The temporary name is now a link to victim; victim still holding keep shows nothing was
  // written through the link.
  ASSERT_TRUE(save(file, "again"));
  EXPECT_EQ(testing::fileText(temp.root() / "victim"), "keep");
  EXPECT_EQ(testing::fileText(file), "again");
  EXPECT_FALSE(fs::exists(temp.root() / "race.tmq.saving"));
}

TEST(SaveFileWhole, FailuresSayTheSystemsReasonAndLeaveTheFileAsItWas) {
  TempFolders temp;
  const fs::path& root = temp.root();
  // Cases cover a missing folder, a plain file used as a folder, a folder, a pipe and an empty
  // path, each paired with the exact message the save must give.
  fs::create_directory(root / "folder.tmq");
  ASSERT_EQ(::mkfifo((root / "pipe.tmq").c_str(), 0644), 0);
  write(root / "plain", "x");
  struct Case {
    fs::path path;
    std::string why;
  } cases[] = {
      {root / "missing" / "race.tmq", (root / "missing" / "race.tmq.saving").string() +
                                          " cannot be created: No such file or directory"},
      {root / "plain" / "race.tmq",
       (root / "plain" / "race.tmq").string() + " cannot be looked at: Not a directory"},
      {root / "folder.tmq", (root / "folder.tmq").string() + " is a folder, not a file"},
      {root / "pipe.tmq", (root / "pipe.tmq").string() + " is a pipe, not a file"},
      {"", "no file name"},
  };
  for (const Case& c : cases) {
    std::string why;
    // Bounded: a pipe must be refused, not opened and waited on.
    const auto code = runBounded([&] { return save(c.path, "x", &why) ? 1 : 0; });
    // An exit code of 1 means the save reported success.
    EXPECT_EQ(code, 0) << c.path;
    // A second save fills why for the message check below.
    save(c.path, "x", &why);
    EXPECT_EQ(why, c.why);
  }
  // The folder and the pipe are still there, so the failed saves removed nothing.
  EXPECT_TRUE(fs::is_directory(root / "folder.tmq"));
  EXPECT_TRUE(fs::is_fifo(root / "pipe.tmq"));
}

}  // namespace
}  // namespace tarmaq
