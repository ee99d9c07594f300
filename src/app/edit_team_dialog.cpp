/*
 * Builds a modal dialog that edits the name, picture and colour of a team and of its two drivers,
 * over a TeamEditor opened from the slot's team. Each edit goes to the editor first, and the
 * widgets are then redrawn from what the editor kept, so the editor's rules decide what is shown.
 * The file, colour, question and warning dialogs are reached only through replaceable function
 * members, which the constructor fills with Qt dialogs. Save As picks a target, asks before
 * replacing a file the save dialog did not already ask about, writes through the editor and
 * records the path before accepting. Pictures fall back to a placeholder file and then to a drawn
 * grey box.
 */
#include "app/edit_team_dialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/qt_canvas.h"
#include "model/folders.h"

namespace tarmaq {

namespace {

// The arrays below run in parallel, index i belonging to Parts[i]. names_ is filled by i, but
// pictures_ and colors_ are read back through at(part), so Team, Driver1 and Driver2 must convert
// to 0, 1 and 2.
constexpr TeamPart Parts[] = {TeamPart::Team, TeamPart::Driver1, TeamPart::Driver2};
constexpr const char* NameFields[] = {"TeamName", "Driver1Name", "Driver2Name"};
constexpr const char* NameLabels[] = {"Team Name", "Driver 1 Name", "Driver 2 Name"};
constexpr const char* PictureFields[] = {"TeamLogo", "Driver1Image", "Driver2Image"};
constexpr const char* ColorFields[] = {"TeamColor", "Driver1Color", "Driver2Color"};
constexpr const char* ColorLabels[] = {"Team Color", "Driver 1 Color", "Driver 2 Color"};
constexpr QSize PictureSize(96, 72);

// Packs red into the low byte, then green, then blue, and drops alpha: QColor(0x10, 0x20, 0x30)
// gives 0x302010.
std::uint32_t fromQColor(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }
// A string_view need not end in a null, so its length is passed explicitly.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Turns a part into an index into the three-slot widget arrays.
std::size_t at(TeamPart part) { return static_cast<std::size_t>(part); }

// Drawn when not even the placeholder file can be shown.
QPixmap drawnPlaceholder() {
  QPixmap p(PictureSize);
  p.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter painter(&p);
  // The -1 keeps the right and bottom edges of the outline inside the pixmap.
  painter.drawRect(0, 0, p.width() - 1, p.height() - 1);
  painter.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("No Picture"));
  return p;
}

}  // namespace

// Tries the named file, then the driver or team placeholder file, then the drawn box. A file that
// is found but fails to decode falls through in the same way as a missing one.
QPixmap teamPicture(const Folders& folders, const std::string& name, bool driver) {
  QPixmap picture;
  if (auto file = findTeamPicture(folders, name))
    if (picture.load(QString::fromStdString(file->string()))) return picture;
  const std::string_view placeholder = driver ? PlaceholderDriverPicture : PlaceholderTeamPicture;
  if (auto file = findTeamPicture(folders, placeholder))
    if (picture.load(QString::fromStdString(file->string()))) return picture;
  return drawnPlaceholder();
}

// shape_ is a reference to the caller's vector, which must outlive the preview. The dialog
// therefore passes its own carShape_ member, not the constructor argument that was moved from.
CarPreview::CarPreview(const std::vector<Polygon>& carShape, QWidget* parent)
    : QWidget(parent), shape_(carShape) {
  // The size hint of 130 by 64 becomes the minimum, so the layout never squeezes the car smaller.
  setMinimumSize(sizeHint());
}

void CarPreview::setColors(std::uint32_t body, std::uint32_t wing) {
  body_ = body;
  wing_ = wing;
  // The colours are kept for the next paint; update() only schedules it.
  update();
}

void CarPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // carPreview fits the shape to the widget's current size on every paint, so resizing redraws the
  // car at the new scale.
  for (const PreviewPolygon& p : carPreview(shape_, body_, wing_, width(), height())) {
    QPolygon points;
    for (const PixelPoint& pt : p.points) points << QPoint(pt.x, pt.y);
    painter.setPen(Qt::black);
    painter.setBrush(toQColor(p.fill));
    painter.drawPolygon(points);
  }
}

