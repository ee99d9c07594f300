// The window's Send Mail and Check Mail through the real servers: alice's window
// sends, bob's window checks and resumes the race where it waits for him.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "app/local_address_dialog.h"
#include "app/mail_progress.h"
#include "app/mail_window_support.h"
#include "app/mail_worker.h"
#include "app/widget_test_main.h"
#include "mail/curl/curl_transport.h"
#include "mail/mail_game.h"
#include "mail/mailer.h"
#include "mail/servers/server_environment.h"
#include "support/step_text.h"

namespace tarmaq::testing {
namespace {

using WindowMailOverServers = MailServerTest;

// Runs `steps` on the dialog of type D once it is up (it runs its own event loop).
template <class D>
void whenModalDialog(std::function<void(D&)> steps) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, steps] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) return;
    timer->stop();
    timer->deleteLater();
    steps(*d);
  });
  timer->start(5);
}

TEST_F(WindowMailOverServers, AlicesWindowSendsAndBobsWindowResumesTheRace) {
  MailServers& s = *runningServers();
  const MailAccount aliceServers = s.account("alice", true);  // submission with STARTTLS
  const MailAccount bobServers = s.account("bob");
  MailWindowFixture alice("alice", &aliceServers), bob("bob", &bobServers);
  alice.open(nullptr);  // the real transport
  bob.open(nullptr);
  alice.newRace();
  ASSERT_EQ(alice.window->game().currCar, 1);  // the race waits for bob

  alice.window->toolbarAction("SendMail")->trigger();
  ASSERT_FALSE(alice.asked.empty());
  EXPECT_EQ(alice.asked.back().title, "Game File E-Mail Sent") << alice.asked.back().text;
  EXPECT_FALSE(alice.window->mailTransport().window()->isVisible());

  // Bob checks once the relay has delivered the mail.
  ASSERT_TRUE(s.waitForMail("bob", 1));
  const std::filesystem::path received = bob.gamesFolder() / "window race.tmq";
  bob.window->toolbarAction("CheckMail")->trigger();
  ASSERT_TRUE(std::filesystem::exists(received));
  EXPECT_EQ(fileText(received), fileText(alice.window->game().gameFileName));
  Game& g = bob.window->game();
  EXPECT_EQ(g.gameFileName, received.string());
  EXPECT_EQ(currentStepText(g), "ROLL STRT WAIT");
  EXPECT_EQ(g.currCar, 1);
  EXPECT_TRUE(g.controls.diePanel.visible);  // bob's own turn: he can roll
  EXPECT_FALSE(bob.window->mailTransport().window()->isVisible());
  EXPECT_EQ(bob.passwordPrompts.size(), 1u);
}

// Bob's window before any game: Check Mail is on the toolbar; the game alice mailed
// opens, and since bob's address was never entered here, the local address dialog
// chooses his by the mail account's user name, not alice's.
TEST_F(WindowMailOverServers, CheckMailBeforeAnyGameAndBobsOwnAddressChosenForHim) {
  MailServers& s = *runningServers();
  const MailAccount aliceServers = s.account("alice", true);
  const MailAccount bobServers = s.account("bob");
  MailWindowFixture alice("alice", &aliceServers), bob("bob", &bobServers);
  bob.settings->setValue("Settings", "LocalEMail", "");
  alice.open(nullptr);
  bob.open(nullptr);
  bob.window->game().options.localEMail.clear();
  alice.newRace();
  alice.window->toolbarAction("SendMail")->trigger();
  ASSERT_EQ(alice.asked.back().title, "Game File E-Mail Sent") << alice.asked.back().text;
  ASSERT_TRUE(s.waitForMail("bob", 1));

  QAction* check = bob.window->toolbarAction("CheckMail");
  bob.window->render();
  ASSERT_TRUE(check->isVisible());
  int offered = -2;
  bool okAtOnce = false;
  whenModalDialog<LocalAddressDialog>([&](LocalAddressDialog& d) {
    offered = d.chosen();
    okAtOnce = d.okButton()->isEnabled();
    d.okButton()->click();
  });
  check->trigger();
  EXPECT_EQ(offered, 1);  // bob@example.test, the second car's
  EXPECT_TRUE(okAtOnce);
  EXPECT_EQ(bob.window->game().options.localEMail, "bob@example.test");
  EXPECT_EQ(bob.window->game().gameFileName, (bob.gamesFolder() / "window race.tmq").string());
  ASSERT_FALSE(bob.asked.empty());
  EXPECT_EQ(bob.asked.back().title, "Game Received");
}

}  // namespace
}  // namespace tarmaq::testing

int main(int argc, char** argv) {
  return tarmaq::testing::runWidgetTests(argc, argv, "tarmaq-mail-window-tests");
}
