// tarmaq-cli mail-send and mail-check: the game mail without a window, with the mail
// servers given on the command line. The password comes from a file, so it never
// shows in the process list.
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "cli/commands.h"
#include "cli/json.h"
#include "engine/folders.h"
#include "engine/frontend.h"
#include "engine/game_state.h"
#include "engine/random_source.h"
#include "engine/settings_store.h"
#include "engine/turn_controller.h"
#include "gamefile/game_file_open.h"
#include "mail/curl/curl_transport.h"
#include "mail/game_file_retrieve.h"
#include "mail/game_file_send.h"
#include "mail/mail_settings.h"
#include "mail/mailer.h"

namespace tarmaq::cli {

namespace {

// Shared by the usage lines of both commands. mailArgs requires --smtp, --imap and --local-email,
// and the password is read from a file rather than taken as a value.
constexpr const char* MailOptions =
    "--smtp URL --imap URL --local-email ADDRESS [--user NAME --password-file FILE] "
    "[--ca-file FILE] [--trust HOST:PORT=SHA256-FINGERPRINT]";

// Message boxes go to the error stream and are answered "OK".
class ConsoleFrontend final : public Frontend {
 public:
  // Each \r\n becomes one blank so the box prints on one line, while a lone \n stays. An Ok-only
  // box is answered Ok and any other No, so questions are declined when no user is present.
  Answer ask(const Message& m) override {
    std::string text = m.text;
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
    std::cerr << m.title << ": " << text << "\n";
    return m.buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
  }
  DriverCommentResult askDriverComment(const DriverCommentPrompt&) override { return {}; }
  void showDieFrame(int, int) override {}
  // The address given on the command line is this player's; a game that does not list
  // it is opened as the first car's player, and said so.
  int selectLocalEMail(const std::vector<std::string>& addresses) override {
    for (std::size_t i = 0; i < addresses.size(); ++i)
      if (sameAddress(addresses[i], localAddress)) return static_cast<int>(i);
    if (!addresses.empty())
      std::cerr << localAddress << " plays no car of this game: it is opened as "
                << addresses.front() << "'s\n";
    return 0;
  }
  std::string localAddress;
  void showResults(const Podium&) override {}
  void timerChanged(TimerId, bool, int) override {}
  void stateChanged() override {}
};

struct MailArgs {
  MailAccount account;
  std::string password;
  std::optional<std::string> data;
  // Arguments that do not start with -- are collected here, and each command checks how many there
  // are.
  std::vector<std::string> rest;
};

// Reads the whole file in binary mode, so its line endings are kept; returns nullopt when the file
// cannot be opened.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<MailArgs> mailArgs(const Args& args, const std::string& usage) {
  MailArgs m;
  bool smtp = false, imap = false;
  auto fail = [&](const std::string& why) -> std::optional<MailArgs> {
    std::cerr << why << "\nusage: " << usage << "\n";
    return std::nullopt;
  };
  // An argument starting with -- always takes the next one as its value, even when that one also
  // starts with --; for example "--user --data x" sets the user to "--data" and leaves "x" in
  // rest.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a.rfind("--", 0) != 0) {
      m.rest.push_back(a);
      continue;
    }
    if (!hasValue) return fail("missing value for " + a);
    const std::string& v = args[++i];
    if (a == "--smtp" || a == "--imap") {
      // parseServerUrl is told whether the URL is for sending. A repeated --smtp or --imap
      // replaces the earlier server.
      auto server = parseServerUrl(v, a == "--smtp");
      if (!server) return fail("not a mail server URL: " + v);
      (a == "--smtp" ? m.account.outgoing : m.account.incoming) = *server;
      (a == "--smtp" ? smtp : imap) = true;
    } else if (a == "--user") {
      m.account.user = v;
    } else if (a == "--password-file") {
      auto text = readFile(v);
      if (!text) return fail("cannot read the password file " + v);
      // Only the first line is kept, so a trailing newline is not part of the password. A file
      // with no line break is used whole, and an empty file gives an empty password.
      const std::size_t end = text->find_first_of("\r\n");
      m.account.password = text->substr(0, end);
    } else if (a == "--local-email") {
      m.account.fromAddress = v;
    } else if (a == "--ca-file") {
      m.account.caFile = v;
    } else if (a == "--trust") {
      // A server's own certificate, trusted by its fingerprint as the window's
      // certificate dialog would trust it.
      const std::size_t eq = v.find('=');
      // The split is at the first '=', and the part before it must not be empty. The fingerprint
      // is upper-cased so one given in lower case still matches.
      if (eq == std::string::npos || eq == 0) return fail("not HOST:PORT=FINGERPRINT: " + v);
      std::string fingerprint = v.substr(eq + 1);
      for (char& c : fingerprint)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      m.account.trusted.push_back({v.substr(0, eq), fingerprint});
    } else if (a == "--data") {
      m.data = v;
    } else {
      return fail("unknown option " + a);
    }
  }
  // The required options are checked only after every argument has been parsed, so they may come
  // in any order.
  if (!smtp || !imap || m.account.fromAddress.empty())
    return fail("--smtp, --imap and --local-email are needed");
  return m;
}

// Opens a game file with the game-file reader, as the window does: the class and the
// circuit it names are loaded and the game resumes at the step it waits at.
bool openGame(Game& game, const std::filesystem::path& path, std::string& why) {
  game.gameFileName = path.string();
  std::string reason;
  // Each open result becomes a one-line reason. For a critical error the reason string is not
  // used; the message only says that a class or circuit is missing.
  switch (gameFileOpen(game, path, &reason)) {
    case OpenResult::Opened:
      return true;
    case OpenResult::NotFound:
    case OpenResult::Unreadable:
      why = "cannot read " + path.string() + ": " + reason;
      return false;
    case OpenResult::Damaged:
      why = path.string() + " is damaged: " + reason;
      return false;
    case OpenResult::CriticalError:
      why = path.string() + " names a race class or a circuit that is not installed";
      return false;
    case OpenResult::CircuitDiffers:
    case OpenResult::ClassDiffers:
      why = path.string() + " cannot be played here: " + reason;
      return false;
  }
  // Reached only for a value outside the listed cases.
  return false;
}

