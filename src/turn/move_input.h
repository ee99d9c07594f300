// The turn's keyboard and pointer commands: the keys of the main window and a press of
// a pointer button on the track view, as calls of the game core.
#pragma once

#include <optional>

#include "movement/key_table.h"

namespace tarmaq {

struct Game;

// A key pressed in the main window, whatever control has the focus, with its modifier
// bits (Shift is bit 0). The key is looked up in the key table and carried out: Shift + D
// opens the testing dialog that sets the die value and the key then acts as D; Escape
// resets the move; Backspace and Delete step back while "Step Back" is enabled. Returns
// the action of the key (the tables' keys are the shell's to carry out), nothing for a
// key the game does not know or while no game is shown.
std::optional<KeyAction> keyDown(Game& game, int virtualKey, int modifiers);

enum class PointerButton { Left = 1, Right = 2 };

// A pointer press on the track view at (x, y) in the view's units (twips). The left
// button opens a corner's properties from its sign, shows the card of a car clicked
// outside a move, and plans one step or a run of straight steps during a move; the
// right button accepts a complete move.
void pointerPress(Game& game, PointerButton button, float x, float y);

// The space under a point of the view, the last one in lane and space order; -1 none.
int spaceAt(const Game& game, float x, float y);

}  // namespace tarmaq
