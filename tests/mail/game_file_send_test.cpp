/*
 * Exercises gameFileSend for alice's side of a two-player mail game: the outcome it returns, the
 * file it saves and mails, and the message it shows. The "MAIL SENT" step is appended to the last
 * round of gameLogArray only once the transport accepts the mail. MemoryMailTransport records
 * every sent mail and sign-off, and MailGame supplies the game, frontend and settings. The later
 * tests hook MailFollowUps into game.services so that waiting steps and the results step send
 * automatically.
 */
#include "mail/game_file_send.h"

#include <gtest/gtest.h>

#include "mail/address_book.h"
#include "mail/game_mail.h"
#include "mail/mail_game.h"
#include "mail/memory_mail_transport.h"
#include "support/step_text.h"

namespace tarmaq {
namespace {

using testing::MailGame;
using testing::MemoryMailTransport;

// Each test starts with an account set, so sends reach the transport.
struct SendFixture : ::testing::Test {
  MemoryMailTransport transport;
  MailGame alice{transport, "alice"};
  SendFixture() { alice.mailer.setAccount(MailAccount{}); }
  Game& game() { return alice.game; }
  // Step texts of the latest round only; this is where sends record and where waits stand.
  std::vector<std::string> round() { return stepTexts(alice.game.gameLogArray.back()); }
};

// A second send at the same wait mails the file again but adds no second step. The MAIL SENT step
// stays directly after the wait.
TEST_F(SendFixture, SendingTwiceAtOneWaitingStepRecordsTheMailOnceAndMailsTheFileTwice) {
  alice.waitFor(1);
  ASSERT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  ASSERT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  const std::vector<std::string> steps = round();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "MAIL SENT bob@example.test"), 1);
  EXPECT_EQ(steps.end()[-2], "ROLL GEAR WAIT");
  ASSERT_EQ(transport.sent.size(), 2u);
  const OutgoingMail& m = transport.sent[0].mail;
  EXPECT_EQ(m.subject, "Tarmaq GameFile: race.tmq");
  EXPECT_EQ(m.toAddress, "bob@example.test");
  // Display names: the driver and the game.
  EXPECT_EQ(m.toName, "Bob 100% Bauer (Tarmaq race)");
  EXPECT_EQ(m.fromName, "Alice Amsel (Tarmaq race)");
  EXPECT_EQ(m.attachmentPath, game().gameFileName);
  // The saved file already holds the MAIL SENT step, so the mailed body and attachment both carry
  // it.
  const std::string file = testing::fileText(game().gameFileName);
  EXPECT_EQ(m.body, gameMailBody(file));
  EXPECT_NE(file.find("MAIL SENT bob@example.test"), std::string::npos);
  // Each send signs off from the transport.
  EXPECT_EQ(transport.signOffs, 2);

  const Message& shown = alice.frontend.messages.back();
  EXPECT_EQ(shown.title, "Game File E-Mail Sent");
  EXPECT_EQ(shown.text, "The game file: race.tmq\r\nhas been sent to: bob@example.test");
  EXPECT_EQ(shown.icon, MessageIcon::Information);
  EXPECT_EQ(addressBook(alice.settings).size(), 2u);
}

// A rolled gear with no wait is not a waiting step. A wait with the engine-roll result pause still
// running is also refused, and neither case appends a step.
TEST_F(SendFixture, OnlyAWaitingStepWithNoResultPauseIsSent) {
  game().gameLogArray = {{Step{}, Step::rolled(StepKind::GearRoll, 3)}};
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::NotWaiting);
  alice.waitFor(1);
  startTimer(game(), TimerId::EngineRoll, ResultPauseMs);
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::NotWaiting);
  EXPECT_TRUE(transport.sent.empty());
  EXPECT_EQ(round().back(), "ROLL GEAR WAIT");
}

