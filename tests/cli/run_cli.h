// Runs tarmaq-cli with arguments (no shell) and collects its output and exit status.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/bounded_run.h"
#include "support/file_text.h"

using tarmaq::testing::fileText;

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// With a limit in seconds, a run that has not ended by then is killed and reported with
// status -1 (a command that waits forever is the fault being tested).
inline CliResult runCli(const std::vector<std::string>& args, const std::string& input = "",
                        int limitSeconds = 0) {
  char outName[] = "/tmp/tarmaq-cli-out-XXXXXX";
  char errName[] = "/tmp/tarmaq-cli-err-XXXXXX";
  char inName[] = "/tmp/tarmaq-cli-in-XXXXXX";
  int outFd = mkstemp(outName), errFd = mkstemp(errName), inFd = mkstemp(inName);
  if (write(inFd, input.data(), input.size()) < 0) return {};
  lseek(inFd, 0, SEEK_SET);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(inFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    std::vector<char*> argv;
    std::string cli = TARMAQ_CLI;
    argv.push_back(cli.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(cli.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  bool killed = false;
  if (limitSeconds > 0) {
    killed = !tarmaq::testing::waitBounded(pid, std::chrono::seconds(limitSeconds), wstatus);
  } else {
    waitpid(pid, &wstatus, 0);
  }
  close(outFd);
  close(errFd);
  close(inFd);
  CliResult r;
  r.status = killed ? -1 : WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  r.out = fileText(outName);
  r.err = fileText(errName);
  unlink(outName);
  unlink(errName);
  unlink(inName);
  return r;
}
