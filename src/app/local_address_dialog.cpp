/*
 * Shows the addresses of a LocalAddressChoice in a list, under the choice's title and text, with
 * choice.selected preselected. The reader confirms one with OK or a double click. OK is enabled
 * only while the current row is also selected, and chosen() maps that list row back through
 * chosenLocalAddress.
 */
#include "app/local_address_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarmaq {

LocalAddressDialog::LocalAddressDialog(const LocalAddressChoice& choice, QWidget* owner)
    : QDialog(owner), choice_(choice) {
  setObjectName(QStringLiteral("SelectLocalEMail"));
  setWindowTitle(QString::fromStdString(choice.title));
  auto* text = new QLabel(QString::fromStdString(choice.text), this);
  text->setWordWrap(true);
  text->setMinimumWidth(360);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LocalEMailList"));
  for (const std::string& a : choice.addresses) list_->addItem(QString::fromStdString(a));
  list_->setCurrentRow(choice.selected);
  // With a negative index the selection is cleared, so OK starts disabled until the reader picks a
  // row.
  if (choice.selected < 0) list_->clearSelection();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  auto chosenYet = [this] {
    // A current row alone is not enough: after clearSelection a row can be current without being
    // selected.
    return list_->currentRow() >= 0 && list_->currentItem()->isSelected();
  };
  ok_->setEnabled(chosenYet());
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this, chosenYet] { ok_->setEnabled(chosenYet()); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this, chosenYet] {
    if (chosenYet()) accept();
  });
  // A double click accepts directly, without going through chosenYet.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(list_);
  layout->addWidget(buttons);
}

int LocalAddressDialog::chosen() const {
  // Gives -1 whenever no current item is selected.
  if (!list_->currentItem() || !list_->currentItem()->isSelected()) return -1;
  return chosenLocalAddress(choice_, list_->currentRow());
}

}  // namespace tarmaq
