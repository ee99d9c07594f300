/*
 * Builds the information panel: one button per view across the top, and a stacked widget below
 * holding the log, standings, starting-grid and chart tables. Buttons and stack pages follow the
 * View enum's order, so a view's value is also its stack index. Pressing a button shows that view,
 * colours its button yellow and emits viewChosen. place() lays the buttons out by their captions
 * and gives the stack the rest of the panel; it runs again on resize and when the standings
 * caption changes.
 */
#include "app/info_panel.h"

#include <QPushButton>
#include <QStackedWidget>

#include "app/game_log_grid.h"
#include "app/info_grids.h"
#include "app/race_charts_widget.h"

namespace tarmaq {

InfoPanel::InfoPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("GameInfoFrm"));
  const char* captions[ViewCount] = {"Game Log", "Current Standings", "Starting Grid",
                                     "Race Charts"};
  for (int i = 0; i < ViewCount; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoFillBackground(true);
    connect(b, &QPushButton::clicked, this, [this, i] {
      showView(static_cast<View>(i));
      Q_EMIT viewChosen(static_cast<View>(i));
    });
    buttons_[i] = b;
  }
  stack_ = new QStackedWidget(this);
  // The tables are made without a parent; addWidget reparents each to the stack, which then owns
  // it.
  log_ = new GameLogGrid;
  standings_ = new StandingsGrid;
  grid_ = new StartingGridGrid;
  charts_ = new RaceChartsWidget;
  stack_->addWidget(log_);
  stack_->addWidget(standings_);
  stack_->addWidget(grid_);
  stack_->addWidget(charts_);
  // Starts on the starting grid, matching view_'s default, and stays hidden until something shows
  // the panel.
  showView(StartingGridView);
  hide();
}

void InfoPanel::showView(View view) {
  view_ = view;
  stack_->setCurrentIndex(view);
  for (int i = 0; i < ViewCount; ++i)
    buttons_[i]->setStyleSheet(i == view ? QStringLiteral("QPushButton{background:#ffff00;}")
                                         : QString());
}

void InfoPanel::setStandingsCaption(const QString& caption) {
  // An unchanged caption returns before any relayout, so calling this on every render costs
  // nothing.
  if (buttons_[StandingsView]->text() == caption) return;
  buttons_[StandingsView]->setText(caption);
  place();
}

void InfoPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  place();
}

void InfoPanel::place() {
  // Buttons side by side from the left, each as wide as its caption; the tables below.
  int x = 0, h = 0;
  for (QPushButton* b : buttons_) {
    const QSize s = b->sizeHint();
    b->setGeometry(x, 0, s.width(), s.height());
    x += s.width();
    h = std::max(h, s.height());
  }
  // The stack starts under the tallest button; its height is clamped at zero when the panel is
  // shorter than the buttons.
  stack_->setGeometry(0, h, width(), std::max(0, height() - h));
}

}  // namespace tarmaq
