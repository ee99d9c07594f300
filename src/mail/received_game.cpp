/*
 * Decides where a game text taken from a mail is written in the mail folder, and sums it up in one
 * line for the player. An ArrivedGame parses its text once when it is built. placeArrivedGame then
 * compares it with the file of the same name: no such file gives New, and identical bytes give
 * Same. Otherwise the mail may write over the file only when both copies read, they are the same
 * race, the sender drives in it, and the mail's record is later. Every other case goes through
 * beside(), which picks a free name and gives the reason.
 */
#include "mail/received_game.h"

#include "model/file_read.h"
#include "turn/game_file_open.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

// The local copy is read as any game file is: a pipe or a device put in its place is
// refused at once rather than waited on.
std::optional<std::string> readGameFile(const std::filesystem::path& path) {
  // Any refusal (missing, too large, not a regular file, a read error) gives no text.
  // placeArrivedGame then treats the local file as not a game it could update.
  return readRegularFile(path, MaxGameFileBytes).bytes;
}

// Turns "race1.tmq" into "race1". The messages name the game by this stem.
std::string stem(const std::string& name) { return std::filesystem::path(name).stem().string(); }

// An empty sender never matches a car, so a mail with no known sender is always set aside.
bool drivesIn(const SavedGame& game, const std::string& address) {
  if (address.empty()) return false;
  for (const Car& car : game.cars)
    if (sameAddress(car.eMail, address)) return true;
  return false;
}

// "VelmontPark, 2 cars: Alice Amsel, Bob Bauer"
std::string raceWords(const SavedGame& g) {
  // With no track file name the stem is empty and no leading comma is written: "2 cars: Alice
  // Amsel, Bob Bauer".
  std::string words = std::filesystem::path(g.trackFile).stem().string();
  words += (words.empty() ? "" : ", ") + std::to_string(g.cars.size()) +
           (g.cars.size() == 1 ? " car" : " cars");
  for (std::size_t i = 0; i < g.cars.size(); ++i)
    words += (i == 0 ? ": " : ", ") + g.cars[i].driverName;
  return words;
}

// Every set-aside placement comes from here. The new file is written only if its target does not
// exist yet. With no free name left the target stays empty, and the note carries only the reason.
Placement beside(const std::filesystem::path& folder, const ArrivedGame& arrived, std::string why) {
  Placement p;
  p.kind = ReceivedGame::Kind::SetAside;
  p.target = besideGamePath(folder, arrived.name, arrived.text);
  p.note = std::move(why);
  if (!p.target.empty()) {
    std::error_code ec;
    p.write = !std::filesystem::exists(p.target, ec);
    p.note += " It was kept as " + p.target.filename().string() + ".";
  }
  return p;
}

}  // namespace

// Parses with a default Car. On success the record and the race key come from the parsed game. On
// failure only `damage` is set, and `key` stays empty.
ArrivedGame::ArrivedGame(std::string n, std::string t, std::string f)
    : name(std::move(n)), text(std::move(t)), from(std::move(f)) {
  SavedGameParse parsed = parseSavedGame(text, Car{});
  if (parsed.game) {
    game = std::move(parsed.game);
    record = gameRecord(*game);
    key = raceKey(raceIdentity(*game));
  } else {
    damage = parsed.damage;
  }
}

