// Two players as real people meet the mail: their own server's certificate, game
// mails read in another mail program or forwarded by one, subjects with any
// characters, older copies of their own game, another race of the same name, a copy
// from a stranger, too large a mail, a server that is down. Mails are put into the
// inbox by IMAP APPEND, as another mail program files them, or sent by the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "email_race.h"
#include "gamefile/game_file_writer.h"
#include "gamefile/saved_game.h"
#include "inbox_tools.h"
#include "mail/curl/curl_transport.h"
#include "mail/game_file_retrieve.h"
#include "mail/game_file_send.h"
#include "mail/game_mail.h"
#include "mail/mail_game.h"
#include "mail/mail_settings.h"
#include "mail/memory_mail_transport.h"
#include "server_environment.h"
#include "support/step_text.h"

namespace tarmaq {
namespace {

using testing::MailGame;
using testing::fileText;
using testing::runningServers;
using RealPlayers = testing::MailServerTest;

// An installation whose servers are set as the Options dialog leaves them. `tls`: both
// servers over STARTTLS, submission for the outgoing one; `caFile`: the certificate file
// trusted besides the system's (empty: the system's authorities alone).
struct Player {
  CurlMailTransport transport;
  MailGame mail;
  MailFollowUps follow{mail.mailer, nullptr};

