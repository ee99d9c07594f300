/*
 * Builds the replay bar and mirrors the core's ReplayBar onto it in `render`. Button clicks are
 * forwarded as signals. The slider and the speed choice also report through signals, but
 * `rendering_` holds those back while `render` sets them. This way only the player's own changes
 * reach the core as seeks or speed choices. The bar starts hidden.
 */
#include "app/replay_bar_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "replay/replay_session.h"

namespace tarmaq {

ReplayBarWidget::ReplayBarWidget(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ReplayBar"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(3);
  auto* title = new QLabel(QStringLiteral("<b>Replay</b>"));
  row->addWidget(title);
  backRound_ = addButton("PreviousRound", QStringLiteral("|◀◀"), QStringLiteral("Previous round"));
  back_ = addButton("PreviousStep", QStringLiteral("◀"), QStringLiteral("Previous step"));
  play_ = addButton("Play", QStringLiteral("Play"), QStringLiteral("Play or pause the replay"));
  forward_ = addButton("NextStep", QStringLiteral("▶"), QStringLiteral("Next step"));
  forwardRound_ = addButton("NextRound", QStringLiteral("▶▶|"), QStringLiteral("Next round"));
  // The buttons go into the row left to right in this order.
  for (QPushButton* b : {backRound_, back_, play_, forward_, forwardRound_}) row->addWidget(b);
  speed_ = new QComboBox;
  speed_->setObjectName(QStringLiteral("ReplaySpeed"));
  speed_->setFocusPolicy(Qt::NoFocus);
  // The speed items follow ReplaySpeed's order, so the index emitted by `speedChosen` is the
  // speed's value.
  for (int s = 0; s < ReplaySpeedCount; ++s)
    speed_->addItem(QString::fromLatin1(replaySpeedName(static_cast<ReplaySpeed>(s))));
  speed_->setToolTip(QStringLiteral("How fast the replay plays"));
  row->addWidget(speed_);
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setObjectName(QStringLiteral("ReplaySlider"));
  slider_->setFocusPolicy(Qt::NoFocus);
  slider_->setToolTip(QStringLiteral("The whole race, step by step"));
  row->addWidget(slider_, 1);
  where_ = new QLabel;
  where_->setObjectName(QStringLiteral("ReplayWhere"));
  // The width is sized for a sample with three-digit numbers, so the label does not widen as the
  // numbers grow.
  where_->setMinimumWidth(
      where_->fontMetrics().horizontalAdvance(QStringLiteral("Round 888, step 888 of 888")));
  row->addWidget(where_);
  stopped_ = new QLabel;
  stopped_->setObjectName(QStringLiteral("ReplayStopped"));
  stopped_->setStyleSheet(QStringLiteral("color:#c00000"));
  stopped_->hide();
  row->addWidget(stopped_, 1);
  QPushButton* leave =
      addButton("LeaveReplay", QStringLiteral("Leave Replay"), QStringLiteral("Back to the game"));
  row->addWidget(leave);

  connect(backRound_, &QPushButton::clicked, this, &ReplayBarWidget::previousRound);
  connect(back_, &QPushButton::clicked, this, &ReplayBarWidget::previousStep);
  connect(play_, &QPushButton::clicked, this, &ReplayBarWidget::playToggled);
  connect(forward_, &QPushButton::clicked, this, &ReplayBarWidget::nextStep);
  connect(forwardRound_, &QPushButton::clicked, this, &ReplayBarWidget::nextRound);
  connect(leave, &QPushButton::clicked, this, &ReplayBarWidget::leave);
  connect(slider_, &QSlider::valueChanged, this, [this](int v) {
    // Changes made by `render` are not sent back as seeks.
    if (!rendering_) Q_EMIT sought(v);
  });
  connect(speed_, &QComboBox::currentIndexChanged, this, [this](int s) {
    if (!rendering_) Q_EMIT speedChosen(s);
  });
  hide();
}

// Each button gets a name, so `button()` can find it.
QPushButton* ReplayBarWidget::addButton(const char* name, const QString& text, const QString& tip) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(tip);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QPushButton* ReplayBarWidget::button(const char* name) const {
  // Searches all children by name and gives null for an unknown name.
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

QString ReplayBarWidget::whereText() const { return where_->text(); }
QString ReplayBarWidget::stoppedText() const { return stopped_->text(); }

void ReplayBarWidget::render(const ReplayBar& bar) {
  rendering_ = true;
  // The range is set before the value. Otherwise a new position of 40 in an old range of 0 to 10
  // would be clamped to 10.
  slider_->setRange(0, static_cast<int>(bar.length));
  slider_->setValue(static_cast<int>(bar.position));
  speed_->setCurrentIndex(static_cast<int>(bar.speed));
  // Only the slider and speed changes are wrapped, since only they emit signals this widget
  // forwards.
  rendering_ = false;
  where_->setText(QString::fromStdString(bar.where));
  stopped_->setText(QString::fromStdString(bar.stopped));
  stopped_->setToolTip(stopped_->text());
  // The reason is shown only when the core gives one; its tooltip holds the whole text.
  stopped_->setVisible(!bar.stopped.empty());
  play_->setText(bar.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
  back_->setEnabled(bar.backEnabled);
  backRound_->setEnabled(bar.backEnabled);
  forward_->setEnabled(bar.forwardEnabled);
  forwardRound_->setEnabled(bar.forwardEnabled);
  // Play stays enabled while playing, so a replay that reaches the end can still be paused.
  play_->setEnabled(bar.forwardEnabled || bar.playing);
}

}  // namespace tarmaq
