#include "gamefile/seen_games.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/settings_store.h"

namespace tarmaq {

namespace {

const std::string Section(SeenGamesSection);

std::optional<SeenGame> parseEntry(const std::string& line) {
  std::istringstream in(line);
  SeenGame g;
  std::string steps, sent;
  if (!(in >> g.key >> steps >> g.hash >> sent)) return std::nullopt;
  auto [p, ec] = std::from_chars(steps.data(), steps.data() + steps.size(), g.steps);
  if (ec != std::errc() || p != steps.data() + steps.size() || g.key.size() != 16)
    return std::nullopt;
  if (sent != "-") g.sentHash = sent;
  return g;
}

std::string formatEntry(const SeenGame& g) {
  return g.key + " " + std::to_string(g.steps) + " " + g.hash + " " +
         (g.sentHash.empty() ? std::string("-") : g.sentHash);
}

std::vector<SeenGame> load(const SettingsStore& store) {
  std::vector<SeenGame> out;
  for (int i = 0; i < MaxSeenGames; ++i) {
    auto line = store.value(Section, "Game" + std::to_string(i));
    if (!line) break;
    if (auto g = parseEntry(*line)) out.push_back(std::move(*g));
  }
  return out;
}

void save(SettingsStore& store, const std::vector<SeenGame>& games) {
  store.removeSection(Section);
  for (std::size_t i = 0; i < games.size() && i < static_cast<std::size_t>(MaxSeenGames); ++i)
    store.setValue(Section, "Game" + std::to_string(i), formatEntry(games[i]));
}

// Moves the race to the front (adding it when new) and hands it back for changing.
template <typename Change>
void update(SettingsStore& store, const std::string& key, Change change) {
  std::vector<SeenGame> games = load(store);
  SeenGame entry{key, 0, {}, {}};
  for (auto it = games.begin(); it != games.end(); ++it) {
    if (it->key == key) {
      entry = *it;
      games.erase(it);
      break;
    }
  }
  change(entry);
  games.insert(games.begin(), entry);
  save(store, games);
}

}  // namespace

std::optional<SeenGame> seenGame(const SettingsStore& store, const std::string& key) {
  for (SeenGame& g : load(store))
    if (g.key == key) return g;
  return std::nullopt;
}

void rememberSeenGame(SettingsStore& store, const std::string& key, const GameRecord& record) {
  update(store, key, [&](SeenGame& g) {
    if (record.size() >= g.steps || g.hash.empty()) {
      g.steps = record.size();
      g.hash = recordHash(record);
    }
  });
}

void rememberSentGame(SettingsStore& store, const std::string& key, const GameRecord& record) {
  update(store, key, [&](SeenGame& g) {
    g.sentHash = recordHash(record);
    if (record.size() >= g.steps || g.hash.empty()) {
      g.steps = record.size();
      g.hash = g.sentHash;
    }
  });
}

bool seenBefore(const SettingsStore& store, const std::string& key, const GameRecord& record) {
  const std::optional<SeenGame> g = seenGame(store, key);
  if (!g) return false;
  return g->steps > record.size() || (g->steps == record.size() && g->hash == recordHash(record));
}

bool sentBefore(const SettingsStore& store, const std::string& key, const GameRecord& record) {
  const std::optional<SeenGame> g = seenGame(store, key);
  return g && !g->sentHash.empty() && g->sentHash == recordHash(record);
}

}  // namespace tarmaq
