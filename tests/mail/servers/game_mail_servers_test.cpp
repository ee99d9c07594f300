// Two installations, alice's and bob's, with their own settings stores and games
// folders, play by mail through real servers on the loopback address.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "email_race.h"
#include "gamefile/game_file_writer.h"
#include "mail/curl/curl_transport.h"
#include "mail/curl/mime_message.h"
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
using testing::MemoryMailTransport;
using testing::fileText;
using testing::runningServers;
using GameMailOverServers = testing::MailServerTest;
using WrongPassword = testing::MailServerTest;

// An installation whose mail settings are in its settings store, as the Options dialog
// leaves them; the password is given when the front end asks for it.
struct Installation {
  // Members are built in the order they are declared, so the transport exists before `mail`
  // receives it for its mailer, and `follow` is built last, over that mailer.
  CurlMailTransport transport;
  MailGame mail;
  MailFollowUps follow{mail.mailer, nullptr};

  // `submission` is passed on to the server environment's account lookup; the StartTLS and
  // wrong-password sending tests set it so alice's mail goes through the submission server.
  Installation(const std::string& user, bool submission = false) : mail(transport, user) {
    const MailAccount a = runningServers()->account(user, submission);
    MailServerSettings s;
    s.outgoing = a.outgoing;
    s.incoming = a.incoming;
    s.user = user;
    s.caFile = a.caFile;
    // Only the servers, user name and certificate file go into the settings store; the password
    // stays out of it and comes from the front end when asked.
    saveMailServerSettings(s, mail.settings);
    // The password the servers expect is the user name plus "pw", for example "bobpw", which the
    // wrong-password test gives as its second answer.
    mail.frontend.passwords = {user + "pw"};
    mail.game.services.followUps = &follow;
  }
  Game& game() { return mail.game; }
  // One inbox check through this installation's mailer; received games are written into its Games
  // folder and opened with the mailer's `openGame`, which is `openSavedGame` here.
  RetrieveReport check() { return gameFileRetrieve(mail.game, mail.mailer); }
  std::vector<std::string> unreadSubjects() {
    MailAccount a = runningServers()->account(
        mail.game.options.localEMail.substr(0, mail.game.options.localEMail.find('@')));
    std::vector<InboxEntry> inbox;
    CurlMailTransport t;
    EXPECT_TRUE(t.signOn(a, {}).ok);
    EXPECT_TRUE(t.fetchInbox({"", 0, {}}, inbox).ok);  // every unread mail
    std::vector<std::string> subjects;
    for (const InboxEntry& e : inbox) subjects.push_back(e.subject);
    return subjects;
  }
};

// Builds a raw mail from alice to bob for delivering straight into a mailbox; the attachment is
// named "game.tmq" only when there is one.
std::string gameMessage(const std::string& subject, const std::string& body,
                        const std::string& attachment = {}) {
  curlmail::GameMailMessage m;
  m.fromAddress = "alice@example.test";
  m.toAddress = "bob@example.test";
  m.subject = subject;
  m.body = body;
  m.attachmentName = attachment.empty() ? "" : "game.tmq";
  m.attachment = attachment;
  m.messageIdDomain = "example.test";
  return curlmail::composeMessage(m);
}

