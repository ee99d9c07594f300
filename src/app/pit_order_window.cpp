/*
 * A dialog over a PitOrderDialog model with ten fixed rows, each holding a colour swatch, a team
 * list and a driver label, plus a Switch button on the first five. Every user action goes to the
 * model, and render() then rebuilds all rows from model_.rows(teams_), so the widgets keep no
 * state of their own. The two bottom buttons record choice_ and close the dialog with accept.
 */
#include "app/pit_order_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/team_slot_widget.h"

namespace tarmaq {

PitOrderWindow::PitOrderWindow(PitOrderDialog& model, const std::vector<SetupTeam>& teams,
                               QWidget* parent)
    : QDialog(parent), model_(model), teams_(teams) {
  setWindowTitle(QStringLiteral("Pit Order"));
  setObjectName(QStringLiteral("PitOrder"));
  auto* outer = new QVBoxLayout(this);
  auto* explanation = new QLabel(QString::fromLatin1(PitOrderExplanation));
  explanation->setObjectName(QStringLiteral("PitOrderExplanation"));
  explanation->setWordWrap(true);
  outer->addWidget(explanation);
  outer->addWidget(new QLabel(QStringLiteral("Exit")));
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  for (int r = 0; r < 10; ++r) {
    auto* color = new QLabel;
    color->setFixedSize(28, 22);
    color->setAutoFillBackground(true);
    color->setFrameShape(QFrame::Box);
    auto* list = new QComboBox;
    list->setMinimumWidth(200);
    // List indexes follow teams, so a chosen index is passed to the model as a team index.
    for (const SetupTeam& t : teams) list->addItem(QString::fromStdString(t.name));
    auto* label = new QLabel;
    label->setMinimumWidth(160);
    // Every row as tall as one with its team list, shown or not.
    grid->setRowMinimumHeight(r, list->sizeHint().height());
    grid->addWidget(color, r, 0);
    grid->addWidget(list, r, 1);
    grid->addWidget(label, r, 2);
    colors_[static_cast<std::size_t>(r)] = color;
    lists_[static_cast<std::size_t>(r)] = list;
    labels_[static_cast<std::size_t>(r)] = label;
    // activated fires only on a user choice, not on render's setCurrentIndex, so this handler does
    // not loop.
    connect(list, &QComboBox::activated, this, [this, r](int team) {
      model_.chooseTeam(r, team);
      render();
    });
    // Only the first five rows get a Switch button, so switches_ is filled and read only for rows
    // below 5.
    if (r < 5) {
      auto* sw = new QPushButton(QStringLiteral("Switch"));
      grid->addWidget(sw, r, 3);
      switches_[static_cast<std::size_t>(r)] = sw;
      connect(sw, &QPushButton::clicked, this, [this, r] {
        model_.switchRow(r);
        render();
      });
    }
  }
  outer->addWidget(new QLabel(QStringLiteral("Enter")));
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  roll_ = new QPushButton(QStringLiteral("Roll for Starting Grid"));
  set_ = new QPushButton(QStringLiteral("Set Starting Grid"));
  buttons->addStretch();
  buttons->addWidget(roll_);
  buttons->addWidget(set_);
  // Both buttons accept the dialog; choice_ tells the caller which grid option was picked.
  connect(roll_, &QPushButton::clicked, this, [this] {
    choice_ = Roll;
    accept();
  });
  connect(set_, &QPushButton::clicked, this, [this] {
    choice_ = SetGrid;
    accept();
  });
  render();
}

void PitOrderWindow::render() {
  // Rows 0 to 9 of the model's result are read, one for each row built.
  const auto rows = model_.rows(teams_);
  for (int r = 0; r < 10; ++r) {
    const PitOrderDialog::Row& row = rows[static_cast<std::size_t>(r)];
    QPalette pal = colors_[static_cast<std::size_t>(r)]->palette();
    pal.setColor(QPalette::Window, fileColor(row.color));
    colors_[static_cast<std::size_t>(r)]->setPalette(pal);
    QComboBox* list = lists_[static_cast<std::size_t>(r)];
    list->setVisible(row.listShown);
    {
      // Blocks the list's signals while it is set to the model's team, so its change signals do
      // not react to that value.
      const QSignalBlocker block(list);
      list->setCurrentIndex(row.team);
    }
    QLabel* label = labels_[static_cast<std::size_t>(r)];
    label->setText(QString::fromStdString(row.driverLabel));
    label->setVisible(!row.driverLabel.empty());
    // A label holding UnusedPitLabel is shown greyed out, and an empty label is hidden.
    label->setEnabled(row.driverLabel != UnusedPitLabel);
    if (r < 5) switches_[static_cast<std::size_t>(r)]->setVisible(row.switchShown);
  }
}

}  // namespace tarmaq
