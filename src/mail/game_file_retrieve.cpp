#include "mail/game_file_retrieve.h"

#include <algorithm>
#include <fstream>

#include "gamefile/seen_games.h"
#include "mail/address_book.h"
#include "mail/examined_mails.h"
#include "mail/game_mail.h"
#include "mail/mail_check.h"
#include "mail/mailer.h"
#include "mail/received_game.h"
#include "model/folders.h"
#include "model/frontend.h"
#include "model/settings_store.h"
#include "model/timers.h"

namespace tarmaq {

namespace {

// The file appears complete or not at all: a check cut short never leaves half a game.
bool writeWhole(const std::filesystem::path& path, const std::string& text, std::string& why) {
  std::filesystem::path temp = path;
  temp += ".receiving";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      why = "the file " + temp.string() + " cannot be created";
      return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      why = "the file " + temp.string() + " cannot be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    why = "the file " + path.string() + " cannot be replaced";
    return false;
  }
  return true;
}

// One check of the inbox, from the list of mails to the games written.
class Check {
 public:
  Check(Game& game, MailSession& session, RetrieveReport& report)
      : game_(game), session_(session), report_(report), settings_(game.services.settings) {}

  void run(const std::filesystem::path& folder) {
    folder_ = folder;
    inbox_ = inboxName(session_.account());
    InboxQuery query{std::string(GameMailSubjectWord), ReadGameMailDays, {}};
    if (settings_) query.skipRead = examinedMails(*settings_, inbox_);
    std::vector<InboxEntry> entries;
    MailResult r = session_.run([&](MailTransport& t) { return t.fetchInbox(query, entries); });
    if (!r) {
      report_.ok = false;
      report_.error = r.error;
      report_.cancelled = r.cancelled;
      return;
    }
    // Unread mails first: they are the ones the player has not met anywhere yet.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const InboxEntry& e) { return !e.read; });
    for (const InboxEntry& entry : entries)
      if (!take(entry)) break;
  }

 private:
  // Handles one mail; false when the player cancelled the check.
  bool take(const InboxEntry& entry) {
    const std::string_view subject = withoutForwardPrefix(entry.subject);
    if (!isGameMailSubject(subject)) return true;  // a reply that speaks of a game, say
    std::optional<std::string> name = receivedFileName(subject);
    if (!name) {
      skip(entry, "the file name in the subject is not safe", true);
      return true;
    }
    if (!session_.progress("Receiving " + *name + "...")) return false;
    MessageContent content;
    MailResult r =
        session_.run([&](MailTransport& t) { return t.fetchMessage(entry.id, content); });
    if (!r) {
      leaveAsItWas(entry);
      skip(entry, r.error, false);
      return !r.cancelled;
    }
    // A transport that hands over more than it should is held to the same limit.
    if (content.body.size() > MaxMailPartBytes) {
      content.body.clear();
      content.skipped = "the message text is larger than the 16 MiB a game file may hold";
    }
    if (content.attachment.size() > MaxMailPartBytes) {
      content.attachment.clear();
      content.skipped = "the attached file is larger than the 16 MiB a game file may hold";
    }
    ReceivedText received = receivedGameText(content);
    if (received.text.empty()) {
      leaveAsItWas(entry);
      skip(entry, received.why, true);
      return true;
    }
    const ArrivedGame arrived(*name, std::move(received.text), entry.from);
    const Placement place = placeArrivedGame(folder_, arrived);
    // A read mail of a position seen here before, or one this game has passed, is
    // history: nothing to tell.
    const bool seen =
        settings_ && !arrived.key.empty() && seenBefore(*settings_, arrived.key, arrived.record);
    if (entry.read && (seen || place.nothingNew)) {
      examined(entry);
      return true;
    }
    if (place.target.empty()) {
      leaveAsItWas(entry);
      skip(entry, "no free file name is left for " + *name, false);
      return true;
    }
    std::string why;
    if (place.write && !writeWhole(place.target, arrived.text, why)) {
      leaveAsItWas(entry);
      skip(entry, why, false);
      return true;
    }
    if (!entry.read) session_.run([&](MailTransport& t) { return t.markRead(entry.id, true); });
    examined(entry);
    if (settings_ && !arrived.key.empty())
      rememberSeenGame(*settings_, arrived.key, arrived.record);

    ReceivedGame game;
    game.kind = place.kind;
    game.file = place.target;
    game.subject = entry.subject;
    game.from = entry.from;
    game.note = place.note;
    game.fromAttachment = received.fromAttachment;
    game.description = describeArrivedGame(arrived, place.kind, game_.options.localEMail);
    // A later mail of the same file tells the newer position: one line per file.
    std::erase_if(report_.games, [&](const ReceivedGame& g) { return g.file == game.file; });
    report_.games.push_back(std::move(game));
    return true;
  }

