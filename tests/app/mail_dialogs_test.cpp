// The mail's dialogs and the window's mail commands as two players meet them: a
// server's own certificate, the games a check received, Check Mail before any game,
// the password below the progress window, and quitting on a turn not yet sent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/certificate_dialog.h"
#include "app/certificate_file_row.h"
#include "app/mail_progress.h"
#include "app/mail_window_support.h"
#include "app/mail_worker.h"
#include "app/modal_support.h"
#include "app/options_dialog.h"
#include "app/password_dialog.h"
#include "app/received_games_dialog.h"
#include "gamefile/game_file_writer.h"
#include "mail/game_file_send.h"
#include "mail/game_mail.h"

namespace tarmaq::testing {
namespace {

const CertificateQuestion Question{
    "127.0.0.1:1587",
    "CN=mail.example.test",
    "CN=mail.example.test",
    "AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:"
    "67:89",
    "self-signed certificate",
    false};

// The dialog is first built directly so its labels can be inspected. It is then shown through
// askTrustCertificate, where the whenModal callback answers it: Trust gives true and reject gives
// false.
TEST(CertificateDialog, ShowsWhoTheCertificateIsForAndEnterDoesNotTrustIt) {
  CertificateDialog d(Question, nullptr);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Certificate Not Verified"));
  EXPECT_TRUE(d.text().contains(QStringLiteral("127.0.0.1:1587")));
  EXPECT_TRUE(d.text().contains(QStringLiteral("self-signed certificate")));
  auto* print = d.findChild<QLabel*>(QStringLiteral("CertificateFingerprint"));
  ASSERT_NE(print, nullptr);
  // The label may wrap the long fingerprint over several lines. Removing the line breaks checks
  // that the characters are unchanged, wherever the wrap falls.
  EXPECT_EQ(print->text().remove(QLatin1Char('\n')), QString::fromStdString(Question.fingerprint));
  bool subject = false;
  // The subject is searched for among all labels rather than in text(), so it must stand as a
  // label of its own with exactly this text.
  for (QLabel* l : d.findChildren<QLabel*>()) subject |= l->text() == "CN=mail.example.test";
  EXPECT_TRUE(subject);
  // Trust is not the default button, so a careless Enter leaves the certificate untrusted.
  EXPECT_FALSE(d.trustButton()->isDefault());

  // The changed flag is the last field of Question. It is false there, and setting it switches
  // both the title and the warning text.
  CertificateQuestion changed = Question;
  changed.changed = true;
  CertificateDialog again(changed, nullptr);
  EXPECT_EQ(again.windowTitle(), QStringLiteral("Certificate Changed"));
  EXPECT_TRUE(
      again.text().contains(QStringLiteral("another certificate than the one you trusted")));

  // Each whenModal answer is set up before the call that blocks, because askTrustCertificate only
  // returns once the dialog has closed.
  whenModal<CertificateDialog>([](CertificateDialog& c) { c.trustButton()->click(); });
  EXPECT_TRUE(askTrustCertificate(nullptr, Question));
  whenModal<CertificateDialog>([](CertificateDialog& c) { c.reject(); });
  EXPECT_FALSE(askTrustCertificate(nullptr, Question));
}

// With two games, the first row starts selected and Open is enabled. askReceivedGame returns the
// row that was opened, or -1 when the dialog is rejected.
TEST(ReceivedGamesDialog, ListsTheGamesAndOpensThePickOrNone) {
  const ReceivedGamesChoice choice{"Games Received",
                                   "2 games received: a (round 3), b (round 1).",
                                   {"a (round 3)", "b (round 1)"}};
  ReceivedGamesDialog d(choice, nullptr);
  EXPECT_EQ(d.text(), QString::fromStdString(choice.text));
  EXPECT_EQ(d.list()->count(), 2);
  EXPECT_EQ(d.chosen(), 0);
  EXPECT_TRUE(d.openButton()->isEnabled());
  whenModal<ReceivedGamesDialog>([](ReceivedGamesDialog& r) {
    // Moving to row 1 before Open shows that the result follows the current row, not the row
    // selected at first.
    r.list()->setCurrentRow(1);
    r.openButton()->click();
  });
  EXPECT_EQ(askReceivedGame(nullptr, choice), 1);
  whenModal<ReceivedGamesDialog>([](ReceivedGamesDialog& r) { r.reject(); });
  EXPECT_EQ(askReceivedGame(nullptr, choice), -1);
}

TEST(CertificateFileRow, TheEMailTabTrustsACertificateFileAndForgetsItOnClear) {
  MailServerSettings servers;
  servers.outgoing.host = servers.incoming.host = "mail.example.test";
  OptionsDialog d{Options{}, servers};
  // The E-Mail tab of the options dialog holds a CertificateFileRow. chooseFile is the function
  // the row calls to get a path, so the test can give a path or an empty string.
  auto* row = d.findChild<CertificateFileRow*>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->chooseButton()->text(), QStringLiteral("Trust this certificate file..."));
  // Clear stays disabled while no certificate file is trusted.
  EXPECT_FALSE(row->clearButton()->isEnabled());
  row->chooseFile = [] { return QStringLiteral("/home/bob/mail-server.pem"); };
  row->chooseButton()->click();
  EXPECT_EQ(row->fileLabel()->text(), QStringLiteral("/home/bob/mail-server.pem"));
  EXPECT_EQ(d.mailServers().caFile, "/home/bob/mail-server.pem");
  row->chooseFile = [] { return QString(); };  // the file dialog cancelled
  row->chooseButton()->click();
  // An empty path from chooseFile keeps the file trusted before it; it does not clear caFile.
  EXPECT_EQ(d.mailServers().caFile, "/home/bob/mail-server.pem");
  row->clearButton()->click();
  // Only the clear button empties caFile.
  EXPECT_EQ(d.mailServers().caFile, "");
}

// The password is asked while the progress window says what is happening: the prompt
// stands below it, where neither hides the other.
TEST(PasswordDialog, StandsBelowTheProgressWindow) {
  // The owner is shown with a known geometry, so both the progress window and the prompt have real
  // screen positions to compare.
  QWidget owner;
  owner.setGeometry(100, 100, 900, 700);
  owner.show();
  MailProgressWindow progress(&owner);
  progress.setText(QStringLiteral("Checking the inbox..."));
  progress.show();
  QRect prompt;
  whenModal<PasswordDialog>([&](PasswordDialog& p) {
    prompt = p.frameGeometry();
    p.reject();
  });
  // The progress window is passed in, and the prompt places itself against it. Rejecting the
  // prompt makes askPasswordDialog return no answer.
  EXPECT_FALSE(askPasswordDialog(&owner, "bob on 127.0.0.1", false, &progress));
  // If this fails, the streamed values show the prompt's top and the progress window's bottom.
  EXPECT_FALSE(prompt.intersects(progress.frameGeometry()))
      << prompt.top() << " " << progress.frameGeometry().bottom();
  // Not overlapping is not enough: the prompt must also lie lower than the progress window, never
  // above it.
  EXPECT_GT(prompt.top(), progress.frameGeometry().top());
}

struct MailCommands : ::testing::Test {
  // Each test begins with bob's installation not yet opened. Tests call f.open themselves, so they
  // can look at a window that has no game.
  MailWindowFixture f{"bob"};
  MainWindow& w() { return *f.window; }
};

// "Check Mail" is in the menu and on the toolbar whenever mail is set up, before any
// game too.
TEST_F(MailCommands, CheckMailIsThereBeforeAnyGameWhenMailIsSetUp) {
  // Opening without newRace leaves no game. The fixture has already saved mail servers, so Check
  // Mail shows, and Send Mail, which needs a game, does not.
  f.open(&f.transport);
  w().render();
  EXPECT_TRUE(w().toolbarAction("CheckMail")->isVisible());
  EXPECT_TRUE(w().toolbarAction("CheckMail")->isEnabled());
  EXPECT_FALSE(w().toolbarAction("SendMail")->isVisible());
  QAction* menu = nullptr;
  for (QAction* a : w().findChildren<QAction*>())
    if (a->text() == QStringLiteral("&Check Mail")) menu = a;
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible() && menu->isEnabled());

