/*
 * Converts a pointer mode to its text name and back; parsing reports false and leaves the mode
 * untouched when the text is not one of the three names.
 */
#include "model/view_state.h"

namespace tarmaq {

const char* pointerModeName(PointerMode mode) {
  switch (mode) {
    case PointerMode::ZoomView:
      return "ZoomView";
    case PointerMode::TranslateView:
      return "TranslateView";
    case PointerMode::Select:
      break;
  }
  // Select, and any value outside the enumeration, both reach this return.
  return "Select";
}

bool parsePointerMode(const std::string& text, PointerMode& mode) {
  if (text == "Select")
    mode = PointerMode::Select;
  else if (text == "ZoomView")
    mode = PointerMode::ZoomView;
  else if (text == "TranslateView")
    mode = PointerMode::TranslateView;
  else
    return false;
  return true;
}

}  // namespace tarmaq
