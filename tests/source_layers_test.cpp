// The folders of src/ form layers, and a file includes only its own folder and the
// layers below it: the race record at the bottom, the turn controller above the rules,
// the shells on top. docs/ARCHITECTURE.md draws the same table.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tarmaq::testing {
namespace {

namespace fs = std::filesystem;

// Bottom to top. Folders of one layer know nothing of each other.
const std::vector<std::vector<std::string>> Layers = {
    {"model"},                 // the race record, class, track model, presentation state, steps
    {"track", "log", "view"},  // loading circuits, the log and commentary, drawing
    {"movement"},              // the rules of a move
    {"gamefile"},              // reading and writing games, records of copies
    {"turn"},                  // the turn controller, its step handlers and the commands
    {"mail"},                  // e-mail play over a transport
    {"setup"},                 // new games, teams, options
    {"driver", "replay"},      // computer drivers; replays, checks and reports
    {"mail/curl"},             // the network transport
    {"app"},                   // the Qt shell
    {"cli"},                   // the command line
};

std::map<std::string, int> layerOfFolder() {
  std::map<std::string, int> layer;
  for (std::size_t i = 0; i < Layers.size(); ++i)
    for (const std::string& folder : Layers[i]) layer[folder] = static_cast<int>(i);
  return layer;
}

// The quoted includes of a file: "turn/rolls.h" and the like.
std::vector<std::pair<int, std::string>> quotedIncludes(const fs::path& file) {
  std::vector<std::pair<int, std::string>> found;
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
    const std::size_t open = line.find('"', i);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close != std::string::npos) found.emplace_back(n, line.substr(open + 1, close - open - 1));
  }
  return found;
}

TEST(SourceLayers, EveryIncludePointsToItsOwnFolderOrALayerBelow) {
  const fs::path src = fs::path(TARMAQ_SOURCE_DIR) / "src";
  const std::map<std::string, int> layer = layerOfFolder();
  std::vector<std::string> wrong;
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
      continue;
    const std::string folder = path.parent_path().lexically_relative(src).generic_string();
    const std::string file = path.lexically_relative(src).generic_string();
    const auto own = layer.find(folder);
    if (own == layer.end()) {
      wrong.push_back(file + ": src/" + folder + " is in no layer");
      continue;
    }
    for (const auto& [line, include] : quotedIncludes(path)) {
      const std::size_t slash = include.rfind('/');
      if (slash == std::string::npos) continue;  // a file beside it
      const std::string target = include.substr(0, slash);
      ++checked;
      if (target == folder) continue;
      const auto to = layer.find(target);
      if (to == layer.end()) {
        wrong.push_back(file + ":" + std::to_string(line) + ": " + include + " is in no layer");
      } else if (to->second >= own->second) {
        wrong.push_back(file + ":" + std::to_string(line) + ": " + folder + " includes " + include +
                        (to->second == own->second ? ", a folder beside it" : ", above it"));
      }
    }
  }
  EXPECT_GT(checked, 1000) << "the includes of " << src << " were not read";
  std::string list;
  for (const std::string& w : wrong) list += "\n  " + w;
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " includes break the layers:" << list;
}

}  // namespace
}  // namespace tarmaq::testing
