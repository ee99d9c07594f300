// Receiving games: the game mails of the inbox are written to the games folder, never
// over another race or a later position of the same race; the player is told what
// arrived and picks the game to open; and the automatic check's timer tick.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/game_state.h"

namespace tarmaq {

class Mailer;

// Read mails that arrived within this many days are looked at as well: a game mail
// may have been read in the player's usual mail program first.
inline constexpr int ReadGameMailDays = 30;

struct ReceivedGame {
  enum class Kind {
    New,       // no game of that name was here
    Later,     // a later position of the game here, written over it
    Same,      // the position the game here already has
    SetAside,  // written beside the game here under a free name; `note` says why
  };
  Kind kind = Kind::New;
  std::filesystem::path file;
  std::string subject;
  std::string from;
  std::string description;  // "race1 (round 14, your turn)"
  std::string note;         // SetAside: why it was not written over the game here
  bool fromAttachment = false;
  bool opened = false;
};

struct SkippedMail {
  std::string subject;
  std::string why;
};

struct RetrieveReport {
  bool ok = true;  // false when the inbox could not be read at all
  bool cancelled = false;
  std::string error;
  std::vector<ReceivedGame> games;   // in the order of arrival; set-aside ones too
  std::vector<SkippedMail> skipped;  // game mails that were not taken, and why
  // What the check did, in the words the player was told.
  std::string summary;
};

// Looks at every unread game mail and at the read ones of the last days whose position
// this installation has not seen. A game is written under its subject's name when no
// game is there, or over the game there when it is the same race, sent by one of its
// players, and a later position of it (or the same one). Anything else (another race,
// an earlier or a departing position, a copy from someone who plays no car in it) is
// written beside it under a free name, and the player is told which and why. A mail
// that cannot be taken is listed as skipped with its reason and left unread. Then the
// player is told what arrived and the game to open is chosen: the one game that
// arrived, or the player's pick among several. Unless `quiet`, a check that finds
// nothing or cannot reach the inbox says so; a quiet check speaks only of games.
RetrieveReport gameFileRetrieve(Game& game, Mailer& mailer, bool quiet = false);

// Where a received game goes when the name is taken: the first "name (n).tmq" that is
// free or holds exactly this text; empty when none is left.
std::filesystem::path besideGamePath(const std::filesystem::path& folder, const std::string& name,
                                     const std::string& text);

// Starts or stops the one-minute mail-check timer as the options say.
void updateMailCheckTimer(Game& game);

// The mail-check timer elapsed. While e-mail gaming is off, a dialog is open, a result
// pause runs or another mail operation is under way, the tick is skipped.
void mailCheckTimerTick(Game& game, Mailer& mailer, bool dialogOpen);

}  // namespace tarmaq
