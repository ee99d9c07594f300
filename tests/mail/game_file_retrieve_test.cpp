#include "mail/game_file_retrieve.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "gamefile/game_file_writer.h"
#include "gamefile/seen_games.h"
#include "mail/game_mail.h"
#include "mail/mail_game.h"
#include "mail/memory_mail_transport.h"
#include "support/bounded_run.h"
#include "support/step_text.h"

namespace tarmaq {
namespace {

using testing::MailGame;
using testing::MemoryMailTransport;
using testing::fileText;
using testing::runBounded;

// The steps of a position: round 0 up to a wait for bob's gear roll.
const std::vector<std::string> Early = {"DRVR 0", "ROLL GEAR WAIT"};
const std::vector<std::string> Later = {"DRVR 0", "ROLL GEAR 4", "MOVE 5", "DRVR 1",
                                        "ROLL GEAR WAIT"};
const std::vector<std::string> Fork = {"DRVR 0", "ROLL GEAR 6", "MOVE 7", "DRVR 1",
                                       "ROLL GEAR WAIT"};

struct RetrieveFixture : ::testing::Test {
  MemoryMailTransport transport;
  MailGame bob{transport, "bob"};
  std::vector<std::filesystem::path> opened;

  RetrieveFixture() {
    bob.mailer.setAccount(MailAccount{});
    bob.mailer.openGame = [this](Game& g, const std::filesystem::path& p) {
      opened.push_back(p);
      return testing::openSavedGame(g, p);
    };
    std::filesystem::create_directories(bob.gamesFolder());
  }
  // The text of a game that waits for bob, as alice's installation would send it.
  std::string gameText(double startDate = 45123.25, const std::vector<std::string>& steps = Early,
                       const std::string& bobsName = "Bob 100% Bauer") {
    MemoryMailTransport unused;
    MailGame alice{unused, "alice"};
    alice.game.startDate = startDate;
    alice.game.cars[1].driverName = bobsName;
    alice.waitFor(1);
    alice.game.gameLogArray = {{Step{}}};
    for (const std::string& s : steps) alice.game.gameLogArray[0].push_back(parseStep(s));
    alice.game.currStep = static_cast<int>(steps.size());
    return writeGameFile(alice.game);
  }
  // The same without the "%" that a body cannot carry.
  std::string plainGameText(double startDate = 45123.25) {
    return gameText(startDate, Early, "Bob Bauer");
  }
  std::string deliverGame(const std::string& name, const std::string& text, bool attach = true) {
    return transport.deliver("Tarmaq GameFile: " + name, gameMailBody(text), attach ? text : "");
  }
  void putGame(const std::string& name, const std::string& text) {
    std::ofstream(bob.gamesFolder() / name, std::ios::binary) << text;
  }
  RetrieveReport check(bool quiet = false) { return gameFileRetrieve(bob.game, bob.mailer, quiet); }
  const Message& lastMessage() { return bob.frontend.messages.back(); }
};

TEST_F(RetrieveFixture, OneGameIsToldAndOpenedSeveralAreListedAndThePlayerPicksOne) {
  const std::string first = gameText(45001);
  deliverGame("first.tmq", first);
  RetrieveReport r = check();
  ASSERT_EQ(r.games.size(), 1u);
  EXPECT_EQ(r.games[0].kind, ReceivedGame::Kind::New);
  EXPECT_TRUE(r.games[0].opened);
  EXPECT_TRUE(r.games[0].fromAttachment);
  EXPECT_EQ(fileText(bob.gamesFolder() / "first.tmq"), first);  // the attachment, exactly
  EXPECT_EQ(lastMessage().title, "Game Received");
  EXPECT_EQ(lastMessage().text, "1 game received: first (new game from alice@example.test).");

  const std::string second = plainGameText(45002), third = gameText(45003);
  const std::string a = deliverGame("second.tmq", second, false);
  const std::string b = deliverGame("third.tmq", third);
  bob.frontend.receivedChoice = 0;
  r = check();
  ASSERT_EQ(r.games.size(), 2u);
  EXPECT_FALSE(r.games[0].fromAttachment);
  EXPECT_TRUE(r.games[1].fromAttachment);
  ASSERT_EQ(bob.frontend.receivedChoices.size(), 1u);
  const ReceivedGamesChoice& choice = bob.frontend.receivedChoices[0];
  EXPECT_EQ(choice.text,
            "2 games received: second (new game from alice@example.test), third (new game from "
            "alice@example.test).");
  EXPECT_EQ(choice.games, (std::vector<std::string>{"second (new game from alice@example.test)",
                                                    "third (new game from alice@example.test)"}));
  EXPECT_EQ(opened.back(), bob.gamesFolder() / "second.tmq");
  EXPECT_TRUE(r.games[0].opened && !r.games[1].opened);
  EXPECT_EQ(bob.game.startDate, 45002);
  EXPECT_EQ(currentStepText(bob.game), "ROLL GEAR WAIT");
  EXPECT_TRUE(transport.isRead(a) && transport.isRead(b));

  // Taken once only: read now, and known as looked at.
  transport.fetched.clear();
  r = check();
  EXPECT_TRUE(r.games.empty());
  EXPECT_TRUE(transport.fetched.empty());
  EXPECT_EQ(lastMessage().title, "No New Games");
  EXPECT_EQ(lastMessage().text, "No new games.");
  // An automatic check that finds nothing keeps quiet.
  const std::size_t told = bob.frontend.messages.size();
  check(true);
  EXPECT_EQ(bob.frontend.messages.size(), told);
}

TEST_F(RetrieveFixture, AGameMailReadElsewhereForwardedOrRepliedTo) {
  const std::string text = gameText(), other = gameText(45200);
  // Read in the player's usual mail program, and a forwarded copy: both are games.
  transport.deliver("Tarmaq GameFile: read.tmq", gameMailBody(text), text, true);
  transport.deliver("Fwd: FW: Tarmaq GameFile: forwarded.tmq", "", other);
  // A reply that speaks of a game is no game, and a month-old read mail is history.
  const std::string reply = transport.deliver("Re: Tarmaq GameFile: x.tmq", "");
  transport.deliver("Tarmaq GameFile: old.tmq", gameMailBody(text), text, true);
  transport.inbox.back().ageDays = ReadGameMailDays;
  bob.frontend.receivedChoice = -1;
  const RetrieveReport r = check();
  ASSERT_EQ(r.games.size(), 2u);
  // Unread mails come first.
  EXPECT_EQ(r.games[0].file, bob.gamesFolder() / "forwarded.tmq");
  EXPECT_EQ(r.games[1].file, bob.gamesFolder() / "read.tmq");
  EXPECT_FALSE(std::filesystem::exists(bob.gamesFolder() / "old.tmq"));
  EXPECT_FALSE(transport.isRead(reply));
  EXPECT_EQ(std::count(transport.fetched.begin(), transport.fetched.end(), reply), 0);
  EXPECT_TRUE(opened.empty());  // the player picked none
  ASSERT_FALSE(transport.queries.empty());
  EXPECT_EQ(transport.queries[0].subjectContains, "Tarmaq GameFile");
  EXPECT_EQ(transport.queries[0].readWithinDays, ReadGameMailDays);
}

TEST_F(RetrieveFixture, MailsThatCannotBeTakenAreListedWithTheirReasonAndLeftUnread) {
  const std::string text = gameText();
  const std::string cut =
      transport.deliver("Tarmaq GameFile: cut.tmq", gameMailBody(text).substr(0, 300));
  const std::string dots = deliverGame("..", text);
  const std::string climb = deliverGame("../../evil", text);
  // Every "%" of the body becomes two bytes: 9 MiB of them would be an 18 MiB file.
  const std::string huge = transport.deliver(
      "Tarmaq GameFile: huge.tmq", std::string(GameMailBodyStart) + std::string(GameFileMarker) +
                                       std::string(9u << 20, '%') + std::string(GameMailBodyEnd));
  RetrieveReport r = check();
  ASSERT_EQ(r.games.size(), 1u);
  // Only the last path component, inside the games folder, with the game extension.
  EXPECT_EQ(r.games[0].file, bob.gamesFolder() / "evil.tmq");
  EXPECT_FALSE(std::filesystem::exists(bob.folders.root().parent_path() / "evil.tmq"));
  for (const char* never : {"cut.tmq", "huge.tmq", "huge.tmq.receiving"})
    EXPECT_FALSE(std::filesystem::exists(bob.gamesFolder() / never)) << never;
  EXPECT_FALSE(transport.isRead(cut) || transport.isRead(dots) || transport.isRead(huge));
  ASSERT_EQ(r.skipped.size(), 3u);
  EXPECT_NE(r.skipped[0].why.find("marker"), std::string::npos);
  EXPECT_EQ(r.skipped[1].why, "the file name in the subject is not safe");
  EXPECT_EQ(r.skipped[2].why,
            "the game in it would be larger than the 16 MiB a game file may hold");
  EXPECT_EQ(lastMessage().text,
            "1 game received: evil (new game from alice@example.test).\r\n\r\nNot taken:\r\n"
            "\"Tarmaq GameFile: cut.tmq\": the message holds no game file (a marker of the "
            "game's text is missing).\r\n\"Tarmaq GameFile: ..\": the file name in the subject "
            "is not safe.\r\n\"Tarmaq GameFile: huge.tmq\": the game in it would be larger than "
            "the 16 MiB a game file may hold.");
}

TEST_F(RetrieveFixture, TheBodyIsReadUpToTheLastEndMarkerWithTheTransportsLineBreaksDropped) {
  std::string text = plainGameText();
  // A log line in capitals that holds the first marker's words.
  text.insert(text.find("GameLog Grid"), "THE END OF FILE IS NEAR\r\n");
  std::string body = gameMailBody(text);
  for (std::size_t at = 70; at < body.size(); at += 77) body.insert(at, "\r\n");
  transport.deliver("Tarmaq GameFile: wrapped.tmq", body);
  ASSERT_EQ(check().games.size(), 1u);
  EXPECT_EQ(fileText(bob.gamesFolder() / "wrapped.tmq"), text + "\r\n");
}

// A received game replaces the file of its name only when it is the same race, sent by
// one of its players, at a later position; anything else is kept beside it, and the
// player is told which and why.
TEST_F(RetrieveFixture, AGameReplacesTheFileOfItsNameOnlyWithALaterPositionOfTheSameRace) {
  struct Case {
    const char* what;
    std::string mine;  // the file here; empty: none
    std::string mail;
    std::string sender;
    ReceivedGame::Kind kind;
    std::string file;  // where the mail's game went
    std::string note;
  };
  const std::string early = gameText(45000, Early), later = gameText(45000, Later);
  const std::string fork = gameText(45000, Fork);
  // Another race started within the same minutes (the date as the file keeps it).
  const std::string other = gameText(45000.0001, Later, "Carl Crane");
  const std::vector<Case> cases = {
      {"new", "", later, "alice@example.test", ReceivedGame::Kind::New, "race.tmq", ""},
      {"later", early, later, "alice@example.test", ReceivedGame::Kind::Later, "race.tmq", ""},
      {"same", later, later, "alice@example.test", ReceivedGame::Kind::Same, "race.tmq", ""},
      {"older", later, early, "alice@example.test", ReceivedGame::Kind::SetAside, "race (2).tmq",
       "This mail holds an older position of race: round 0 step 1, you already have round 0 "
       "step 4. It was kept as race (2).tmq."},
      {"fork", later, fork, "alice@example.test", ReceivedGame::Kind::SetAside, "race (2).tmq",
       "This mail holds a copy of race that departs from yours at round 0 step 1 (yours stands "
       "at round 0 step 4, the mail's at round 0 step 4). It was kept as race (2).tmq."},
      {"another race", early, other, "alice@example.test", ReceivedGame::Kind::SetAside,
       "race (2).tmq",
       "This mail holds another race than your race (yours: 2 cars: Alice Amsel, Bob 100% "
       "Bauer; the mail's: 2 cars: Alice Amsel, Carl Crane). It was kept as race (2).tmq."},
      {"a stranger's copy", early, later, "mallory@example.test", ReceivedGame::Kind::SetAside,
       "race (2).tmq",
       "This copy of race was sent by mallory@example.test, who drives no car in it. It was "
       "kept as race (2).tmq."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(bob.gamesFolder());
    std::filesystem::create_directories(bob.gamesFolder());
    if (!c.mine.empty()) putGame("race.tmq", c.mine);
    transport.inbox.clear();
    transport.sender = c.sender;
    bob.frontend.receivedChoice = -1;
    deliverGame("race.tmq", c.mail);
    const RetrieveReport r = check();
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_EQ(r.games[0].kind, c.kind);
    EXPECT_EQ(r.games[0].file, bob.gamesFolder() / c.file);
    EXPECT_EQ(r.games[0].note, c.note);
    EXPECT_EQ(fileText(bob.gamesFolder() / c.file),
              c.kind == ReceivedGame::Kind::Same ? c.mine : c.mail);
    if (c.kind == ReceivedGame::Kind::SetAside) {
      EXPECT_EQ(fileText(bob.gamesFolder() / "race.tmq"), c.mine);  // never written over
      // Told, and offered to open as a file of its own.
      ASSERT_FALSE(bob.frontend.receivedChoices.empty());
      EXPECT_EQ(bob.frontend.receivedChoices.back().text, "No new games.\r\n\r\n" + c.note);
      EXPECT_EQ(bob.frontend.receivedChoices.back().games.size(), 1u);
      EXPECT_FALSE(r.games[0].opened);
    } else {
      EXPECT_TRUE(r.games[0].opened);
    }
  }
}

TEST_F(RetrieveFixture, AReadMailOfAPositionSeenBeforeIsHistoryAndFetchedOnce) {
  const std::string early = gameText(45000, Early), later = gameText(45000, Later);
  putGame("race.tmq", later);
  // Bob read alice's earlier mail in his mail program long ago; it is older than his
  // game: nothing to say about it, and nothing to fetch next time.
  const std::string id = transport.deliver("Tarmaq GameFile: race.tmq", "", early, true);
  RetrieveReport r = check();
  EXPECT_TRUE(r.games.empty());
  EXPECT_EQ(lastMessage().text, "No new games.");
  EXPECT_EQ(fileText(bob.gamesFolder() / "race.tmq"), later);
  transport.fetched.clear();
  check();
  EXPECT_TRUE(transport.fetched.empty());
  ASSERT_FALSE(transport.queries.empty());
  EXPECT_EQ(transport.queries.back().skipRead, std::vector<std::string>{id});

  // A read mail whose position was seen here (the game file itself since deleted).
  std::filesystem::remove(bob.gamesFolder() / "race.tmq");
  const std::string seen = gameText(45001, Later);
  SavedGameParse parsed = parseSavedGame(seen, Car{});
  ASSERT_TRUE(parsed.game);
  rememberSeenGame(bob.settings, raceKey(raceIdentity(*parsed.game)), gameRecord(*parsed.game));
  transport.deliver("Tarmaq GameFile: gone.tmq", "", seen, true);
  r = check();
  EXPECT_TRUE(r.games.empty());
  EXPECT_FALSE(std::filesystem::exists(bob.gamesFolder() / "gone.tmq"));
}

TEST_F(RetrieveFixture, AGameThatCannotBeWrittenLeavesItsMailUnread) {
  // A file where the games folder should be.
  FolderTree broken(bob.folders.root() / "Teams" / "team.tem");
  std::ofstream(bob.folders.root() / "Teams" / "team.tem") << "x";
  bob.game.services.folders = &broken;
  const std::string id = deliverGame("stuck.tmq", gameText());
  RetrieveReport r = check();
  EXPECT_TRUE(r.games.empty());
  EXPECT_FALSE(transport.isRead(id));
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_NE(r.skipped[0].why.find("cannot be created"), std::string::npos);
}

// A folder or a pipe where the game should be: the mail's game is kept beside it, and the
// pipe is never opened (reading it would wait for a writer for good).
TEST_F(RetrieveFixture, SomethingElseInTheWayOfTheNameGetsAFreeName) {
  for (const bool pipe : {false, true}) {
    const std::string name = pipe ? "piped.tmq" : "race.tmq";
    const std::filesystem::path inTheWay = bob.gamesFolder() / name;
    if (pipe) {
      std::filesystem::create_directories(bob.gamesFolder());
      ASSERT_EQ(::mkfifo(inTheWay.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directories(inTheWay);
    }
    deliverGame(name, gameText());
    const std::string stem = name.substr(0, name.size() - 4);
    // The check runs in a child, so the parent's inbox still holds the mails before it.
    const std::optional<int> placed = runBounded([&] {
      const std::string note = name +
                               " on this computer is not a game this mail could update. It was "
                               "kept as " +
                               stem + " (2).tmq.";
      for (const ReceivedGame& g : check().games)
        if (g.note == note && g.kind == ReceivedGame::Kind::SetAside &&
            g.file.filename() == stem + " (2).tmq")
          return 0;
      return 1;
    });
    EXPECT_EQ(placed, std::optional<int>(0)) << name;
  }
}

TEST_F(RetrieveFixture, AnInboxThatCannotBeReachedIsToldUnlessTheCheckIsQuiet) {
  transport.signOnError = "The mail server could not be reached.";
  EXPECT_FALSE(gameFileRetrieve(bob.game, bob.mailer, true).ok);
  EXPECT_TRUE(bob.frontend.messages.empty());
  EXPECT_FALSE(check().ok);
  ASSERT_EQ(bob.frontend.messages.size(), 1u);
  EXPECT_NE(bob.frontend.messages[0].text.find("could not be reached"), std::string::npos);
}

TEST_F(RetrieveFixture, ACheckThePlayerCancelledEndsWithoutAnErrorMessage) {
  bob.frontend.cancelMail = true;
  const RetrieveReport r = check();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(bob.frontend.messages.empty());
  EXPECT_TRUE(transport.accounts.empty());  // cancelled before anything was opened
}

}  // namespace
}  // namespace tarmaq
