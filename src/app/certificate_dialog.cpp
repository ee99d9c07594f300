/*
 * Builds the dialog that asks whether to trust a mail server's certificate: wording chosen by
 * whether the certificate changed or failed verification, a grid of subject, issuer and
 * fingerprint the player can select and copy, and Trust and Cancel buttons. askTrustCertificate
 * runs it modally and turns acceptance into true.
 */
#include "app/certificate_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mail_progress.h"

namespace tarmaq {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Labels for values the player may want to copy: word-wrapped, selectable with the mouse, and
// optionally in the system's fixed-pitch font.
QLabel* selectable(const QString& text, QWidget* owner, bool fixedPitch = false) {
  auto* l = new QLabel(text, owner);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setWordWrap(true);
  if (fixedPitch) l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return l;
}

}  // namespace

CertificateDialog::CertificateDialog(const CertificateQuestion& question, QWidget* owner)
    : QDialog(owner) {
  setObjectName(QStringLiteral("ServerCertificate"));
  setWindowTitle(question.changed ? QStringLiteral("Certificate Changed")
                                  : QStringLiteral("Certificate Not Verified"));
  const QString server = q(question.server);
  QString words;
  if (question.changed) {
    words = QStringLiteral(
                "The mail server %1 presented another certificate than the one you trusted "
                "for it. A server gets a new certificate from time to time, but a changed "
                "certificate is also what someone between you and the server would show. "
                "Trust the new one only if the server's keeper told you it changed.")
                .arg(server);
  } else {
    words = QStringLiteral(
                "The mail server %1 presented a certificate that could not be verified (%2). "
                "A server with a certificate of its own is common among friends; compare the "
                "fingerprint below with the one the server's keeper gives you.")
                .arg(server, q(question.problem));
  }
  text_ = new QLabel(words, this);
  text_->setObjectName(QStringLiteral("CertificateText"));
  text_->setWordWrap(true);
  text_->setMinimumWidth(460);

  auto* details = new QGridLayout;
  details->addWidget(new QLabel(QStringLiteral("Issued to:"), this), 0, 0, Qt::AlignTop);
  details->addWidget(selectable(q(question.subject), this), 0, 1);
  details->addWidget(new QLabel(QStringLiteral("Issued by:"), this), 1, 0, Qt::AlignTop);
  details->addWidget(selectable(q(question.issuer), this), 1, 1);
  details->addWidget(new QLabel(QStringLiteral("SHA-256 fingerprint:"), this), 2, 0, Qt::AlignTop);
  // Two lines of 16 bytes each, easy to read out and compare.
  QString fingerprint = q(question.fingerprint);
  // For colon-separated hex pairs each byte takes three characters, so character 48 begins the
  // seventeenth byte; a string of 48 characters or fewer stays on one line.
  if (fingerprint.size() > 48) fingerprint.insert(48, QLatin1Char('\n'));
  QLabel* print = selectable(fingerprint, this, true);
  // Wrapping is off so the lines break only at the inserted newline.
  print->setWordWrap(false);
  print->setObjectName(QStringLiteral("CertificateFingerprint"));
  details->addWidget(print, 2, 1);
  // The value column takes any spare width; the caption column keeps its natural size.
  details->setColumnStretch(1, 1);

  auto* ask =
      new QLabel(QStringLiteral("Trust this certificate for %1 from now on?").arg(server), this);
  auto* buttons = new QDialogButtonBox(this);
  // AcceptRole makes this button emit accepted, which ends exec with Accepted.
  trust_ = buttons->addButton(QStringLiteral("Trust"), QDialogButtonBox::AcceptRole);
  trust_->setObjectName(QStringLiteral("TrustCertificate"));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  // Enter must not trust a certificate by accident.
  trust_->setAutoDefault(false);
  // Escape also rejects the dialog, so both keyboard exits decline.
  cancel->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(details);
  layout->addWidget(ask);
  layout->addWidget(buttons);
}

QString CertificateDialog::text() const { return text_->text(); }

bool askTrustCertificate(QWidget* owner, const CertificateQuestion& question,
                         const QWidget* below) {
  CertificateDialog dialog(question, owner);
  // The dialog is placed relative to `below` before it runs; any result other than Accepted,
  // closing the window included, counts as no trust.
  placeBelow(&dialog, below);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tarmaq
