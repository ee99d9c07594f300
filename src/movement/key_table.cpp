/*
 * Holds the tables of key bindings, menu shortcuts and pointer actions, looks up a key press or a
 * menu entry in them, and builds the HTML "Keys and Mouse" section of the guide from the same
 * tables. Key lookup scans the bindings in order and takes the first match. That order decides a
 * shared key: Shift+D reaches the testing row, which comes first, while plain D skips it and
 * reaches the gear-down row. The guide groups bindings by KeyGroup and merges the keys that do the
 * same action into one row.
 */
#include "movement/key_table.h"

#include <array>
#include <vector>

namespace tarmaq {

namespace {

using enum KeyAction;
using G = KeyGroup;

// In the routing's order: the testing dialog first, then the view, the panels, the turn
// and the planning keys. Keys with two codes (the keypad's and the main keyboard's) have
// a row each.
constexpr KeyBinding Bindings[] = {
    {TestingDialog, key::D, key::D, ShiftKey, "Shift+D",
     "Testing: type the die's value yourself; the game log tells everyone the driver "
     "cheated. Before the roll the key then also shifts one gear down",
     G::Testing},
    {ZoomIn, key::KeypadPlus, key::KeypadPlus, 0, "Keypad +", "Zoom in", G::View},
    {ZoomIn, key::Plus, key::Plus, 0, "=", "Zoom in", G::View},
    {ZoomOut, key::KeypadMinus, key::KeypadMinus, 0, "Keypad -", "Zoom out", G::View},
    {ZoomOut, key::Minus, key::Minus, 0, "Minus", "Zoom out", G::View},
    {PanDown, key::Keypad2, key::Keypad2, 0, "Keypad 2", "Slide the board down", G::View},
    {PanUp, key::Keypad8, key::Keypad8, 0, "Keypad 8", "Slide the board up", G::View},
    {PanRight, key::Keypad6, key::Keypad6, 0, "Keypad 6", "Slide the board to the right", G::View},
    {PanLeft, key::Keypad4, key::Keypad4, 0, "Keypad 4", "Slide the board to the left", G::View},
    {CenterTrack, key::Keypad5, key::Keypad5, 0, "Keypad 5", "Centre the circuit in the view",
     G::View},
    {CenterCar, key::Keypad7, key::Keypad7, 0, "Keypad 7",
     "Centre the view on the car whose turn it is", G::View},
    {ShowGameLog, key::G, key::G, 0, "G", "Show the game log", G::Panels},
    {ShowStandings, key::C, key::C, 0, "C", "Show the current standings", G::Panels},
    {ShowStartingGrid, key::S, key::S, 0, "S", "Show the starting grid", G::Panels},
    {RollOrMoveOn, key::Space, key::Space, 0, "Space",
     "Roll the die; while a roll's result is shown, go on without waiting", G::Turn},
    {AcceptMove, key::Enter, key::Enter, 0, "Enter",
     "Accept the planned move once the whole roll is planned", G::Planning},
    {SelectGear, key::Digit1, key::Digit6, 0, "1 - 6", "Choose that gear (before the roll)",
     G::Turn},
    {GearUp, key::U, key::U, 0, "U", "One gear up (before the roll)", G::Turn},
    {GearDown, key::D, key::D, 0, "D", "One gear down (before the roll)", G::Turn},
    {UseBrake, key::B, key::B, 0, "B", "Use a brake point: the move gets one space shorter",
     G::Planning},
    {StepBack, key::Delete, key::Delete, 0, "Delete", "Take back the last planned space",
     G::Planning},
    {StepBack, key::Backspace, key::Backspace, 0, "Backspace", "Take back the last planned space",
     G::Planning},
    {ResetMove, key::Escape, key::Escape, 0, "Escape", "Take back the whole planned move",
     G::Planning},
    {StepLeft, key::Left, key::Left, 0, "Left arrow", "Step forward into the lane on the left",
     G::Planning},
    {StepStraight, key::Up, key::Up, 0, "Up arrow", "Step straight ahead", G::Planning},
    {StepRight, key::Right, key::Right, 0, "Right arrow", "Step forward into the lane on the right",
     G::Planning},
};

// Matched against the full menu caption, access-key marker included.
constexpr MenuShortcut Shortcuts[] = {
    {"&New Game", "Ctrl+N", "Set up a new race"},
    {"&Load Game", "Ctrl+O", "Load a saved game"},
    {"&Save Game", "Ctrl+S", "Save the game"},
    {"Save Game &As", "Ctrl+Shift+S", "Save the game under a new name"},
    {"E&xit", "Ctrl+Q", "Close the program (it offers to save first)"},
    {"&Full Screen", "F11", "The window fills the screen, or no longer does"},
    {"&How to Play", "F1", "This guide"},
};

// Pointer actions are only listed in the guide; nothing here looks them up.
constexpr PointerAction Pointer[] = {
    {"Click the die", "Roll it"},
    {"Right-click the die", "While a roll's result is shown: go on without waiting"},
    {"Click a gear on the driver card", "Choose that gear (before the roll)"},
    {"Click a space ahead of your car",
     "Plan the step to it; a space further along the same lane plans every step up to it"},
    {"Right-click the board", "Accept the move once the whole roll is planned"},
    {"Click a brake point on the driver card",
     "Use it: the move gets one space shorter; click it again to take it back"},
    {"Click a car (when no move is being planned)", "Show its driver card"},
    {"Click a corner's sign", "Show the corner's properties"},
    {"Drag the board", "Slide it, whichever tool is chosen (the zoom tool zooms instead)"},
    {"Drag with the middle button", "Slide the board, whichever tool is chosen"},
    {"Turn the mouse wheel", "Zoom in or out about the pointer"},
    {"Double-click the board (zoom and slide tools)", "Bring that point to the centre"},
    {"Drag the lower edge of the board", "Give the board more or less room"},
    {"Click a driver in the standings or the starting grid", "Show that driver's card"},
    {"Click a round in the game log", "Open or close its lines"},
};

bool needs(int modifiers, int bit) { return (modifiers & bit) != 0; }

// Escapes the three characters that would break HTML text content; quotes pass through unchanged.
std::string escaped(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += *p;
    }
  }
  return out;
}

