/*
 * Reads a whole file into memory, but only a regular file no larger than the limit. The result is
 * either the bytes or a refusal kind with a reason in plain words. The name is first checked with
 * stat, then opened without blocking, and the opened descriptor is checked again with fstat. A
 * name swapped for a pipe or device in between is therefore still refused. The limit is applied
 * again to the bytes actually read, and Descriptor closes the file on every return.
 */
#include "model/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tarmaq {

namespace {

std::string systemReason(int error) { return std::generic_category().message(error); }

FileBytes refused(ReadRefusal refusal, std::string reason) {
  FileBytes r;
  r.refusal = refusal;
  r.reason = std::move(reason);
  return r;
}

// A missing file or a missing folder on the path counts as Missing. Any other error is Unreadable,
// with the system's message.
FileBytes refusedBySystem(int error) {
  if (error == ENOENT || error == ENOTDIR)
    return refused(ReadRefusal::Missing, "it does not exist");
  return refused(ReadRefusal::Unreadable, "it cannot be read: " + systemReason(error));
}

// Why a file of this type is not read; empty for a regular file.
std::string notAFile(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// Uses the largest unit that divides evenly: 1048576 gives "1 MB", 2048 gives "2 KB", and 1536
// gives "1536 bytes".
std::string sizeInWords(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

FileBytes readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  if (path.empty()) return refused(ReadRefusal::Missing, "it has no name");
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return refusedBySystem(errno);
  if (std::string why = notAFile(before.st_mode); !why.empty())
    return refused(ReadRefusal::NotAFile, std::move(why));
  auto tooLarge = [&] {
    return refused(ReadRefusal::TooLarge, "it is larger than " + sizeInWords(maxBytes));
  };
  // st_size is signed, so it is widened to unsigned before comparing with the limit.
  if (static_cast<unsigned long long>(before.st_size) > maxBytes) return tooLarge();

  // Without waiting: the name may have been given to a pipe since the check above.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return refusedBySystem(errno);
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return refusedBySystem(errno);
  if (std::string why = notAFile(opened.st_mode); !why.empty())
    return refused(ReadRefusal::NotAFile, std::move(why));

  std::string bytes;
  // The reserve uses the size of the opened file, which is already known not to be over the limit.
  bytes.reserve(static_cast<std::size_t>(opened.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      // A read interrupted by a signal is retried rather than reported as a failure.
      if (errno == EINTR) continue;
      return refusedBySystem(errno);
    }
    if (got == 0) break;
    // The file may have grown since it was measured.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return tooLarge();
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  FileBytes r;
  r.bytes = std::move(bytes);
  return r;
}

}  // namespace tarmaq
