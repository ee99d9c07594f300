/*
 * Shows the guide in a QTextBrowser whose loadResource answers three kinds of request itself: the
 * keys page, built from the key table; "scene:" images, drawn by setting up a help scene in a
 * fresh Game and running refreshView into an image; and "picture:" images, taken from the
 * program's pictures. Every other request falls through to the bundled Qt resources. Scene
 * pictures are cached by name and pixel ratio. A window around the browser adds Back, Forward,
 * Contents and Keys buttons, sizes and places itself against the screen, and closes on Escape.
 */
#include "app/help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/pictures.h"
#include "app/qt_canvas.h"
#include "model/game_state.h"
#include "movement/key_table.h"
#include "setup/help_scenes.h"
#include "view/refresh_view.h"

// The pages live in the shell library: a static library's resources are registered by
// hand before the first page is shown.
static void registerHelpPages() { Q_INIT_RESOURCE(help); }

namespace tarmaq {

namespace {

// Set as the document's default style sheet, so it applies to every page the browser loads.
const QString StyleSheet = QStringLiteral(
    "body { font-size: 10pt; }"
    "h1 { color: #8a1a12; font-size: 17pt; }"
    "h2 { color: #8a1a12; font-size: 14pt; }"
    "h3 { color: #333333; font-size: 11pt; margin-top: 10px; }"
    "td.key { font-weight: bold; white-space: nowrap; padding-right: 12px; }"
    "table.keys td { padding: 2px 6px; }"
    "p.caption { color: #444444; font-style: italic; }"
    "p.nav { color: #666666; }");

// The page of keys: made here from the key table, framed like the other pages.
QString keysPage() {
  // Wraps the generated key table in a page with the same links back that the bundled pages end
  // with.
  QString html = QStringLiteral("<html><body>");
  html += QString::fromStdString(keysAndMouseHtml());
  html += QStringLiteral(
      "<p class=\"nav\"><a href=\"finish.html\">&larr; Pit stops and the finish</a> &middot; "
      "<a href=\"index.html\">Contents</a></p></body></html>");
  return html;
}

}  // namespace

// Every page other than KeysAndMouse maps to the contents page.
QUrl helpPageUrl(HelpPage page) {
  return QUrl(page == HelpPage::KeysAndMouse ? QStringLiteral("qrc:/help/keys.html")
                                             : QStringLiteral("qrc:/help/index.html"));
}

HelpBrowser::HelpBrowser(const Folders* folders, QWidget* parent)
    : QTextBrowser(parent), folders_(folders) {
  // A function-local static is initialised only once, so the resources are registered by the first
  // browser built and never again.
  static const bool registered = (registerHelpPages(), true);
  (void)registered;
  setObjectName(QStringLiteral("HelpBrowser"));
  // Links inside the guide are followed in the browser; outside links are not handed to the
  // system.
  setOpenLinks(true);
  setOpenExternalLinks(false);
  document()->setDefaultStyleSheet(StyleSheet);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Matched by file name alone, so any address ending in keys.html gets the generated page.
  if (type == QTextDocument::HtmlResource && name.fileName() == QStringLiteral("keys.html"))
    return keysPage();
  if (type == QTextDocument::ImageResource) {
    const QString what = name.toString();
    if (what.startsWith(QStringLiteral("scene:"))) return scenePicture(what.mid(6));
    if (what.startsWith(QStringLiteral("picture:"))) {
      // "picture:NAME@SIZE" gives a square of SIZE logical pixels, 20 when no size is given;
      // mid(8) and mid(6) strip the eight-letter and six-letter prefixes.
      const QStringList parts = what.mid(8).split(QLatin1Char('@'));
      const int size = parts.size() > 1 ? parts[1].toInt() : 20;
      return picturePixmap(parts[0], QSize(size, size), devicePixelRatioF()).toImage();
    }
  }
  return QTextBrowser::loadResource(type, name);
}

QImage HelpBrowser::scenePicture(const QString& name) {
  const qreal ratio = devicePixelRatioF();
  // The key includes the pixel ratio, so moving the window to a screen of another scale draws the
  // scene afresh.
  const QString key = name + QLatin1Char('@') + QString::number(ratio);
  if (auto it = scenes_.find(key); it != scenes_.end()) return it->second;
  // The image is sized in device pixels and tagged with the ratio, so it lays out at 560 by 250
  // logical pixels.
  QImage picture(QSize(SceneWidth, SceneHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  const auto scene = helpSceneNamed(name.toStdString());
  Game game;
  game.services.folders = folders_;
  // An unknown scene, or one that fails to set up, leaves the white image with its frame, and that
  // image is cached too.
  if (scene && setUpHelpScene(game, *scene, SceneWidth, SceneHeight)) {
    QtCanvas canvas(picture, game.view.twipsPerPixelX, game.view.twipsPerPixelY);
    refreshView(game, canvas, false);
  }
  {
    // A thin frame, so the picture reads as one on the page.
    QPainter p(&picture);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawRect(QRect(0, 0, SceneWidth - 1, SceneHeight - 1));
  }
  scenes_[key] = picture;
  return picture;
}

HelpWindow::HelpWindow(const Folders* folders, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new HelpBrowser(folders, this)) {
  setObjectName(QStringLiteral("HowToPlay"));
  setWindowTitle(QStringLiteral("How to Play"));
  back_ = new QToolButton(this);
  back_->setText(QStringLiteral("Back"));
  back_->setObjectName(QStringLiteral("HelpBack"));
  forward_ = new QToolButton(this);
  forward_->setText(QStringLiteral("Forward"));
  forward_->setObjectName(QStringLiteral("HelpForward"));
  auto* contents = new QToolButton(this);
  contents->setText(QStringLiteral("Contents"));
  auto* keys = new QToolButton(this);
  keys->setText(QStringLiteral("Keys and Mouse"));
  // Both start disabled until the browser reports history to move through.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(contents, &QToolButton::clicked, this, [this] { showPage(HelpPage::Contents); });
  connect(keys, &QToolButton::clicked, this, [this] { showPage(HelpPage::KeysAndMouse); });
  auto* bar = new QHBoxLayout;
  for (QToolButton* b : {back_, forward_, contents, keys}) bar->addWidget(b);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_);
  // As tall as the pages like, within the screen at any scale, and beside the game's
  // window where there is room, over it where there is not.
  QSize size(HelpBrowser::SceneWidth + 80, 640);
  // With no screen, the window keeps its default size and is not moved.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    resize(size);
    return;
  }
  const QRect area = screen->availableGeometry();
  // The size is kept 20 pixels narrower and 60 shorter than the screen's free area.
  size = size.boundedTo(area.size() - QSize(20, 60));
  resize(size);
  const QRect game = parent ? parent->window()->frameGeometry() : area;
  int x = game.right() + 8;
  // The window goes 8 pixels right of the game's window. If it would then cross the screen's right
  // edge, it goes to the left of the game instead, and if that crosses the left edge, it is
  // centred on the screen.
  if (x + size.width() + 10 > area.right()) x = game.left() - size.width() - 18;
  if (x < area.left()) x = area.left() + (area.width() - size.width()) / 2;
  // Centred vertically with 40 pixels allowed for the frame, but never above the area's top.
  move(x, area.top() + std::max(0, (area.height() - size.height() - 40) / 2));
}

// Changing the source loads the page through loadResource.
void HelpWindow::showPage(HelpPage page) { browser_->setSource(helpPageUrl(page)); }

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // Escape puts the guide away, as it would a dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tarmaq