  // Fetching a message marks it read: an unread mail that was not taken stays unread.
  void leaveAsItWas(const InboxEntry& entry) {
    if (!entry.read) session_.run([&](MailTransport& t) { return t.markRead(entry.id, false); });
  }

  // `lasting`: the mail itself is at fault, so a read one need not be fetched again.
  void skip(const InboxEntry& entry, std::string why, bool lasting) {
    if (entry.read && lasting) examined(entry);
    report_.skipped.push_back({entry.subject, std::move(why)});
  }

  void examined(const InboxEntry& entry) {
    if (settings_) rememberExaminedMail(*settings_, inbox_, entry.id);
  }

  Game& game_;
  MailSession& session_;
  RetrieveReport& report_;
  SettingsStore* settings_;
  std::filesystem::path folder_;
  std::string inbox_;
};

std::string listOf(const std::vector<const ReceivedGame*>& games) {
  std::string out;
  for (const ReceivedGame* g : games) out += (out.empty() ? "" : ", ") + g->description;
  return out;
}

// What the check did, in plain words.
std::string summaryOf(const RetrieveReport& report) {
  std::vector<const ReceivedGame*> received, setAside;
  for (const ReceivedGame& g : report.games)
    (g.kind == ReceivedGame::Kind::SetAside ? setAside : received).push_back(&g);
  std::string text;
  if (received.empty())
    text = "No new games.";
  else if (received.size() == 1)
    text = "1 game received: " + listOf(received) + ".";
  else
    text = std::to_string(received.size()) + " games received: " + listOf(received) + ".";
  for (const ReceivedGame* g : setAside) text += "\r\n\r\n" + g->note;
  if (!report.skipped.empty()) {
    text += "\r\n\r\nNot taken:";
    for (const SkippedMail& s : report.skipped) text += "\r\n\"" + s.subject + "\": " + s.why + ".";
  }
  return text;
}

// The games the player may open, the ones that arrived first.
std::vector<const ReceivedGame*> openable(const RetrieveReport& report) {
  std::vector<const ReceivedGame*> out;
  for (const ReceivedGame& g : report.games)
    if (g.kind != ReceivedGame::Kind::SetAside) out.push_back(&g);
  for (const ReceivedGame& g : report.games)
    if (g.kind == ReceivedGame::Kind::SetAside) out.push_back(&g);
  return out;
}

std::string choiceLine(const ReceivedGame& g) {
  if (g.kind != ReceivedGame::Kind::SetAside) return g.description;
  return g.file.filename().string() + ": " + g.description + ", kept apart";
}

// Tells the player what arrived and which game to open: the one game that arrived, or
// the pick among several (set-aside copies may be opened too); nothing otherwise.
const ReceivedGame* chooseGame(Game& game, const RetrieveReport& report, bool quiet) {
  Frontend* frontend = game.services.frontend;
  const std::vector<const ReceivedGame*> games = openable(report);
  const std::size_t arrived = static_cast<std::size_t>(
      std::count_if(report.games.begin(), report.games.end(),
                    [](const ReceivedGame& g) { return g.kind != ReceivedGame::Kind::SetAside; }));
  if (arrived == 1 && games.size() == 1) {
    if (frontend)
      frontend->ask(
          {"Game Received", report.summary, MessageIcon::Information, MessageButtons::Ok});
    return games.front();
  }
  if (!games.empty()) {
    if (!frontend) return arrived > 0 ? games.front() : nullptr;
    ReceivedGamesChoice choice{
        arrived > 0 ? "Games Received" : "Game Mail Kept Apart", report.summary, {}};
    for (const ReceivedGame* g : games) choice.games.push_back(choiceLine(*g));
    const int picked = frontend->chooseReceivedGame(choice);
    if (picked < 0 || picked >= static_cast<int>(games.size())) return nullptr;
    return games[static_cast<std::size_t>(picked)];
  }
  // Nothing arrived: only a check the player asked for says so (the automatic one
  // would repeat the same mails that cannot be taken every few minutes).
  if (!quiet && frontend)
    frontend->ask({"No New Games", report.summary, MessageIcon::Information, MessageButtons::Ok});
  return nullptr;
}

}  // namespace

