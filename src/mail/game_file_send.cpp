#include "mail/game_file_send.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "gamefile/game_file_writer.h"
#include "gamefile/game_record.h"
#include "gamefile/seen_games.h"
#include "mail/address_book.h"
#include "mail/game_mail.h"
#include "mail/mailer.h"
#include "model/folders.h"
#include "model/frontend.h"
#include "model/settings_store.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

bool readFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void tellNotSent(Game& game, const std::string& file, const std::string& address,
                 const std::string& why) {
  // The step is recorded and the game waits for a player who will never get it unless
  // this one knows and sends again.
  game.controls.toolbar.setEnabled(control::SendMailButton, true);
  if (Frontend* f = game.services.frontend) {
    f->stateChanged();
    f->ask({"Game File Not Sent",
            "The game file: " + file + "\r\nhas not been sent to: " + address + "\r\n\r\n" + why +
                "\r\n\r\nUse \"Send Mail\" to send it again.",
            MessageIcon::Error, MessageButtons::Ok});
  }
}

}  // namespace

bool raceFinishedByMail(const Game& game) {
  return game.gameType == 1 && game.currentStepIs(StepKind::ShowResults);
}

std::vector<std::string> otherPlayers(const Game& game) {
  std::vector<std::string> out;
  for (const Car& car : game.cars) {
    const std::string address = headerSafe(car.eMail);
    if (address.empty() || sameAddress(address, game.options.localEMail)) continue;
    if (std::none_of(out.begin(), out.end(),
                     [&](const std::string& a) { return sameAddress(a, address); }))
      out.push_back(address);
  }
  return out;
}

std::string mailSentLine(const std::string& file, const std::string& address) {
  return "     Game File: '" + file + "' sent to " + address;
}

bool mailAlreadyRecorded(const Game& game, const Step& mailStep, const std::string& file) {
  const Step* current = game.currentStep();
  if (current && *current == mailStep) return true;
  // A game opened again has lost its "MAIL SENT" entry (the reader drops it) but keeps
  // the log line, followed only by the waiting line written again on resuming.
  const auto& rows = game.log.rows;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const std::size_t text = it->text.find_first_not_of(' ');
    if (text != std::string::npos && it->text.compare(text, 7, "Waiting") == 0) continue;
    return it->text == mailSentLine(file, mailStep.text);
  }
  return false;
}

bool canSendGame(const Game& game) {
  if (raceFinishedByMail(game)) return !otherPlayers(game).empty();
  if (game.gameType != 1 || game.timers.anyResultTimerArmed()) return false;
  const Step* current = game.currentStep();
  if (!current) return false;
  if (current->waits()) return true;
  // Sent once already: the waiting step is the entry before the mail entry.
  if (!current->is(StepKind::MailSent) || game.currStep < 1) return false;
  const auto& round = game.gameLogArray[static_cast<std::size_t>(game.currRound)];
  return round[static_cast<std::size_t>(game.currStep - 1)].waits();
}

namespace {

// The game's file name, asked for when there is none yet, or when the game's file is
// kept from being written over (a file loaded cut short); nothing when cancelled.
std::optional<std::filesystem::path> gameFilePath(Game& game) {
  if (game.gameFileName.empty() || game.keepGameFile) {
    Frontend* frontend = game.services.frontend;
    const std::string folder =
        game.services.folders ? game.services.folders->games().string() : std::string();
    std::optional<std::string> chosen = frontend ? frontend->chooseSaveFile(folder) : std::nullopt;
    if (!chosen || chosen->empty()) return std::nullopt;
    game.gameFileName = withGameFileExtension(*chosen);
    game.keepGameFile = false;  // the player named the file to write
  }
  return std::filesystem::path(game.gameFileName);
}

// The name a player's address goes by in the mail's headers: the driver and the game.
std::string displayName(const std::string& driver, const std::filesystem::path& path) {
  const std::string game = "Tarmaq " + path.stem().string();
  return headerSafe(driver.empty() ? game : driver + " (" + game + ")");
}

// The first car driven at this installation, for the sender's name.
std::string localDriver(const Game& game) {
  for (const Car& car : game.cars)
    if (sameAddress(car.eMail, game.options.localEMail)) return car.driverName;
  return {};
}

std::string driverOf(const Game& game, const std::string& address) {
  for (const Car& car : game.cars)
    if (sameAddress(car.eMail, address)) return car.driverName;
  return {};
}

// Mails the saved file to one player in a session of its own.
MailResult mailGameFile(Game& game, Mailer& mailer, const std::filesystem::path& path,
                        const std::string& address) {
  const std::string file = path.filename().string();
  MailSession session(game, mailer, "Sending " + file + " to " + address + "...");
  MailResult result = session.result();
  if (!result) return result;
  std::string text;
  if (!readFile(path, text))
    return MailResult::failure("The saved game file could not be read again.");
  const OutgoingMail mail{gameMailSubject(file),
                          address,
                          displayName(driverOf(game, address), path),
                          displayName(localDriver(game), path),
                          gameMailBody(text),
                          path.string()};
  return session.run([&](MailTransport& t) { return t.send(mail, game.options.showMessage); });
}

void tellSent(Game& game, const std::string& file, const std::string& addresses) {
  Frontend* frontend = game.services.frontend;
  if (!frontend) return;
  if (!game.options.showMessage)
    frontend->ask({"Game File E-Mail Sent",
                   "The game file: " + file + "\r\nhas been sent to: " + addresses,
                   MessageIcon::Information, MessageButtons::Ok});
  frontend->stateChanged();
}

// A finished race goes to every other player, so that each sees the podium; nothing
// is recorded, since a finished race takes no more steps.
SendOutcome sendFinishedRace(Game& game, Mailer& mailer) {
  const std::vector<std::string> players = otherPlayers(game);
  if (players.empty()) return SendOutcome::NotWaiting;
  const std::optional<std::filesystem::path> path = gameFilePath(game);
  if (!path) return SendOutcome::NoFileName;
  const std::string file = path->filename().string();
  std::string error;
  if (!gameFileSave(game, *path, &error)) {
    tellNotSent(game, file, players.front(), "The game could not be saved: " + error + ".");
    return SendOutcome::SaveFailed;
  }
  if (game.services.settings) rememberGameAddresses(*game.services.settings, game);
  std::string sentTo;
  SendOutcome outcome = SendOutcome::Sent;
  for (const std::string& address : players) {
    const MailResult result = mailGameFile(game, mailer, *path, address);
    if (!result) {
      tellNotSent(game, file, address, result.error);
      outcome = SendOutcome::MailFailed;
      // A player who cancelled the password or the window stops the rest as well.
      if (result.cancelled) break;
      continue;
    }
    sentTo += (sentTo.empty() ? "" : ", ") + address;
  }
  if (!sentTo.empty()) tellSent(game, file, sentTo);
  return outcome;
}

}  // namespace