// With --data, DIR is the whole folder tree. Otherwise the folders are located from the
// executable's folder, its ../share/tarmaq and ~/.local/share/tarmaq, with the current folder
// standing in for an unset HOME.
std::unique_ptr<Folders> programFolders(const std::optional<std::string>& data) {
  if (data) return std::make_unique<FolderTree>(*data);
  const std::filesystem::path exeDir = executableDirectory();
  const char* home = std::getenv("HOME");
  return std::make_unique<ProgramFolders>(ProgramFolders::locate(
      exeDir, exeDir.parent_path() / "share" / "tarmaq",
      std::filesystem::path(home ? home : ".") / ".local" / "share" / "tarmaq"));
}

struct MailRun {
  ConsoleFrontend frontend;
  MemorySettings settings;
  std::unique_ptr<Folders> folders;
  SeededRandom random;
  CurlMailTransport transport;
  // mailer is built on transport, so transport must be declared before it: members are constructed
  // in declaration order and destroyed in reverse.
  Mailer mailer{transport};
  Game game;
  // The console front end gets the local address so selectLocalEMail can pick this player's car;
  // the game options and the mailer's account carry the same address.
  explicit MailRun(const MailArgs& m) : folders(programFolders(m.data)) {
    frontend.localAddress = m.account.fromAddress;
    game.services.frontend = &frontend;
    game.services.settings = &settings;
    game.services.folders = folders.get();
    game.services.random = &random;
    game.options.localEMail = m.account.fromAddress;
    mailer.setAccount(m.account);
  }
};

}  // namespace

int mailSend(const Args& args) {
  const std::string usage =
      std::string("tarmaq-cli mail-send GAME.tmq [--data DIR] ") + MailOptions;
  auto m = mailArgs(args, usage);
  if (!m) return 2;
  if (m->rest.size() != 1) {
    std::cerr << "usage: " << usage << "\n";
    return 2;
  }
  MailRun run(*m);
  std::string why;
  // The path is made absolute because openGame stores it as the game's file name, which then does
  // not depend on the current folder.
  if (!openGame(run.game, std::filesystem::absolute(m->rest[0]), why)) {
    std::cerr << why << "\n";
    return 2;
  }
  // Exit status 1 means the game opened but was not sent. Only NotWaiting gets a message from this
  // function.
  switch (gameFileSend(run.game, run.mailer)) {
    case SendOutcome::Sent:
      return 0;
    case SendOutcome::NotWaiting:
      std::cerr << "The game is not waiting for a player: it cannot be sent now.\n";
      return 1;
    default:
      return 1;
  }
}

int mailCheck(const Args& args) {
  const std::string usage = std::string("tarmaq-cli mail-check [--data DIR] ") + MailOptions;
  auto m = mailArgs(args, usage);
  if (!m) return 2;
  if (!m->rest.empty()) {
    std::cerr << "usage: " << usage << "\n";
    return 2;
  }
  MailRun run(*m);
  // resumed maps each game that opened to its current round and the formatted step it waits at.
  // tried records every path an open was attempted for, whether it succeeded or not, so no file is
  // opened twice here.
  std::map<std::filesystem::path, std::pair<int, std::string>> resumed;
  std::set<std::filesystem::path> tried;
  // Installed before retrieval so that any open made through mailer.openGame is recorded; this
  // command also calls it directly further on.
  run.mailer.openGame = [&](Game& game, const std::filesystem::path& path) {
    tried.insert(path);
    std::string why;
    if (!openGame(game, path, why)) {
      std::cerr << why << "\n";
      return false;
    }
    // currentStep() is dereferenced as soon as the open succeeds, so an opened game has to be
    // waiting at a step.
    resumed[path] = {game.currRound, formatStep(*game.currentStep())};
    return true;
  };
  RetrieveReport report = gameFileRetrieve(run.game, run.mailer);
  for (const SkippedMail& s : report.skipped)
    std::cerr << "skipped \"" << s.subject << "\": " << s.why << "\n";
  // When retrieval as a whole fails, the status is 1 after the skipped mails are listed, and
  // nothing goes to standard output.
  if (!report.ok) return 1;
  // Every game that arrived is opened, as a check that it resumes; a copy kept apart
  // is listed with the reason.
  for (const ReceivedGame& g : report.games)
    if (g.kind != ReceivedGame::Kind::SetAside && !tried.count(g.file))
      run.mailer.openGame(run.game, g.file);
  Json json;
  json.beginArray();
  // Games set apart are listed with their note. Any other game is listed only if it opened, so one
  // that failed appears only in the error stream.
  for (const ReceivedGame& g : report.games) {
    const auto opened = resumed.find(g.file);
    const bool apart = g.kind == ReceivedGame::Kind::SetAside;
    if (!apart && opened == resumed.end()) continue;
    json.beginObject();
    json.key("file").value(g.file.string());
    json.key("subject").value(g.subject);
    if (apart) {
      json.key("keptApart").value(g.note);
    } else {
      json.key("currRound").value(opened->second.first);
      json.key("waitingStep").value(opened->second.second);
    }
    json.endObject();
  }
  json.endArray();
  std::cout << json.str() << "\n";
  // The status is 0 even when mails were skipped or games failed to open; those cases are reported
  // only on the error stream.
  return 0;
}

}  // namespace tarmaq::cli
