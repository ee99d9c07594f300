/*
 * Builds the application-modal progress window for mail operations: a wrapping text label above a
 * right-aligned Cancel button. Cancel, the frame's close button and Escape all reach reject(),
 * which marks the window cancelled, disables Cancel, shows "Cancelling..." and emits
 * cancelRequested. The window itself stays open, and reset() offers Cancel again for the next
 * operation. placeBelow positions other dialogs next to it.
 */
#include "app/mail_progress.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tarmaq {

MailProgressWindow::MailProgressWindow(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("MailProgress"));
  setWindowTitle(QStringLiteral("E-Mail"));
  // Modal for the whole program: nothing else may change the game meanwhile.
  setWindowModality(Qt::ApplicationModal);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("MailProgressText"));
  label_->setMinimumWidth(320);
  label_->setWordWrap(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("MailProgressCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &MailProgressWindow::reject);
}

void placeBelow(QWidget* dialog, const QWidget* progress) {
  if (!dialog || !progress || !progress->isVisible()) return;
  dialog->adjustSize();
  const QRect above = progress->frameGeometry();
  // Centred on the progress window, 16 pixels below its frame: with the frame centred at x 500 and
  // a dialog 300 wide, the dialog starts at x 350.
  QPoint at(above.center().x() - dialog->width() / 2, above.bottom() + 16);
  // On the screen all the same: above the progress window when there is no room below.
  if (const QScreen* screen = progress->screen()) {
    const QRect room = screen->availableGeometry();
    // If the dialog would run past the screen's bottom, it goes 16 pixels above the progress
    // window instead, though never above the screen's top.
    if (at.y() + dialog->frameGeometry().height() > room.bottom())
      at.setY(std::max(room.top(), above.top() - dialog->frameGeometry().height() - 16));
    // The upper bound is kept at least at the left edge because std::clamp needs low <= high; a
    // dialog wider than the screen is pinned to the left.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - dialog->width())));
  }
  dialog->move(at);
}

void MailProgressWindow::setText(const QString& what) { label_->setText(what); }

QString MailProgressWindow::text() const { return label_->text(); }

void MailProgressWindow::reset() {
  cancelled_ = false;
  cancel_->setEnabled(true);
}

void MailProgressWindow::reject() {
  // Further rejects while cancelling do nothing, so cancelRequested is emitted once until reset().
  if (cancelled_) return;
  cancelled_ = true;
  cancel_->setEnabled(false);
  label_->setText(QStringLiteral("Cancelling..."));
  Q_EMIT cancelRequested();
}

}  // namespace tarmaq
