#include "gamefile/added_section.h"

#include <gtest/gtest.h>

#include "gamefile/game_file_writer.h"
#include "gamefile/saved_game.h"
#include "support/computer_race.h"

namespace tarmaq {
namespace {

const Seat Club = Seat::computerAt(DriverLevel::Club);
const Seat Expert = Seat::computerAt(DriverLevel::Expert);

struct ThreeCars : testing::ComputerRace {
  ThreeCars()
      : ComputerRace(5, "BrackwoodRing.trk", "Modern.cls", {Seat::person(), Club, Expert}, 1) {}
};

std::string sectionOf(const std::string& text) {
  const std::size_t at = text.find("\r\nAdded Section\r\n");
  return at == std::string::npos ? std::string() : text.substr(at + 2);
}

std::string withSection(const std::string& text, const std::string& section) {
  const std::size_t at = text.find("\r\nAdded Section\r\n");
  return (at == std::string::npos ? text : text.substr(0, at + 2)) + section;
}

// A game whose seats are all people is written exactly as a game that never had any.
TEST(AddedSection, AGameOfPeopleIsWrittenAsBefore) {
  ThreeCars race;
  ASSERT_TRUE(race.built);
  const std::string withComputers = writeGameFile(race.game);
  EXPECT_EQ(sectionOf(withComputers), "Added Section\r\nDrivers Person Club Expert\r\n");
  for (Car& car : race.game.cars) car.seat = Seat::person();
  const std::string people = writeGameFile(race.game);
  EXPECT_EQ(people.find("Added Section"), std::string::npos);
  EXPECT_EQ(people, withSection(withComputers, ""));
}

// Entries of keys this build does not know are read, kept and written back in their
// place; the known entry says what the game holds now.
TEST(AddedSection, UnknownEntriesTravelUnchanged) {
  ThreeCars race;
  ASSERT_TRUE(race.built);
  const std::string text = withSection(writeGameFile(race.game),
                                       "Added Section\r\nWeather Rain from round 4\r\n"
                                       "Drivers Club Club Club\r\nNotes x\r\n");
  SavedGameParse parsed = parseSavedGame(text, Car{});
  ASSERT_TRUE(parsed.game) << parsed.damage;
  EXPECT_EQ(parsed.game->cars[0].seat, Club);
  Game copy = race.game;
  copy.addedEntries = parsed.game->addedEntries;
  copy.cars[0].seat = Expert;
  EXPECT_EQ(
      sectionOf(writeGameFile(copy)),
      "Added Section\r\nWeather Rain from round 4\r\nDrivers Expert Club Expert\r\nNotes x\r\n");
  // Without computer cars the known entry goes; the others stay.
  for (Car& car : copy.cars) car.seat = Seat::person();
  EXPECT_EQ(sectionOf(writeGameFile(copy)),
            "Added Section\r\nWeather Rain from round 4\r\nNotes x\r\n");
}

TEST(AddedSection, ASectionThatDoesNotReadMakesTheFileDamaged) {
  ThreeCars race;
  ASSERT_TRUE(race.built);
  const std::string text = writeGameFile(race.game);
  struct Case {
    const char* section;
    const char* damage;
  };
  for (const Case& c : {
           Case{"Added Section\r\nDrivers Person Club\r\n", "its drivers do not match its cars"},
           Case{"Added Section\r\nDrivers Person Club Robot\r\n",
                "its drivers are not known (\"Robot\")"},
           Case{"Added Section\r\nDrivers Club Club Club\r\nDrivers Club Club Club\r\n",
                "its added section has Drivers twice"},
           Case{"Added Section\r\nDrivers Club Club Club\r\nAdded Section\r\n",
                "its added section is there twice"},
       }) {
    const SavedGameParse parsed = parseSavedGame(withSection(text, c.section), Car{});
    EXPECT_FALSE(parsed.game) << c.section;
    EXPECT_NE(parsed.damage.find(c.damage), std::string::npos) << parsed.damage;
  }
  // An empty section is no damage: there is nothing in it.
  EXPECT_TRUE(parseSavedGame(withSection(text, "Added Section\r\n"), Car{}).game);
}

}  // namespace
}  // namespace tarmaq
