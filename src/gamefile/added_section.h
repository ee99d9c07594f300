// The game file's added section: one optional section after the game log's rows, for
// what a game holds beyond the original layout. It begins with the line "Added Section";
// each line after it is one entry: a key, a blank and the entry's value, with no comma
// in it ("Drivers Person Expert Club"). Each feature owns its keys. The reader keeps the
// entries of keys it does not know and the writer puts them back unchanged, in their
// place; a game that needs no entry is written without the section, as before. A second
// "Added Section", an entry without a key or a key given twice makes the file damaged,
// as does a known entry whose value does not read.
//
// Keys: "Drivers" — one word per car, in car order: "Person", or the computer's level
// "Novice", "Club" or "Expert". Written when any car is a computer car.
// "Seed" — the game seed the race's dice come from, 64 hex digits. "Circuit" and
// "Class" — fingerprints of the circuit and class files the race was created with
// (SHA-256 of the file's bytes with line ends made "\n", 64 hex digits). Each written
// when the game has it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmaq {

struct RaceState;

inline constexpr std::string_view AddedSectionMarker = "Added Section";

struct AddedEntry {
  std::string key;
  std::string value;  // the words after the key, as one text
};

// An entry's key and value; nothing for an entry without a key.
std::optional<AddedEntry> parseAddedEntry(std::string_view line);

// The section's lines after its marker, for the game as it stands; empty when the game
// needs no section.
std::vector<std::string> addedSectionLines(const RaceState& race);

// Takes the entries read after the marker into the saved game: the known ones into
// its fields, every one into its list of entries. Returns the damage, or an empty text.
std::string readAddedSection(const std::vector<std::string>& entries, RaceState& saved);

}  // namespace tarmaq