  Player(const std::string& user, bool tls, const std::string& caFile) : mail(transport, user) {
    const MailAccount a = runningServers()->account(user, tls);
    MailServerSettings s;
    s.outgoing = a.outgoing;
    s.incoming = a.incoming;
    if (tls) s.incoming.security = MailSecurity::StartTls;
    s.user = user;
    s.caFile = caFile;
    saveMailServerSettings(s, mail.settings);
    mail.frontend.passwords = {user + "pw", user + "pw", user + "pw"};
    mail.frontend.receivedChoice = -1;
    mail.game.services.followUps = &follow;
  }
  Game& game() { return mail.game; }
  RetrieveReport check() { return gameFileRetrieve(mail.game, mail.mailer); }
  const Message& told() { return mail.frontend.messages.back(); }
  const ReceivedGamesChoice& listed() { return mail.frontend.receivedChoices.back(); }
};

MailAccount imap(const std::string& user) { return runningServers()->account(user); }

// A game between alice and bob as alice's installation writes it: waiting for bob's
// gear roll after `steps`, started on `date`, bob named `bob`.
std::string gameText(double date, const std::vector<std::string>& steps = {"ROLL GEAR WAIT"},
                     const std::string& bob = "Bob Bauer") {
  testing::MemoryMailTransport unused;
  MailGame alice(unused, "alice");
  alice.game.startDate = date;
  alice.game.cars[1].driverName = bob;
  alice.waitFor(1);
  alice.game.gameLogArray = {{Step{}}};
  for (const std::string& s : steps) alice.game.gameLogArray[0].push_back(parseStep(s));
  alice.game.currStep = static_cast<int>(steps.size());
  return writeGameFile(alice.game);
}

std::vector<std::string> unreadSubjects(const std::string& user) {
  CurlMailTransport t;
  std::vector<InboxEntry> inbox;
  EXPECT_TRUE(t.signOn(imap(user), {}).ok);
  EXPECT_TRUE(t.fetchInbox({"", 0, {}}, inbox).ok);
  std::vector<std::string> subjects;
  for (const InboxEntry& e : inbox) subjects.push_back(e.subject);
  return subjects;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The certificate's SHA-256 fingerprint as OpenSSL's own command prints it.
std::string fingerprintOf(const std::filesystem::path& certificate) {
  const std::string command =
      "openssl x509 -noout -fingerprint -sha256 -in '" + certificate.string() + "'";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  const std::size_t eq = out.find('=');
  if (eq == std::string::npos) return {};
  std::string print = out.substr(eq + 1);
  while (!print.empty() && (print.back() == '\n' || print.back() == '\r')) print.pop_back();
  return print;
}

// A server whose certificate the system does not know: nothing is sent or read until
// the player trusts it, for that server, by its fingerprint; a changed certificate asks
// again and says so; a certificate file set in the E-Mail tab is trusted as well.
TEST_F(RealPlayers, AServerWithItsOwnCertificateIsTrustedOnlyWhenThePlayerSaysSo) {
  testing::MailServers& s = *runningServers();
  const std::string print = fingerprintOf(s.certificate());
  ASSERT_EQ(print.size(), 95u) << print;
  Player bob("bob", true, "");
  auto& questions = bob.mail.frontend.certificateQuestions;

  RetrieveReport r = bob.check();
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(questions.size(), 1u);
  const std::string imapServer = "127.0.0.1:" + std::to_string(s.imapPort());
  EXPECT_EQ(questions[0].server, imapServer);
  EXPECT_EQ(questions[0].subject, "CN=mail.example.test");
  EXPECT_EQ(questions[0].issuer, "CN=mail.example.test");
  EXPECT_EQ(questions[0].fingerprint, print);
  EXPECT_FALSE(questions[0].changed);
  EXPECT_NE(questions[0].problem.find("self-signed"), std::string::npos) << questions[0].problem;
  EXPECT_EQ(bob.told().title, "E-Mail Not Checked");
  EXPECT_NE(bob.told().text.find("presented a certificate that could not be verified"),
            std::string::npos);
  EXPECT_NE(bob.told().text.find(print), std::string::npos) << bob.told().text;

  // A new e-mail game names the cause, not a missing mail system.
  const NewGameMailCheck newGame = checkMailForNewGame(bob.game(), bob.mail.mailer);
  EXPECT_FALSE(newGame.works);
  ASSERT_TRUE(newGame.warning);
  EXPECT_EQ(newGame.warning->title, "E-Mail Servers Not Reached");
  EXPECT_NE(newGame.warning->text.find("certificate"), std::string::npos);

  // Trusted: once for each server, and then never asked again.
  bob.mail.frontend.trustCertificates = true;
  questions.clear();
  r = bob.check();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(trustedFingerprint(bob.mail.settings, imapServer), print);
  bob.mail.waitFor(0);
  ASSERT_EQ(gameFileSend(bob.game(), bob.mail.mailer), SendOutcome::Sent) << bob.told().text;
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[1].server, "127.0.0.1:" + std::to_string(s.submissionPort()));
  EXPECT_TRUE(bob.check().ok);
  bob.mail.waitFor(0);
  EXPECT_EQ(gameFileSend(bob.game(), bob.mail.mailer), SendOutcome::Sent);
  EXPECT_EQ(questions.size(), 2u);

  // Another certificate than the one trusted: asked again, and told it changed.
  trustCertificate(bob.mail.settings, imapServer, std::string(95, 'A'));
  bob.mail.frontend.trustCertificates = false;
  EXPECT_FALSE(bob.check().ok);
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_TRUE(questions[2].changed);
  EXPECT_EQ(questions[2].fingerprint, print);

  // The server's certificate file, chosen in the E-Mail tab: nothing to ask.
  Player carolsFriend("bob", true, s.certificate().string());
  EXPECT_TRUE(carolsFriend.check().ok);
  EXPECT_TRUE(carolsFriend.mail.frontend.certificateQuestions.empty());
}

// Check Mail finds games by what they hold: a mail read in another program, a
// forwarded one (attachment re-attached, or the whole mail attached), subjects with a
// backslash or 8-bit text; it lists them and opens the pick; and it says when there
// is nothing new.
TEST_F(RealPlayers, GamesReadElsewhereForwardedOrWithAnySubjectAreFoundAndListed) {
  Player bob("bob", false, runningServers()->certificate().string());
  const MailAccount box = imap("bob");
  const std::string a = gameText(45001), b = gameText(45002), c = gameText(45003),
                    d = gameText(45004);
  ASSERT_TRUE(testing::appendMessage(box, testing::gameMail("Tarmaq GameFile: seen.tmq", a)));
  ASSERT_TRUE(testing::appendMessage(
      box, testing::gameMail("Fwd: Tarmaq GameFile: fwd.tmq", b, "carol@example.test"), true));
  ASSERT_TRUE(testing::appendMessage(
      box,
      testing::forwardedAsAttachment("Fwd: Tarmaq GameFile: inner.tmq",
                                     testing::gameMail("Tarmaq GameFile: inner.tmq", c),
                                     "carol@example.test"),
      true));
  // The server hands such a subject over as a literal.
  std::string odd = testing::gameMail("Tarmaq GameFile: xxODDxx.tmq", d);
  odd.replace(odd.find("xxODDxx"), 7, "back\\slash caf\xe9");
  ASSERT_TRUE(testing::appendMessage(box, odd, true));
  ASSERT_TRUE(testing::appendMessage(
      box, testing::gameMail("Re: Tarmaq GameFile: fwd.tmq", "not a game"), true));
  ASSERT_TRUE(
      testing::appendMessage(box, testing::gameMail("Lunch on Friday?", "Are you in?"), true));

  bob.mail.frontend.receivedChoice = 1;
  RetrieveReport r = bob.check();
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.games.size(), 4u);
  // Unread ones first, then the one read elsewhere.
  const std::vector<std::string> files = {"fwd.tmq", "inner.tmq", "slash caf\xc3\xa9.tmq",
                                          "seen.tmq"};
  const std::vector<std::string> texts = {b, c, d, a};
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(r.games[i].file, bob.mail.gamesFolder() / files[i]);
    EXPECT_EQ(fileText(bob.mail.gamesFolder() / files[i]), texts[i]) << files[i];
  }
  EXPECT_EQ(r.games[2].subject, "Tarmaq GameFile: back\\slash caf\xc3\xa9.tmq");
  ASSERT_EQ(bob.mail.frontend.receivedChoices.size(), 1u);
  EXPECT_EQ(bob.listed().games.size(), 4u);
  EXPECT_EQ(bob.listed().text.substr(0, 19), "4 games received: f");
  EXPECT_TRUE(r.games[1].opened);
  EXPECT_EQ(bob.game().gameFileName, (bob.mail.gamesFolder() / "inner.tmq").string());
  // Mails that are no games stay as they were: unread.
  const std::vector<std::string> unread = unreadSubjects("bob");
  EXPECT_TRUE(contains(unread, "Re: Tarmaq GameFile: fwd.tmq"));
  EXPECT_TRUE(contains(unread, "Lunch on Friday?"));
  EXPECT_EQ(unread.size(), 2u);