  // It finds a game with no game open.
  MailWindowFixture alice("alice");
  alice.open(&alice.transport);
  alice.newRace();
  const std::string text = writeGameFile(alice.window->game());
  // The name after the subject's prefix is the name the game is saved under in the games folder,
  // as the check below shows.
  f.transport.memory.deliver("Tarmaq GameFile: first.tmq", gameMailBody(text), text);
  menu->trigger();
  EXPECT_EQ(w().game().gameFileName, (f.gamesFolder() / "first.tmq").string());
  ASSERT_FALSE(f.asked.empty());
  // A single received game is reported by a "Game Received" message through the answer hook.
  // Several games go through receivedGameHook, as the next test shows.
  EXPECT_EQ(f.asked.back().title, "Game Received");

  // Without servers there is nothing to check.
  MailWindowFixture none("carol");
  // Removing the e-mail section before open leaves the window with no servers, so Check Mail is
  // hidden.
  none.settings->removeSection("Settings\\EMail");
  none.open(&none.transport);
  none.window->render();
  EXPECT_FALSE(none.window->toolbarAction("CheckMail")->isVisible());
}

TEST_F(MailCommands, SeveralGamesAreListedAndThePickedOneIsOpened) {
  f.open(&f.transport);
  std::vector<std::string> texts;
  for (const char* local : {"alice", "carol"}) {
    MailWindowFixture other(local);
    other.open(&other.transport);
    other.newRace();
    texts.push_back(writeGameFile(other.window->game()));
  }
  f.transport.memory.deliver("Tarmaq GameFile: one.tmq", gameMailBody(texts[0]), texts[0]);
  f.transport.memory.deliver("Tarmaq GameFile: two.tmq", gameMailBody(texts[1]), texts[1]);
  std::vector<ReceivedGamesChoice> shown;
  // The hook takes the place of the list dialog. It returns index 1, so the second delivered game
  // is the one opened.
  w().frontend().receivedGameHook = [&](const ReceivedGamesChoice& c) {
    shown.push_back(c);
    return 1;
  };
  w().checkMailCommand();
  // Both games come in a single question, asked once.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].games.size(), 2u);
  EXPECT_EQ(w().game().gameFileName, (f.gamesFolder() / "two.tmq").string());
  // The game that was not picked is still written to the games folder.
  EXPECT_TRUE(std::filesystem::exists(f.gamesFolder() / "one.tmq"));
}