Placement placeArrivedGame(const std::filesystem::path& folder, const ArrivedGame& arrived) {
  const std::filesystem::path own = folder / arrived.name;
  std::error_code ec;
  // A file that cannot be checked for existence (ec set) is not treated as absent. It falls
  // through to reading, which normally refuses it.
  if (!std::filesystem::exists(own, ec) && !ec) return {ReceivedGame::Kind::New, own, true, {}};

  const std::string game = stem(arrived.name);
  const std::optional<std::string> localText = readGameFile(own);
  // The fifth field is nothingNew: a mail identical to the file here has already been taken in.
  if (localText && *localText == arrived.text)
    return {ReceivedGame::Kind::Same, own, false, {}, true};
  std::optional<SavedGame> local;
  if (localText) local = parseSavedGame(*localText, Car{}).game;
  if (!local)
    return beside(folder, arrived,
                  arrived.name + " on this computer is not a game this mail could update.");
  if (!arrived.game)
    return beside(folder, arrived, "The game in this mail cannot be read: " + arrived.damage + ".");
  // The race key is compared before the sender, so a different race is reported as such even when
  // its sender plays in it.
  if (raceKey(raceIdentity(*local)) != arrived.key)
    return beside(folder, arrived,
                  "This mail holds another race than your " + game + " (yours: " +
                      raceWords(*local) + "; the mail's: " + raceWords(*arrived.game) + ").");
  // The sender must drive a car in the local copy, not in the mail's copy, since the mail's list
  // of cars could say anything.
  if (!drivesIn(*local, arrived.from))
    return beside(folder, arrived,
                  "This copy of " + game + " was sent by " +
                      (arrived.from.empty() ? std::string("an unknown sender") : arrived.from) +
                      ", who drives no car in it.");

  const GameRecord mine = gameRecord(*local);
  const RecordComparison c = compareRecords(mine, arrived.record);
  // The order comes from comparing this computer's record with the mail's. Only Later writes over
  // the file here.
  switch (c.order) {
    case RecordOrder::Same:
      // The file here may carry more (a comment written since): it stays as it is.
      return {ReceivedGame::Kind::Same, own, false, {}, true};
    case RecordOrder::Later:
      return {ReceivedGame::Kind::Later, own, true, {}};
    case RecordOrder::Earlier: {
      Placement p = beside(folder, arrived,
                           "This mail holds an older position of " + game + ": " +
                               describeStep(arrived.record.last()) + ", you already have " +
                               describeStep(mine.last()) + ".");
      // An older position is still kept beside the file, but it counts as nothing new.
      p.nothingNew = true;
      return p;
    }
    // Departs means both copies share a start but then differ. It falls out of the switch to the
    // placement below, which names the step where they part.
    case RecordOrder::Departs:
      break;
  }
  return beside(folder, arrived,
                "This mail holds a copy of " + game + " that departs from yours at " +
                    describeStep(c.partsAt) + " (yours stands at " + describeStep(mine.last()) +
                    ", the mail's at " + describeStep(arrived.record.last()) + ").");
}

// An unreadable game is described as unreadable, whatever its kind. A New game names its sender.
// Otherwise the summary is "race finished" when the last step of the last round shows the results,
// else the round and whose turn it is.
std::string describeArrivedGame(const ArrivedGame& arrived, ReceivedGame::Kind kind,
                                const std::string& localEMail) {
  std::string words;
  if (!arrived.game) {
    words = "cannot be read";
  } else if (kind == ReceivedGame::Kind::New) {
    words =
        "new game from " + (arrived.from.empty() ? std::string("an unknown sender") : arrived.from);
  } else {
    const SavedGame& g = *arrived.game;
    const bool finished = !g.gameLogArray.empty() && !g.gameLogArray.back().empty() &&
                          g.gameLogArray.back().back().is(StepKind::ShowResults);
    if (finished) {
      words = "race finished";
    } else {
      words = "round " + std::to_string(arrived.record.last().round);
      // A currCar outside the car list leaves out the turn, giving just "race3 (round 5)".
      const Car* car = g.currCar >= 0 && g.currCar < static_cast<int>(g.cars.size())
                           ? &g.cars[static_cast<std::size_t>(g.currCar)]
                           : nullptr;
      if (car && sameAddress(car->eMail, localEMail))
        words += ", your turn";
      else if (car)
        words += ", " + car->driverName + "'s turn";
    }
  }
  return stem(arrived.name) + " (" + words + ")";
}

}  // namespace tarmaq