  r = bob.check();
  EXPECT_TRUE(r.games.empty());
  EXPECT_EQ(bob.told().title, "No New Games");
  EXPECT_EQ(bob.told().text, "No new games.");
}

// Another race under the same name, a stranger's copy of one's own game, a player's
// copy whose steps depart from one's own (a die rolled again), and a mail whose game
// would outgrow a game file: none of them replaces anything, each is said.
TEST_F(RealPlayers, AnotherRaceAStrangersCopyAndAnOversizedMailReplaceNothing) {
  Player bob("bob", false, runningServers()->certificate().string());
  const MailAccount box = imap("bob");
  // Bob's game, and another started within the same minutes with another driver.
  const std::string mine = gameText(45000.0, {"DRVR 0", "ROLL GEAR 3", "MOVE WAIT"});
  const std::string other =
      gameText(45000.0001, {"DRVR 0", "ROLL GEAR 3", "MOVE WAIT"}, "Carl Crane");
  const std::string later =
      gameText(45000.0, {"DRVR 0", "ROLL GEAR 3", "MOVE 3", "ROLL GEAR WAIT"});
  const std::string rolledAgain =
      gameText(45000.0, {"DRVR 0", "ROLL GEAR 6", "MOVE 6", "ROLL GEAR WAIT"});
  std::filesystem::create_directories(bob.mail.gamesFolder());
  std::ofstream(bob.mail.gamesFolder() / "race.tmq", std::ios::binary) << mine;
  ASSERT_TRUE(
      testing::appendMessage(box, testing::gameMail("Tarmaq GameFile: race.tmq", other), true));
  ASSERT_TRUE(testing::appendMessage(
      box, testing::gameMail("Tarmaq GameFile: race.tmq", later, "mallory@example.test"), true));
  ASSERT_TRUE(testing::appendMessage(
      box, testing::gameMail("Tarmaq GameFile: race.tmq", rolledAgain), true));
  // 9 MiB of "%": an 18 MiB game file once every "%" is a line end.
  const std::string huge = testing::gameMail(
      "Tarmaq GameFile: huge.tmq", std::string(GameFileMarker) + std::string(9u << 20, '%'),
      "alice@example.test", "bob@example.test", false);
  ASSERT_TRUE(testing::appendMessage(box, huge, true));

  const RetrieveReport r = bob.check();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fileText(bob.mail.gamesFolder() / "race.tmq"), mine);
  ASSERT_EQ(r.games.size(), 3u);
  EXPECT_EQ(r.games[0].file.filename(), "race (2).tmq");
  EXPECT_EQ(fileText(r.games[0].file), other);
  EXPECT_NE(r.games[0].note.find("another race than your race"), std::string::npos);
  EXPECT_EQ(r.games[1].file.filename(), "race (3).tmq");
  EXPECT_EQ(r.games[1].note,
            "This copy of race was sent by mallory@example.test, who drives no car in it. It "
            "was kept as race (3).tmq.");
  EXPECT_EQ(r.games[2].file.filename(), "race (4).tmq");
  EXPECT_EQ(fileText(r.games[2].file), rolledAgain);
  EXPECT_EQ(r.games[2].note,
            "This mail holds a copy of race that departs from yours at round 0 step 1 (yours "
            "stands at round 0 step 2, the mail's at round 0 step 3). It was kept as race "
            "(4).tmq.");
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_EQ(r.skipped[0].why,
            "the game in it would be larger than the 16 MiB a game file may hold");
  EXPECT_FALSE(std::filesystem::exists(bob.mail.gamesFolder() / "huge.tmq"));
  EXPECT_TRUE(contains(unreadSubjects("bob"), "Tarmaq GameFile: huge.tmq"));
  EXPECT_NE(bob.listed().text.find("Not taken:\r\n\"Tarmaq GameFile: huge.tmq\""),
            std::string::npos);
}

