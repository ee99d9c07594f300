// The race report: one self-contained HTML page to keep or show a friend. The result
// table, the lap chart, the gaps and the wear as inline SVG (each lap-chart line a
// <polyline data-car="N"> whose points are the round and the car's place after it),
// the fastest laps, the changes of the lead, the retirements with their round and
// cause, and the final board as an inline PNG. No script, nothing fetched from anywhere.
#pragma once

#include <string>

namespace tarmaq {

struct Game;
struct RaceHistory;

// The page for the game as it stands, from its history and the PNG bytes of the board
// (none: the page says the picture is missing).
std::string raceReportHtml(const Game& game, const RaceHistory& history,
                           const std::string& boardPng);

// The board to picture at the end of the race: the game as it stands, with every car
// that has left the race back on the last space it reached, so that the picture shows
// where each car finished or retired.
Game boardAtTheEnd(const Game& game, const RaceHistory& history);

// Base64 of bytes, for a data: address.
std::string base64(const std::string& bytes);

}  // namespace tarmaq
