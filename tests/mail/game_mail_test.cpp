#include "mail/game_mail.h"

#include <gtest/gtest.h>

#include "support/file_text.h"

namespace tarmaq {
namespace {

// The reader of the game mail as the older program had it: the text from the game
// file's first line up to the first "END OF", line feeds removed, every "%" a line end.
std::string markerReader(const std::string& body) {
  const std::size_t s = body.find(";Tarmaq Game file");
  const std::size_t e = body.find("END OF");
  if (s == std::string::npos || e == std::string::npos || e < s) return "(no game)";
  std::string text;
  for (char c : body.substr(s, e - s)) {
    if (c == '\n') continue;
    text += c == '%' ? std::string("\r\n") : std::string(1, c);
  }
  return text + "\r\n";
}

TEST(GameMailBody, EveryLineIsFollowedByAPercentSignOnOneLine) {
  EXPECT_EQ(gameMailBody(";Tarmaq Game file\r\n1\r\nlast\r\n"),
            std::string(GameMailGreeting) +
                "\r\nThis E-Mail was sent from within the code of Tarmaq. START OF FILE"
                ";Tarmaq Game file%1%last%END OF FILE%");
  EXPECT_EQ(gameTextFromBody(gameMailBody(";Tarmaq Game file\r\n1\r\n")),
            ";Tarmaq Game file\r\n1\r\n\r\n");
  EXPECT_FALSE(gameTextFromBody("no game here END OF FILE%"));
  EXPECT_FALSE(gameTextFromBody(";Tarmaq Game file%1%END OF"));
}

// The greeting before the markers changes nothing for a reader that goes by them: it
// reads every shipped game's file from the body exactly as before.
TEST(GameMailBody, TheGreetingLeavesTheMarkerReadersTextUnchanged) {
  const std::string file =
      ";Tarmaq Game file\r\n;Version\r\n\"Ana Vale, 3rd\"\r\n-1\r\nMOVE 12002\r\nlast\r\n";
  const std::string withGreeting = gameMailBody(file);
  const std::string without = withGreeting.substr(GameMailGreeting.size() + 2);
  EXPECT_EQ(markerReader(withGreeting), markerReader(without));
  EXPECT_EQ(markerReader(withGreeting), file + "\r\n");
  // And the game files of the fixtures, whole.
  for (const char* name : {"sprint.tmq", "latin1.tmq"}) {
    const std::string game = testing::fileText(std::string(TARMAQ_FIXTURES) + "/games/" + name);
    ASSERT_FALSE(game.empty()) << name;
    const std::string body = gameMailBody(game);
    EXPECT_EQ(markerReader(body), markerReader(body.substr(GameMailGreeting.size() + 2))) << name;
    EXPECT_EQ(gameTextFromBody(body), markerReader(body)) << name;
  }
  EXPECT_EQ(GameMailGreeting.find("END OF"), std::string_view::npos);
  EXPECT_EQ(GameMailGreeting.find('%'), std::string_view::npos);
  EXPECT_EQ(GameMailGreeting.find(";Tarmaq Game file"), std::string_view::npos);
}

TEST(GameMailText, TheAttachedFileWinsOverTheBody) {
  MessageContent m;
  m.body = gameMailBody(";Tarmaq Game file\r\nJo 50% Smith\r\n");
  m.hasAttachment = true;
  m.attachment = ";Tarmaq Game file\r\nJo 50% Smith\r\n";
  ReceivedText r = receivedGameText(m);
  EXPECT_TRUE(r.fromAttachment);
  EXPECT_EQ(r.text, m.attachment);
  m.attachment = "not a game";  // then the body it is, broken as it may be
  r = receivedGameText(m);
  EXPECT_FALSE(r.fromAttachment);
  EXPECT_EQ(r.text, ";Tarmaq Game file\r\nJo 50\r\n Smith\r\n\r\n");
}

TEST(ReceivedFileName, OnlyASafeLastComponentWithTheGameExtension) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"Tarmaq GameFile: race.tmq", "race.tmq"},
      {"Tarmaq GameFile:race.TMQ", "race.TMQ"},
      {"Tarmaq GameFile: Monza 2024", "Monza 2024.tmq"},
      {"Tarmaq GameFile: ../../etc/passwd", "passwd.tmq"},
      {"Tarmaq GameFile: C:\\Games\\race.tmq", "race.tmq"},
      {"Tarmaq GameFile: autosave.tmp", "autosave.tmp.tmq"},
      {"Tarmaq GameFile: ..", std::nullopt},
      {"Tarmaq GameFile: a/..", std::nullopt},
      {"Tarmaq GameFile: ", std::nullopt},
      {"Tarmaq GameFile: dir/", std::nullopt},
      {"Tarmaq GameFile: bell\a.tmq", std::nullopt},
      {"Tarmaq GameFile: c:race.tmq", std::nullopt},
      {"Re: Tarmaq GameFile: race.tmq", std::nullopt},
  };
  for (const auto& [subject, name] : cases) EXPECT_EQ(receivedFileName(subject), name) << subject;
}

}  // namespace
}  // namespace tarmaq
