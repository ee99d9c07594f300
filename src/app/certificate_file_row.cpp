/*
 * A row widget for one certificate file path: a selectable label, a button that asks chooseFile
 * for a path, and a Clear button. setFile is the single place that updates the stored path, the
 * label, its tooltip and Clear's enabled state, so the constructor, both buttons and outside
 * callers keep them in step.
 */
#include "app/certificate_file_row.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tarmaq {

CertificateFileRow::CertificateFileRow(const QString& file, QWidget* owner) : QWidget(owner) {
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("CertificateFile"));
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  choose_ = new QPushButton(QStringLiteral("Trust this certificate file..."), this);
  choose_->setObjectName(QStringLiteral("TrustCertificateFile"));
  clear_ = new QPushButton(QStringLiteral("Clear"), this);
  clear_->setObjectName(QStringLiteral("ClearCertificateFile"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label_, 1);
  row->addWidget(choose_);
  row->addWidget(clear_);
  // The default chooser opens in the current file's folder, or in the dialog's own default place
  // when there is no file; the member can be replaced.
  chooseFile = [this] {
    return QFileDialog::getOpenFileName(
        this, QStringLiteral("Trust this certificate file"),
        file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath(),
        QStringLiteral("Certificates (*.pem *.crt *.cer);;All files (*)"));
  };
  connect(choose_, &QPushButton::clicked, this, [this] {
    // A null chooser or a cancelled file dialog gives an empty string, which leaves the current
    // file as it was.
    const QString chosen = chooseFile ? chooseFile() : QString();
    if (!chosen.isEmpty()) setFile(chosen);
  });
  connect(clear_, &QPushButton::clicked, this, [this] { setFile({}); });
  setFile(file);
}

void CertificateFileRow::setFile(const QString& file) {
  file_ = file;
  label_->setText(file.isEmpty() ? QStringLiteral("The system's certificate authorities only")
                                 : file);
  label_->setToolTip(file);
  // Clear is enabled only while a file is set.
  clear_->setEnabled(!file.isEmpty());
}

}  // namespace tarmaq