// Without a file name a save dialog opens. Its default empty choice yields NoFileName before any
// step is recorded.
TEST_F(SendFixture, ACancelledSaveDialogStopsBeforeAnythingIsRecorded) {
  game().gameFileName.clear();
  alice.waitFor(1);
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::NoFileName);
  EXPECT_EQ(alice.frontend.saveDialogs, 1);
  EXPECT_EQ(round().back(), "ROLL GEAR WAIT");
  EXPECT_TRUE(transport.sent.empty());

  // The chosen path then names both the file and the mail subject.
  alice.frontend.saveFileChoice = (alice.gamesFolder() / "chosen.tmq").string();
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  EXPECT_EQ(transport.sent.at(0).mail.subject, "Tarmaq GameFile: chosen.tmq");
}

// "Sent" only when sent: the mailed file carries the mail entry and its log line, but
// the game records them only once the server took the mail.
TEST_F(SendFixture, AFailedSendRecordsNothingSaysWhyAndLeavesSendMailEnabled) {
  alice.waitFor(1);
  auto sentLines = [&] {
    return std::count_if(game().log.rows.begin(), game().log.rows.end(), [](const LogRow& r) {
      return r.text == mailSentLine("race.tmq", "bob@example.test");
    });
  };
  game().controls.toolbar.setEnabled(control::SendMailButton, false);
  transport.sendError = "The server answered: 552 message too big.";
  // Before any send, the waiting turn counts as not sent.
  EXPECT_TRUE(turnNotSent(game()));
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::MailFailed);
  const Message& shown = alice.frontend.messages.back();
  EXPECT_EQ(shown.title, "Game File Not Sent");
  EXPECT_EQ(shown.icon, MessageIcon::Error);
  EXPECT_NE(shown.text.find("552 message too big"), std::string::npos);
  EXPECT_NE(shown.text.find("has not been sent to: bob@example.test"), std::string::npos);
  EXPECT_TRUE(game().controls.toolbar.get(control::SendMailButton).enabled);
  EXPECT_EQ(round().back(), "ROLL GEAR WAIT");
  EXPECT_EQ(sentLines(), 0);
  // The file on disk is saved, and says what the game says.
  const std::string saved = testing::fileText(game().gameFileName);
  // After a failure, the saved file carries neither the step nor its log line, matching the game.
  EXPECT_EQ(saved.find("MAIL SENT"), std::string::npos);
  EXPECT_EQ(saved.find("' sent to "), std::string::npos);
  EXPECT_TRUE(turnNotSent(game()));

  // Once the transport works, the same wait sends. The step and exactly one log line are recorded,
  // and the mailed body carries the line too.
  transport.sendError.clear();
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  EXPECT_EQ(round().back(), "MAIL SENT bob@example.test");
  EXPECT_EQ(sentLines(), 1);
  EXPECT_NE(transport.sent.at(0).mail.body.find("' sent to bob@example.test"), std::string::npos);
  EXPECT_FALSE(turnNotSent(game()));
}

// A game sent, opened again (the reader drops the mail entry) and sent once more keeps
// one log line; and it counts as sent, so quitting does not warn.
TEST_F(SendFixture, AGameSentAndOpenedAgainIsNotRecordedTwiceNorCalledUnsent) {
  // Reopens the sent file in a second MailGame that shares alice's settings. Its log rows are
  // taken from the parsed file, and then the wait is reached again as on resuming.
  alice.waitFor(1);
  ASSERT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  MemoryMailTransport other;
  MailGame again{other, "alice"};
  again.mailer.setAccount(MailAccount{});
  again.game.services.settings = &alice.settings;
  ASSERT_TRUE(testing::openSavedGame(again.game, game().gameFileName));
  SavedGameParse parsed = parseSavedGame(testing::fileText(game().gameFileName), Car{});
  ASSERT_TRUE(parsed.game);
  again.game.log.rows = parsed.game->logRows;
  again.game.gameFileName = game().gameFileName;
  again.waitFor(1);  // the waiting line written again, as on resuming
  EXPECT_EQ(currentStepText(again.game), "ROLL GEAR WAIT");
  EXPECT_FALSE(turnNotSent(again.game));
  const std::size_t rows = again.game.log.rows.size();
  // Sending again adds no log row, and the saved file still holds one sent line.
  ASSERT_EQ(gameFileSend(again.game, again.mailer), SendOutcome::Sent);
  EXPECT_EQ(again.game.log.rows.size(), rows);
  const std::string file = testing::fileText(game().gameFileName);
  std::size_t lines = 0;
  // Counts occurrences by moving one character past each match.
  for (std::size_t at = 0; (at = file.find("' sent to bob", at)) != std::string::npos; ++at)
    ++lines;
  EXPECT_EQ(lines, 1u);
}

