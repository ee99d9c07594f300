// The window's mail: the network runs on another thread behind the progress window,
// Cancel stops it, and the game goes on only once the operation is over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "app/address_picker.h"
#include "app/local_address_dialog.h"
#include "app/mail_progress.h"
#include "app/mail_window_support.h"
#include "app/mail_worker.h"
#include "driver/auto_driver.h"
#include "gamefile/game_file_writer.h"
#include "mail/address_book.h"
#include "mail/game_file_retrieve.h"
#include "mail/game_mail.h"
#include "mail/mail_check.h"
#include "mail/mailer.h"
#include "model/settings_store.h"
#include "model/timers.h"
#include "support/step_text.h"
#include "turn/turn_controller.h"

namespace tarmaq::testing {
namespace {

// Runs `check` once the event loop is going, polling until `ready` holds.
void whenReady(const std::function<bool()>& ready, const std::function<void()>& check) {
  // The timer has no parent and deletes itself once check has run. It must be started before the
  // blocking call, so that it fires inside that call's event loop. Until ready holds, it polls
  // every 5 ms.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, check] {
    if (!ready()) return;
    // The timer is stopped before check, so a check that spins an event loop cannot start it
    // again.
    timer->stop();
    timer->deleteLater();
    check();
  });
  timer->start(5);
}

// True when a message with this title was shown at any point, not only last.
bool shown(const std::vector<Message>& asked, const std::string& title) {
  return std::any_of(asked.begin(), asked.end(),
                     [&](const Message& m) { return m.title == title; });
}

struct MailWindow : ::testing::Test {
  MailWindowFixture f;
  // Each test starts from a new race on alice's installation that still has to be mailed to bob.
  MailWindow() {
    f.open(&f.transport);
    f.newRace();
  }
  MainWindow& w() { return *f.window; }
  // The progress window belongs to the window's mail transport. Tests that need it assert that it
  // exists first.
  MailProgressWindow* progress() { return w().mailTransport().window(); }
};

TEST_F(MailWindow, ASendRunsOnAnotherThreadBehindTheProgressWindowAndTheGameGoesOnAfter) {
  ASSERT_EQ(currentStepText(w().game()), "ROLL STRT WAIT");
  ASSERT_EQ(w().game().currCar, 1);
  QAction* send = w().toolbarAction("SendMail");
  ASSERT_TRUE(send->isVisible());
  ASSERT_TRUE(send->isEnabled());

  // With the gate held, the send blocks off the GUI thread, so the check runs while the operation
  // is in flight.
  f.transport.hold();
  bool seen = false;
  whenReady([&] { return f.transport.waiting > 0; },
            [&] {
              seen = true;
              ASSERT_NE(progress(), nullptr);
              EXPECT_TRUE(progress()->isVisible());
              // The progress window is the active modal widget while the network works.
              EXPECT_EQ(QApplication::activeModalWidget(), progress());
              EXPECT_TRUE(progress()->text().contains(QStringLiteral("Sending")))
                  << progress()->text().toStdString();
              // Nothing is sent yet and the game has not moved on.
              EXPECT_TRUE(f.transport.memory.sent.empty());
              EXPECT_FALSE(shown(f.asked, "Game File E-Mail Sent"));
              f.transport.release();
            });
  // trigger returns only once the whole operation is over, after the check has released the gate.
  // Every line below looks at the finished state.
  send->trigger();
  EXPECT_TRUE(seen);
  ASSERT_EQ(f.transport.memory.sent.size(), 1u);
  EXPECT_EQ(f.transport.memory.sent[0].mail.toAddress, "bob@example.test");
  // The GUI thread never appears among the threads that called the transport.
  EXPECT_EQ(f.transport.threads.count(std::this_thread::get_id()), 0u);
  EXPECT_FALSE(progress()->isVisible());
  ASSERT_FALSE(f.asked.empty());
  EXPECT_EQ(f.asked.back().title, "Game File E-Mail Sent");
  EXPECT_EQ(currentStepText(w().game()), "MAIL SENT bob@example.test");
  // The password is asked once, for the account named by the user and the host.
  EXPECT_EQ(f.passwordPrompts, std::vector<std::string>{"alice on 127.0.0.1"});
  EXPECT_EQ(f.transport.memory.signOffs, 1);
}

TEST_F(MailWindow, CancelStopsTheSendTellsWhyAndTheGameCanBeSentAgain) {
  f.transport.hold();
  // The check also waits for the progress window to be visible, so the click reaches a window that
  // is shown.
  whenReady([&] { return f.transport.waiting > 0 && progress() && progress()->isVisible(); },
            [&] { progress()->cancelButton()->click(); });
  w().toolbarAction("SendMail")->trigger();
  EXPECT_TRUE(f.transport.memory.sent.empty());
  EXPECT_FALSE(progress()->isVisible());
  EXPECT_EQ(f.transport.memory.signOffs, 1);  // the session is closed all the same
  ASSERT_FALSE(f.asked.empty());
  EXPECT_EQ(f.asked.back().title, "Game File Not Sent");
  // The reason for the failure given to the player mentions the cancel.
  EXPECT_NE(f.asked.back().text.find("Cancelled."), std::string::npos) << f.asked.back().text;
  EXPECT_TRUE(w().toolbarAction("SendMail")->isEnabled());

  // With the gate open, the second send goes through at once.
  f.transport.release();
  w().toolbarAction("SendMail")->trigger();
  EXPECT_EQ(f.transport.memory.sent.size(), 1u);
  EXPECT_EQ(f.asked.back().title, "Game File E-Mail Sent");
  // The password was asked once in the run, Cancel or not.
  EXPECT_EQ(f.passwordPrompts.size(), 1u);
}

