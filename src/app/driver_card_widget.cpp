/*
 * Builds a fixed-width card for one car out of child widgets at absolute pixel positions: team and
 * driver name bars, logo and portrait, a race-number badge, six gear dice, tire letters, three
 * stop lights and a grid of wear pictures. The constructor creates every part hidden; render
 * copies onto them the state already worked out in the game's driver-card model, showing, hiding
 * and changing icons and text. Gear and brake clicks leave as the gearClicked and brakeClicked
 * signals, carrying the gear number or the picture's index.
 */
#include "app/driver_card_widget.h"

#include <QLabel>
#include <QToolButton>

#include "app/pictures.h"
#include "app/table_fonts.h"
#include "model/folders.h"
#include "model/game_state.h"
#include "model/track_geometry.h"
#include "setup/team_file.h"
#include "view/car_drawing.h"

namespace tarmaq {

namespace {

constexpr int Pic = 12;  // wear pictures, logical pixels
// Pic plus a one-pixel gap: 13 pixels from one wear picture to the next.
constexpr int Pitch = Pic + 1;
// Each kind of wear point: its label ("T 4"), then its pictures in two lines.
constexpr int LabelWidth = 27;
// A label, nine pictures and a 4-pixel margin: 27 + 9 × 13 + 4 = 148 pixels, so three columns need
// 4 + 444 = 448 pixels of card.
constexpr int KindWidth = LabelWidth + 9 * Pitch + 4;
// Indexed by wear kind in row order: tires, brakes, fuel, bodywork, engine, road holding.
const char* const WearTips[DriverCardWidget::WearKinds] = {
    "Tire Wear Point",   "Brake Wear Point (Click to use)",
    "Fuel Wear Point",   "Bodywork Wear Point",
    "Engine Wear Point", "Road Holding Wear Point"};
// The tip for picture 0 of each kind, the last point left, which names what happens when it is
// used.
const char* const LastPointTips[DriverCardWidget::WearKinds] = {
    "Spin Out!", "Brake Wear Point (Click to use)", "Fuel Wear Point", "Crash!", "Engine Failure!",
    "Crash!"};

// Colours are stored with red in the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor fromBgr(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// A bold 150 × 18 bar; the filled background lets the palette's Window colour set by render show
// behind the name.
QLabel* nameLabel(QWidget* parent, int x, int y, const QString& tip) {
  auto* l = new QLabel(parent);
  l->setGeometry(x, y, 150, 18);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setAutoFillBackground(true);
  l->setIndent(4);
  l->setToolTip(tip);
  return l;
}

// Looks the named picture up through the game's folders, then falls back to the placeholder name;
// without folders, or when neither file loads, the result is a null pixmap, otherwise the picture
// scaled to fit size with its aspect kept.
QPixmap teamPixmap(const Game& game, const std::string& name, std::string_view placeholder,
                   QSize size) {
  QPixmap pixmap;
  if (const Folders* folders = game.services.folders) {
    auto path = findTeamPicture(*folders, name);
    if (!path) path = findTeamPicture(*folders, placeholder);
    if (path) pixmap.load(QString::fromStdString(path->string()));
  }
  if (pixmap.isNull()) return {};
  return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

DriverCardWidget::DriverCardWidget(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("DriverCardFrm"));
  setFrameShape(QFrame::StyledPanel);
  static_assert(CardWidth >= 4 + 3 * KindWidth, "the three columns of wear rows fit the card");
  setFixedWidth(CardWidth);
  teamColor_ = new QLabel(this);
  teamColor_->setGeometry(4, 4, 150, 18);
  teamColor_->setAutoFillBackground(true);
  teamName_ = nameLabel(this, 4, 4, QStringLiteral("Team Name"));
  // The colour bar sits under the team name at the same place and is kept hidden.
  teamColor_->hide();
  driverColor_ = new QLabel(this);
  driverColor_->hide();
  driverName_ = nameLabel(this, 4, 24, QStringLiteral("Driver's name"));
  teamImage_ = new QLabel(this);
  teamImage_->setGeometry(158, 4, 40, 40);
  teamImage_->setToolTip(QStringLiteral("Team Logo"));
  driverImage_ = new QLabel(this);
  driverImage_->setGeometry(202, 4, 40, 40);
  driverImage_->setToolTip(QStringLiteral("Driver's Picture"));
  // The race number the car carries on the board, in the car's colours.
  number_ = new QLabel(this);
  number_->setObjectName(QStringLiteral("RaceNumber"));
  number_->setGeometry(248, 8, 32, 32);
  number_->setAlignment(Qt::AlignCenter);
  number_->setToolTip(QStringLiteral("Race number, shown on the car"));
  for (int g = 1; g <= 6; ++g) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("GearImage%1").arg(g));
    // Dice 25 pixels apart from x = 4: gear 1 at 4, gear 2 at 29, gear 6 at 129.
    b->setGeometry(4 + (g - 1) * 25, 48, 24, 24);
    b->setIconSize(QSize(18, 18));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, g] { Q_EMIT gearClicked(g); });
    gears_[static_cast<std::size_t>(g - 1)] = b;
  }
  const char* tireTips[3] = {"Hard Tires Selected", "Soft Tires Selected", "Wet Tires Selected"};
  const char* tireLetters[3] = {"H", "S", "W"};
  for (int t = 0; t < 3; ++t) {
    auto* l = new QLabel(QString::fromLatin1(tireLetters[t]), this);
    // All three letters share one spot; render shows at most the one matching the car's tire type.
    l->setGeometry(158, 50, 20, 20);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(
        QStringLiteral("background:#222; color:#f5d90a; border-radius:10px; font-weight:bold"));
    l->setToolTip(QString::fromLatin1(tireTips[t]));
    l->hide();
    tireTypes_[static_cast<std::size_t>(t)] = l;
  }
  for (int s = 0; s < 3; ++s) {
    auto* l = new QLabel(this);
    l->setGeometry(186 + s * 18, 52, 16, 16);
    // Stop s reads "1 stop" for s = 0 and "2 stops" or "3 stops" after it.
    l->setToolTip(
        QStringLiteral("When lit, driver has %1 stop%2 remaining").arg(s + 1).arg(s ? "s" : ""));
    l->hide();
    stops_[static_cast<std::size_t>(s)] = l;
  }
  // Wear rows: two kinds per column, each kind two lines (pictures 0-8 and 9-14) after
  // a label with its letter and the points left.
  // The tables' narrow heavy face keeps "Bo 12" within its room.
  QFont labelFont = heavyTableFont(7);
  // An 11-pixel face, one pixel under the pictures' height, so the label fits its line.
  labelFont.setPixelSize(Pic - 1);
  for (int k = 0; k < WearKinds; ++k) {
    const int x0 = 4 + (k / 2) * KindWidth;
    // Kind k goes to column k / 2 and row k % 2; kind 3 (bodywork) gets x0 = 4 + 148 = 152 and y0
    // = 76 + 26 = 102.
    const int y0 = 76 + (k % 2) * 2 * Pitch;
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("WearLabel%1").arg(k));
    label->setGeometry(x0, y0, LabelWidth - 2, Pic + 1);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->hide();
    wearLabels_[static_cast<std::size_t>(k)] = label;
    for (int i = 0; i < 15; ++i) {
      auto* b = new QToolButton(this);
      const int x = x0 + LabelWidth + (i % 9) * Pitch;
      // Nine pictures to a line: picture 10 is the second of the second line, at x0 + 27 + 13 and
      // y0 + 13.
      const int y = y0 + (i / 9) * Pitch;
      b->setGeometry(x, y, Pic, Pic);
      b->setIconSize(QSize(Pic, Pic));
      b->setAutoRaise(true);
      b->setFocusPolicy(Qt::NoFocus);
      b->setStyleSheet(QStringLiteral("QToolButton{border:none;padding:0}"));
      b->setToolTip(QString::fromLatin1(i == 0 ? LastPointTips[k] : WearTips[k]));
      b->hide();
      // Only the brake row is clickable, and its signal carries the picture's index.
      if (k == 1) connect(b, &QToolButton::clicked, this, [this, i] { Q_EMIT brakeClicked(i); });
      wear_[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = b;
    }
  }
  // The whole card stays hidden until render finds it visible.
  hide();
}

