/*
 * Carries the core's questions, notices and timers to Qt. Most questions first call `render` so
 * the window shows the state being asked about. A scripted hook answers next if one is set;
 * otherwise a modal dialog owned by `owner_` is shown, and its outcome maps to the core's value,
 * with -1, an empty optional or Cancel when it is dismissed. Each TimerId gets one QTimer in the
 * constructor; `timerChanged` starts and stops it, and each elapse goes out through `timerFired`.
 * `stateChanged` collapses a burst of changes into one queued render.
 */
#include "app/qt_frontend.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "app/address_picker.h"
#include "app/aux_windows.h"
#include "app/certificate_dialog.h"
#include "app/driver_comment_dialog.h"
#include "app/local_address_dialog.h"
#include "app/received_games_dialog.h"
#include "app/results_window.h"
#include "model/track_model.h"
#include "track/track_info.h"

namespace tarmaq {

QtFrontend::QtFrontend(QWidget* owner) : owner_(owner) {
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // Parented to the front end, so Qt deletes the timers with it; `timers_` holds only plain
    // pointers to them.
    auto* timer = new QTimer(this);
    // The core restarts a timer when it wants it again: each elapse is reported once.
    timer->setSingleShot(false);
    // The index is captured as its TimerId so each lambda reports which timer elapsed.
    // `timerFired` is read at elapse time, so it may be set after construction.
    const auto id = static_cast<TimerId>(i);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (timerFired) timerFired(id);
    });
    timers_[i] = timer;
  }
}

Answer QtFrontend::ask(const Message& message) {
  if (render) render();
  // The hook answers after `render`, so a scripted test sees the same drawn state a player would.
  if (answerHook) return answerHook(message);
  QMessageBox box(owner_);
  box.setWindowTitle(QString::fromStdString(message.title));
  box.setText(QString::fromStdString(message.text));
  switch (message.icon) {
    case MessageIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::None:
      break;
  }
  if (message.buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Any result other than Yes, including closing the box, counts as No.
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
  }
  if (message.buttons == MessageButtons::YesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape and the title-bar close give Cancel; any result that is neither Yes nor No becomes
    // Cancel.
    const int chosen = box.exec();
    return chosen == QMessageBox::Yes  ? Answer::Yes
           : chosen == QMessageBox::No ? Answer::No
                                       : Answer::Cancel;
  }
  // Any other `buttons` value gets a single OK box, and the answer is Ok whatever the player does.
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return Answer::Ok;
}

DriverCommentResult QtFrontend::askDriverComment(const DriverCommentPrompt& prompt) {
  if (render) render();
  if (commentHook) return commentHook(prompt);
  DriverCommentDialog dialog(owner_);
  dialog.setDontAskAgainShown(prompt.showDontAskAgain);
  // A dismissed dialog returns the result's default value, not the text typed so far.
  if (dialog.exec() != QDialog::Accepted) return {};
  return {dialog.text().toStdString(), dialog.dontAskAgain()};
}

