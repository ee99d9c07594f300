// The board drawn into a picture by the track view's renderer, and the race report that
// shows it: for the command line and for the window's "Save Race Report...".
#pragma once

#include <QImage>
#include <string>

namespace tarmaq {

struct Game;

// Draws the game's board as its view frames it into a picture of the view's size.
QImage drawBoard(Game& game);

// The whole circuit with its cars in a picture of width × height pixels, as PNG bytes.
std::string boardPng(const Game& game, int width, int height);

// The race report page of the game (see replay/race_report.h), the final board drawn
// with the game's own renderer.
std::string raceReportPage(const Game& game);

}  // namespace tarmaq