// Follows one round trip: alice's automatic mail, bob's check, then bob's explicit send and
// alice's check.
TEST_F(GameMailOverServers, AliceMailsAfterHerTurnAndBobResumesAtTheWaitingStep) {
  Installation alice("alice"), bob("bob");
  alice.game().options.autoMail = true;
  // With `autoMail` on, reaching a step that waits for bob's car is what sends the game, and the
  // front end then holds exactly one message.
  alice.mail.waitFor(1);  // her turn is over: the game waits for bob
  ASSERT_EQ(alice.mail.frontend.messages.size(), 1u) << alice.mail.frontend.messages[0].text;
  EXPECT_EQ(alice.mail.frontend.messages[0].title, "Game File E-Mail Sent");
  // Waits until the relay has delivered bob's first mail, so the check that follows cannot run too
  // early.
  ASSERT_TRUE(runningServers()->waitForMail("bob", 1));

  RetrieveReport r = bob.check();
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.games.size(), 1u);
  EXPECT_TRUE(r.games[0].opened);
  // The attached file, exactly: the "%" in bob's name broke the body's lines.
  EXPECT_TRUE(r.games[0].fromAttachment);
  EXPECT_EQ(fileText(bob.mail.gamesFolder() / "race.tmq"), fileText(alice.game().gameFileName));
  EXPECT_EQ(currentStepText(bob.game()), "ROLL GEAR WAIT");
  EXPECT_EQ(bob.game().currCar, 1);
  EXPECT_EQ(bob.game().cars.at(1).driverName, "Bob 100% Bauer");
  // The game mail was read by the first check, so a second check over the same inbox yields
  // nothing.
  EXPECT_TRUE(bob.check().games.empty());  // a second check takes nothing

  // Bob rolls, the game comes back to alice, and bob sends by the button; alice's own
  // copy is an earlier position of the same race, so the mail's replaces it.
  bob.game().gameLogArray.back().push_back(Step::rolled(StepKind::GearRoll, 4));
  ++bob.game().currStep;
  bob.mail.waitFor(0);
  ASSERT_EQ(gameFileSend(bob.game(), bob.mail.mailer), SendOutcome::Sent);
  ASSERT_TRUE(runningServers()->waitForMail("alice", 1));
  r = alice.check();
  ASSERT_EQ(r.games.size(), 1u) << r.error;
  EXPECT_EQ(r.games[0].file, alice.mail.gamesFolder() / "race.tmq");
  EXPECT_EQ(currentStepText(alice.game()), "ROLL GEAR WAIT");
  EXPECT_EQ(alice.game().currCar, 0);
  // Alice both sent and checked, and her password was asked for only once.
  EXPECT_EQ(alice.mail.frontend.passwordPrompts.size(), 1u);  // once per run
}

// Bob's inbox gets an unrelated mail, a game whose subject names a path outside the folder, and a
// game with a cut body and no attachment.
TEST_F(GameMailOverServers, OtherMailReadMailUnsafeNamesAndMailsWithoutMarkers) {
  Installation bob("bob");
  MemoryMailTransport unused;
  // Alice's game only supplies a game file's text; nothing reaches bob through her in-memory
  // transport.
  MailGame alice(unused, "alice");
  alice.waitFor(1);
  const std::string text = writeGameFile(alice.game);
  testing::MailServers& s = *runningServers();
  s.deliver("bob", gameMessage("Lunch on Friday?", "Are you in?"));
  s.deliver("bob", gameMessage("Tarmaq GameFile: ../../evil", gameMailBody(text), text));
  s.deliver("bob", gameMessage("Tarmaq GameFile: cut.tmq", gameMailBody(text).substr(0, 400)));

  RetrieveReport r = bob.check();
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.games.size(), 1u);
  // The subject's path is reduced to its last part plus ".tmq", so the file lands inside bob's
  // Games folder.
  EXPECT_EQ(r.games[0].file, bob.mail.gamesFolder() / "evil.tmq");
  EXPECT_EQ(fileText(r.games[0].file), text);
  // The cut body cannot be restored, so no file is written for it.
  EXPECT_FALSE(std::filesystem::exists(bob.mail.gamesFolder() / "cut.tmq"));
  // Mails that yielded no game are left unread for the user; only the taken game mail is marked
  // read.
  const auto unread = bob.unreadSubjects();
  EXPECT_NE(std::find(unread.begin(), unread.end(), "Lunch on Friday?"), unread.end());
  EXPECT_NE(std::find(unread.begin(), unread.end(), "Tarmaq GameFile: cut.tmq"), unread.end());
  EXPECT_EQ(std::find(unread.begin(), unread.end(), "Tarmaq GameFile: ../../evil"), unread.end());
}

TEST_F(GameMailOverServers, SubmissionOverStartTlsWithTheCertificateVerified) {
  Installation alice("alice", true);
  alice.mail.waitFor(1);
  ASSERT_EQ(gameFileSend(alice.game(), alice.mail.mailer), SendOutcome::Sent)
      << alice.mail.frontend.messages.back().text;

  // Without the test's certificate the server is not trusted and nothing is sent.
  MailServerSettings s = loadMailServerSettings(alice.mail.settings);
  // The system bundle does not hold the test servers' certificate, so verification must fail; the
  // settings go back into the store because the mailer reads them from there on each send.
  s.caFile = "/etc/ssl/certs/ca-certificates.crt";
  saveMailServerSettings(s, alice.mail.settings);
  EXPECT_EQ(gameFileSend(alice.game(), alice.mail.mailer), SendOutcome::MailFailed);
  const Message& m = alice.mail.frontend.messages.back();
  EXPECT_EQ(m.title, "Game File Not Sent");
  EXPECT_NE(m.text.find("certificate"), std::string::npos) << m.text;
}

