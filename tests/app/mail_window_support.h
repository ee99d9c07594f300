// A main window for an e-mail race between alice (here) and bob, over a mail system
// held in memory whose calls can be held up until the test lets them go, as a slow
// network would; and a secret store held in memory.
#pragma once

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "app/main_window.h"
#include "app/qt_frontend.h"
#include "app/qt_settings_store.h"
#include "mail/mail_settings.h"
#include "mail/memory_mail_transport.h"
#include "model/folders.h"
#include "model/random_source.h"
#include "setup/new_game.h"

namespace tarmaq::testing {

// The memory transport behind a gate: a send or a message fetch waits until the gate
// opens or the progress callback says stop, as the network's transfer callback does.
class GatedTransport final : public MailTransport {
 public:
  // This is the store behind the gate. Tests deliver messages into it and read sent mail,
  // sign-offs and read flags from it.
  MemoryMailTransport memory;
  // Holds the id of each thread that called a recorded method, so a test can check that the GUI
  // thread never did.
  std::set<std::thread::id> threads;
  // Counts the calls inside wait. Tests poll it to learn that a send or fetch has reached the
  // gate.
  std::atomic<int> waiting{0};

  void hold() { setOpen(false); }
  void release() { setOpen(true); }

  // The progress callback is kept for wait, and the memory transport signs on with an empty one.
  // Only this class reports stages.
  MailResult signOn(const MailAccount& account, MailProgress progress) override {
    note();
    progress_ = std::move(progress);
    return memory.signOn(account, {});
  }
  void signOff() override {
    note();
    memory.signOff();
  }
  // checkServers is neither recorded in threads nor gated.
  MailResult checkServers() override { return memory.checkServers(); }
  MailResult send(const OutgoingMail& mail, bool clientWindow) override {
    note();
    if (!wait("Sending the game...")) return MailResult::failure("Aborted by the callback.");
    return memory.send(mail, clientWindow);
  }
  // fetchInbox is not gated, so only sends and message fetches can be held.
  MailResult fetchInbox(const InboxQuery& query, std::vector<InboxEntry>& entries) override {
    note();
    return memory.fetchInbox(query, entries);
  }
  MailResult fetchMessage(const std::string& id, MessageContent& content) override {
    note();
    if (!wait("Receiving the game...")) return MailResult::failure("Aborted by the callback.");
    return memory.fetchMessage(id, content);
  }
  MailResult markRead(const std::string& id, bool read) override {
    note();
    return memory.markRead(id, read);
  }

 private:
  void note() {
    std::lock_guard<std::mutex> lock(m_);
    threads.insert(std::this_thread::get_id());
  }
  // open_ changes under the mutex, and the waiters are woken after the lock is released.
  void setOpen(bool open) {
    {
      std::lock_guard<std::mutex> lock(m_);
      open_ = open;
    }
    cv_.notify_all();
  }
  // waiting counts the caller from the start, even when the gate is already open. While the gate
  // is closed, the loop calls the progress callback every round with the lock dropped. A false
  // answer ends the wait, and the caller reports an abort. With no callback, only release ends the
  // wait.
  bool wait(const std::string& stage) {
    ++waiting;
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      if (open_) break;
      lock.unlock();
      const bool goOn = !progress_ || progress_(stage);
      lock.lock();
      if (!goOn) {
        --waiting;
        return false;
      }
      // A timed wait is used so the callback is asked again every 10 ms, even with no notify.
      cv_.wait_for(lock, std::chrono::milliseconds(10));
    }
    --waiting;
    return true;
  }
  std::mutex m_;
  std::condition_variable cv_;
  // The gate starts open, so calls pass at once until hold is called.
  bool open_ = true;
  MailProgress progress_;
};

