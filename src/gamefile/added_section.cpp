/*
 * Reads and writes the entries of the game file's added section. On writing, addedSectionLines
 * walks the entries kept from the loaded file in their order: a known key's line is replaced with
 * the game's current value, or dropped when the game has none, and an unknown line is copied
 * unchanged. It then appends the known keys not yet written, in the fixed order Drivers, Seed,
 * Circuit, Class. On reading, readAddedSection refuses a second marker, an entry without a key or
 * a repeated key. It puts each known value into the RaceState's fields through readKnown and keeps
 * every entry text in addedEntries, which the writer walks later.
 */
#include "gamefile/added_section.h"

#include <set>
#include <sstream>

#include "model/game_state.h"

namespace tarmaq {

namespace {

constexpr std::string_view DriversKey = "Drivers";
constexpr std::string_view SeedKey = "Seed";
constexpr std::string_view CircuitKey = "Circuit";
constexpr std::string_view ClassKey = "Class";
constexpr std::string_view KnownKeys[] = {DriversKey, SeedKey, CircuitKey, ClassKey};

std::string lowerWord(std::string_view key) {
  std::string word(key);
  // Lowercases ASCII letters only, for messages: "Circuit" becomes "circuit".
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return word;
}

std::optional<std::string> nonEmpty(const std::string& value) {
  // An empty fingerprint means the game has none, so no entry is written for it.
  if (value.empty()) return std::nullopt;
  return value;
}

// A fingerprint as written: 64 hex digits.
bool isFingerprint(const std::string& value) {
  // Only lowercase hex digits pass; an uppercase digit makes the entry unreadable.
  return value.size() == 64 && value.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::optional<std::string> driversValue(const RaceState& race) {
  // A race with only person cars writes no Drivers entry.
  if (!anyComputerCar(race)) return std::nullopt;
  std::string value;
  for (const Car& car : race.cars) {
    if (!value.empty()) value += ' ';
    // One word per car, in car order, separated by single blanks.
    value += seatWord(car.seat);
  }
  return value;
}

std::string readDrivers(const std::string& value, std::vector<Car>& cars) {
  std::istringstream words(value);
  std::vector<Seat> seats;
  for (std::string word; words >> word;) {
    auto seat = seatFromWord(word);
    // Returns the damage text, or an empty text on success.
    if (!seat) return "its drivers are not known (\"" + word + "\")";
    seats.push_back(*seat);
  }
  // Seats are given to the cars only once every word has been read and the counts match, so a
  // failing entry leaves the cars as they were.
  if (seats.size() != cars.size()) return "its drivers do not match its cars";
  for (std::size_t c = 0; c < cars.size(); ++c) cars[c].seat = seats[c];
  return {};
}

// The value a known key has for the game now; nothing when the game needs no entry.
// Unknown keys are not asked.
std::optional<std::string> knownValue(const RaceState& race, std::string_view key) {
  if (key == DriversKey) return driversValue(race);
  if (key == SeedKey) {
    if (!race.seed) return std::nullopt;
    return formatGameSeed(*race.seed);
  }
  if (key == CircuitKey) return nonEmpty(race.circuitFingerprint);
  if (key == ClassKey) return nonEmpty(race.classFingerprint);
  return std::nullopt;
}

bool isKnown(std::string_view key) {
  for (std::string_view k : KnownKeys)
    if (k == key) return true;
  return false;
}

std::string readKnown(const AddedEntry& e, RaceState& saved) {
  // Unknown keys fall through to the empty result and are accepted as they stand.
  if (e.key == DriversKey) return readDrivers(e.value, saved.cars);
  if (e.key == SeedKey) {
    saved.seed = parseGameSeed(e.value);
    if (!saved.seed) return "its seed does not read";
  } else if (e.key == CircuitKey || e.key == ClassKey) {
    if (!isFingerprint(e.value)) return "its " + lowerWord(e.key) + " fingerprint does not read";
    (e.key == CircuitKey ? saved.circuitFingerprint : saved.classFingerprint) = e.value;
  }
  return {};
}

std::string line(std::string_view key, const std::string& value) {
  // A key with an empty value is written alone, with no trailing blank.
  return std::string(key) + (value.empty() ? "" : " " + value);
}

}  // namespace

std::optional<AddedEntry> parseAddedEntry(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // An empty or all-blank entry has no key.
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  const std::size_t blank = text.find(' ');
  AddedEntry e;
  // The key runs to the first blank; the value is trimmed at both ends but keeps its inner blanks,
  // so "Seed   ab cd  " gives the key "Seed" and the value "ab cd".
  e.key = std::string(text.substr(0, blank));
  if (blank != std::string_view::npos) {
    std::string_view rest = text.substr(blank);
    const std::size_t start = rest.find_first_not_of(' ');
    const std::size_t end = rest.find_last_not_of(' ');
    if (start != std::string_view::npos) e.value = std::string(rest.substr(start, end - start + 1));
  }
  return e;
}

std::vector<std::string> addedSectionLines(const RaceState& race) {
  std::vector<std::string> lines;
  // Records every key met in the stored entries, so the loop after it does not add a known key a
  // second time, even one whose line was dropped.
  std::set<std::string, std::less<>> written;
  for (const std::string& entry : race.addedEntries) {
    auto e = parseAddedEntry(entry);
    if (!e) continue;
    if (isKnown(e->key)) {
      // A known entry says what the game holds now, or goes when it holds nothing.
      if (auto value = knownValue(race, e->key)) lines.push_back(line(e->key, *value));
    } else {
      // An unknown entry keeps its exact text, spacing included.
      lines.push_back(entry);
    }
    written.insert(e->key);
  }
  // Known keys absent from the loaded file are added only when the game now has a value for them.
  for (std::string_view key : KnownKeys)
    if (!written.count(key))
      if (auto value = knownValue(race, key)) lines.push_back(line(key, *value));
  return lines;
}

std::string readAddedSection(const std::vector<std::string>& entries, RaceState& saved) {
  std::set<std::string, std::less<>> keys;
  for (const std::string& entry : entries) {
    // The marker met again among the entries means a second section.
    if (entry == AddedSectionMarker) return "its added section is there twice";
    auto e = parseAddedEntry(entry);
    if (!e) return "its added section has an entry without a key";
    // The insert fails on a key already seen, which catches a repeated key.
    if (!keys.insert(e->key).second) return "its added section has " + e->key + " twice";
    if (std::string why = readKnown(*e, saved); !why.empty()) return why;
    // The entry text is kept only after its value has been read without damage.
    saved.addedEntries.push_back(entry);
  }
  return {};
}

}  // namespace tarmaq