// With showMessage set the mail goes through the client window, and no confirmation is shown.
TEST_F(SendFixture, TheMailProgramsWindowSendsWithoutTheSentMessage) {
  game().options.showMessage = true;
  alice.waitFor(1);
  ASSERT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  EXPECT_TRUE(transport.sent.at(0).clientWindow);
  EXPECT_TRUE(alice.frontend.messages.empty());
}

// Automatic sending needs followUps installed and autoMail on. A wait for alice's own car sends
// nothing.
TEST_F(SendFixture, TheTurnControllerMailsAtAWaitingStepOfARemotePlayer) {
  MailFollowUps follow(alice.mailer, nullptr);
  game().services.followUps = &follow;
  game().options.autoMail = true;
  alice.waitFor(0);  // alice's own turn: nothing to send
  EXPECT_TRUE(transport.sent.empty());
  alice.waitFor(1);
  ASSERT_EQ(transport.sent.size(), 1u);
  EXPECT_EQ(round().back(), "MAIL SENT bob@example.test");
}

TEST_F(SendFixture, AFinishedRaceGoesOnceToEveryOtherPlayerWhenItEndsHere) {
  MailFollowUps follow(alice.mailer, nullptr);
  game().services.followUps = &follow;
  game().options.autoMail = true;
  // A third player, and bob driving a second car under his address in capitals.
  for (const char* address : {"carol@example.test", "BOB@example.test"}) {
    Car car = alice.car(1);
    car.eMail = address;
    game().cars.push_back(car);
    game().positions.push_back(game().carCount() - 1);
  }
  alice.waitFor(0);
  advanceGame(game(), Step::showResults());
  // Bob gets one mail despite two cars, so addresses compare without case. Mails follow car order,
  // and no step is appended after the results.
  ASSERT_EQ(transport.sent.size(), 2u);
  EXPECT_EQ(transport.sent[0].mail.toAddress, "bob@example.test");
  EXPECT_EQ(transport.sent[1].mail.toAddress, "carol@example.test");
  EXPECT_EQ(round().back(), "SHOW RSLT");  // nothing is recorded behind the results
  EXPECT_EQ(transport.sent[1].mail.body, gameMailBody(testing::fileText(game().gameFileName)));
  EXPECT_EQ(alice.frontend.messages.back().text,
            "The game file: race.tmq\r\nhas been sent to: bob@example.test, carol@example.test");

  // Handed back on a load, the finished race is not mailed again; the button still can.
  advanceGame(game(), Step::showResults());
  EXPECT_EQ(transport.sent.size(), 2u);
  EXPECT_TRUE(canSendGame(game()));
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  EXPECT_EQ(transport.sent.size(), 4u);
}

// With autoMail off, the results step enables the button instead of sending.
TEST_F(SendFixture, WithoutTheAutomaticSendTheFinishedRaceIsSentByTheButton) {
  game().options.autoMail = false;
  alice.waitFor(0);
  game().controls.toolbar.setEnabled(control::SendMailButton, false);
  advanceGame(game(), Step::showResults());
  EXPECT_TRUE(transport.sent.empty());
  EXPECT_TRUE(game().controls.toolbar.get(control::SendMailButton).enabled);
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::Sent);
  EXPECT_EQ(transport.sent.size(), 1u);
}

TEST_F(SendFixture, AFinishedRaceOfLocalPlayersOnlyIsNotSent) {
  // Car 1 now has alice's own address in capitals, so every player is local and there is nobody to
  // send to.
  alice.car(1).eMail = "ALICE@example.test";
  game().gameLogArray = {{Step{}, Step::showResults()}};
  EXPECT_FALSE(canSendGame(game()));
  EXPECT_EQ(gameFileSend(game(), alice.mailer), SendOutcome::NotWaiting);
  EXPECT_TRUE(transport.sent.empty());
}

}  // namespace
}  // namespace tarmaq
