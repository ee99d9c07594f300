#include "gamefile/seen_games.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "model/settings_store.h"

namespace tarmaq {

namespace {

const std::string Section(SeenGamesSection);

template <typename Number>
bool readNumber(std::string_view text, Number& n) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && p == text.data() + text.size();
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  if (text == "-") return parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

bool readDraws(const std::string& text, std::vector<SeenGame::Draw>& draws) {
  for (const std::string& part : split(text, ',')) {
    const auto a = part.find(':'), b = part.rfind(':');
    SeenGame::Draw d;
    if (a == std::string::npos || a == b ||
        !readNumber(std::string_view(part).substr(0, a), d.index) ||
        !readNumber(std::string_view(part).substr(a + 1, b - a - 1), d.dieKind) ||
        !readNumber(std::string_view(part).substr(b + 1), d.value))
      return false;
    draws.push_back(d);
  }
  return true;
}

// "key steps hash sent", and since the rounds and draws are kept, " taken rounds draws"
// ("-" for an empty list).
std::optional<SeenGame> parseEntry(const std::string& line) {
  std::istringstream in(line);
  SeenGame g;
  std::string steps, sent, taken, rounds, draws;
  if (!(in >> g.key >> steps >> g.hash >> sent)) return std::nullopt;
  if (!readNumber(steps, g.steps) || g.key.size() != 16) return std::nullopt;
  if (sent != "-") g.sentHash = sent;
  if (g.hash == "-") g.hash.clear();
  if (in >> taken) {
    if (!(in >> rounds >> draws) || !readNumber(taken, g.taken)) return std::nullopt;
    g.rounds = split(rounds, ',');
    if (!readDraws(draws, g.draws)) return std::nullopt;
  }
  std::string more;
  if (in >> more) return std::nullopt;
  return g;
}

template <typename List, typename Format>
std::string joinedOrDash(const List& list, Format format) {
  if (list.empty()) return "-";
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : ",") + format(item);
  return out;
}

std::string formatEntry(const SeenGame& g) {
  // An entry made for a draw before any record was seen has no hash yet: "-".
  std::string line = g.key + " " + std::to_string(g.steps) + " " +
                     (g.hash.empty() ? std::string("-") : g.hash) + " " +
                     (g.sentHash.empty() ? std::string("-") : g.sentHash);
  if (g.rounds.empty() && g.draws.empty()) return line;
  return line + " " + std::to_string(g.taken) + " " +
         joinedOrDash(g.rounds, [](const std::string& r) { return r; }) + " " +
         joinedOrDash(g.draws, [](const SeenGame::Draw& d) {
           return std::to_string(d.index) + ":" + std::to_string(d.dieKind) + ":" +
                  std::to_string(d.value);
         });
}

// The entries that read; `damaged` tells whether any did not.
std::vector<SeenGame> load(const SettingsStore& store, bool* damaged = nullptr) {
  std::vector<SeenGame> out;
  if (damaged) *damaged = false;
  for (int i = 0; i < MaxSeenGames; ++i) {
    auto line = store.value(Section, "Game" + std::to_string(i));
    if (!line) break;
    if (auto g = parseEntry(*line))
      out.push_back(std::move(*g));
    else if (damaged)
      *damaged = true;
  }
  return out;
}

// The record as its steps taken: a wait it ends at is a step not yet taken, whichever
// copy resolved it.
std::vector<GameRecord::Entry> takenSteps(const GameRecord& record) {
  std::vector<GameRecord::Entry> steps = record.entries;
  if (!steps.empty() && steps.back().step.waits()) steps.pop_back();
  return steps;
}

// A fingerprint of the record at the end of each round, each chained on the one before.
std::vector<std::string> roundPrints(const std::vector<GameRecord::Entry>& steps) {
  std::vector<std::string> prints;
  std::string text;
  int round = -1;
  auto close = [&] {
    if (round >= 0)
      prints.push_back(raceKey((prints.empty() ? "" : prints.back()) + text).substr(0, 8));
    text.clear();
  };
  for (const GameRecord::Entry& e : steps) {
    if (e.at.round != round) {
      close();
      // Rounds with no step taken keep their place in the list.
      while (round + 1 < e.at.round) {
        ++round;
        close();
      }
      round = e.at.round;
    }
    text += formatStep(e.step) + "\n";
  }
  close();
  return prints;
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
  SeenGame entry;
  entry.key = key;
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
  const auto taken = takenSteps(record);
  update(store, key, [&](SeenGame& g) {
    if (record.size() >= g.steps || g.hash.empty()) {
      g.steps = record.size();
      g.hash = recordHash(record);
    }
    // The first record of a length stays: a copy as long that differs is a fork of it.
    if (taken.size() > g.taken || g.rounds.empty()) {
      g.taken = taken.size();
      g.rounds = roundPrints(taken);
    }
  });
}

bool seenGamesDamaged(const SettingsStore& store) {
  bool damaged = false;
  load(store, &damaged);
  return damaged;
}

void forgetSeenGames(SettingsStore& store) { store.removeSection(Section); }

CopyStanding copyStanding(const SettingsStore& store, const std::string& key,
                          const GameRecord& record) {
  const std::optional<SeenGame> g = seenGame(store, key);
  if (!g || g->rounds.empty()) return {};
  const auto taken = takenSteps(record);
  const std::vector<std::string> mine = roundPrints(taken);
  // The rounds both have finished must agree; the last round of either may be unfinished.
  const std::size_t finished = std::min(mine.size(), g->rounds.size()) - 1;
  for (std::size_t r = 0; r < finished; ++r)
    if (mine[r] != g->rounds[r]) return {CopyStanding::Departs, 0, static_cast<int>(r)};
  if (taken.size() < g->taken) return {CopyStanding::Older, g->taken - taken.size(), 0};
  if (taken.size() > g->taken) return {CopyStanding::Newer, 0, 0};
  if (mine.size() == g->rounds.size() && mine.back() == g->rounds.back())
    return {CopyStanding::Same, 0, 0};
  return {CopyStanding::Departs, 0, static_cast<int>(std::min(mine.size(), g->rounds.size()) - 1)};
}

std::optional<SeenGame::Draw> rememberDraw(SettingsStore& store, const std::string& key,
                                           const SeenGame::Draw& draw) {
  std::optional<SeenGame::Draw> earlier;
  update(store, key, [&](SeenGame& g) {
    for (const SeenGame::Draw& d : g.draws)
      if (d.index == draw.index && d.dieKind != draw.dieKind) earlier = d;
    // The first draw stays the one to compare with; the same die again draws the same.
    if (earlier) return;
    for (const SeenGame::Draw& d : g.draws)
      if (d.index == draw.index) return;
    g.draws.push_back(draw);
    std::sort(g.draws.begin(), g.draws.end(),
              [](const SeenGame::Draw& a, const SeenGame::Draw& b) { return a.index < b.index; });
    if (g.draws.size() > MaxRememberedDraws)
      g.draws.erase(g.draws.begin(), g.draws.begin() + static_cast<std::ptrdiff_t>(
                                                           g.draws.size() - MaxRememberedDraws));
  });
  return earlier;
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
