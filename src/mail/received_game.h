// Where a game that arrived by mail is written: under its own name, over the game of
// that name when it is the same race at a later position and came from one of its
// players, else beside it under a free name with the reason.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "gamefile/game_record.h"
#include "gamefile/saved_game.h"
#include "mail/game_file_retrieve.h"

namespace tarmaq {

// A game text taken from a mail, read as far as the reader can.
struct ArrivedGame {
  std::string name;  // the file name the subject gives
  std::string text;
  std::string from;               // the sender's address
  std::optional<SavedGame> game;  // nothing when the text is not a readable game
  std::string damage;             // why it is not
  GameRecord record;
  std::string key;  // raceKey of its identity; empty when unreadable

  ArrivedGame(std::string name, std::string text, std::string from);
};

struct Placement {
  ReceivedGame::Kind kind = ReceivedGame::Kind::New;
  std::filesystem::path target;  // empty when no free name is left
  bool write = true;             // false when the file holds this position already
  std::string note;              // SetAside: why
  // An earlier position of the game here, or the same one: nothing to do for a mail
  // that was read before.
  bool nothingNew = false;
};

Placement placeArrivedGame(const std::filesystem::path& folder, const ArrivedGame& arrived);

// "race1 (round 14, your turn)", "race7 (new game from carol@example.test)".
std::string describeArrivedGame(const ArrivedGame& arrived, ReceivedGame::Kind kind,
                                const std::string& localEMail);

}  // namespace tarmaq
