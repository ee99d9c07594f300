// The games a mail check received: what the check did, and the list of games to open
// one of ("Open") or none ("Close").
#pragma once

#include <QDialog>

#include "model/frontend.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tarmaq {

class ReceivedGamesDialog final : public QDialog {
  Q_OBJECT
 public:
  ReceivedGamesDialog(const ReceivedGamesChoice& choice, QWidget* owner);
  QListWidget* list() const { return list_; }
  QPushButton* openButton() const { return open_; }
  QString text() const;
  // The game picked, or -1.
  int chosen() const;

 private:
  QLabel* text_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* open_ = nullptr;
};

int askReceivedGame(QWidget* owner, const ReceivedGamesChoice& choice);

}  // namespace tarmaq
