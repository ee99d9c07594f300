// Runs a piece of a test in a child process with a time bound, for code whose fault is
// to wait forever (reading a pipe) or which must run as another user: the test fails
// instead of hanging, and the child's exit code carries the answer.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace tarmaq::testing {

// Waits for the child `pid` until `limit`; a child still running then is killed. True
// when it ended by itself, its wait status in `status`.
inline bool waitBounded(pid_t pid, std::chrono::seconds limit, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The child's exit code (0-255), or nullopt when it did not end within `limit` (it is
// then killed) or ended by a signal. A bound of many seconds: what is measured here
// ends in milliseconds, or never.
template <class Body>
std::optional<int> runBounded(Body body, std::chrono::seconds limit = std::chrono::seconds(30)) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (!waitBounded(pid, limit, status) || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

// An unprivileged user for tests that need the system to refuse something root may do.
inline constexpr uid_t NobodyId = 65534;

// Gives up root in the child (groups first), so that permissions apply; false when that
// fails.
inline bool becomeNobody() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0;
}

}  // namespace tarmaq::testing