// A menu caption without its access-key marker.
std::string plainCaption(const char* caption) {
  std::string out;
  for (const char* p = caption; *p; ++p)
    if (*p != '&') out += *p;
  return out;
}

void row(std::string& html, const std::string& keys, const std::string& does) {
  html += "<tr><td class=\"key\">" + keys + "</td><td>" + does + "</td></tr>\n";
}

// Emits one titled table for a group; bindings of other groups are ignored.
void keyGroup(std::string& html, KeyGroup group, const char* title) {
  html += "<h3>" + std::string(title) + "</h3>\n<table class=\"keys\">\n";
  // Keys that do the same thing share a row: "Keypad + or =".
  std::vector<const KeyBinding*> shown;
  for (const KeyBinding& b : Bindings) {
    if (b.group != group) continue;
    bool merged = false;
    // The first binding with an action owns its row, and later bindings with that action are
    // skipped.
    for (const KeyBinding* s : shown)
      if (s->action == b.action) merged = true;
    if (merged) continue;
    shown.push_back(&b);
    std::string keys = escaped(b.keys);
    // Gathers every other key for the same action within the group: ZoomIn gives "Keypad + or =",
    // StepBack gives "Delete or Backspace".
    for (const KeyBinding& other : Bindings)
      if (&other != &b && other.action == b.action && other.group == group)
        keys += " or " + escaped(other.keys);
    row(html, keys, escaped(b.does));
  }
  html += "</table>\n";
}

}  // namespace

// The span views the static table directly, so it stays valid for the whole program.
std::span<const KeyBinding> keyBindings() { return Bindings; }

const KeyBinding* findKeyBinding(int virtualKey, int modifiers) {
  // No binding answers when Ctrl or Alt is held; those combinations are left to the menus.
  if (needs(modifiers, ControlKey) || needs(modifiers, AltKey)) return nullptr;
  for (const KeyBinding& b : Bindings) {
    // The code range is inclusive, which lets the SelectGear row cover every code from Digit1 to
    // Digit6.
    if (virtualKey < b.firstKey || virtualKey > b.lastKey) continue;
    // Shift is checked only when a binding requires it, so a binding without Shift also matches a
    // press with Shift held: Shift+U still gives GearUp.
    if (needs(b.modifiers, ShiftKey) && !needs(modifiers, ShiftKey)) continue;
    return &b;
  }
  return nullptr;
}

std::span<const MenuShortcut> menuShortcuts() { return Shortcuts; }

const MenuShortcut* findMenuShortcut(const std::string& menuEntry) {
  for (const MenuShortcut& s : Shortcuts)
    if (menuEntry == s.menuEntry) return &s;
  return nullptr;
}

std::span<const PointerAction> pointerActions() { return Pointer; }

// Section order: menus, turn, planning, view, tables and mouse, with the testing keys last.
std::string keysAndMouseHtml() {
  std::string html =
      "<h2>Keys and Mouse</h2>\n"
      "<p>The game's keys work whichever part of the window has the focus. The board, the "
      "die, the driver card and the tables answer the mouse.</p>\n";
  html += "<h3>Menus</h3>\n<table class=\"keys\">\n";
  for (const MenuShortcut& s : Shortcuts)
    row(html, escaped(s.keys), escaped((plainCaption(s.menuEntry) + ": " + s.does).c_str()));
  html += "</table>\n";
  keyGroup(html, KeyGroup::Turn, "Your turn");
  keyGroup(html, KeyGroup::Planning, "Planning a move");
  keyGroup(html, KeyGroup::View, "The view");
  keyGroup(html, KeyGroup::Panels, "The tables");
  html += "<h3>Mouse</h3>\n<table class=\"keys\">\n";
  for (const PointerAction& p : Pointer) row(html, escaped(p.pointer), escaped(p.does));
  html += "</table>\n";
  keyGroup(html, KeyGroup::Testing, "For testing");
  return html;
}

}  // namespace tarmaq
