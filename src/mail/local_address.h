// The "Select Local E-Mail Address" dialog's contents: shown by the game-file reader
// when an e-mail game lists no car of this installation's player.
#pragma once

#include <string>
#include <vector>

namespace tarmaq {

struct LocalAddressChoice {
  std::string title;
  std::string text;
  std::vector<std::string> addresses;  // every car's address, in car order
  int selected = -1;                   // -1: none, and "OK" waits for a choice
};

// `own` are the names this installation goes by (its local address, the mail account's
// user name): the one address of the list that matches them is chosen in advance, and
// none when none or several do, so that one careless Enter never makes a player drive
// someone else's car.
LocalAddressChoice localAddressChoice(const std::vector<std::string>& addresses,
                                      const std::vector<std::string>& own = {});

// The index "OK" hands back: the selection, or -1 when there is none.
int chosenLocalAddress(const LocalAddressChoice& choice, int selectedRow);

}  // namespace tarmaq
