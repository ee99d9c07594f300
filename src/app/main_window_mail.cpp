// The main window's mail: the transport off the interface thread with its progress
// window, the password from the desktop's store or asked once per run, the "Send
// Mail" and "Check Mail" commands (in the E-Mail menu and on the toolbar whenever mail
// is set up, game or no game), the automatic send after a turn, the automatic check
// of the inbox, and the question when the window closes on a turn not yet sent.
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "app/desktop_secrets.h"
#include "app/mail_progress.h"
#include "app/mail_worker.h"
#include "app/main_window.h"
#include "app/password_dialog.h"
#include "app/qt_frontend.h"
#include "mail/curl/curl_transport.h"
#include "mail/game_file_retrieve.h"
#include "mail/game_file_send.h"
#include "mail/mail_settings.h"
#include "mail/mailer.h"

namespace tarmaq {

void MainWindow::setupMail() {
  MailTransport* network = services_.mailTransport;
  if (!network) {
    ownTransport_ = std::make_unique<CurlMailTransport>();
    network = ownTransport_.get();
  }
  mailThread_ = std::make_unique<ThreadedMailTransport>(*network, this);
  mailer_ = std::make_unique<Mailer>(*mailThread_);
  mailer_->openGame = [this](Game&, const std::filesystem::path& path) { return openGame(path); };
  mailFollowUps_ = std::make_unique<MailFollowUps>(*mailer_, &followUps_);
  game_.services.followUps = mailFollowUps_.get();

  SecretStore* secrets = services_.secrets;
  if (!secrets) {
    ownSecrets_ = desktopSecretStore();
    secrets = ownSecrets_.get();
  }
  passwords_ = std::make_unique<MailPasswords>(
      *secrets, [this](const std::string& account, bool offerRemember) {
        if (passwordPrompt) return passwordPrompt(account, offerRemember);
        // Below the progress window, which would otherwise sit hidden behind it.
        return askPasswordDialog(this, account, offerRemember, mailThread_->window());
      });
  frontend_->mailPassword = [this](const std::string& account) {
    return passwords_->password(account);
  };
  frontend_->mailProgressShown = [this](const std::string& what) {
    return mailThread_->progress(what);
  };
  frontend_->mailProgressWindow = [this]() -> const QWidget* { return mailThread_->window(); };
  frontend_->ownAddresses = [this] {
    std::vector<std::string> own{game_.options.localEMail};
    if (services_.settings) own.push_back(loadMailServerSettings(*services_.settings).user);
    return own;
  };
  frontend_->saveFileChooser = [this]() -> std::optional<std::string> {
    const QString chosen = chooseSaveFile ? chooseSaveFile() : QString();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
  };

  // The mail commands also sit in a menu of their own, before Help.
  auto* menu = new QMenu(QStringLiteral("&E-Mail"), this);
  sendMailMenu_ = menu->addAction(QStringLiteral("&Send Mail"), this, [this] {
    sendMailCommand();
    afterToolbarAction();
  });
  checkMailMenu_ = menu->addAction(QStringLiteral("&Check Mail"), this, [this] {
    checkMailCommand();
    afterToolbarAction();
  });
  QAction* before = nullptr;
  for (QAction* a : menuBar()->actions())
    if (a->text() == QStringLiteral("&Help")) before = a;
  menuBar()->insertMenu(before, menu);

  updateMailCheckTimer(game_);
}

void MainWindow::renderMailCommands() {
  if (!sendMailMenu_) return;
  // "Check Mail" is there whenever mail is set up, before any game too: a player
  // waiting for a game must be able to look for it.
  if (checkMailReachable(game_, *mailer_)) {
    for (const char* key : {"MailSeparator", "CheckMail"})
      if (QAction* a = toolbarAction(key)) a->setVisible(true);
  }
  for (auto [menu, key] :
       {std::pair{sendMailMenu_, "SendMail"}, std::pair{checkMailMenu_, "CheckMail"}}) {
    const QAction* button = toolbarAction(key);
    menu->setVisible(button->isVisible());
    menu->setEnabled(button->isEnabled() && button->isVisible());
  }
}

void MainWindow::sendMailCommand() {
  if (mailer_->busy()) return;
  run([this](Game& g) { gameFileSend(g, *mailer_); });
}

void MainWindow::checkMailCommand() {
  if (mailer_->busy()) return;
  run([this](Game& g) { gameFileRetrieve(g, *mailer_); });
}

void MainWindow::mailCheckTick() {
  // A modal window of the program (a dialog, a message) skips the tick: the player is
  // in the middle of something.
  const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
  run([this, dialogOpen](Game& g) { mailCheckTimerTick(g, *mailer_, dialogOpen); });
}

bool MainWindow::confirmUnsentTurn() {
  const std::optional<Message> warning = unsentTurnWarning(game_);
  if (!warning) return true;
  render();
  int answer = 2;
  if (unsentTurnAnswer) {
    answer = unsentTurnAnswer(*warning);
  } else {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(warning->title),
                    QString::fromStdString(warning->text), QMessageBox::NoButton, this);
    QPushButton* send = box.addButton(QStringLiteral("Send now"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("Quit anyway"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(send);
    box.exec();
    answer = box.clickedButton() == send ? 0 : box.clickedButton() == quit ? 1 : 2;
  }
  if (answer == 1) return true;
  if (answer != 0) return false;
  sendMailCommand();
  // A send that failed said why; the window stays for another try.
  return !turnNotSent(game_);
}

}  // namespace tarmaq