// Runs the command line as two separate processes would: alice's installation sends a saved file,
// and a bare data folder for bob checks.
TEST_F(GameMailOverServers, TheCommandLineSendsAndChecks) {
  testing::MailServers& s = *runningServers();
  // A race on a shipped circuit that waits for bob, not yet mailed.
  testing::EmailInstallation alice("alice", s.account("alice"), 3);
  // With `autoMail` off, the play stops at bob's waiting step and the game is saved unsent,
  // leaving the sending to the command line.
  alice.game.options.autoMail = false;
  ASSERT_TRUE(buildNewGame(alice.game, testing::emailRaceSetup("BrackwoodRing.trk", 1)));
  const std::string waiting = testing::playUntilAnotherPlayersTurn(alice);
  ASSERT_TRUE(endsWith(waiting, "WAIT")) << waiting;
  const int round = alice.game.currRound;
  const std::filesystem::path file = alice.gamesFolder() / "cli race.tmq";
  ASSERT_TRUE(gameFileSave(alice.game, file));
  // Each password file holds the user's password, for example "alicepw".
  for (const char* user : {"alice", "bob"})
    std::ofstream(alice.folders.root() / (std::string(user) + "pw")) << user << "pw\n";
  auto options = [&](const std::string& user) {
    return std::vector<std::string>{
        "--smtp",          "smtp://127.0.0.1:" + std::to_string(s.submissionPort()),
        "--imap",          "imap://127.0.0.1:" + std::to_string(s.imapPort()),
        "--user",          user,
        "--password-file", (alice.folders.root() / (user + "pw")).string(),
        "--local-email",   user + "@example.test",
        "--ca-file",       s.certificate().string()};
  };
  std::vector<std::string> send = {"mail-send", file.string(), "--data",
                                   alice.folders.root().string()};
  for (auto& o : options("alice")) send.push_back(o);
  CliResult sent = runCli(send);
  ASSERT_EQ(sent.status, 0) << sent.err;
  EXPECT_NE(sent.err.find("has been sent to: bob@example.test"), std::string::npos) << sent.err;
  EXPECT_NE(fileText(file).find("MAIL SENT bob@example.test"), std::string::npos);

  // Bob's installation has the circuit and the class, and games of its own.
  testing::TempFolders bobData;
  bobData.add("Classes", testing::shippedData("Classes/Modern.cls"));
  bobData.add("Tracks", testing::shippedData("Tracks/BrackwoodRing.trk"));
  std::vector<std::string> check = {"mail-check", "--data", bobData.root().string()};
  for (auto& o : options("bob")) check.push_back(o);
  // The check runs once the relay has delivered the mail.
  ASSERT_TRUE(s.waitForMail("bob", 1));
  CliResult got = runCli(check);
  ASSERT_EQ(got.status, 0) << got.err;
  // The check prints one JSON entry per opened game, with the round and waiting step alice stopped
  // at.
  EXPECT_NE(got.out.find("{\"file\":\"" + (bobData.root() / "Games" / "cli race.tmq").string() +
                         "\",\"subject\":\"Tarmaq GameFile: cli race.tmq\",\"currRound\":" +
                         std::to_string(round) + ",\"waitingStep\":\"" + waiting + "\"}"),
            std::string::npos)
      << got.out << got.err;
  // The mail was read by the first check, so a repeat prints an empty JSON array.
  EXPECT_EQ(runCli(check).out, "[]\n");
  // A server address with an unsupported scheme makes the command exit with status 2.
  EXPECT_EQ(runCli({"mail-check", "--smtp", "ftp://x"}).status, 2);

  // Without the circuit the received game is written but cannot be opened: the reader
  // says why and the check lists nothing as opened.
  ASSERT_EQ(runCli(send).status, 0);
  ASSERT_TRUE(s.waitForMail("bob", 2));
  testing::TempFolders bare;
  // The `--data` value is swapped for an empty folder, which has no circuit and no class.
  check[2] = bare.root().string();
  got = runCli(check);
  EXPECT_EQ(got.out, "[]\n");
  EXPECT_NE(got.err.find("not installed"), std::string::npos) << got.err;
  EXPECT_TRUE(std::filesystem::exists(bare.root() / "Games" / "cli race.tmq"));
}

