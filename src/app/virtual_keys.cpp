/*
 * Translates Qt key codes into the game's virtual-key codes, and Qt modifier flags into the core's
 * modifier bits. The keypad table is tried first, so a keypad key gets its keypad code whether it
 * arrives as a digit or, with Num Lock off, as a cursor key. Anything that table does not map
 * falls through to the main-keyboard table, and a key neither table names gives 0.
 */
#include "app/virtual_keys.h"

#include <QKeyEvent>

namespace tarmaq {

int virtualKeyCode(int qtKey, bool keypad) {
  // Only keypad events reach this table. A keypad key missing from it, such as Key_Equal, still
  // gets the main keyboard's code below, 187.
  if (keypad) {
    // With Num Lock off the keypad sends the cursor keys; they keep their keypad
    // meaning, as the game's pan keys expect.
    switch (qtKey) {
      case Qt::Key_0:
      case Qt::Key_Insert:
        return 96;
      case Qt::Key_1:
      case Qt::Key_End:
        return 97;
      case Qt::Key_2:
      case Qt::Key_Down:
        return 98;
      case Qt::Key_3:
      case Qt::Key_PageDown:
        return 99;
      case Qt::Key_4:
      case Qt::Key_Left:
        return 100;
      case Qt::Key_5:
      case Qt::Key_Clear:
        return 101;
      case Qt::Key_6:
      case Qt::Key_Right:
        return 102;
      case Qt::Key_7:
      case Qt::Key_Home:
        return 103;
      case Qt::Key_8:
      case Qt::Key_Up:
        return 104;
      case Qt::Key_9:
      case Qt::Key_PageUp:
        return 105;
      case Qt::Key_Asterisk:
        return 106;
      case Qt::Key_Plus:
        return 107;
      case Qt::Key_Minus:
        return 109;
      case Qt::Key_Period:
      // Comma, period and Delete all give the keypad's decimal code, 110, whichever of them the
      // keypad sent.
      case Qt::Key_Comma:
      case Qt::Key_Delete:
        return 110;
      case Qt::Key_Slash:
        return 111;
      // Keypad Enter gives 13, the same code as the main Enter.
      case Qt::Key_Enter:
      case Qt::Key_Return:
        return 13;
      default:
        break;
    }
  }
  // Qt numbers Key_0..Key_9 and Key_A..Key_Z consecutively, so an offset gives the code: Key_7
  // gives 48 + 7 = 55 and Key_C gives 65 + 2 = 67.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  switch (qtKey) {
    // Shifted digits arrive as their symbols on most layouts; Shift+D and the digits
    // are all the game needs with Shift, so the symbols of the top row map back.
    case Qt::Key_Exclam:
      return 49;
    case Qt::Key_At:
      return 50;
    case Qt::Key_NumberSign:
      return 51;
    case Qt::Key_Dollar:
      return 52;
    case Qt::Key_Percent:
      return 53;
    case Qt::Key_AsciiCircum:
      return 54;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    // The main keyboard's = and + share 187, and - and _ share 189, so the key gives the same code
    // with or without Shift.
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return 187;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return 189;
    default:
      return 0;
  }
}

int virtualKeyCode(const QKeyEvent& event) {
  // The keypad flag comes from the event's modifiers, so the same Qt key, Key_8, gives 104 from
  // the keypad and 56 from the top row.
  return virtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

int modifierMask(Qt::KeyboardModifiers modifiers) {
  // Only Shift, Control and Alt reach the core, each as its own bit, and every other modifier, the
  // keypad flag included, is dropped. Shift with Control gives ShiftKey | ControlKey.
  int mask = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) mask |= ShiftKey;
  if (modifiers.testFlag(Qt::ControlModifier)) mask |= ControlKey;
  if (modifiers.testFlag(Qt::AltModifier)) mask |= AltKey;
  return mask;
}

}  // namespace tarmaq
