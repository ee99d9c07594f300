// Who drives a car: a person (at this table, or at the other end of the mail) or the
// computer at one of three levels. A game without computer cars has people in every
// seat and is stored as it always was; the computer's seats go into the game file's
// added section.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarmaq {

enum class DriverLevel { Novice, Club, Expert };

// What the log and the Address Book show of a computer car's player.
inline constexpr const char* ComputerMark = "computer";

struct Seat {
  bool computer = false;
  DriverLevel level = DriverLevel::Club;  // only for the computer

  static Seat person() { return {}; }
  static Seat computerAt(DriverLevel level) { return {true, level}; }
  bool operator==(const Seat&) const = default;
};

// The word the game file and the command line use: "Person", "Novice", "Club", "Expert".
std::string seatWord(Seat seat);
std::optional<Seat> seatFromWord(std::string_view word);

// What the New Game dialog offers beside a driver's name: "Person", "Computer (Novice)",
// "Computer (Club)", "Computer (Expert)", in this order.
inline constexpr int SeatChoiceCount = 4;
std::string seatCaption(Seat seat);
int seatChoiceIndex(Seat seat);
Seat seatOfChoice(int index);

// "novice", "club", "expert" as the command line writes levels.
std::string levelName(DriverLevel level);
// A seat as the command line names it: "human", or a level's name.
std::optional<Seat> seatFromName(std::string_view name);

}  // namespace tarmaq
