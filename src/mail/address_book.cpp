/*
 * Keeps address and driver pairs in one settings section, stored as "Count" plus numbered
 * "AddressN" and "DriverN" keys. `addressBook` reads the list back. `rememberAddress` reads it,
 * edits it in memory and rewrites the whole section. `rememberGameAddresses` feeds it every car of
 * an e-mail game, and `pickAddress` hands it to the frontend's picker.
 */
#include "mail/address_book.h"

#include <algorithm>

#include "mail/game_mail.h"
#include "model/game_state.h"
#include "model/settings_store.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

const std::string Section(AddressBookSection);

void store(SettingsStore& settings, const std::vector<AddressEntry>& entries) {
  // The section is removed first, so the higher-numbered keys of a longer earlier list do not stay
  // behind.
  settings.removeSection(Section);
  settings.setValue(Section, "Count", std::to_string(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    settings.setValue(Section, "Address" + std::to_string(i), entries[i].address);
    settings.setValue(Section, "Driver" + std::to_string(i), entries[i].driverName);
  }
}

}  // namespace

std::vector<AddressEntry> addressBook(const SettingsStore& settings) {
  std::vector<AddressEntry> out;
  int count = 0;
  if (auto n = settings.value(Section, "Count")) {
    try {
      count = std::stoi(*n);
    } catch (...) {
      count = 0;
    }
  }
  // A count that is not a number reads as 0, and the result is held in 0..500: -3 reads nothing
  // and 900 reads 500.
  count = std::min(std::max(count, 0), MaxAddressBookEntries);
  for (int i = 0; i < count; ++i) {
    auto address = settings.value(Section, "Address" + std::to_string(i));
    // An empty or missing address is skipped, but its number still counts, so fewer entries than
    // Count may come back.
    if (!address || address->empty()) continue;
    auto driver = settings.value(Section, "Driver" + std::to_string(i));
    out.push_back({*address, driver ? *driver : std::string()});
  }
  return out;
}

void rememberAddress(SettingsStore& settings, const AddressEntry& entry) {
  AddressEntry clean{headerSafe(entry.address), headerSafe(entry.driverName)};
  if (clean.address.empty() || clean.address == "(Local)") return;
  std::vector<AddressEntry> entries = addressBook(settings);
  // An entry is a duplicate only when both the address and the driver match. The same address
  // under another driver stays as a separate entry.
  std::erase_if(entries, [&](const AddressEntry& e) {
    return sameAddress(e.address, clean.address) && e.driverName == clean.driverName;
  });
  // The newest entry goes to the front, so the resize below drops the oldest entries from the
  // back.
  entries.insert(entries.begin(), clean);
  if (entries.size() > static_cast<std::size_t>(MaxAddressBookEntries))
    entries.resize(static_cast<std::size_t>(MaxAddressBookEntries));
  store(settings, entries);
}

void rememberGameAddresses(SettingsStore& settings, const Game& game) {
  if (game.gameType != 1) return;
  // The cars are walked last to first and each is inserted at the front, so afterwards car 0 leads
  // the book.
  for (auto it = game.cars.rbegin(); it != game.cars.rend(); ++it)
    rememberAddress(settings, {it->eMail, it->driverName});
}

std::optional<std::string> pickAddress(const SettingsStore& settings, Frontend& frontend) {
  const std::vector<AddressEntry> entries = addressBook(settings);
  const int chosen = frontend.pickAddress(entries);
  // An index outside the list, such as -1 for a closed picker, gives no address.
  if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return std::nullopt;
  return entries[static_cast<std::size_t>(chosen)].address;
}

}  // namespace tarmaq
