// A whole race by e-mail: alice's and bob's installations, each with its own settings
// and games folder, take turns through the real servers until the podium.
#include "email_race.h"

#include <gtest/gtest.h>

#include <map>

#include "gamefile/game_file_writer.h"
#include "mail/game_file_retrieve.h"
#include "mail/mail_game.h"
#include "server_environment.h"
#include "support/step_text.h"

namespace tarmaq {
namespace {

using testing::EmailInstallation;
using testing::fileText;
using testing::runningServers;

using EmailRace = testing::MailServerTest;

// How many mails were delivered to each user so far.
using Deliveries = std::map<std::string, std::size_t>;

// Waits until the next mail to this installation's player has been delivered, then
// checks the inbox once; the games received.
RetrieveReport receive(EmailInstallation& at, Deliveries& delivered) {
  const std::string user =
      at.game.options.localEMail.substr(0, at.game.options.localEMail.find('@'));
  if (!runningServers()->waitForMail(user, ++delivered[user])) {
    RetrieveReport r;
    r.ok = false;
    r.error = "no mail arrived for " + user + "\n" + runningServers()->logs();
    return r;
  }
  return gameFileRetrieve(at.game, at.mailer);
}

TEST_F(EmailRace, AliceAndBobPlayToThePodiumAndBothKeepTheSameFinishedGame) {
  testing::MailServers& s = *runningServers();
  EmailInstallation alice("alice", s.account("alice"), 5), bob("bob", s.account("bob"), 6);
  ASSERT_TRUE(buildNewGame(alice.game, testing::emailRaceSetup("VelmontPark.trk", 1)));
  ASSERT_EQ(alice.game.cars.at(1).eMail, "bob@example.test");

  Deliveries delivered;
  EmailInstallation* holder = &alice;
  EmailInstallation* other = &bob;
  int mails = 0;
  std::string stop;
  for (;;) {
    stop = testing::playUntilMailed(*holder);
    ASSERT_TRUE(stop == "SHOW RSLT" || startsWith(stop, "MAIL SENT")) << stop;
    if (stop == "SHOW RSLT") break;
    // The holder's turn is over: the game went to the other player, as it stands.
    EXPECT_EQ(stop, "MAIL SENT " + other->game.options.localEMail);
    const RetrieveReport r = receive(*other, delivered);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.games.size(), 1u) << "after " << mails << " mails";
    ASSERT_TRUE(r.games[0].opened) << r.games[0].file;
    EXPECT_EQ(fileText(r.games[0].file), fileText(holder->game.gameFileName));
    // Resumed at the waiting step in front of the mail entry, for this player's car.
    ASSERT_NE(other->game.currentStep(), nullptr);
    EXPECT_TRUE(other->game.currentStepWaits()) << currentStepText(other->game);
    EXPECT_TRUE(
        sameAddress(other->game.cars.at(static_cast<std::size_t>(other->game.currCar)).eMail,
                    other->game.options.localEMail));
    ++mails;
    ASSERT_LT(mails, 400) << "the race does not end";
    std::swap(holder, other);
  }

  ::testing::Test::RecordProperty("mails", mails);
  // The podium was mailed on to the player who did not see the race end.
  const RetrieveReport r = receive(*other, delivered);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.games.size(), 1u);
  EXPECT_EQ(currentStepText(other->game), "SHOW RSLT");
  EXPECT_EQ(holder->frontend.resultsShown, 1);
  EXPECT_EQ(other->frontend.resultsShown, 1);
  EXPECT_EQ(writeGameFile(alice.game), writeGameFile(bob.game));
  EXPECT_EQ(alice.game.results, bob.game.results);
  EXPECT_GE(alice.game.gameLogArray.size(), 10u);
  EXPECT_GT(mails, 20);
  // Each player's password was asked for once in the whole race, and nobody was asked
  // which address is theirs.
  EXPECT_EQ(alice.frontend.passwordPrompts, 1);
  EXPECT_EQ(bob.frontend.passwordPrompts, 1);
  EXPECT_EQ(alice.frontend.localAddressPrompts + bob.frontend.localAddressPrompts, 0);
  for (EmailInstallation* at : {&alice, &bob})
    for (const Message& m : at->frontend.messages)
      EXPECT_NE(m.title, "Game File Not Sent") << m.text;
}

}  // namespace
}  // namespace tarmaq
