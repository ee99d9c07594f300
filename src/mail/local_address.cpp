#include "mail/local_address.h"

#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

// An address matches a name when it is that address, or when the name is a user name
// without a domain and the address's local part is that name.
bool matches(const std::string& address, const std::string& name) {
  if (name.empty()) return false;
  if (sameAddress(address, name)) return true;
  if (name.find('@') != std::string::npos) return false;
  const std::size_t at = address.find('@');
  return at != std::string::npos && sameAddress(address.substr(0, at), name);
}

}  // namespace

LocalAddressChoice localAddressChoice(const std::vector<std::string>& addresses,
                                      const std::vector<std::string>& own) {
  LocalAddressChoice choice{
      "Select Local E-Mail Address",
      "The game file being loaded is an E-Mail race, but your local E-Mail address does not "
      "appear to match any of those listed in the file. Please select your email address "
      "from those listed below.",
      addresses, -1};
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    bool mine = false;
    for (const std::string& name : own) mine = mine || matches(addresses[i], name);
    if (!mine) continue;
    if (choice.selected < 0) {
      choice.selected = static_cast<int>(i);
    } else if (!sameAddress(addresses[static_cast<std::size_t>(choice.selected)], addresses[i])) {
      choice.selected = -1;  // two different addresses fit: the player decides
      break;
    }
  }
  return choice;
}

int chosenLocalAddress(const LocalAddressChoice& choice, int selectedRow) {
  if (selectedRow < 0 || selectedRow >= static_cast<int>(choice.addresses.size())) return -1;
  return selectedRow;
}

}  // namespace tarmaq
