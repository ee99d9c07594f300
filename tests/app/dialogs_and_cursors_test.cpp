/*
 * Checks the cheat dialog, the corner-properties dialog, the start dialog and the view's cursors
 * through Qt. A modal dialog is handled by onNextDialog, which queues a zero-delay timer before
 * the call that opens the dialog, so its check runs inside that dialog's event loop. buttonOf
 * finds a button there by its text. The window tests build a WindowFixture, start a new game and
 * show the main window before acting on it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/aux_windows.h"
#include "app/pictures.h"
#include "app/track_view_widget.h"
#include "app/widget_support.h"
#include "track/track_info.h"

namespace tarmaq::testing {
namespace {

// Returns the first push button whose text matches exactly, mnemonic ampersand included, or
// nullptr when none does.
QPushButton* buttonOf(QWidget* dialog, const QString& text) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// Runs `look` on the modal dialog that the next call opens.
void onNextDialog(std::function<void(QDialog*)> look) {
  QTimer::singleShot(0, [look] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // ASSERT_NE inside the lambda returns only from the lambda, so a missing dialog fails the test
    // without calling look.
    ASSERT_NE(dialog, nullptr) << "no dialog was opened";
    look(dialog);
  });
}

TEST(CheatDialog, ShiftDOffersTheDieValueAndOkTakesTheTextAsItIs) {
  // 'x7' with OK puts the text on the die but leaves the roll unchanged, while '7' with OK sets
  // the roll to 7.
  const struct {
    const char* typed;
    const char* button;
    bool dieChanges;
    int move;  // the roll afterwards; -1 unchanged
  } cases[] = {
      {"7", "OK", true, 7},
      {"7", "Cancel", false, -1},
      {"x7", "OK", true, -1},  // not a number: the die shows it, the roll stays
  };
  for (const auto& c : cases) {
    WindowFixture f;
    f.newGame();
    MainWindow& w = *f.window;
    w.show();
    Game& g = w.game();
    const std::string before = g.controls.diePanel.valueText;
    const int moveBefore = g.snapshot.move;
    QString offered;
    onNextDialog([&](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Testing/Debug Cheat"));
      EXPECT_NE(dialog->findChild<QLabel*>(), nullptr);
      EXPECT_EQ(dialog->findChild<QLabel*>()->text(), QStringLiteral("Enter the roll value"));
      auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("CheatTxt"));
      ASSERT_NE(text, nullptr);
      offered = text->text();
      text->setText(QString::fromLatin1(c.typed));
      QPushButton* b = buttonOf(dialog, QString::fromLatin1(c.button));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->isDefault(), std::string(c.button) == "OK");
      b->click();
    });
    // Shift+D: 68 is the game code of D (B is 66 and U is 85 in the key test), and 1 is the Shift
    // mask.
    w.keyDown(68, 1);
    // Whichever button ends the dialog, it must have offered the die's text as it stood before.
    EXPECT_EQ(offered.toStdString(), before) << c.typed << " " << c.button;
    EXPECT_EQ(g.controls.diePanel.valueText, c.dieChanges ? c.typed : before);
    EXPECT_EQ(g.snapshot.move, c.move < 0 ? moveBefore : c.move);
    // The cheat is logged in every case, Cancel included, with the same text.
    EXPECT_EQ(g.log.rows.back().text, "     Ann Able has cheated!");
    // No modal dialog is left once keyDown returns.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST(CornerProperties, AClickOnACornerSignShowsThatCorner) {
  WindowFixture f;
  f.newGame();
  MainWindow& w = *f.window;
  w.resize(1000, 720);
  w.show();
  QApplication::processEvents();
  Game& g = w.game();
  ASSERT_GE(g.track.corners.size(), 2u);
  const int k = 1;
  const Corner& corner = g.track.corners[k];
  // Bring the sign into the middle of the view and click it.
  ViewState& v = g.view;
  // The midpoint of the sign's box is the point that the click should hit.
  const float cx = (corner.signLeft + corner.signRight) / 2;
  const float cy = (corner.signTop + corner.signBottom) / 2;
  // offset = half the view minus the point scaled by zoom, which puts toScreenX(cx) at width / 2.
  v.offsetX = v.width / 2 - cx * v.zoom;
  v.offsetY = v.height / 2 - cy * v.zoom;
  // Dividing view units by twips per pixel gives widget pixels for the click.
  const QPoint at(qRound(v.toScreenX(cx) / v.twipsPerPixelX),
                  qRound(v.toScreenY(cy) / v.twipsPerPixelY));
  // Copied so that the race's steps can be compared once the dialog is closed.
  const auto stepsBefore = g.gameLogArray;
  std::vector<std::pair<QString, QString>> shown;
  QString title;
  onNextDialog([&](QDialog* dialog) {
    title = dialog->windowTitle();
    auto* form = dialog->findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    // Rows are read in form order, so the comparison below also checks the order of the fields.
    for (int r = 0; r < form->rowCount(); ++r) {
      auto* label = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)->widget());
      auto* value = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::FieldRole)->widget());
      ASSERT_TRUE(label && value);
      shown.emplace_back(label->text(), value->text());
    }
    buttonOf(dialog, QStringLiteral("OK"))->click();
  });
  QTest::mouseClick(w.trackView(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(title, QStringLiteral("Corner Properties"));
  std::vector<std::pair<QString, QString>> expected;
  for (const InfoField& field : cornerProperties(corner))
    expected.emplace_back(QString::fromStdString(field.caption),
                          QString::fromStdString(field.value));
  EXPECT_EQ(shown, expected);
  // Four fields, and the first one names the corner.
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(expected[0].first, QStringLiteral("Corner Name"));
  // Looking at a corner changes nothing in the race.
  EXPECT_EQ(g.gameLogArray, stepsBefore);
}

TEST(StartDialog, StandsOnBlack) {
  StartDialog dialog(true);
  dialog.show();
  QApplication::processEvents();
  const QImage shot = dialog.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // The pixel two in from the left and three up from the bottom lies inside the dialog and must be
  // black.
  EXPECT_EQ(shot.pixelColor(2, shot.height() - 3).rgb(), QColor(Qt::black).rgb());
}

TEST(StartDialog, IsChosenFromByTheKeyboard) {
  // Without a recent game the third choice is hidden: the arrows pass over it.
  const struct {
    int downs;
    StartDialog::Choice chosen;
  } cases[] = {{0, StartDialog::New},
               {1, StartDialog::Load},
               {2, StartDialog::CheckEMail},
               {3, StartDialog::New}};
  for (const auto& c : cases) {
    StartDialog dialog(false);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Grabbed before any key, so that a later grab shows whether the focus frame was drawn.
    const QImage unfocused = dialog.button(StartDialog::Load)->grab().toImage();
    for (int i = 0; i < c.downs; ++i) QTest::keyClick(&dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.focusWidget(), static_cast<QWidget*>(dialog.button(c.chosen))) << c.downs;
    // The choice in focus is framed, so the player sees where Enter goes.
    if (c.chosen == StartDialog::Load) {
      EXPECT_NE(dialog.button(StartDialog::Load)->grab().toImage(), unfocused);
    }
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.downs;
    EXPECT_EQ(dialog.choice(), c.chosen) << c.downs;
  }
  // Up goes back round, Escape leaves without a choice.
  StartDialog dialog(true);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_Up);
  EXPECT_EQ(dialog.focusWidget(), static_cast<QWidget*>(dialog.button(StartDialog::CheckEMail)));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.choice(), StartDialog::None);
}

TEST(ViewCursors, EachModeHasItsOwnPointerDrawnAtTheScreensDensity) {
  const ViewCursorPicture all[] = {ViewCursorPicture::Select, ViewCursorPicture::ZoomView,
                                   ViewCursorPicture::TranslateView, ViewCursorPicture::Resize};
  for (ViewCursorPicture p : all) {
    // Each picture is drawn at ratios 1 and 2 so that both screen densities are covered.
    for (qreal ratio : {1.0, 2.0}) {
      const QCursor c = viewCursor(p, ratio);
      EXPECT_EQ(c.shape(), Qt::BitmapCursor);
      const QPixmap pixmap = c.pixmap();
      EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
      // Drawn with the screen's own pixels: twice as many on a double-density screen.
      EXPECT_EQ(pixmap.size(), QSize(24, 24) * ratio);
      // Something is drawn, and not a filled square.
      const QImage image = pixmap.toImage();
      int opaque = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qAlpha(image.pixel(x, y)) > 128) ++opaque;
      // At ratio 1 the picture has 576 pixels, so 29 to 431 must be opaque; at ratio 2 it has
      // 2304, so 116 to 1727.
      EXPECT_GT(opaque, image.width() * image.height() / 20);
      EXPECT_LT(opaque, image.width() * image.height() * 3 / 4);
    }
  }
  // The select arrow points with its tip, the others act from their centre.
  EXPECT_EQ(viewCursor(ViewCursorPicture::Select, 1.0).hotSpot(), QPoint(3, 1));
  // (12, 12) is the middle of the 24 × 24 picture.
  EXPECT_EQ(viewCursor(ViewCursorPicture::ZoomView, 1.0).hotSpot(), QPoint(12, 12));
}

TEST(ViewCursors, TheViewShowsThePointerOfItsModeAndTheResizeEdge) {
  WindowFixture f;
  f.newGame();
  MainWindow& w = *f.window;
  w.resize(1000, 720);
  w.show();
  QApplication::processEvents();
  TrackViewWidget* view = w.trackView();
  // Compares images at the cursor's own pixel ratio, since viewCursor draws a different pixmap for
  // each ratio.
  auto sameAs = [](const QCursor& a, ViewCursorPicture p) {
    return a.pixmap().toImage() == viewCursor(p, a.pixmap().devicePixelRatio()).pixmap().toImage();
  };
  const struct {
    const char* mode;
    ViewCursorPicture picture;
  } cases[] = {{"ZoomView", ViewCursorPicture::ZoomView},
               {"TranslateView", ViewCursorPicture::TranslateView},
               {"Select", ViewCursorPicture::Select}};
  for (const auto& c : cases) {
    w.toolbarAction(c.mode)->trigger();
    // Moving to the centre keeps the pointer out of the resize band, so the mode's own cursor is
    // shown.
    QTest::mouseMove(view, view->rect().center());
    EXPECT_TRUE(sameAs(view->cursor(), c.picture)) << c.mode;
    // The bottom edge of the view resizes it, whatever the mode.
    QTest::mouseMove(view, QPoint(view->width() / 2, view->height() - 3));
    EXPECT_TRUE(sameAs(view->cursor(), ViewCursorPicture::Resize)) << c.mode;
  }
}

}  // namespace
}  // namespace tarmaq::testing