std::filesystem::path besideGamePath(const std::filesystem::path& folder, const std::string& name,
                                     const std::string& text) {
  const std::string stem = std::filesystem::path(name).stem().string();
  const std::string extension = std::filesystem::path(name).extension().string();
  for (int n = 2; n < 1000; ++n) {
    const std::filesystem::path target =
        folder / (stem + " (" + std::to_string(n) + ")" + extension);
    std::error_code ec;
    if (!std::filesystem::exists(target, ec)) return target;
    std::ifstream in(target, std::ios::binary);
    const std::string there((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in && there == text) return target;
  }
  return {};
}

RetrieveReport gameFileRetrieve(Game& game, Mailer& mailer, bool quiet) {
  RetrieveReport report;
  {
    MailSession session(game, mailer, "Checking the inbox...");
    if (!session.result()) {
      report.ok = false;
      report.error = session.result().error;
      report.cancelled = session.result().cancelled;
    } else if (!game.services.folders) {
      report.ok = false;
      report.error = "There is no games folder.";
    } else {
      const std::filesystem::path folder = game.services.folders->games();
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      Check(game, session, report).run(folder);
    }
  }
  if (!report.ok) {
    if (!quiet && !report.cancelled && game.services.frontend)
      game.services.frontend->ask(
          {"E-Mail Not Checked", "The inbox could not be checked for games.\r\n\r\n" + report.error,
           MessageIcon::Error, MessageButtons::Ok});
    if (game.services.frontend) game.services.frontend->stateChanged();
    return report;
  }
  report.summary = summaryOf(report);
  // Opened once the session is over: a game that resumes waiting for someone else may
  // well be mailed on at once.
  if (const ReceivedGame* chosen = chooseGame(game, report, quiet)) {
    ReceivedGame& open = report.games[static_cast<std::size_t>(chosen - report.games.data())];
    game.gameFileName = open.file.string();
    if (mailer.openGame) open.opened = mailer.openGame(game, open.file);
    if (open.opened && game.services.settings) rememberGameAddresses(*game.services.settings, game);
  }
  if (game.services.frontend) game.services.frontend->stateChanged();
  return report;
}

void updateMailCheckTimer(Game& game) {
  if (game.options.enableEMail && game.options.autoCheckMail)
    startTimer(game, TimerId::MailCheck, MailCheckTimerMs);
  else
    stopTimer(game, TimerId::MailCheck);
}

void mailCheckTimerTick(Game& game, Mailer& mailer, bool dialogOpen) {
  if (!game.options.enableEMail || !game.options.autoCheckMail || dialogOpen || mailer.busy() ||
      game.timers.anyResultTimerArmed())
    return;
  if (mailCheckDue(mailer.counter, mailCheckMinutes(game.options.autoCheckMailInterval)))
    gameFileRetrieve(game, mailer, true);
}

}  // namespace tarmaq
