// An e-mail race with a computer car between two people: whichever installation holds
// the game when the computer car's turn comes drives it there, and the game goes on
// to the next person through the real servers as usual.
#include <gtest/gtest.h>

#include <map>

#include "driver/computer_seats.h"
#include "email_race.h"
#include "gamefile/game_file_writer.h"
#include "mail/game_file_retrieve.h"
#include "server_environment.h"
#include "support/step_text.h"

namespace tarmaq {
namespace {

using testing::EmailInstallation;
using testing::runningServers;

using ComputerEmailRace = testing::MailServerTest;

// An installation that drives the computer cars of the games it holds.
struct ComputerInstallation {
  EmailInstallation at;
  ComputerSeats seats{ComputerPace{}, buildAtOnce()};
  ComputerInstallation(const std::string& user, const MailAccount& account, std::uint64_t seed)
      : at(user, account, seed) {
    at.game.services.computers = &seats;
  }

  // Plays this installation's part, the computer car's turns included, until the game
  // has gone to another person or the race is over.
  std::string playUntilMailed() {
    Game& game = at.game;
    for (int n = 0; n < 40000; ++n) {
      if (!game.currentStep()) return "(no step)";
      const std::string step = currentStepText(game);
      if (step == "SHOW RSLT" || startsWith(step, "MAIL SENT")) return step;
      if (waitsForComputer(game)) {
        // A received game waits for its computer car until it is handed over.
        if (!game.timers[TimerId::ComputerMove].enabled) seats.handOver(game);
        if (runComputerTurns(game) > 0) continue;
      }
      if (!fireArmedResultTimer(game) && !at.driver.act(game)) return "stuck at " + step;
    }
    return "too many actions";
  }
};

std::string userOf(const ComputerInstallation& at) {
  const std::string& address = at.at.game.options.localEMail;
  return address.substr(0, address.find('@'));
}

TEST_F(ComputerEmailRace, AComputerCarBetweenAliceAndBobIsDrivenWhereTheGameIs) {
  testing::MailServers& s = *runningServers();
  ComputerInstallation alice("alice", s.account("alice"), 5), bob("bob", s.account("bob"), 6);
  NewGameSetup setup = testing::emailRaceSetup("VelmontPark.trk", 1);
  // The computer's car between the two people's, on the grid and in the field.
  setup.teams.insert(setup.teams.begin() + 1,
                     SetupTeam{"Relais Automobiles",
                               "",
                               0x20A0A0u,
                               {SetupDriver{"Rena Relais", "", 0x00A0A0u, "(Local)",
                                            Seat::computerAt(DriverLevel::Expert)}}});
  ASSERT_TRUE(buildNewGame(alice.at.game, setup));
  ASSERT_EQ(alice.at.game.carCount(), 3);
  const int computerCar = 1;
  ASSERT_TRUE(alice.at.game.cars.at(computerCar).seat.computer);

  std::map<std::string, std::size_t> delivered;
  ComputerInstallation* holder = &alice;
  ComputerInstallation* other = &bob;
  int mails = 0;
  for (;;) {
    const std::string stop = holder->playUntilMailed();
    ASSERT_TRUE(stop == "SHOW RSLT" || startsWith(stop, "MAIL SENT")) << stop;
    if (stop == "SHOW RSLT") break;
    // The game only ever goes to a person, never to the computer's car.
    ASSERT_EQ(stop, "MAIL SENT " + other->at.game.options.localEMail);
    const std::string user = userOf(*other);
    ASSERT_TRUE(runningServers()->waitForMail(user, ++delivered[user])) << runningServers()->logs();
    const RetrieveReport r = gameFileRetrieve(other->at.game, other->at.mailer);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.games.size(), 1u);
    ASSERT_TRUE(r.games[0].opened) << r.games[0].file;
    // The received game waits for the receiver's own car.
    const Car& active = other->at.game.cars.at(static_cast<std::size_t>(other->at.game.currCar));
    EXPECT_FALSE(active.seat.computer);
    EXPECT_TRUE(sameAddress(active.eMail, other->at.game.options.localEMail));
    ++mails;
    ASSERT_LT(mails, 400) << "the race does not end";
    std::swap(holder, other);
  }

  // Each installation drove the computer's car when the game was there at its turn, and
  // its driver's model of the rules was never caught out.
  EXPECT_FALSE(alice.seats.decisionMs().empty());
  EXPECT_FALSE(bob.seats.decisionMs().empty());
  EXPECT_EQ(alice.seats.surprises() + bob.seats.surprises(), 0);
  const Game& finished = holder->at.game;
  EXPECT_TRUE(finished.cars.at(computerCar).status >= Finished);
  EXPECT_GT(finished.cars.at(computerCar).lap, 0);
  // The log names the computer where a person's address stands.
  bool named = false;
  for (const auto& row : finished.log.rows)
    if (row.text.find("Current Driver: Rena Relais (computer)") != std::string::npos) named = true;
  EXPECT_TRUE(named);
  // The podium was mailed to the person who did not see the race end, and both copies
  // are the same game.
  const std::string user = userOf(*other);
  ASSERT_TRUE(runningServers()->waitForMail(user, ++delivered[user]));
  const RetrieveReport r = gameFileRetrieve(other->at.game, other->at.mailer);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(currentStepText(other->at.game), "SHOW RSLT");
  EXPECT_EQ(writeGameFile(alice.at.game), writeGameFile(bob.at.game));
  EXPECT_GT(mails, 10);
}

}  // namespace
}  // namespace tarmaq
