/*
 * Lists the games a mail check received. It preselects the first, keeps "Open" enabled only while
 * a row is current, and accepts on "Open" or a double click. `askReceivedGame` returns the chosen
 * row, or -1 when the dialog is closed.
 */
#include "app/received_games_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarmaq {

ReceivedGamesDialog::ReceivedGamesDialog(const ReceivedGamesChoice& choice, QWidget* owner)
    : QDialog(owner) {
  setObjectName(QStringLiteral("ReceivedGames"));
  setWindowTitle(QString::fromStdString(choice.title));
  text_ = new QLabel(QString::fromStdString(choice.text), this);
  text_->setObjectName(QStringLiteral("ReceivedGamesText"));
  text_->setWordWrap(true);
  text_->setMinimumWidth(440);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* pick = new QLabel(QStringLiteral("Open which game?"), this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ReceivedGamesList"));
  for (const std::string& g : choice.games) list_->addItem(QString::fromStdString(g));
  // With no games the current row stays -1 and "Open" starts disabled.
  if (list_->count() > 0) list_->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(this);
  open_ = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
  open_->setObjectName(QStringLiteral("OpenReceivedGame"));
  buttons->addButton(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A double click makes the clicked row current before accepting, so `chosen()` returns it.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { open_->setEnabled(row >= 0); });
  // The row was set before the signal was connected, so the first state of "Open" is set here.
  open_->setEnabled(list_->currentRow() >= 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(pick);
  layout->addWidget(list_);
  layout->addWidget(buttons);
}

QString ReceivedGamesDialog::text() const { return text_->text(); }

int ReceivedGamesDialog::chosen() const { return list_->currentRow(); }

int askReceivedGame(QWidget* owner, const ReceivedGamesChoice& choice) {
  ReceivedGamesDialog dialog(choice, owner);
  // "Close" or Escape rejects the dialog and gives -1.
  return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
}

}  // namespace tarmaq
