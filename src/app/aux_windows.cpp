/*
 * Builds the small windows shown around a game: a frameless splash that paints a picture and
 * closes after a timer or a click, the Start dialog whose picture buttons record a Choice and
 * accept, the About box that cycles credit lines on a timer and closes on any click, a one-field
 * dialog for a roll value, and a read-only form of captions and values. Each window's widgets are
 * parented to it, so Qt deletes them with the window. The splash reports its end only through the
 * closed signal, and the Start dialog's choice is read after the dialog is accepted.
 */
#include "app/aux_windows.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/pictures.h"
#include "model/game_state.h"

namespace tarmaq {

// The text comes from the TARMAQ_VERSION macro fixed at build time; the splash and the About box
// both show it.
QString versionText() { return QStringLiteral(TARMAQ_VERSION); }

SplashWindow::SplashWindow(int durationMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Splash"));
  setFixedSize(480, 300);
  // A single-shot timer; its timeout and a mouse click both lead to finish.
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(durationMs);
  connect(timer_, &QTimer::timeout, this, &SplashWindow::finish);
  auto* version = new QLabel(versionText(), this);
  version->setStyleSheet(QStringLiteral("background:white; color:black; padding:1px 4px"));
  version->adjustSize();
  // adjustSize runs first so width() and height() are the label's fitted size; the label then sits
  // 8 pixels from the right edge and 30 from the bottom.
  version->move(width() - version->width() - 8, height() - version->height() - 30);
}

// Centres the window on the primary screen's available area when there is one, then shows it and
// starts the countdown; without a screen the window keeps the position Qt gives it.
void SplashWindow::start() {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  timer_->start();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The picture file is read and rendered again on every paint, stretched over the whole window
  // whatever its aspect ratio.
  QSvgRenderer{picturePath(QStringLiteral("splash"))}.render(&p, QRectF(rect()));
}

void SplashWindow::mousePressEvent(QMouseEvent*) { finish(); }

void SplashWindow::finish() {
  // The flag makes the body run once: a click followed by the timeout, or the timeout followed by
  // a click, emits closed a single time.
  if (finished_) return;
  finished_ = true;
  timer_->stop();
  hide();
  Q_EMIT closed();
}

StartDialog::StartDialog(bool hasRecentGame, QWidget* parent) : QDialog(parent) {
  // CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual system
  // buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Tarmaq"));
  // By object name: a type selector would need the namespace spelt the style sheet's way.
  setObjectName(QStringLiteral("StartDialog"));
  // The button with the keyboard's focus wears a white frame: Enter chooses it.
  setStyleSheet(
      QStringLiteral("#StartDialog{background:black;} QToolButton{border:none;} "
                     "QToolButton:focus{border:2px solid white;border-radius:8px;}"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(10);
  logo_ = new QLabel;
  logo_->setPixmap(picturePixmap(QStringLiteral("logo"), {300, 90}, devicePixelRatioF()));
  logo_->setCursor(Qt::PointingHandCursor);
  // The label takes no clicks of its own; the filter below turns a press on it into logoClicked.
  logo_->installEventFilter(this);
  layout->addWidget(logo_, 0, Qt::AlignHCenter);
  struct Entry {
    const char* name;
    const char* picture;
    const char* tip;
    Choice choice;
  };
  // Order matters: entry i becomes buttons_[i], and button() finds a button by its Choice minus
  // one.
  const Entry entries[4] = {
      {"NewGameImage", "start_new", "Start a New Game", New},
      {"LoadGameImage", "start_load", "Load an existing Game", Load},
      {"LoadLastGameImage", "start_last", "Load the Last Game Played", LoadLast},
      {"CheckEmailImage", "start_mail", "Check Inbox for new E-Mail Game", CheckEMail}};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(entries[i].name));
    b->setIcon(pictureIcon(QString::fromLatin1(entries[i].picture)));
    b->setIconSize(QSize(260, 60));
    b->setToolTip(QString::fromLatin1(entries[i].tip));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    const Choice c = entries[i].choice;
    // The choice is copied into the lambda, so each button sets its own value before accepting.
    connect(b, &QToolButton::clicked, this, [this, c] {
      choice_ = c;
      accept();
    });
    layout->addWidget(b, 0, Qt::AlignHCenter);
    buttons_[i] = b;
  }
  // Without a recent game there is nothing to load last: the button goes and the
  // dialog closes up around the others.
  buttons_[2]->setVisible(hasRecentGame);
  // The first button takes the focus so that Enter on a fresh dialog starts a new game.
  buttons_[0]->setFocus();
  adjustSize();
}

void StartDialog::keyPressEvent(QKeyEvent* event) {
  // A player at the keyboard moves between the choices with the arrows and takes one
  // with Enter, as with Space.
  auto* focused = qobject_cast<QToolButton*>(focusWidget());
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With no tool button focused, Enter goes on to QDialog's own handling.
      if (focused) {
        focused->click();
        return;
      }
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Down moves to the next focusable child and Up to the previous; the hidden Load Last button
      // is skipped by the focus chain.
      focusNextPrevChild(event->key() == Qt::Key_Down);
      return;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

// Choices sit one above their array index: New (1) is buttons_[0], CheckEMail (4) is buttons_[3];
// None has no button and gives null.
QToolButton* StartDialog::button(Choice c) const { return c == None ? nullptr : buttons_[c - 1]; }

bool StartDialog::eventFilter(QObject* watched, QEvent* event) {
  // The logo's press is consumed here, so it reaches neither the label nor the dialog.
  if (watched == logo_ && event->type() == QEvent::MouseButtonPress) {
    Q_EMIT logoClicked();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

const QStringList& AboutBox::credits() {
  // Built once on first use; the About box opens on the first line.
  static const QStringList lines = {
      QStringLiteral("A dice-driven motor-racing board game for one desk or many"),
      QStringLiteral("Programming: the Tarmaq developers"),
      QStringLiteral("Testing: the players of the first seasons"),
      QStringLiteral("Brackwood Ring: circuit design by the Tarmaq developers"),
      QStringLiteral("Port Castellane: circuit design by the Tarmaq developers"),
      QStringLiteral("Velmont Park: circuit design by the Tarmaq developers"),
      QStringLiteral("Thank you for playing"),
  };
  return lines;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Tarmaq"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel;
  picture->setPixmap(picturePixmap(QStringLiteral("logo"), {300, 90}, devicePixelRatioF()));
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  auto* name = new QLabel(QStringLiteral("Tarmaq"));
  QFont f = name->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  name->setFont(f);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(QStringLiteral("Version ") + versionText()), 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(QStringLiteral("https://tarmaq.example.org/")), 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(QStringLiteral("Free software: share it, change it, race it.")), 0,
                    Qt::AlignHCenter);
  credit_ = new QLabel(credits().front());
  credit_->setObjectName(QStringLiteral("CreditLabel"));
  credit_->setMinimumWidth(380);
  credit_->setAlignment(Qt::AlignCenter);
  layout->addWidget(credit_);
  // Every label, the logo included, gets the filter, so a click on any text closes the box as well
  // as a click on the dialog's background.
  for (QLabel* l : findChildren<QLabel*>()) l->installEventFilter(this);
  timer_ = new QTimer(this);
  // The first line's interval; advance shortens it after the first step.
  timer_->setInterval(5000);
  connect(timer_, &QTimer::timeout, this, &AboutBox::advance);
  timer_->start();
  // The size is fixed at what the layout asks for with the first credit line; later lines are
  // shown in that same space.
  setFixedSize(sizeHint());
}

void AboutBox::advance() {
  // Wraps round: with seven lines, index 6 plus one gives 0 and the list starts again.
  line_ = (line_ + 1) % static_cast<int>(credits().size());
  credit_->setText(credits()[line_]);
  // The first line stays longer; the others follow at a reading pace.
  timer_->setInterval(2500);
}

void AboutBox::mousePressEvent(QMouseEvent*) { accept(); }

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  // Any press on a filtered label closes the dialog, whatever the label.
  if (event->type() == QEvent::MouseButtonPress) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

CheatDialog::CheatDialog(const QString& value, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Testing/Debug Cheat"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter the roll value")));
  // The field starts with the caller's value; nothing here checks what is typed.
  text_ = new QLineEdit(value);
  text_->setObjectName(QStringLiteral("CheatTxt"));
  layout->addWidget(text_);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  // Enter in the field accepts the dialog through the default button.
  ok->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The raw text; turning it into a roll is left to the caller.
QString CheatDialog::value() const { return text_->text(); }

InfoDialog::InfoDialog(const QString& title, const std::vector<std::pair<QString, QString>>& fields,
                       QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // One row per pair, in the order given; values can be selected with the mouse for copying.
  for (const auto& [caption, value] : fields) {
    auto* v = new QLabel(value);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, v);
  }
  layout->addLayout(form);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace tarmaq