// The widgets are built before showPicture and showColors run at the end, because both write into
// the arrays the loop fills.
EditTeamDialog::EditTeamDialog(const Folders& folders, SettingsStore& settings,
                               std::vector<Polygon> carShape, const Team* slotTeam, QWidget* parent)
    : QDialog(parent),
      folders_(folders),
      settings_(settings),
      carShape_(std::move(carShape)),
      editor_(TeamEditor::open(slotTeam)) {
  setObjectName(QStringLiteral("EditTeam"));
  setWindowTitle(QStringLiteral("Edit Team"));
  setModal(true);

  choosePictureFile = [this](const QString& folder) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Choose Picture"), folder,
                                        qs(PictureFilters));
  };
  // `again` changes only the title. A cancelled colour dialog returns an invalid colour, which
  // becomes nullopt.
  askColor = [this](std::uint32_t current, bool again) -> std::optional<std::uint32_t> {
    const QString title = again ? QStringLiteral("Choose a colour the other driver does not have")
                                : QStringLiteral("Select Color");
    const QColor chosen = QColorDialog::getColor(toQColor(current), this, title);
    if (!chosen.isValid()) return std::nullopt;
    return fromQColor(chosen);
  };
  // With DontConfirmOverwrite off, the dialog itself asks before replacing the file the player
  // picked. The "tem" suffix is added when the name has none.
  chooseSaveFile = [this](const QString& folder) {
    QFileDialog dialog(this, QStringLiteral("Save Team"), folder, qs(TeamFileFilters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("tem"));
    dialog.selectNameFilter(qs(TeamFileFilter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
  };
  confirm = [this](const QString& question) {
    return QMessageBox::question(this, QStringLiteral("Save Team"), question) == QMessageBox::Yes;
  };
  tell = [this](const QString& message) {
    QMessageBox::warning(this, QStringLiteral("Edit Team"), message);
  };

  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < 3; ++i) {
    const TeamPart part = Parts[i];
    const int col = static_cast<int>(i);
    auto* label = new QLabel(QString::fromLatin1(NameLabels[i]));
    auto* name = new QLineEdit(qs(editor_.name(part)));
    name->setObjectName(QString::fromLatin1(NameFields[i]));
    name->setMaxLength(60);
    name->setMinimumWidth(150);
    // textEdited fires only for the player's typing, not for setText, so rewriting the text here
    // does not call the handler again. When the editor keeps a different name from what was typed,
    // the field shows the kept name and the cursor is put back where it was.
    connect(name, &QLineEdit::textEdited, this, [this, name, part](const QString& typed) {
      editor_.setName(part, typed.toStdString());
      const QString shown = qs(editor_.name(part));
      if (shown != typed) {
        const int cursor = name->cursorPosition();
        name->setText(shown);
        name->setCursorPosition(cursor);
      }
    });
    names_[i] = name;

    auto* picture = new QToolButton;
    picture->setObjectName(QString::fromLatin1(PictureFields[i]));
    picture->setIconSize(PictureSize);
    picture->setToolTip(i == 0 ? QStringLiteral("Team Logo") : QStringLiteral("Driver Image"));
    connect(picture, &QToolButton::clicked, this, [this, part] { pictureClicked(part); });
    pictures_[i] = picture;

    auto* colorLabel = new QLabel(QString::fromLatin1(ColorLabels[i]));
    auto* color = new QPushButton;
    color->setObjectName(QString::fromLatin1(ColorFields[i]));
    color->setFixedSize(60, 24);
    color->setToolTip(QString::fromLatin1(ColorLabels[i]));
    connect(color, &QPushButton::clicked, this, [this, part] { colorClicked(part); });
    colors_[i] = color;

    // Each column takes rows 0 to 4; row 5 holds the car previews.
    grid->addWidget(label, 0, col);
    grid->addWidget(name, 1, col);
    grid->addWidget(picture, 2, col, Qt::AlignCenter);
    grid->addWidget(colorLabel, 3, col);
    grid->addWidget(color, 4, col);
  }
  // Preview d sits in column d + 1, under its driver's name.
  for (std::size_t d = 0; d < 2; ++d) {
    previews_[d] = new CarPreview(carShape_);
    previews_[d]->setObjectName(QStringLiteral("Driver%1Car").arg(d + 1));
    grid->addWidget(previews_[d], 5, static_cast<int>(d) + 1, Qt::AlignCenter);
  }

  auto* save = new QPushButton(QStringLiteral("Save As"));
  save->setObjectName(QStringLiteral("SaveAs"));
  // Being the default button, Save As answers Enter.
  save->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  connect(save, &QPushButton::clicked, this, [this] { saveAs(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Tab goes through the three names first, then the pictures and the colours.
  QWidget* order[] = {names_[0],  names_[1],  names_[2],  pictures_[0], pictures_[1], pictures_[2],
                      colors_[0], colors_[1], colors_[2], save,         cancel};
  // Chains each widget to the next, pair by pair.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  for (TeamPart part : Parts) showPicture(part);
  showColors();
}

// Runs on every show, so typing straight away replaces the team name.
void EditTeamDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  names_[0]->setFocus();
  names_[0]->selectAll();
}

// Reads the picture back from the button's icon.
QPixmap EditTeamDialog::shownPicture(TeamPart part) const {
  return pictures_[at(part)]->icon().pixmap(PictureSize);
}

void EditTeamDialog::showPicture(TeamPart part) {
  // Any part other than the team uses the driver placeholder.
  const QPixmap picture = teamPicture(folders_, editor_.picture(part), part != TeamPart::Team);
  pictures_[at(part)]->setIcon(QIcon(picture));
}

void EditTeamDialog::showColors() {
  for (TeamPart part : Parts) {
    // A plain border keeps the style from shading the colour the box stands for.
    colors_[at(part)]->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid black; }")
            .arg(toQColor(editor_.color(part)).name()));
  }
  // Every preview takes the team colour as the body and driver d's colour as the wing.
  for (std::size_t d = 0; d < 2; ++d)
    previews_[d]->setColors(editor_.team.color, editor_.team.drivers[d].color);
}

// The file picker opens in the teams save folder. On failure the old picture stays shown and the
// player is told.
void EditTeamDialog::pictureClicked(TeamPart part) {
  const QString file = choosePictureFile(qs(TeamEditor::saveFolder(folders_).string()));
  if (file.isEmpty()) return;
  if (!editor_.choosePicture(part, file.toStdString(), folders_)) {
    tell(QStringLiteral("The picture could not be copied into the teams folder."));
    return;
  }
  showPicture(part);
}

void EditTeamDialog::colorClicked(TeamPart part) {
  // The buttons are repainted only when the editor reports that a colour was taken.
  if (editor_.chooseColor(part, askColor)) showColors();
}

void EditTeamDialog::saveAs() {
  const QString chosen = chooseSaveFile(qs(TeamEditor::saveFolder(folders_).string()));
  // A cancelled save dialog goes back to the editor: the team is not thrown away.
  if (chosen.isEmpty()) return;
  // saveTarget may yield a different path from the one picked; when it yields none, the save stops
  // silently with the dialog still open.
  const auto target = TeamEditor::saveTarget(folders_, chosen.toStdString());
  if (!target) return;
  // The save dialog asked about the file it was given; a different one is asked here.
  std::error_code ec;
  // weakly_canonical also resolves paths to files that do not exist yet, so a new file and the
  // same name written differently still compare equal.
  const bool sameAsChosen =
      std::filesystem::weakly_canonical(*target, ec) ==
      std::filesystem::weakly_canonical(std::filesystem::path(chosen.toStdString()), ec);
  // Answering No returns to the editor without saving.
  if (!sameAsChosen && std::filesystem::exists(*target, ec) &&
      !confirm(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                   .arg(qs(target->string()))))
    return;
  if (!editor_.save(*target, settings_)) {
    tell(QStringLiteral("The team file could not be written:\n%1").arg(qs(target->string())));
    return;
  }
  // Set before accept(), so the caller can read savedFile() once exec() returns.
  savedFile_ = *target;
  accept();
}

}  // namespace tarmaq
