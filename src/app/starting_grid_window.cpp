/*
 * Shows one list of drivers for each grid place and keeps it in step with the model's order. A
 * pick goes to the model's choose, and then render sets every list again from model_.order, so any
 * other place the model changed shows too. Randomize asks the model to shuffle with the random
 * source, and Start Game accepts the dialog.
 */
#include "app/starting_grid_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screen_fit.h"
#include "model/random_source.h"

namespace tarmaq {

// The model is held by reference and must outlive the window. random may be null.
StartingGridWindow::StartingGridWindow(StartingGridDialog& model,
                                       const std::vector<std::string>& drivers,
                                       RandomSource* random, QWidget* parent)
    : QDialog(parent), model_(model), random_(random) {
  setWindowTitle(QStringLiteral("Starting Grid"));
  setObjectName(QStringLiteral("StartingGrid"));
  auto* outer = new QVBoxLayout(this);
  // Twenty places scroll where the screen is too small for them all.
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  // Scrolls up and down only, the default for scrollable.
  outer->addWidget(scrollable(page), 1);
  // One row per entry of model_.order. Each list holds the drivers in the given order, so a list
  // position is a driver index, and render shows model_.order[p] as one.
  for (std::size_t p = 0; p < model_.order.size(); ++p) {
    auto* list = new QComboBox;
    list->setMinimumWidth(220);
    for (const std::string& d : drivers) list->addItem(QString::fromStdString(d).toUpper());
    // Places are numbered from 1.
    grid->addWidget(new QLabel(QString::number(p + 1)), static_cast<int>(p), 0, Qt::AlignRight);
    grid->addWidget(list, static_cast<int>(p), 1);
    const int position = static_cast<int>(p);
    connect(list, &QComboBox::activated, this, [this, position](int car) {
      model_.choose(position, car);
      render();
    });
    lists_.push_back(list);
  }
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  randomize_ = new QPushButton(QStringLiteral("Randomize"));
  load_ = new QPushButton(QStringLiteral("Load From Disk"));
  load_->setToolTip(QStringLiteral("Load lap times from disk to determine starting grid"));
  // Loading lap times is not defined: the button stays off.
  load_->setEnabled(false);
  start_ = new QPushButton(QStringLiteral("Start Game"));
  start_->setDefault(true);
  for (QPushButton* b : {randomize_, load_, start_}) buttons->addWidget(b);
  connect(randomize_, &QPushButton::clicked, this, [this] {
    // Without a random source nothing is shuffled, and the lists are only redrawn.
    if (random_) model_.randomize(*random_);
    render();
  });
  connect(start_, &QPushButton::clicked, this, &QDialog::accept);
  render();
}

void StartingGridWindow::render() {
  // Stops at the shorter of the lists and the order.
  for (std::size_t p = 0; p < lists_.size() && p < model_.order.size(); ++p) {
    // Keeps the list's signals quiet while render sets it.
    const QSignalBlocker block(lists_[p]);
    lists_[p]->setCurrentIndex(model_.order[p]);
  }
}

}  // namespace tarmaq
