/*
 * Keeps the Address Book's rows and this installation's address as cleaned text. On OK it writes
 * the address to the settings and copies the addresses into the new game's drivers.
 */
#include "setup/address_book_dialog.h"

#include <algorithm>

#include "model/options.h"
#include "model/settings_store.h"
#include "setup/new_game.h"

namespace tarmaq {

std::string addressText(const std::string& typed) {
  std::string s = typed;
  std::replace(s.begin(), s.end(), '"', '\'');
  std::replace(s.begin(), s.end(), '\r', ' ');
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

AddressBookDialog::AddressBookDialog(const std::vector<std::string>& drivers,
                                     std::string localEMail, bool mailSystem,
                                     const std::vector<bool>& computer)
    : localAddress(addressText(localEMail)), selectShown(mailSystem) {
  for (std::size_t i = 0; i < drivers.size(); ++i) {
    // Rows past the end of `computer` are played by people and start as "(Local)".
    const bool byComputer = i < computer.size() && computer[i];
    rows.push_back({drivers[i], byComputer ? ComputerAddressMark : LocalAddressMark, byComputer});
  }
}

void AddressBookDialog::setAddress(int row, const std::string& text) {
  // Typing is ignored for rows out of range and for computer rows. Text that is empty after
  // cleaning resets the row to "(Local)".
  if (row < 0 || row >= static_cast<int>(rows.size()) ||
      rows[static_cast<std::size_t>(row)].computer)
    return;
  const std::string s = addressText(text);
  rows[static_cast<std::size_t>(row)].address = s.empty() ? LocalAddressMark : s;
}

void AddressBookDialog::setLocalAddress(const std::string& text) {
  localAddress = addressText(text);
}

void AddressBookDialog::apply(NewGameSetup& setup, SettingsStore& store) const {
  store.setValue(std::string(SettingsSection), "LocalEMail", localAddress);
  setup.localEMail = localAddress;
  std::size_t r = 0;
  // Rows are matched to drivers by counting through every team's drivers in order. Drivers past
  // the last row, and computer drivers, get "(Local)".
  for (SetupTeam& team : setup.teams)
    for (SetupDriver& driver : team.drivers) {
      const bool known = r < rows.size();
      driver.eMail = known && !rows[r].computer ? rows[r].address : LocalAddressMark;
      ++r;
    }
}

}  // namespace tarmaq