SendOutcome gameFileSend(Game& game, Mailer& mailer) {
  if (raceFinishedByMail(game)) return sendFinishedRace(game, mailer);
  // Only a game at a waiting step can be resumed by whoever receives it.
  if (!canSendGame(game)) return SendOutcome::NotWaiting;
  const Car* car = game.car(game.currCar);
  const std::string address = car ? headerSafe(car->eMail) : std::string();

  // Cancelled: nothing is recorded, so the player can still send later.
  const std::optional<std::filesystem::path> chosen = gameFilePath(game);
  if (!chosen) return SendOutcome::NoFileName;
  const std::filesystem::path path = *chosen;
  const std::string file = path.filename().string();

  // The mailed file carries the "MAIL SENT" step and its log line, but the game
  // records them only once the server took the mail: a failed send leaves the game,
  // and the file on disk, waiting to be sent.
  const Step mailStep = Step::mailSent(car ? car->eMail : std::string());
  const bool recorded = mailAlreadyRecorded(game, mailStep, file);
  std::string error;
  bool saved = false;
  if (recorded) {
    saved = gameFileSave(game, path, &error);
  } else {
    Game sending = game;
    sending.services.frontend = nullptr;
    sending.services.followUps = nullptr;
    advanceGame(sending, mailStep);
    saved = gameFileSave(sending, path, &error);
  }
  if (!saved) {
    tellNotSent(game, file, address, "The game could not be saved: " + error + ".");
    return SendOutcome::SaveFailed;
  }
  if (game.services.settings) rememberGameAddresses(*game.services.settings, game);
  MailResult result = address.empty()
                          ? MailResult::failure("The current driver has no e-mail address.")
                          : mailGameFile(game, mailer, path, address);
  if (!result) {
    // The file on disk says what the game says: not sent.
    if (!recorded) gameFileSave(game, path);
    tellNotSent(game, file, address, result.error);
    return SendOutcome::MailFailed;
  }
  if (!recorded) {
    advanceGame(game, mailStep);
    gameFileSave(game, path);
  }
  if (game.services.settings)
    rememberSentGame(*game.services.settings, raceKey(raceIdentity(game)), gameRecord(game));
  tellSent(game, file, address);
  return SendOutcome::Sent;
}

std::optional<Message> unsentTurnWarning(const Game& game) {
  if (!turnNotSent(game)) return std::nullopt;
  const Car* car = game.car(game.currCar);
  const std::string who = car ? car->driverName + " (" + car->eMail + ")" : "the next player";
  return Message{"Turn Not Sent",
                 "The game waits for " + who +
                     ", but it has not been mailed from here yet. Quitting now leaves that "
                     "player waiting.",
                 MessageIcon::Warning, MessageButtons::Ok};
}

bool turnNotSent(const Game& game) {
  if (game.gameType != 1 || raceFinishedByMail(game) || !activeCarIsRemote(game)) return false;
  if (!game.currentStepWaits() || game.timers.anyResultTimerArmed()) return false;
  // A game mailed before and opened again waits at the same step: it was sent.
  return !(game.services.settings &&
           sentBefore(*game.services.settings, raceKey(raceIdentity(game)), gameRecord(game)));
}

void MailFollowUps::autoMail(Game& game) { gameFileSend(game, mailer_); }

}  // namespace tarmaq