// "Sent" only when sent: with the server down nothing is recorded and the file says
// nothing was sent; sent later, then opened again and sent once more, the log holds one
// line; and the headers carry the players' names.
TEST_F(RealPlayers, TheGameSaysSentOnlyWhenTheServerTookTheMail) {
  testing::MailServers& s = *runningServers();
  Player alice("alice", false, s.certificate().string());
  MailServerSettings down = loadMailServerSettings(alice.mail.settings);
  const MailServer up = down.outgoing;
  down.outgoing.port = 1;  // nothing listens there
  saveMailServerSettings(down, alice.mail.settings);
  alice.mail.waitFor(1);
  EXPECT_EQ(gameFileSend(alice.game(), alice.mail.mailer), SendOutcome::MailFailed);
  EXPECT_EQ(alice.told().title, "Game File Not Sent");
  EXPECT_NE(alice.told().text.find("could not be reached"), std::string::npos) << alice.told().text;
  EXPECT_EQ(currentStepText(alice.game()), "ROLL GEAR WAIT");
  EXPECT_EQ(fileText(alice.game().gameFileName).find("sent to"), std::string::npos);
  EXPECT_TRUE(turnNotSent(alice.game()));

  down.outgoing = up;
  saveMailServerSettings(down, alice.mail.settings);
  ASSERT_EQ(gameFileSend(alice.game(), alice.mail.mailer), SendOutcome::Sent);
  EXPECT_FALSE(turnNotSent(alice.game()));

  // Opened again from the file (the reader drops the mail entry) and sent once more.
  testing::MemoryMailTransport unused;
  MailGame again(unused, "alice");
  again.game.services.settings = &alice.mail.settings;
  ASSERT_TRUE(testing::openSavedGame(again.game, alice.game().gameFileName));
  SavedGameParse parsed = parseSavedGame(fileText(alice.game().gameFileName), Car{});
  ASSERT_TRUE(parsed.game);
  again.game.log.rows = parsed.game->logRows;
  again.game.gameFileName = alice.game().gameFileName;
  again.waitFor(1);
  EXPECT_FALSE(turnNotSent(again.game));
  // Through alice's own servers and password.
  ASSERT_EQ(gameFileSend(again.game, alice.mail.mailer), SendOutcome::Sent) << alice.told().text;
  const std::string file = fileText(alice.game().gameFileName);
  EXPECT_EQ(file.find("sent to bob"), file.rfind("sent to bob"));

  ASSERT_TRUE(s.waitForMail("bob", 2));
  std::string delivered;
  for (const char* sub : {"new", "cur"})
    for (const auto& e : std::filesystem::directory_iterator(s.maildir("bob") / sub))
      delivered = fileText(e.path());
  EXPECT_NE(delivered.find("From: \"Alice Amsel (Tarmaq race)\" <alice@example.test>"),
            std::string::npos)
      << delivered.substr(0, 600);
  EXPECT_NE(delivered.find("To: \"Bob 100% Bauer (Tarmaq race)\" <bob@example.test>"),
            std::string::npos);
}

