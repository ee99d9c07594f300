#include "gamefile/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

namespace tarmaq {

namespace {

// Symbolic links followed one after another before the chain counts as a loop, as the
// system itself gives up.
constexpr int MaxLinkHops = 40;

std::string systemReason(int error) { return std::generic_category().message(error); }

bool failed(std::string& error, const std::filesystem::path& what, const char* verb, int code) {
  error = what.string() + " " + verb + ": " + systemReason(code);
  return false;
}

// The file a save replaces: `path` itself, or what its chain of symbolic links names (it
// need not exist yet). Empty, with the reason, when the chain cannot be followed.
std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& path,
                                                std::string& error) {
  std::filesystem::path at = path;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) return at;
      failed(error, at, "cannot be looked at", errno);
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return at;
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
    if (ec) {
      error = at.string() + " cannot be followed: " + ec.message();
      return std::nullopt;
    }
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  failed(error, path, "cannot be followed", ELOOP);
  return std::nullopt;
}

const char* notAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Flushes the folder's entries, so that the rename itself is on the disk. A file system
// that cannot flush a folder says EINVAL; that is no failure of the save.
int syncFolder(const std::filesystem::path& folder) {
  const std::filesystem::path name = folder.empty() ? "." : folder;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int result = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) result = errno;
  ::close(fd);
  return result;
}

}  // namespace

bool saveFileWhole(const std::filesystem::path& path, std::string_view text, std::string& error) {
  if (path.empty()) {
    error = "no file name";
    return false;
  }
  const std::optional<std::filesystem::path> found = linkTarget(path, error);
  if (!found) return false;
  const std::filesystem::path& target = *found;

  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (!replacing && errno != ENOENT) return failed(error, target, "cannot be looked at", errno);
  if (replacing) {
    if (!S_ISREG(existing.st_mode)) {
      error = target.string() + " " + notAFile(existing.st_mode);
      return false;
    }
    // A file its owner made read-only stays as it is, as any editor would leave it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return failed(error, target, "cannot be replaced", errno);
  }

  std::filesystem::path temp = target;
  temp += ".saving";
  // Left behind by a save that was killed, or put there by someone else: either way not
  // ours to write through, so it goes, and the new one is created afresh.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
    return failed(error, temp, "cannot be removed", errno);
  const mode_t mode = replacing ? (existing.st_mode & 07777) : 0666;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return failed(error, temp, "cannot be created", errno);
  auto abandon = [&](const char* verb, int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    return failed(error, temp, verb, code);
  };
  if (replacing) {
    // The owner first: changing it may clear bits that the mode then sets again. Only
    // the superuser may give a file away; anyone else keeps the file as their own.
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM)
      return abandon("cannot be given its owner", errno);
    if (::fchmod(fd, existing.st_mode & 07777) != 0)
      return abandon("cannot be given its mode", errno);
  }
  if (!writeAll(fd, text)) return abandon("cannot be written", errno);
  if (::fsync(fd) != 0) return abandon("cannot be written to the disk", errno);
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return failed(error, temp, "cannot be written", code);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return failed(error, target, "cannot be replaced", code);
  }
  if (const int code = syncFolder(target.parent_path()))
    return failed(error, target.parent_path(), "cannot be written to the disk", code);
  return true;
}

}  // namespace tarmaq