void QtFrontend::showDieFrame(int kind, int face) {
  if (drawDieFrame) drawDieFrame(kind, face);
  // With zero or a negative `dieFrameMs` the frame is drawn but the caller does not wait.
  if (dieFrameMs <= 0) return;
  // Let the frame reach the screen, but take no input meanwhile: a click during the
  // animation must not start another roll.
  QEventLoop loop;
  // The loop quits after `dieFrameMs` (40 ms by default), so each frame holds the caller that long
  // while paint and timer events still run.
  QTimer::singleShot(dieFrameMs, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int QtFrontend::selectLocalEMail(const std::vector<std::string>& addresses) {
  if (render) render();
  if (localAddressHook) return localAddressHook(addresses);
  // An empty list returns -1 without a dialog; a set hook still receives the empty list.
  if (addresses.empty()) return -1;
  LocalAddressDialog dialog(
      localAddressChoice(addresses, ownAddresses ? ownAddresses() : std::vector<std::string>{}),
      owner_);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.chosen();
}

bool QtFrontend::trustCertificate(const CertificateQuestion& question) {
  if (certificateHook) return certificateHook(question);
  // No render here; the progress window, when there is one, goes with the question.
  return askTrustCertificate(owner_, question, mailProgressWindow ? mailProgressWindow() : nullptr);
}

int QtFrontend::chooseReceivedGame(const ReceivedGamesChoice& choice) {
  if (render) render();
  if (receivedGameHook) return receivedGameHook(choice);
  return askReceivedGame(owner_, choice);
}

int QtFrontend::pickAddress(const std::vector<AddressEntry>& entries) {
  if (pickAddressHook) return pickAddressHook(entries);
  // Like `trustCertificate`, this draws nothing first.
  AddressPickerDialog dialog(entries, owner_);
  return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
}

std::optional<std::string> QtFrontend::chooseSaveFile(const std::string&) {
  if (render) render();
  return saveFileChooser ? saveFileChooser() : std::nullopt;
}

std::optional<std::string> QtFrontend::askMailPassword(const std::string& account) {
  if (render) render();
  return mailPassword ? mailPassword(account) : std::nullopt;
}

bool QtFrontend::mailProgress(const std::string& what) {
  // An operation that begins after a move (the automatic send) shows the board as the
  // move left it, not as it was planned.
  const QWidget* shown = mailProgressWindow ? mailProgressWindow() : nullptr;
  // Nothing is drawn for an empty `what` or while the progress window is visible. Without
  // `mailProgressShown` the operation goes on (true).
  if (!what.empty() && (!shown || !shown->isVisible()) && render) render();
  return mailProgressShown ? mailProgressShown(what) : true;
}

void QtFrontend::showResults(const Podium& podium) {
  if (render) render();
  if (resultsHook) {
    resultsHook(podium);
    return;
  }
  ResultsWindow window(podium, owner_);
  window.exec();
}

std::optional<std::string> QtFrontend::askCheatValue(const std::string& current) {
  if (render) render();
  CheatDialog dialog(QString::fromStdString(current), owner_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The text goes to the die unchanged: the rules decide what a non-number means.
  return dialog.value().toStdString();
}

void QtFrontend::showCornerProperties(int corner) {
  // With no track, or an index outside the corners (index 5 of a five-corner track), it returns
  // before drawing anything.
  if (!track || corner < 0 || static_cast<std::size_t>(corner) >= track->corners.size()) return;
  const Corner* c = &track->corners[static_cast<std::size_t>(corner)];
  if (render) render();
  std::vector<std::pair<QString, QString>> fields;
  for (const InfoField& f : cornerProperties(*c))
    fields.emplace_back(QString::fromStdString(f.caption), QString::fromStdString(f.value));
  InfoDialog dialog(QStringLiteral("Corner Properties"), fields, owner_);
  dialog.setObjectName(QStringLiteral("CornerProperties"));
  dialog.exec();
  // The dialog covered part of the window: the next render draws the view again.
  if (owner_) owner_->update();
}

// `id` must be below TimerId::Count. An interval below 1 ms becomes 1 (0 or -5 starts a 1 ms
// timer), and `start` restarts a running timer so the next elapse counts from now.
void QtFrontend::timerChanged(TimerId id, bool enabled, int intervalMs) {
  QTimer* timer = timers_[static_cast<std::size_t>(id)];
  if (enabled)
    timer->start(intervalMs < 1 ? 1 : intervalMs);
  else
    timer->stop();
}

bool QtFrontend::timerActive(TimerId id) const {
  return timers_[static_cast<std::size_t>(id)]->isActive();
}

// A stopped timer still reports the interval it was last started with.
int QtFrontend::timerInterval(TimerId id) const {
  return timers_[static_cast<std::size_t>(id)]->interval();
}

void QtFrontend::stateChanged() {
  // Changes come in bursts inside one core call: draw once, when the call is over.
  if (renderQueued_) return;
  // The flag is cleared before `render` runs, so a change made during the render queues one more.
  // Ten changes in one core call give a single render.
  renderQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    renderQueued_ = false;
    if (render) render();
  });
}

}  // namespace tarmaq
