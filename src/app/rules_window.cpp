/*
 * Builds the rules dialog from a fixed table of frames and rows, each row a check box followed by
 * its lists and number field, and keeps every control as a mirror of a RulesDialog model. A check
 * box click goes to the model's click and then render redraws all controls from the model. Lists,
 * number fields and the finish choice write straight into the model without a redraw. OK and
 * closing both end in confirm, which saves to the settings store only when there is one and the
 * view is not read-only.
 */
#include "app/rules_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screen_fit.h"
#include "log/race_header.h"

namespace tarmaq {

namespace {

// Indexed by check number, the same index used for RuleKeys, model_->checks and checks_; the rows
// below name captions only through that index.
const char* const Captions[RuleCheckBoxes] = {"Bad Starts",
                                              "Flying Starts",
                                              "Overshooting Corners",
                                              "Braking",
                                              "Engine Damage",
                                              "All Cars Possible",
                                              "Collisions",
                                              "Over-Revving",
                                              "Blocking",
                                              "Tire Pit Stops",
                                              "Slipstreaming",
                                              "Hard Tires",
                                              "Soft Tires",
                                              "Wet Tires",
                                              "Rain",
                                              "Changeable Weather",
                                              "Sunshine",
                                              "Car Construction",
                                              "Road Holding",
                                              "Full Pit Stops",
                                              "Front Collisions",
                                              "Special Gearing Dice",
                                              "Use 1 engine point for 1 extra space (1 per round)"};

// A row of a frame: a check box, then the lists and number field that belong to it,
// each with a short caption saying what it sets.
struct RuleRow {
  // Index into Captions, RuleKeys and checks_.
  int check;
  // Index into model_->lists and lists_, or -1 for no list; the same holds for list2.
  int list = -1;
  const char* listCaption = "";
  int list2 = -1;
  const char* list2Caption = "";
  // Index into model_->numbers and numbers_, or -1 for no field.
  int number = -1;
  const char* numberCaption = "";
};

// One group box; its rows go down its grid in the order given.
struct RuleFrame {
  const char* title;
  std::vector<RuleRow> rows;
};

// Built once, on the first call. Every check index 0 to 22 appears exactly once, as do lists 0 to
// 7 and numbers 0 and 1; render reads every slot of checks_, lists_ and numbers_, so each index it
// loops over must be placed by this table. A row such as {4, 2, "in", 3, "on rolls of"} is check
// 4, then list 2 captioned "in", then list 3 captioned "on rolls of".
const std::vector<RuleFrame>& frames() {
  static const std::vector<RuleFrame> f = {
      {"Basic Rules",
       {{0, 0, "on rolls of"},
        {1, 1, "on rolls of", -1, "", 0, "spaces"},
        {2},
        {3},
        {4, 2, "in", 3, "on rolls of"},
        {5},
        {6, 4, "on rolls of"},
        {7},
        {8}}},
      {"2-Lap Rules", {{9, 5, "quick on rolls of"}}},
      {"Advanced Rules",
       {{10, 6, "in", -1, "", 1, "spaces"},
        {11},
        {12},
        {13},
        {14},
        {15},
        {16},
        {17},
        {18, 7, "on rolls of"},
        {19}}},
      {"Custom Rules", {{20}, {21}, {22}}},
  };
  return f;
}

}  // namespace

// Edits a model that the caller keeps. With a null store, confirm saves nothing.
RulesWindow::RulesWindow(RulesDialog& model, SettingsStore* store, QWidget* parent)
    : QDialog(parent), model_(&model), store_(store) {
  build();
}

// Shows a game's rules through a model of its own; with no store, confirm never saves them.
RulesWindow::RulesWindow(const Rules& rules, QWidget* parent)
    : QDialog(parent),
      owned_(std::make_unique<RulesDialog>(RulesDialog::fromRules(rules))),
      model_(owned_.get()),
      store_(nullptr) {
  build();
}

// Every control is created and stored in checks_, lists_, numbers_, nose_ and entire_ before the
// closing render reads them all.
void RulesWindow::build() {
  setWindowTitle(QStringLiteral("Rules"));
  setObjectName(QStringLiteral("Rules"));
  // A title bar without the usual buttons. Escape still reaches reject, which confirms.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* outer = new QVBoxLayout(this);
  // The frames scroll, both ways, where the screen is too small for them.
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(0, 0, 0, 0);
  // The scroll area has stretch 1, so extra height goes to the frames and the OK button stays at
  // the bottom.
  outer->addWidget(scrollable(page, Qt::Horizontal | Qt::Vertical), 1);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  // The first two frames go in the left column, and the rest go in the right.
  int frameIndex = 0;
  for (const RuleFrame& shape : frames()) {
    auto* frame = new QGroupBox(QString::fromLatin1(shape.title));
    frame->setObjectName(QString::fromLatin1(shape.title));
    auto* grid = new QGridLayout(frame);
    int r = 0;
    for (const RuleRow& row : shape.rows) {
      auto* box = new QCheckBox(QString::fromLatin1(Captions[row.check]));
      // The length is passed with the data, so the key needs no terminator.
      box->setObjectName(QString::fromLatin1(
          RuleKeys[static_cast<std::size_t>(row.check)].data(),
          static_cast<qsizetype>(RuleKeys[static_cast<std::size_t>(row.check)].size())));
      // A rule this version does not play says so, greyed as it is.
      if (const std::string why = RulesDialog::checkTooltip(row.check); !why.empty())
        box->setToolTip(QString::fromStdString(why));
      else if (const char* tip = ruleDescription(static_cast<Rule>(row.check)))
        box->setToolTip(QString::fromLatin1(tip));
      const int check = row.check;
      connect(box, &QCheckBox::clicked, this, [this, check](bool on) {
        // Guards against feedback while render is setting the boxes.
        if (rendering_) return;
        model_->click(check, on);
        // Redraws every control, so whatever the click changed elsewhere in the model shows.
        render();
      });
      checks_[static_cast<std::size_t>(check)] = box;
      // The long caption of check 22 spans all five control columns, so it does not widen column 0
      // for every other row.
      grid->addWidget(box, r, 0, 1, row.check == 22 ? 5 : 1);
      // Columns fill left to right. For row {1, 1, "on rolls of", -1, "", 0, "spaces"} this gives
      // column 1 the label "on rolls of", column 2 list 1, column 3 the number 0 field and column
      // 4 the label "spaces".
      int col = 1;
      for (auto [index, caption] :
           {std::pair{row.list, row.listCaption}, std::pair{row.list2, row.list2Caption}}) {
        if (index < 0) continue;
        auto* combo = new QComboBox;
        const auto entries = RulesDialog::listEntries(index);
        for (int e = 0; e < RulesDialog::listSize(index); ++e)
          combo->addItem(QString::fromStdString(entries[static_cast<std::size_t>(e)]));
        combo->setToolTip(QString::fromLatin1(caption));
        // activated fires only on a user's pick, not on render's setCurrentIndex, so this never
        // writes back what render set.
        connect(combo, &QComboBox::activated, this, [this, index](int position) {
          model_->lists[static_cast<std::size_t>(index)].position = position;
        });
        lists_[static_cast<std::size_t>(index)] = combo;
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), r, col++);
        grid->addWidget(combo, r, col++);
      }
      if (row.number >= 0) {
        auto* edit = new QLineEdit;
        edit->setMaximumWidth(40);
        const int index = row.number;
        // textEdited fires only on typing, not on setText. The text goes into the model as typed.
        connect(edit, &QLineEdit::textEdited, this, [this, index](const QString& text) {
          model_->numbers[static_cast<std::size_t>(index)].text = text.toStdString();
        });
        numbers_[static_cast<std::size_t>(index)] = edit;
        grid->addWidget(edit, r, col++);
        grid->addWidget(new QLabel(QString::fromLatin1(row.numberCaption)), r, col++);
      }
      ++r;
    }
    // The Race Finish choice goes under the frame whose first row is check 20, which is the Custom
    // Rules frame.
    if (shape.rows.front().check == 20) {
      auto* finish = new QGroupBox(QStringLiteral("Race Finish"));
      auto* fl = new QHBoxLayout(finish);
      nose_ = new QRadioButton(QStringLiteral("Nose of Car"));
      nose_->setObjectName(QStringLiteral("FinishNose"));
      entire_ = new QRadioButton(QStringLiteral("Entire Car"));
      entire_->setObjectName(QStringLiteral("FinishEntireCar"));
      fl->addWidget(nose_);
      fl->addWidget(entire_);
      // Only nose_ is connected. The two buttons share a parent and so exclude each other, which
      // means picking Entire Car turns nose_ off and still reaches the model. render's setChecked
      // also fires toggled, which rendering_ blocks.
      connect(nose_, &QRadioButton::toggled, this, [this](bool on) {
        if (!rendering_) model_->finishNose = on;
      });
      grid->addWidget(finish, r, 0, 1, 5);
    }
    // Columns 0 to 4 hold controls. The spare width goes to the empty column 5, so the controls
    // stay packed to the left.
    grid->setColumnStretch(5, 1);
    (frameIndex < 2 ? left : right)->addWidget(frame);
    ++frameIndex;
  }
  // Keeps the frames at the top of each column.
  left->addStretch();
  right->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &RulesWindow::confirm);
  outer->addWidget(ok_, 0, Qt::AlignRight);
  render();
}

