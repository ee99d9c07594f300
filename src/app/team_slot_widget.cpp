/*
 * Builds one slot's widgets once and redraws them from a TeamSlot and the team table on each
 * render call. Picks made by the player leave as signals carrying slot_, so one handler can serve
 * every slot, and nothing here changes the model. setTeams must fill the list before render,
 * because render selects team i at position i + 1. Colours come from the files' 0x00BBGGRR values
 * through fileColor. Pictures come from the teams folders, falling back to a placeholder and then
 * to a grey frame.
 */
#include "app/team_slot_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "model/track_geometry.h"

namespace tarmaq {

namespace {

// These sizes are used both for the picture labels and for the grey frame drawn when no file
// loads.
constexpr QSize TeamPictureSize(64, 40);
constexpr QSize DriverPictureSize(40, 48);

// Starts from the parent style's standard palette, so a slot that loses its team also loses the
// old colour. With a colour, text is white on a dark shade and black otherwise. The background is
// filled only when there is a colour, so without one the parent shows through.
void paintBehind(QWidget* w, const std::optional<std::uint32_t>& color) {
  QPalette pal = w->parentWidget() ? w->parentWidget()->style()->standardPalette() : w->palette();
  if (color) {
    pal.setColor(QPalette::Window, fileColor(*color));
    pal.setColor(QPalette::WindowText,
                 colorShade(*color) == Shade::Dark ? QColor(Qt::white) : QColor(Qt::black));
    pal.setColor(QPalette::Text, pal.color(QPalette::WindowText));
  }
  w->setPalette(pal);
  w->setAutoFillBackground(color.has_value());
}

}  // namespace

// The low byte is red. For example, 0x000080FF gives red 255, green 128 and blue 0. The top byte
// is ignored.
QColor fileColor(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Tries the named picture first, then the driver or team placeholder. A null folders, or neither
// file loading, gives a light grey frame of the fixed size.
QPixmap teamFolderPicture(const Folders* folders, const std::string& name, bool driver) {
  QPixmap p;
  if (folders) {
    if (auto file = findTeamPicture(*folders, name)) p.load(QString::fromStdString(file->string()));
    if (p.isNull())
      if (auto file =
              findTeamPicture(*folders, driver ? PlaceholderDriverPicture : PlaceholderTeamPicture))
        p.load(QString::fromStdString(file->string()));
  }
  if (p.isNull()) {
    // Not even the placeholder is there: an empty frame keeps the layout.
    p = QPixmap(driver ? DriverPictureSize : TeamPictureSize);
    p.fill(Qt::lightGray);
  }
  return p;
}

TeamSlotWidget::TeamSlotWidget(int slot, const Folders* folders, QWidget* parent)
    : QFrame(parent), slot_(slot), folders_(folders) {
  // Numbered from 1, as the title is.
  setObjectName(QStringLiteral("TeamSlot%1").arg(slot + 1));
  setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 4);
  title_ = new QLabel(QStringLiteral("Team %1").arg(slot + 1));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  list_ = new QComboBox;
  list_->setMinimumWidth(200);
  teamPicture_ = new QLabel;
  teamPicture_->setFixedSize(TeamPictureSize);
  teamPicture_->setScaledContents(true);
  edit_ = new QPushButton(QStringLiteral("Edit Team"));
  grid->addWidget(title_, 0, 0);
  grid->addWidget(list_, 1, 0);
  grid->addWidget(edit_, 2, 0, Qt::AlignLeft);
  // Column 0 holds the title, list and button. The team picture spans column 1, and driver d's
  // picture spans column 2 + 2d, with its box and seat list below each other in column 3 + 2d.
  grid->addWidget(teamPicture_, 0, 1, 3, 1);
  for (int d = 0; d < 2; ++d) {
    auto* box = new QCheckBox(QStringLiteral("Driver %1").arg(d + 1));
    box->setMinimumWidth(150);
    auto* picture = new QLabel;
    picture->setFixedSize(DriverPictureSize);
    picture->setScaledContents(true);
    grid->addWidget(picture, 0, 2 + 2 * d, 3, 1);
    grid->addWidget(box, 1, 3 + 2 * d);
    boxes_[static_cast<std::size_t>(d)] = box;
    pictures_[static_cast<std::size_t>(d)] = picture;
    connect(box, &QCheckBox::clicked, this,
            [this, d](bool on) { Q_EMIT driverClicked(slot_, d, on); });
    auto* seat = new QComboBox;
    seat->setObjectName(QStringLiteral("Seat%1").arg(d + 1));
    // Entries go in choice order, and render maps a seat back to its position with
    // seatChoiceIndex.
    for (int k = 0; k < SeatChoiceCount; ++k)
      seat->addItem(QString::fromStdString(seatCaption(seatOfChoice(k))));
    grid->addWidget(seat, 2, 3 + 2 * d, Qt::AlignLeft);
    seats_[static_cast<std::size_t>(d)] = seat;
    connect(seat, &QComboBox::activated, this,
            [this, d](int choice) { Q_EMIT seatChosen(slot_, d, choice); });
  }
  // The pictures keep their place while hidden, so the dialog does not grow when the
  // first team is chosen.
  for (QLabel* l : {teamPicture_, pictures_[0], pictures_[1]}) {
    QSizePolicy policy = l->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    l->setSizePolicy(policy);
  }
  // Spare width goes to the second driver's column.
  grid->setColumnStretch(5, 1);
  connect(list_, &QComboBox::activated, this,
          [this](int position) { Q_EMIT teamChosen(slot_, position); });
  connect(edit_, &QPushButton::clicked, this, [this] { Q_EMIT editClicked(slot_); });
}

// Position 0 is "Not Participating", and team i sits at i + 1. Clearing loses the selection until
// the next render.
void TeamSlotWidget::setTeams(const std::vector<Team>& teams) {
  const QSignalBlocker block(list_);
  list_->clear();
  list_->addItem(QStringLiteral("Not Participating"));
  for (const Team& t : teams) list_->addItem(QString::fromStdString(t.name));
}

void TeamSlotWidget::render(const TeamSlot& slot, const std::vector<Team>& teams) {
  // A negative or out-of-range team counts as no team and shows "Not Participating".
  const Team* team = slot.team >= 0 && slot.team < static_cast<int>(teams.size())
                         ? &teams[static_cast<std::size_t>(slot.team)]
                         : nullptr;
  {
    const QSignalBlocker block(list_);
    list_->setCurrentIndex(team ? slot.team + 1 : 0);
  }
  list_->setEnabled(slot.listEnabled);
  edit_->setEnabled(slot.editEnabled);
  paintBehind(this, team ? std::optional(team->color) : std::nullopt);
  paintBehind(title_, team ? std::optional(team->color) : std::nullopt);
  teamPicture_->setVisible(team != nullptr);
  if (team) teamPicture_->setPixmap(teamFolderPicture(folders_, team->picture, false));
  for (int d = 0; d < 2; ++d) {
    QCheckBox* box = boxes_[static_cast<std::size_t>(d)];
    QLabel* picture = pictures_[static_cast<std::size_t>(d)];
    // A driver shows only when the team has one with a name in that seat.
    const TeamDriver* driver = team && !team->drivers[static_cast<std::size_t>(d)].name.empty()
                                   ? &team->drivers[static_cast<std::size_t>(d)]
                                   : nullptr;
    box->setText(driver ? QString::fromStdString(driver->name)
                        : QStringLiteral("Driver %1").arg(d + 1));
    // Ticked and enabled come from the model even when no driver is shown.
    box->setChecked(slot.ticked[static_cast<std::size_t>(d)]);
    box->setEnabled(slot.driverEnabled[static_cast<std::size_t>(d)]);
    QComboBox* seat = seats_[static_cast<std::size_t>(d)];
    {
      const QSignalBlocker blockSeat(seat);
      seat->setCurrentIndex(seatChoiceIndex(slot.seats[static_cast<std::size_t>(d)]));
    }
    // The choice is offered for a driver that takes part.
    seat->setVisible(driver != nullptr);
    // The seat can be changed only while its driver is ticked.
    seat->setEnabled(slot.ticked[static_cast<std::size_t>(d)]);
    // A check box draws its own background only through a style sheet.
    if (driver) {
      const bool dark = colorShade(driver->color) == Shade::Dark;
      box->setStyleSheet(QStringLiteral("QCheckBox{background:%1;color:%2;padding:2px;}")
                             .arg(fileColor(driver->color).name(),
                                  dark ? QStringLiteral("white") : QStringLiteral("black")));
    } else {
      box->setStyleSheet(QString());
    }
    picture->setVisible(driver != nullptr);
    if (driver) picture->setPixmap(teamFolderPicture(folders_, driver->picture, true));
  }
}

}  // namespace tarmaq
