// The "Select Local E-Mail Address" dialog: the reader's text, the game's addresses
// (this installation's own selected when one fits, else none), and "OK", enabled once
// an address is chosen.
#pragma once

#include <QDialog>

#include "mail/local_address.h"

class QListWidget;
class QPushButton;

namespace tarmaq {

class LocalAddressDialog final : public QDialog {
  Q_OBJECT
 public:
  LocalAddressDialog(const LocalAddressChoice& choice, QWidget* owner);
  // The index of the address chosen.
  int chosen() const;
  QListWidget* list() const { return list_; }
  QPushButton* okButton() const { return ok_; }

 private:
  LocalAddressChoice choice_;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tarmaq
