/*
 * Converts seats to and from the words used by the game file, the New Game dialog and the command
 * line. seatWord with seatFromWord, seatChoiceIndex with seatOfChoice, and levelName with
 * seatFromName undo each other for the seats they know.
 */
#include "model/seat.h"

namespace tarmaq {

std::string seatWord(Seat seat) {
  if (!seat.computer) return "Person";
  switch (seat.level) {
    case DriverLevel::Novice:
      return "Novice";
    case DriverLevel::Club:
      return "Club";
    case DriverLevel::Expert:
      return "Expert";
  }
  // Reached only for a level outside the enum, which falls back to Club.
  return "Club";
}

std::optional<Seat> seatFromWord(std::string_view word) {
  if (word == "Person") return Seat::person();
  if (word == "Novice") return Seat::computerAt(DriverLevel::Novice);
  if (word == "Club") return Seat::computerAt(DriverLevel::Club);
  if (word == "Expert") return Seat::computerAt(DriverLevel::Expert);
  return std::nullopt;
}

std::string seatCaption(Seat seat) {
  return seat.computer ? "Computer (" + seatWord(seat) + ")" : "Person";
}

// Person is choice 0 and the levels follow in enum order: Novice 1, Club 2, Expert 3.
int seatChoiceIndex(Seat seat) { return seat.computer ? 1 + static_cast<int>(seat.level) : 0; }

Seat seatOfChoice(int index) {
  // Any index outside 1..3 gives a person.
  if (index < 1 || index >= SeatChoiceCount) return Seat::person();
  return Seat::computerAt(static_cast<DriverLevel>(index - 1));
}

std::string levelName(DriverLevel level) {
  switch (level) {
    case DriverLevel::Novice:
      return "novice";
    case DriverLevel::Club:
      return "club";
    case DriverLevel::Expert:
      return "expert";
  }
  return "club";
}

std::optional<Seat> seatFromName(std::string_view name) {
  if (name == "human") return Seat::person();
  for (DriverLevel level : {DriverLevel::Novice, DriverLevel::Club, DriverLevel::Expert})
    if (name == levelName(level)) return Seat::computerAt(level);
  return std::nullopt;
}

}  // namespace tarmaq
