/*
 * Replaces the running process with the extras program found in this program's folder, passing the
 * same arguments along.
 */
#include "cli/extras.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace tarmaq::cli {

namespace {

constexpr const char* ExtrasName = "tarmaq-cli-extras";

// The folder of the running program: the extras are installed and built beside it.
std::filesystem::path programFolder(const char* argv0) {
  std::error_code error;
  // Where /proc/self/exe cannot be read, the folder of argv[0] is used; for a bare program name
  // that folder is empty and the path becomes relative.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::path(argv0).parent_path();
}

}  // namespace

int runExtras(char** argv) {
  const std::string path = (programFolder(argv[0]) / ExtrasName).string();
  argv[0] = const_cast<char*>(path.c_str());
  ::execv(path.c_str(), argv);
  // execv returns only when the start failed. errno is saved before any stream output can change
  // it.
  const int error = errno;
  std::cerr << "tarmaq-cli: " << argv[1] << " is carried out by " << path
            << ", which could not be started: " << std::strerror(error) << "\n";
  return 2;
}

}  // namespace tarmaq::cli