// Quitting with a turn not yet mailed asks: Send now, Quit anyway or Cancel.
TEST_F(MailCommands, QuittingOnATurnNotSentAsksToSendItFirst) {
  MailWindowFixture alice("alice");
  alice.open(&alice.transport);
  // The new race waits for bob, so alice's window holds a turn that has not been mailed yet.
  alice.newRace();  // the race waits for bob
  MainWindow& a = *alice.window;
  ASSERT_TRUE(turnNotSent(a.game()));
  std::vector<Message> questions;
  // The hook returns the button index. The tests use 0 for Send now, 1 for Quit anyway and 2 for
  // Cancel.
  int answer = 2;
  a.unsentTurnAnswer = [&](const Message& m) {
    questions.push_back(m);
    return answer;
  };
  EXPECT_FALSE(a.close());  // Cancel
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].title, "Turn Not Sent");
  EXPECT_EQ(questions[0].text,
            "The game waits for Bob Bauer (bob@example.test), but it has not been mailed from "
            "here yet. Quitting now leaves that player waiting.");

  // A send error set on the memory transport makes Send now fail. The window reports "Game File
  // Not Sent" and stays open.
  alice.transport.memory.sendError = "The mail server could not be reached.";
  answer = 0;  // Send now, which fails: the window stays
  EXPECT_FALSE(a.close());
  EXPECT_EQ(alice.asked.back().title, "Game File Not Sent");

  alice.transport.memory.sendError.clear();
  EXPECT_TRUE(a.close());  // Send now, which works
  EXPECT_EQ(alice.transport.memory.sent.size(), 1u);
  // Each close asks again, so three closes gave three questions.
  EXPECT_EQ(questions.size(), 3u);
}

TEST_F(MailCommands, QuitAnywayClosesAndASentTurnDoesNotAsk) {
  MailWindowFixture alice("alice");
  alice.open(&alice.transport);
  alice.newRace();
  int asked = 0;
  alice.window->unsentTurnAnswer = [&](const Message&) {
    ++asked;
    return 1;
  };
  EXPECT_TRUE(alice.window->close());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(alice.transport.memory.sent.empty());

  MailWindowFixture again("alice");
  again.open(&again.transport);
  again.newRace();
  // Sending first clears the state of a turn not sent, so the hook set after it is never called
  // and the count stays at one.
  again.window->sendMailCommand();
  again.window->unsentTurnAnswer = [&](const Message&) {
    ++asked;
    return 2;
  };
  EXPECT_TRUE(again.window->close());
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace tarmaq::testing
