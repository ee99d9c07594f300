// The pointer on the track view in the three modes: zoom and pan drags, double-click
// centring, and the drag of the view's bottom edge that resizes it against the
// information panel. A drag slides the board in every mode (the zoom mode zooms with
// the left button), so a click is told from a drag by how far the pointer moved.
// Positions are twips of the view.
#pragma once

namespace tarmaq {

struct Game;

enum class PointerButtons { None, Left, Middle, Other };

// Limits of a resize drag, in pixels: the view keeps at least 400, the information
// panel below it at least 153.
inline constexpr float MinViewHeightPx = 400;
inline constexpr float MinInfoPanelHeightPx = 153;
inline constexpr float ResizeBandPx = 8;
inline constexpr float ZoomDragThresholdTwips = 50;
// A press that moves no further than this stays a click.
inline constexpr float ClickSlopPx = 4;

// A left-button press (or, with `Middle`, a middle-button one): the drag starts here. In
// "Select" mode a left press away from the resize band is a pending click, carried out
// at the release unless the pointer was dragged.
void pointerPressed(Game& game, float x, float y, PointerButtons button = PointerButtons::Left);

// A pointer move. `infoPanelHeightPx` is the height of the information panel below the
// view. A resize drag leaves the height it asks for in `ViewState::requestedHeight`.
void pointerMoved(Game& game, PointerButtons buttons, float x, float y, float infoPanelHeightPx);

// A left or middle button let go. Returns true when the press was a click to carry out
// now, at the press position (the anchor): a "Select" press the pointer did not drag.
bool pointerReleased(Game& game);

// Brings the clicked point to the centre (in the zoom and translate modes).
void doubleClicked(Game& game, float x, float y);

// The drawing surface got a new size (twips). A size that differs by more than a
// quarter in either direction from the one the view was last centred at (a window
// maximised, restored or moved to another screen) centres the view on the active car,
// so the board is not left in a corner of the window.
void viewResized(Game& game, float width, float height);

}  // namespace tarmaq
