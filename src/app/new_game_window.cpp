/*
 * Builds the New Game dialog as a view over a NewGameDialog model that the caller owns and must
 * keep alive. Combo boxes for game type, race class, race type and circuit, a player-count label,
 * the team slot widgets and a row of arrows and buttons are created once. Every user action is
 * passed to the model and followed by render, which pushes the model's whole state back into the
 * widgets, so they keep no choice of their own. Team editing, team-list editing and the Rules
 * window go through callbacks set by the owner; OK accepts only when the model allows it.
 */
#include "app/new_game_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/screen_fit.h"
#include "app/team_slot_widget.h"
#include "model/frontend.h"

namespace tarmaq {

// folders and settings may be null; the team list is then never reloaded from disk.
NewGameWindow::NewGameWindow(NewGameDialog& model, const Folders* folders,
                             const SettingsStore* settings, Frontend& frontend, QWidget* parent)
    : QDialog(parent), model_(model), folders_(folders), settings_(settings), frontend_(frontend) {
  setWindowTitle(QStringLiteral("New Game"));
  setObjectName(QStringLiteral("NewGame"));
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  outer->addLayout(top);
  auto* form = new QFormLayout;
  top->addLayout(form);
  gameType_ = new QComboBox;
  raceClass_ = new QComboBox;
  raceType_ = new QComboBox;
  circuit_ = new QComboBox;
  players_ = new QLabel;
  players_->setObjectName(QStringLiteral("NumberOfPlayers"));
  circuit_->setMinimumWidth(220);
  form->addRow(QStringLiteral("Game Type"), gameType_);
  form->addRow(QStringLiteral("Race Class"), raceClass_);
  auto* form2 = new QFormLayout;
  top->addSpacing(24);
  top->addLayout(form2);
  form2->addRow(QStringLiteral("Race Type"), raceType_);
  auto* circuitRow = new QHBoxLayout;
  circuitRow->addWidget(circuit_);
  circuitRow->addWidget(players_);
  form2->addRow(QStringLiteral("Circuit"), circuitRow);
  top->addStretch();

  // The team slots scroll where the screen is too small for all five.
  auto* slotsPage = new QWidget;
  auto* slotsBox = new QVBoxLayout(slotsPage);
  slotsBox->setContentsMargins(0, 0, 0, 0);
  // The stretch factor of 1 gives the slots any spare height.
  outer->addWidget(scrollable(slotsPage), 1);
  for (int s = 0; s < TeamSlots; ++s) {
    auto* w = new TeamSlotWidget(s, folders_);
    slots_[static_cast<std::size_t>(s)] = w;
    slotsBox->addWidget(w);
    // Each slot signal carries its slot index, so one lambda per signal serves every slot.
    connect(w, &TeamSlotWidget::teamChosen, this, [this](int slot, int position) {
      model_.teamSlotChanged(slot, position);
      render();
    });
    connect(w, &TeamSlotWidget::driverClicked, this, [this](int slot, int d, bool on) {
      auto refused = model_.tickDriver(slot, d, on);
      render();
      // The refusal is shown after render, so the window under the message already shows the
      // unchanged tick.
      if (refused) frontend_.ask(*refused);
    });
    connect(w, &TeamSlotWidget::seatChosen, this, [this](int slot, int d, int choice) {
      model_.chooseSeat(slot, d, seatOfChoice(choice));
      render();
    });
    connect(w, &TeamSlotWidget::editClicked, this, [this](int slot) {
      if (!editTeam) return;
      // The teams are reloaded even when the editor returns no name, since the editor may have
      // changed files before being cancelled.
      const auto saved = editTeam(slot);
      if (folders_ && settings_) model_.reloadTeams(*folders_, *settings_);
      // The saved name is looked up only after the reload, so a team saved under a new name can be
      // found and chosen for the slot.
      if (saved) model_.chooseTeamByName(slot, *saved);
      // Each slot's team list is refilled, since the reload may have added or renamed teams.
      fillTeamLists();
      render();
    });
  }

  auto* arrows = new QHBoxLayout;
  outer->addLayout(arrows);
  first_ = new QToolButton;
  first_->setArrowType(Qt::UpArrow);
  first_->setToolTip(QStringLiteral("Show the first 5 teams"));
  next_ = new QToolButton;
  next_->setArrowType(Qt::DownArrow);
  next_->setToolTip(QStringLiteral("Show the next 5 teams"));
  arrows->addWidget(first_);
  arrows->addWidget(next_);
  arrows->addStretch();
  editList_ = new QPushButton(QStringLiteral("Edit Team List"));
  rules_ = new QPushButton(QStringLiteral("Rules"));
  ok_ = new QPushButton(QStringLiteral("OK"));
  cancel_ = new QPushButton(QStringLiteral("Cancel"));
  ok_->setDefault(true);
  for (QPushButton* b : {editList_, rules_, ok_, cancel_}) arrows->addWidget(b);
  connect(next_, &QToolButton::clicked, this, [this] {
    model_.showPage(1);
    render();
  });
  connect(first_, &QToolButton::clicked, this, [this] {
    model_.showPage(0);
    render();
  });
  connect(editList_, &QPushButton::clicked, this, [this] {
    // The team lists are reloaded only when the list editor reports true.
    if (!editTeamList || !editTeamList()) return;
    reloadTeams();
  });
  connect(rules_, &QPushButton::clicked, this, [this] {
    if (showRules) showRules();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // okEnabled is checked again, though render already disables the button when it is false.
    if (model_.okEnabled()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // activated fires only on a user's choice, not on setCurrentIndex, so render's own selection
  // never loops back into the model.
  connect(gameType_, &QComboBox::activated, this, [this](int i) {
    model_.gameType = i;
    render();
  });
  connect(raceClass_, &QComboBox::activated, this, [this](int i) {
    // Game type and race class are written straight into the model; race type and circuit go
    // through its methods.
    model_.raceClass = i;
    render();
  });
  connect(raceType_, &QComboBox::activated, this, [this](int i) {
    model_.chooseRaceType(i);
    render();
  });
  connect(circuit_, &QComboBox::activated, this, [this](int i) {
    model_.chooseCircuit(i);
    render();
  });
  // The four lists are filled once; only the team lists are refilled after reloads.
  buildLists();
  fillTeamLists();
  render();
}

void NewGameWindow::buildLists() {
  for (const std::string& t : model_.gameTypes) gameType_->addItem(QString::fromStdString(t));
  for (const ListEntry& c : model_.classes) raceClass_->addItem(QString::fromStdString(c.text));
  for (const std::string& t : model_.raceTypes) raceType_->addItem(QString::fromStdString(t));
  for (const ListEntry& c : model_.circuits) circuit_->addItem(QString::fromStdString(c.text));
}

void NewGameWindow::fillTeamLists() {
  for (TeamSlotWidget* w : slots_) w->setTeams(model_.teams);
}

void NewGameWindow::reloadTeams() {
  if (folders_ && settings_) model_.reloadTeams(*folders_, *settings_);
  fillTeamLists();
  render();
}

void NewGameWindow::render() {
  const auto select = [](QComboBox* box, int index) {
    const QSignalBlocker block(box);
    // Signals are blocked while selecting; an index past the list's end clears the box, so a race
    // class of 3 with two classes shows no selection.
    box->setCurrentIndex(index < box->count() ? index : -1);
  };
  select(gameType_, model_.gameType);
  select(raceClass_, model_.raceClass);
  select(raceType_, model_.raceType);
  select(circuit_, model_.circuit);
  players_->setText(QString::fromStdString(model_.playersLabel()));
  for (int s = 0; s < TeamSlots; ++s) {
    TeamSlotWidget* w = slots_[static_cast<std::size_t>(s)];
    w->render(model_.slots[static_cast<std::size_t>(s)], model_.teams);
    // Slot s shows only on page s / 5, so slots 0 to 4 show on page 0 and slots 5 to 9 on page 1.
    w->setVisible(s / 5 == model_.page);
  }
  // The down arrow shows only on page 0 when the model offers more teams; the up arrow only on
  // page 1.
  next_->setVisible(model_.page == 0 && model_.nextTeamsOffered());
  first_->setVisible(model_.page == 1);
  ok_->setEnabled(model_.okEnabled());
}

}  // namespace tarmaq
