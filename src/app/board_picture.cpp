/*
 * Renders a Game's board through the track view's own refresh code into a QImage, encodes a
 * whole-circuit picture as PNG bytes, and puts that picture into the HTML race report. boardPng
 * works on a copy, so the caller's game and view are left untouched.
 */
#include "app/board_picture.h"

#include <QBuffer>

#include "app/qt_canvas.h"
#include "model/game_state.h"
#include "replay/race_history.h"
#include "replay/race_report.h"
#include "view/navigation.h"
#include "view/refresh_view.h"

namespace tarmaq {

QImage drawBoard(Game& game) {
  ViewState& v = game.view;
  // View sizes are in twips: 18000 twips at 15 per pixel gives 1200 pixels; the floor of 1 keeps
  // the image valid for an empty view.
  const int width = std::max(1, static_cast<int>(v.width / v.twipsPerPixelX));
  const int height = std::max(1, static_cast<int>(v.height / v.twipsPerPixelY));
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  QtCanvas canvas(image, v.twipsPerPixelX, v.twipsPerPixelY);
  refreshView(game, canvas, false);
  return image;
}

std::string boardPng(const Game& game, int width, int height) {
  // The copy's services are emptied and its view set to 15 twips per pixel, so width × height
  // pixels become the view's size before fitTrack frames the whole track.
  Game board = game;
  board.services = {};
  ViewState& v = board.view;
  v.twipsPerPixelX = v.twipsPerPixelY = 15;
  v.width = static_cast<float>(width) * 15;
  v.height = static_cast<float>(height) * 15;
  v.visible = true;
  v.lapPath.shown = false;
  fitTrack(v, board.track);
  const QImage image = drawBoard(board);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed encoding gives an empty string.
  if (!image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

std::string raceReportPage(const Game& game) {
  ReplayOptions options;
  options.options = game.options;
  const RaceHistory history = raceHistory(game, options);
  return raceReportHtml(game, history, boardPng(boardAtTheEnd(game, history), 1200, 800));
}

}  // namespace tarmaq