// A stub `xdg-email` placed first on PATH writes each argument it receives on a line of its own,
// so any shell expansion or splitting would show in the file.
TEST(ClientWindow, TheMailProgramGetsEveryArgumentAsItIsWithoutAShell) {
  testing::TempFolders temp;
  const std::filesystem::path stub = temp.root() / "xdg-email";
  const std::filesystem::path out = temp.root() / "args";
  std::ofstream(stub) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                      << out.string() << "'\n";
  // Owner permissions include execute, so the stub can be run by name.
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (temp.root().string() + ":" + path).c_str(), 1);

  CurlMailTransport t;
  MailAccount a;
  a.outgoing = a.incoming = {"127.0.0.1", 1, MailSecurity::None};
  ASSERT_TRUE(t.signOn(a, {}).ok);
  const OutgoingMail mail{"Tarmaq GameFile: $(touch x) 'q'.tmq",
                          "bob@example.test\r\n",
                          "bob@example.test",
                          "Alice",
                          "body; echo \"%\" `id`",
                          "/tmp/a b.tmq"};
  MailResult r = t.send(mail, true);
  // PATH is restored before any assertion, so a failing check cannot leave the stub in place for
  // later tests.
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(r.ok) << r.error;
  // Each metacharacter comes through literally, and the path with a space stays one argument.
  EXPECT_EQ(fileText(out),
            "--utf8\n--subject\nTarmaq GameFile: $(touch x) 'q'.tmq\n--body\n"
            "body; echo \"%\" `id`\n--attach\n/tmp/a b.tmq\nbob@example.test\n");
}

// A refused login slows this server's next logins by a few seconds.
TEST_F(WrongPassword, TheCheckAndTheSendEndWithTheReasonAndNothingIsLost) {
  Installation bob("bob");
  MemoryMailTransport unused;
  MailGame alice(unused, "alice");
  alice.waitFor(1);
  const std::string text = writeGameFile(alice.game);
  runningServers()->deliver("bob",
                            gameMessage("Tarmaq GameFile: kept.tmq", gameMailBody(text), text));
  // The first check gets "wrong" and the second gets "bobpw", so the test sees a refused check
  // followed by a good one.
  bob.mail.frontend.passwords = {"wrong", "bobpw"};
  RetrieveReport r = bob.check();
  EXPECT_FALSE(r.ok);
  ASSERT_FALSE(bob.mail.frontend.messages.empty());
  EXPECT_EQ(bob.mail.frontend.messages.back().title, "E-Mail Not Checked");
  EXPECT_NE(bob.mail.frontend.messages.back().text.find("refused the user name or the password"),
            std::string::npos)
      << bob.mail.frontend.messages.back().text;
  // The refused check left the game mail unread, so the repeat still finds it.
  r = bob.check();  // asked again, and the game mail is still there
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.games.size(), 1u);
  EXPECT_EQ(r.games[0].file.filename(), "kept.tmq");

  // A sender whose only answer is the wrong password, sending over submission.
  Installation sender("alice", true);
  sender.mail.frontend.passwords = {"wrong"};
  sender.mail.waitFor(1);
  EXPECT_EQ(gameFileSend(sender.game(), sender.mail.mailer), SendOutcome::MailFailed);
  const Message& m = sender.mail.frontend.messages.back();
  EXPECT_EQ(m.title, "Game File Not Sent");
  EXPECT_NE(m.text.find("refused the user name or the password"), std::string::npos) << m.text;
  // Nothing was sent, and nothing says so.
  EXPECT_EQ(fileText(sender.game().gameFileName).find("MAIL SENT"), std::string::npos);
  // The failed send leaves the game at the step that waits for bob.
  EXPECT_EQ(currentStepText(sender.game()), "ROLL GEAR WAIT");
}

}  // namespace
}  // namespace tarmaq
