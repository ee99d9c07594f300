// A folder of its own for the files a fuzz target writes each input to (the readers
// under test take a path), removed at exit.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarmaq::fuzz {

class Scratch {
 public:
  // `prefix` names the folder after the target, so that two targets running at once
  // never share one.
  explicit Scratch(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::filesystem::path write(const char* name, const void* data, std::size_t size) const {
    const std::filesystem::path path = folder_ / name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace tarmaq::fuzz
