// "How to Play": the guide's pages in a text browser, with Back, Forward and Contents.
// The pages are bundled HTML; their pictures are scenes of a real race drawn by the
// track view's own renderer and the program's own pictures; the page of keys is made
// from the key table the key routing uses.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <map>

class QToolButton;

namespace tarmaq {

class Folders;

enum class HelpPage { Contents, KeysAndMouse };

// The browser over the guide's pages: "scene:NAME" images are drawn from the help's
// scenes, "picture:NAME" images from the program's pictures, and "keys.html" is made
// from the key table.
class HelpBrowser final : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpBrowser(const Folders* folders, QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;

  // The size the scene pictures are drawn at, in logical pixels.
  static constexpr int SceneWidth = 560;
  static constexpr int SceneHeight = 250;

 private:
  QImage scenePicture(const QString& name);
  const Folders* folders_;
  std::map<QString, QImage> scenes_;
};

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(const Folders* folders, QWidget* parent = nullptr);
  void showPage(HelpPage page);
  HelpBrowser* browser() const { return browser_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  HelpBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
};

// The page's address in the resources.
QUrl helpPageUrl(HelpPage page);

}  // namespace tarmaq