// Alice took her turn and mailed it; then she marked bob's earlier mail unread and
// checked again: the older position is not written over her game, and she is told.
TEST_F(RealPlayers, AnOlderCopyOfOnesOwnGameNeverReplacesIt) {
  testing::MailServers& s = *runningServers();
  testing::EmailInstallation alice("alice", s.account("alice"), 11),
      bob("bob", s.account("bob"), 12);
  ASSERT_TRUE(buildNewGame(alice.game, testing::emailRaceSetup("VelmontPark.trk", 1)));
  std::map<std::string, std::size_t> delivered;
  // Checks once the relay has delivered the next mail to the installation's player.
  auto receive = [&](testing::EmailInstallation& at, const std::string& user) {
    if (!s.waitForMail(user, ++delivered[user])) {
      RetrieveReport none;
      none.ok = false;
      none.error = "no mail arrived for " + user + "\n" + s.logs();
      return none;
    }
    return gameFileRetrieve(at.game, at.mailer, true);
  };
  ASSERT_TRUE(startsWith(testing::playUntilMailed(alice), "MAIL SENT"));
  ASSERT_EQ(receive(bob, "bob").games.size(), 1u);
  ASSERT_TRUE(startsWith(testing::playUntilMailed(bob), "MAIL SENT"));
  RetrieveReport r = receive(alice, "alice");
  ASSERT_EQ(r.games.size(), 1u);
  ASSERT_TRUE(r.games[0].opened);
  ASSERT_TRUE(startsWith(testing::playUntilMailed(alice), "MAIL SENT"));
  const std::filesystem::path file = alice.gamesFolder() / "mail race.tmq";
  const std::string mine = fileText(file);
  const std::string step = currentStepText(alice.game);

  // Bob's mail, read and taken, is made unread again, as a mail program does.
  CurlMailTransport t;
  ASSERT_TRUE(t.signOn(s.account("alice"), {}).ok);
  std::vector<InboxEntry> inbox;
  ASSERT_TRUE(t.fetchInbox({"Tarmaq GameFile", ReadGameMailDays, {}}, inbox).ok);
  ASSERT_EQ(inbox.size(), 1u);
  ASSERT_TRUE(t.markRead(inbox[0].id, false).ok);
  t.signOff();

  r = gameFileRetrieve(alice.game, alice.mailer);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.games.size(), 1u);
  EXPECT_EQ(r.games[0].kind, ReceivedGame::Kind::SetAside);
  EXPECT_EQ(r.games[0].note.rfind("This mail holds an older position of mail race: round ", 0), 0u)
      << r.games[0].note;
  EXPECT_NE(r.games[0].note.find(", you already have round"), std::string::npos);
  EXPECT_EQ(fileText(file), mine);
  EXPECT_EQ(currentStepText(alice.game), step);  // nothing opened, nothing to play again
  EXPECT_EQ(r.games[0].file.filename(), "mail race (2).tmq");
}

}  // namespace
}  // namespace tarmaq