void RulesWindow::render() {
  rendering_ = true;
  // In the read-only view every group box is disabled, the Race Finish box included, so all
  // controls grey out whatever their own enabled flags say.
  const bool frames = !model_->readOnly;
  for (QGroupBox* g : findChildren<QGroupBox*>()) g->setEnabled(frames);
  for (int i = 0; i < RuleCheckBoxes; ++i) {
    const auto& c = model_->checks[static_cast<std::size_t>(i)];
    checks_[static_cast<std::size_t>(i)]->setChecked(c.ticked);
    checks_[static_cast<std::size_t>(i)]->setEnabled(c.enabled);
  }
  for (int i = 0; i < RuleLists; ++i) {
    const auto& l = model_->lists[static_cast<std::size_t>(i)];
    lists_[static_cast<std::size_t>(i)]->setCurrentIndex(l.position);
    lists_[static_cast<std::size_t>(i)]->setEnabled(l.enabled);
  }
  for (int i = 0; i < RuleNumbers; ++i) {
    const auto& n = model_->numbers[static_cast<std::size_t>(i)];
    QLineEdit* e = numbers_[static_cast<std::size_t>(i)];
    // setText only when the text differs, so a field that already matches keeps its cursor and
    // undo history.
    if (e->text().toStdString() != n.text) e->setText(QString::fromStdString(n.text));
    e->setEnabled(n.enabled);
  }
  nose_->setChecked(model_->finishNose);
  entire_->setChecked(!model_->finishNose);
  rendering_ = false;
}

void RulesWindow::confirm() {
  // The read-only view shows a game's rules: its disabled controls hold no settings
  // worth keeping, so it leaves the defaults for new games alone.
  if (store_ && !model_->readOnly) model_->save(*store_);
  render();
  accept();
}

// There is no cancel: closing or Escape confirms just as OK does.
void RulesWindow::reject() { confirm(); }

}  // namespace tarmaq
