// An empty folder of its own for a command-line test's files, removed when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

struct ScratchFolder {
  std::filesystem::path path;
  // `prefix` names the folder after the test, so that a folder left behind says whose.
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string file(const std::string& name) const { return (path / name).string(); }
};
