// Every key the main window knows, every menu shortcut and every pointer action on the
// board, each with what it does in the player's words. The key routing finds its keys
// here and the help's "Keys and Mouse" page is made from the same lists, so the help can
// never tell of a key that does something else.
#pragma once

#include <span>
#include <string>

#include "view/view_keys.h"

namespace tarmaq {

// Virtual-key codes of the turn's keys (the view's are in view_keys.h).
namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Delete = 46;
inline constexpr int Digit1 = 49;
inline constexpr int Digit6 = 54;
inline constexpr int B = 66;
inline constexpr int C = 67;
inline constexpr int D = 68;
inline constexpr int G = 71;
inline constexpr int S = 83;
inline constexpr int U = 85;
}  // namespace key

// Modifier bits of a key press: Shift is bit 0.
inline constexpr int ShiftKey = 1;
inline constexpr int ControlKey = 2;
inline constexpr int AltKey = 4;

enum class KeyAction {
  TestingDialog,
  ZoomIn,
  ZoomOut,
  PanDown,
  PanUp,
  PanRight,
  PanLeft,
  CenterTrack,
  CenterCar,
  ShowGameLog,
  ShowStandings,
  ShowStartingGrid,
  RollOrMoveOn,
  AcceptMove,
  SelectGear,
  GearUp,
  GearDown,
  UseBrake,
  StepBack,
  ResetMove,
  StepLeft,
  StepStraight,
  StepRight,
};

// Where a key belongs, as the help groups them.
enum class KeyGroup { Turn, Planning, View, Panels, Testing };

struct KeyBinding {
  KeyAction action;
  int firstKey;      // virtual-key code
  int lastKey;       // the same code, or the end of a run (the digits 1-6)
  int modifiers;     // modifier bits the key needs: only Shift + D has one
  const char* keys;  // the key as a player finds it on the keyboard
  const char* does;  // what it does
  KeyGroup group;
};

// In the order the routing tries them.
std::span<const KeyBinding> keyBindings();

// The binding for a key. Shift is ignored except where a binding asks for it; Control
// and Alt belong to the menus, never to the game.
const KeyBinding* findKeyBinding(int virtualKey, int modifiers);

// The menu entries that have a key of their own, by menu caption.
struct MenuShortcut {
  const char* menuEntry;  // the caption, access key included ("&New Game")
  const char* keys;       // "Ctrl+N", as a key sequence reads it
  const char* does;
};
std::span<const MenuShortcut> menuShortcuts();
const MenuShortcut* findMenuShortcut(const std::string& menuEntry);

// What the pointer does on the board and the panels.
struct PointerAction {
  const char* pointer;  // "Click a space ahead of your car"
  const char* does;
};
std::span<const PointerAction> pointerActions();

// The help page "Keys and Mouse": a table of every menu key, game key and pointer action.
std::string keysAndMouseHtml();

}  // namespace tarmaq