// A game of alice and bob, written by bob's installation when it waits for alice.
std::string gameWaitingForAlice() {
  // Bob's installation drives the race until the step that waits belongs to alice's car. It stops
  // after 500 rounds, or when nothing can act. The file written then is what bob would mail.
  MailWindowFixture other("bob");
  other.open(&other.transport);
  other.newRace();
  Game& g = other.window->game();
  AutoDriver driver(3);
  other.window->run([&driver](Game& game) {
    for (int n = 0; n < 500; ++n) {
      const Car* car = game.car(game.currCar);
      if (game.currentStepWaits() && car && car->eMail == "alice@example.test") return;
      // An armed result timer is fired before the driver acts. The loop ends when neither one
      // makes progress.
      if (!fireArmedResultTimer(game) && !driver.act(game)) return;
    }
  });
  return writeGameFile(g);
}

TEST_F(MailWindow, ACheckOpensTheReceivedGameOnlyOnceTheNetworkIsDone) {
  const std::string text = gameWaitingForAlice();
  ASSERT_NE(text.find("Tarmaq Game file"), std::string::npos);
  f.transport.memory.deliver("Tarmaq GameFile: from bob.tmq", gameMailBody(text), text);
  bool openedWhileBusy = true;
  // The wrapper keeps the original openGame and calls it. It only records whether the mailer was
  // busy, or the progress window showing, at the moment of opening.
  const OpenGame open = w().mailer().openGame;
  w().mailer().openGame = [&](Game& g, const std::filesystem::path& path) {
    openedWhileBusy = w().mailer().busy() || progress()->isVisible();
    return open(g, path);
  };
  f.transport.hold();
  QString during;
  // The network's report reaches the window through the event queue, some time after
  // the call began to wait: the network is held until it is there.
  whenReady(
      [&] {
        return f.transport.waiting > 0 &&
               progress()->text() == QStringLiteral("Receiving the game...");
      },
      [&] {
        during = progress()->text();
        f.transport.release();
      });
  w().toolbarAction("CheckMail")->trigger();
  // The network's own report of what it does.
  EXPECT_EQ(during, QStringLiteral("Receiving the game..."));
  // The game was opened only after the network had finished and the progress window had closed.
  EXPECT_FALSE(openedWhileBusy);
  EXPECT_TRUE(std::filesystem::exists(f.gamesFolder() / "from bob.tmq"));
  EXPECT_EQ(w().game().gameFileName, (f.gamesFolder() / "from bob.tmq").string());
  const Car* current = w().game().car(w().game().currCar);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->eMail, "alice@example.test");
  EXPECT_TRUE(w().game().currentStepWaits());
  EXPECT_FALSE(progress()->isVisible());
  // The single delivered message, id "1", is marked read once its game is opened.
  EXPECT_TRUE(f.transport.memory.isRead("1"));
}

TEST_F(MailWindow, CancelDuringACheckLeavesTheGameMailUnreadAndShowsNoError) {
  const std::string text = gameWaitingForAlice();
  f.transport.memory.deliver("Tarmaq GameFile: from bob.tmq", gameMailBody(text), text);
  const std::string before = currentStepText(w().game());
  f.transport.hold();
  // Cancelling while the message fetch is held ends the check before anything is saved, opened or
  // marked read.
  whenReady([&] { return f.transport.waiting > 0; }, [&] { progress()->cancelButton()->click(); });
  w().toolbarAction("CheckMail")->trigger();
  EXPECT_FALSE(f.transport.memory.isRead("1"));
  EXPECT_FALSE(std::filesystem::exists(f.gamesFolder() / "from bob.tmq"));
  EXPECT_EQ(currentStepText(w().game()), before);
  // A cancel is not reported as a failed check.
  EXPECT_FALSE(shown(f.asked, "E-Mail Not Checked"));
  EXPECT_FALSE(progress()->isVisible());
}

TEST_F(MailWindow, TheMailCheckTimerLooksAtTheInboxOnlyWhenDueAndNoWindowIsModal) {
  Game& g = w().game();
  g.options.autoCheckMail = true;
  g.options.autoCheckMailInterval = "1 minute";
  updateMailCheckTimer(g);
  EXPECT_TRUE(w().frontend().timerActive(TimerId::MailCheck));
  EXPECT_EQ(w().frontend().timerInterval(TimerId::MailCheck), MailCheckTimerMs);
  // Each check signs on once, so the number of accounts the memory transport recorded counts the
  // checks made.
  const std::size_t signOns = f.transport.memory.accounts.size();
  w().frontend().timerFired(TimerId::MailCheck);  // tick 1 of 2
  EXPECT_EQ(f.transport.memory.accounts.size(), signOns);
  {
    QDialog modal(&w());
    modal.setModal(true);
    modal.show();
    // Being due is kept while a dialog is modal: the skipped check happens on the next tick rather
    // than after a new interval.
    w().frontend().timerFired(TimerId::MailCheck);  // due, but a dialog is open
    EXPECT_EQ(f.transport.memory.accounts.size(), signOns);
  }
  w().frontend().timerFired(TimerId::MailCheck);
  EXPECT_EQ(f.transport.memory.accounts.size(), signOns + 1);
}