// Keeps secrets in memory. available() reports only present, which starts false, but read and
// write work either way and write always succeeds.
class MemorySecrets final : public SecretStore {
 public:
  bool present = false;
  std::map<std::string, std::string> kept;
  bool available() override { return present; }
  std::optional<std::string> read(const std::string& a) override {
    auto it = kept.find(a);
    if (it == kept.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& a, const std::string& p) override {
    kept[a] = p;
    return true;
  }
  void erase(const std::string& a) override { kept.erase(a); }
};

// Builds the same two-team race for every installation, and only localEMail differs. Each fixture
// therefore sees one game from its own side.
inline NewGameSetup mailRaceSetup(const std::string& local) {
  NewGameSetup setup;
  setup.gameType = 1;
  setup.classFile = "Modern.cls";
  setup.trackFile = "BrackwoodRing.trk";
  setup.laps = 1;
  setup.startDate = 46367.5;
  setup.localEMail = local;
  setup.grid = GridMode::Manual;
  setup.gridOrder = {1, 0};  // bob on pole: the race begins waiting for him
  setup.teams.push_back(
      {"Amsel Racing", "", 0x2020C0u, {{"Alice Amsel", "", 0x00FF00u, "alice@example.test"}}});
  setup.teams.push_back(
      {"Bauer Motors", "", 0xC02020u, {{"Bob Bauer", "", 0x0000FFu, "bob@example.test"}}});
  return setup;
}

// Each fixture is a whole installation in its own temporary folder: a settings file, game folders
// holding the class and track files, mail servers saved for the user, and the local address. open
// then builds the window on the transport given.
struct MailWindowFixture {
  QTemporaryDir dir;
  std::unique_ptr<QtSettingsStore> settings;
  std::unique_ptr<FolderTree> folders;
  SeededRandom random{7};
  // Declared before window, so the window is destroyed first and never outlives the transport and
  // secrets it holds pointers to.
  GatedTransport transport;
  MemorySecrets secrets;
  std::unique_ptr<MainWindow> window;
  // Holds every message the window showed, in order; the answer hook appends here.
  std::vector<Message> asked;
  std::vector<std::string> passwordPrompts;

  std::string local;

  // The installation of `user` at example.test.
  explicit MailWindowFixture(const std::string& user = "alice",
                             const MailAccount* servers = nullptr)
      : local(user + "@example.test") {
    settings = std::make_unique<QtSettingsStore>(dir.filePath("tarmaq.ini"));
    const std::filesystem::path root = dir.path().toStdString();
    for (const char* sub : {"Games", "Tracks", "Classes", "Teams"})
      std::filesystem::create_directories(root / sub);
    // Only the class and track files that mailRaceSetup names are copied from the data folder.
    for (const char* f : {"Classes/Modern.cls", "Tracks/BrackwoodRing.trk"})
      std::filesystem::copy_file(std::filesystem::path(TARMAQ_DATA) / f, root / f);
    folders = std::make_unique<FolderTree>(root);
    MailServerSettings s;
    // Given servers are copied field by field. Otherwise both directions point at local ports with
    // no security.
    if (servers) {
      s.outgoing = servers->outgoing;
      s.incoming = servers->incoming;
      s.caFile = servers->caFile;
    } else {
      s.outgoing = {"127.0.0.1", 2525, MailSecurity::None};
      s.incoming = {"127.0.0.1", 1143, MailSecurity::None};
    }
    s.user = user;
    saveMailServerSettings(s, *settings);
    settings->setValue("Settings", "LocalEMail", local);
  }
  void open(MailTransport* network) {
    window = std::make_unique<MainWindow>(
        ShellServices{settings.get(), folders.get(), &random, network, &secrets});
    Game& g = window->game();
    g.options.autoSave = false;
    g.options.showDieAnim = false;
    g.options.enableEMail = true;
    g.options.localEMail = local;
    g.options.autoMail = false;
    window->frontend().dieFrameMs = 0;
    // YesNo questions are answered No and all others Ok, so no test here takes a Yes branch.
    window->frontend().answerHook = [this](const Message& m) {
      asked.push_back(m);
      return m.buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
    };
    window->frontend().resultsHook = [](const Podium&) {};
    // Answers every prompt with the user part of the local address followed by "pw", and records
    // the account that was asked for.
    window->passwordPrompt = [this](const std::string& account, bool) {
      passwordPrompts.push_back(account);
      return std::optional<PasswordAnswer>(
          PasswordAnswer{local.substr(0, local.find('@')) + "pw", false});
    };
    // Any request for a save file gets this fixed path in the games folder.
    window->chooseSaveFile = [this] { return dir.filePath("Games/window race.tmq"); };
  }
  void newRace() {
    // The game is built inside run. Its file name is set afterwards, so sending and saving have a
    // path.
    window->run([this](Game& g) { buildNewGame(g, mailRaceSetup(local)); });
    window->game().gameFileName = dir.filePath("Games/window race.tmq").toStdString();
  }
  std::filesystem::path gamesFolder() const {
    return std::filesystem::path(dir.path().toStdString()) / "Games";
  }
};

}  // namespace tarmaq::testing