void DriverCardWidget::render(const Game& game) {
  const DriverCard& card = game.controls.driverCard;
  setVisible(card.visible);
  // Visibility is set first; with no car the method stops there and the widgets keep their earlier
  // contents.
  const Car* car = game.car(card.car);
  if (!car) return;
  auto paintName = [](QLabel* label, const std::string& text, std::uint32_t colour) {
    label->setText(QString::fromStdString(text));
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, fromBgr(colour));
    // White text on dark colours and black on light ones keeps the name readable.
    pal.setColor(QPalette::WindowText, colorShade(colour) == Shade::Dark ? Qt::white : Qt::black);
    label->setPalette(pal);
  };
  paintName(teamName_, car->teamName, car->color[0]);
  number_->setText(QString::number(raceNumber(card.car)));
  number_->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border:2px solid %3;"
                                        "border-radius:16px;font-weight:bold;font-size:15px}")
                             .arg(fromBgr(car->color[0]).name(),
                                  colorShade(car->color[0]) == Shade::Dark ? "white" : "black",
                                  fromBgr(car->color[1]).name()));
  paintName(driverName_, car->driverName, car->color[1]);
  const QString teamPic = QString::fromStdString(car->teamPicture);
  // The picture is loaded again only when its name changes or the last load gave nothing, so a
  // missing picture is looked for on each render.
  if (teamPic != teamPicture_ || teamImage_->pixmap().isNull()) {
    teamPicture_ = teamPic;
    teamImage_->setPixmap(teamPixmap(game, car->teamPicture, PlaceholderTeamPicture, {40, 40}));
  }
  const QString driverPic = QString::fromStdString(car->driverPicture);
  if (driverPic != driverPicture_ || driverImage_->pixmap().isNull()) {
    driverPicture_ = driverPic;
    driverImage_->setPixmap(
        teamPixmap(game, car->driverPicture, PlaceholderDriverPicture, {40, 40}));
  }
  for (int g = 1; g <= 6; ++g) {
    const GearButton& gear = card.gears[static_cast<std::size_t>(g - 1)];
    QToolButton* b = gears_[static_cast<std::size_t>(g - 1)];
    // Dice show only once a round has begun.
    b->setVisible(gear.visible && game.currRound > 0);
    // The second argument is true for a disabled gear, which gets a different die picture.
    b->setIcon(dieIcon(g, !gear.enabled));
    b->setToolTip(QString::fromStdString(gear.tooltip));
    // The highlight frame of the gear shown on the die.
    b->setStyleSheet(gear.selected ? QStringLiteral("QToolButton{border:2px solid #e0201a;}")
                                   : QString());
  }
  for (int t = 0; t < 3; ++t)
    tireTypes_[static_cast<std::size_t>(t)]->setVisible(game.currRound > 0 &&
                                                        car->tireType == t + 1);
  // The wear pictures and stop lights as the card's model has them: picture keys
  // ("Tire", "SlashedBrake", ...) and visibility.
  for (int k = 0; k < WearKinds; ++k)
    for (int i = 0; i < WearPictureCount; ++i) {
      const CardPicture& p = card.picture(static_cast<WearRow>(k), i);
      QToolButton* b = wear_[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
      b->setVisible(p.visible);
      // Icons are set only for visible pictures; hidden ones keep whatever they had.
      if (p.visible) b->setIcon(driverCardImage(QString::fromStdString(p.key)));
    }
  for (int k = 0; k < WearKinds; ++k) {
    const WearLabel& l = card.wearLabels[static_cast<std::size_t>(k)];
    QLabel* label = wearLabels_[static_cast<std::size_t>(k)];
    label->setVisible(l.visible);
    label->setText(QString::fromStdString(l.text));
    label->setToolTip(QString::fromStdString(l.tooltip));
  }
  for (std::size_t s = 0; s < stops_.size(); ++s) {
    const CardPicture& p = card.stops[s];
    stops_[s]->setVisible(p.visible);
    if (p.visible)
      stops_[s]->setPixmap(driverCardImage(QString::fromStdString(p.key))
                               .pixmap(QSize(16, 16), devicePixelRatioF()));
  }
}

}  // namespace tarmaq