TEST_F(MailWindow, TheMailMenuFollowsTheToolbarButtons) {
  QAction* sendMenu = nullptr;
  for (QAction* a : w().findChildren<QAction*>())
    if (a->text() == QStringLiteral("&Send Mail")) sendMenu = a;
  ASSERT_NE(sendMenu, nullptr);
  EXPECT_TRUE(sendMenu->isEnabled());
  sendMenu->trigger();
  ASSERT_EQ(f.transport.memory.sent.size(), 1u);
  // The menu item follows the toolbar control's enabled and visible state on each render.
  w().game().controls.toolbar.setEnabled(control::SendMailButton, false);
  w().render();
  EXPECT_FALSE(sendMenu->isEnabled());
  w().game().controls.toolbar.setVisible(control::SendMailButton, false);
  w().render();
  EXPECT_FALSE(sendMenu->isVisible());
}

// One careless Enter must not make bob play as alice: nothing is chosen in advance
// unless one address fits this installation's own names, and "OK" waits for a choice.
TEST(LocalAddressDialog, ShowsTheReadersTextAndChoosesOnlyTheAddressThatFitsThisPlayer) {
  // The list holds a duplicate address. Rows, not addresses, identify a choice, so row 2 is a
  // valid pick.
  const std::vector<std::string> addresses{"alice@example.test", "bob@example.test",
                                           "bob@example.test"};
  LocalAddressDialog d(localAddressChoice(addresses), nullptr);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Local E-Mail Address"));
  EXPECT_EQ(d.list()->count(), 3);
  EXPECT_EQ(d.chosen(), -1);
  EXPECT_FALSE(d.okButton()->isEnabled());
  d.list()->setCurrentRow(2);
  EXPECT_EQ(d.chosen(), 2);
  EXPECT_TRUE(d.okButton()->isEnabled());
  bool texted = false;
  for (QLabel* l : d.findChildren<QLabel*>())
    texted |= l->text().startsWith(QStringLiteral("The game file being loaded is an E-Mail race"));
  EXPECT_TRUE(texted);

  struct Case {
    std::vector<std::string> own;
    int selected;
  };
  // own holds this installation's names. Either a bare user name or a full address in any case
  // picks the first row with the matching address. Names that fit two different addresses, or only
  // the domain, or nothing, choose no row.
  for (const Case& c : {Case{{"", "bob"}, 1}, Case{{"BOB@example.test"}, 1},
                        Case{{"carol@example.test", "carol"}, -1}, Case{{"alice", "bob"}, -1},
                        Case{{"example.test"}, -1}}) {
    LocalAddressDialog mine(localAddressChoice(addresses, c.own), nullptr);
    // The last name is streamed so a failing case can be told apart.
    EXPECT_EQ(mine.chosen(), c.selected) << c.own.back();
    EXPECT_EQ(mine.okButton()->isEnabled(), c.selected >= 0);
  }
}

// pickAddressDialog lists the remembered addresses and returns the one accepted, or nothing when
// the dialog is rejected. Here row 0 is carol and row 1 is bob.
TEST(AddressPicker, PicksFromTheProgramsAddressBookOrNothing) {
  MemorySettings settings;
  rememberAddress(settings, {"bob@example.test", "Bob Bauer"});
  rememberAddress(settings, {"carol@example.test", "Carol"});
  struct Case {
    int row;
    bool accept;
    std::optional<std::string> expected;
  };
  for (const Case& c : {Case{1, true, "bob@example.test"}, Case{0, true, "carol@example.test"},
                        Case{1, false, std::nullopt}}) {
    // Queued before the blocking pick so it runs inside the dialog's event loop. It captures c by
    // reference, which holds because the pick returns before the loop moves on.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<AddressPickerDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->list()->count(), 2);
      d->list()->setCurrentRow(c.row);
      c.accept ? d->accept() : d->reject();
    });
    EXPECT_EQ(pickAddressDialog(nullptr, settings), c.expected) << c.row << " " << c.accept;
  }
  // With nothing chosen there is nothing to accept.
  AddressPickerDialog empty({}, nullptr);
  QPushButton* ok = nullptr;
  for (QPushButton* b : empty.findChildren<QPushButton*>())
    if (b->text().contains(QStringLiteral("OK"))) ok = b;
  ASSERT_NE(ok, nullptr);
  // With an empty address book, no row is chosen and OK stays disabled.
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(empty.chosen(), -1);
}

}  // namespace
}  // namespace tarmaq::testing
