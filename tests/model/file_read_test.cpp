/*
 * Tests readRegularFile, which returns a file's bytes up to a size limit or a refusal kind with a
 * reason in words, together with sizeInWords. It also checks that every format's reader refuses a
 * named pipe. The cases build real files, symlinks, folders, a Unix socket and FIFOs in a
 * temporary folder. Checks that could block, or that need to run as another user, run inside
 * runBounded and report an int code, where 0 means every expectation held.
 */
#include "model/file_read.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>

#include "model/item_reader.h"
#include "model/race_class.h"
#include "setup/team_file.h"
#include "support/bounded_run.h"
#include "support/fakes.h"
#include "support/temp_folders.h"
#include "track/track_loader.h"
#include "turn/game_file_open.h"
#include "turn/load_track.h"

namespace tarmaq {
namespace {

using testing::runBounded;
using testing::TempFolders;

// Binary mode writes "\r\n" untranslated, so the bytes read back are exactly the ones written.
void write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadRegularFile, ReadsFilesAndLinksToThem) {
  TempFolders temp;
  const auto file = temp.root() / "a.txt";
  write(file, "one,two\r\n");
  std::filesystem::create_symlink(file, temp.root() / "link.txt");
  // The same expectations hold for the file and for a symlink to it, so a link to a regular file
  // reads like the file itself.
  for (const auto& path : {file, temp.root() / "link.txt"}) {
    const FileBytes read = readRegularFile(path, 64);
    ASSERT_TRUE(read) << read.reason;
    EXPECT_EQ(*read.bytes, "one,two\r\n");
    EXPECT_EQ(read.refusal, ReadRefusal::None);
  }
  // Exactly 64 bytes with a limit of 64 still reads, so the limit is inclusive.
  write(file, std::string(64, 'x'));
  EXPECT_TRUE(readRegularFile(file, 64));
  // "empty" does not exist yet, so the read is refused as Missing. Once zero bytes are written,
  // the read succeeds with an empty string, so an empty file is told apart from a missing one.
  EXPECT_TRUE(readRegularFile(temp.root() / "empty", 64).refusal == ReadRefusal::Missing);
  write(temp.root() / "empty", "");
  EXPECT_EQ(*readRegularFile(temp.root() / "empty", 64).bytes, "");
}

TEST(ReadRegularFile, RefusesWhatIsNoRegularFileWithItsOwnReason) {
  TempFolders temp;
  const auto& root = temp.root();
  write(root / "big", "");
  // 1025 bytes is one byte past the 1024 limit used in the cases below, which gives TooLarge.
  std::filesystem::resize_file(root / "big", 1025);  // sparse: nothing needs writing
  std::filesystem::create_directory(root / "folder");
  std::filesystem::create_symlink(root / "folder", root / "link-to-folder");
  std::filesystem::create_symlink(root / "nowhere", root / "dangling");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (root / "socket").string();
  // The socket path must fit sun_path. copy() adds no terminator, but the zero-initialised address
  // supplies one.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding leaves a socket file at root/socket for the table to probe.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::filesystem::path path;
    ReadRefusal refusal;
    const char* reason;
  } cases[] = {
      {root / "none.tmq", ReadRefusal::Missing, "it does not exist"},
      {root / "no-folder" / "x.tmq", ReadRefusal::Missing, "it does not exist"},
      {root / "dangling", ReadRefusal::Missing, "it does not exist"},
      {"", ReadRefusal::Missing, "it has no name"},
      {root / "folder", ReadRefusal::NotAFile, "it is a folder, not a file"},
      {root / "link-to-folder", ReadRefusal::NotAFile, "it is a folder, not a file"},
      {"/dev/null", ReadRefusal::NotAFile, "it is a device, not a file"},
      {root / "socket", ReadRefusal::NotAFile, "it is a socket, not a file"},
      {root / "big", ReadRefusal::TooLarge, "it is larger than 1 KB"},
  };
  // A dangling link counts as missing and a link to a folder counts as a folder, so the type is
  // judged after links are followed.
  for (const Case& c : cases) {
    const FileBytes read = readRegularFile(c.path, 1024);
    EXPECT_FALSE(read) << c.path;
    EXPECT_EQ(read.refusal, c.refusal) << c.path;
    EXPECT_EQ(read.reason, c.reason) << c.path;
  }
  ::close(sock);
}

TEST(ReadRegularFile, AFileTheSystemRefusesSaysWhy) {
  TempFolders temp;
  const auto file = temp.root() / "secret.tmq";
  write(file, "x");
  ::chmod(temp.root().c_str(), 0755);
  ::chmod(file.c_str(), 0);
  // As a user the permissions apply to (root reads whatever it likes).
  const auto code = runBounded([&] {
    // 2 marks a failure to switch users, kept apart from 1, which marks a wrong refusal.
    if (!testing::becomeNobody()) return 2;
    const FileBytes read = readRegularFile(file, 64);
    return !read && read.refusal == ReadRefusal::Unreadable &&
                   read.reason == "it cannot be read: Permission denied"
               ? 0
               : 1;
  });
  EXPECT_EQ(code, 0);
}

TEST(ReadRegularFile, SizesInWords) {
  // 16u << 20 is 16777216 bytes and is shown as 16 MB; 1000 bytes is below 1 KB and stays in
  // bytes.
  EXPECT_EQ(sizeInWords(16u << 20), "16 MB");
  EXPECT_EQ(sizeInWords(1u << 20), "1 MB");
  EXPECT_EQ(sizeInWords(64u << 10), "64 KB");
  EXPECT_EQ(sizeInWords(1000), "1000 bytes");
}

// A pipe once hung every command that was given one; each reader now refuses it at
// once, without opening it for long enough to wait for a writer.
TEST(EveryReader, RefusesAPipeAtOnce) {
  TempFolders temp;
  const auto& root = temp.root();
  for (const char* name :
       {"Games/race.tmq", "Tracks/ring.trk", "Classes/basic.cls", "Teams/team.tem"})
    ASSERT_EQ(::mkfifo((root / name).c_str(), 0644), 0) << name;
  // Each reader returns its own nonzero code at the first mismatch, so the code names which reader
  // failed. runBounded keeps a reader that blocks from hanging the test.
  const auto code = runBounded([&]() -> int {
    testing::TestGame t;
    // The game's folders are pointed at the temporary root, where the FIFOs were made.
    t.game.services.folders = &temp.folders();
    if (gameFileOpen(t.game, root / "Games/race.tmq") != OpenResult::Unreadable) return 1;
    if (t.frontend.messages.back().title != "Game File Not Readable") return 2;
    if (t.frontend.messages.back().text != "The game file you specified:\r\n" +
                                               (root / "Games/race.tmq").string() +
                                               "\r\ncould not be read: it is a pipe, not a file.")
      return 3;
    if (loadTrack(t.game, root / "Tracks/ring.trk")) return 4;
    if (t.frontend.messages.back().title != "Critical Error - Track File Refused") return 5;
    RaceClass c;
    const ClassLoadReport report = readRaceClass(root / "Classes/basic.cls", c);
    if (report.opened || report.missing || report.notOpened != "it is a pipe, not a file") return 6;
    std::string why;
    if (readTeamFile(root / "Teams/team.tem", &why) || why != "it is a pipe, not a file") return 7;
    // ItemReader::open's result is tested as a bool; a refusal is false.
    if (ItemReader::open(root / "Tracks/ring.trk")) return 8;
    return 0;
  });
  EXPECT_EQ(code, 0) << "0 is every reader refusing; nothing is a hang";
}

}  // namespace
}  // namespace tarmaq
