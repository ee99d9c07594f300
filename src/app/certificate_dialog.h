// The question a mail server's unverified certificate raises: who the certificate is
// for, who issued it and its SHA-256 fingerprint (to compare with what the server's
// keeper says), whether another certificate was trusted for the server before, and
// "Trust" or "Cancel".
#pragma once

#include <QDialog>

#include "model/frontend.h"

class QLabel;
class QPushButton;

namespace tarmaq {

class CertificateDialog final : public QDialog {
  Q_OBJECT
 public:
  CertificateDialog(const CertificateQuestion& question, QWidget* owner);
  QPushButton* trustButton() const { return trust_; }
  QString text() const;

 private:
  QLabel* text_ = nullptr;
  QPushButton* trust_ = nullptr;
};

// The dialog as the front end's question; true when the player trusts the certificate.
bool askTrustCertificate(QWidget* owner, const CertificateQuestion& question,
                         const QWidget* below = nullptr);

}  // namespace tarmaq
