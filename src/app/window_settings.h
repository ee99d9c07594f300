// The main window's own settings: placement, the bottom band's height, the pointer
// mode and the zoom, read at start-up and stored at shutdown in section "Settings".
// Values that make no sense on this machine fall back to their defaults.
#pragma once

#include <QList>
#include <QRect>

#include "model/view_state.h"

namespace tarmaq {

class SettingsStore;

// The window opens at 800 x 600 where that fits, and may be made as small as fits a
// 1280 x 720 screen shown at double scale, title bar and a panel included.
inline constexpr int DefaultWindowWidth = 800;
inline constexpr int DefaultWindowHeight = 600;
inline constexpr int MinimumWindowWidth = 620;
inline constexpr int MinimumWindowHeight = 300;
// Room kept for the window manager's frame around the window: the title bar and the
// borders, which are not known before the window is shown.
inline constexpr int FrameReserveWidth = 8;
inline constexpr int FrameReserveHeight = 32;
inline constexpr int DefaultBandHeightTwips = 2055;
inline constexpr float DefaultZoom = 2.5f;

struct WindowSettings {
  bool maximised = false;
  QRect geometry;                                // pixels
  int bandHeight = DefaultBandHeightTwips / 15;  // pixels
  PointerMode mode = PointerMode::Select;
  float zoom = DefaultZoom;
};

// `screens` are the available areas of every screen, the first one the primary. The
// placement comes back inside the available area of the screen it is on, frame
// included: a window larger than the screen is made smaller, one partly off the screen
// is moved onto it.
WindowSettings readWindowSettings(const SettingsStore& store, const QList<QRect>& screens,
                                  double twipsPerPixel);

// Stores what shutdown stores: nothing of the placement while minimised, only the state
// while maximised (the normal placement stays as it was), and the band, mode and zoom.
void writeWindowSettings(SettingsStore& store, const WindowSettings& settings, bool minimised,
                         double twipsPerPixel);

// A window placement (frame position, client size) moved and shrunk into an available
// screen area, keeping the minimum size.
QRect fitIntoScreen(const QRect& geometry, const QRect& available);

}  // namespace tarmaq
