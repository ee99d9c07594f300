// The Options dialog's place for a mail server's own certificate: the file trusted
// besides the system's authorities, "Trust this certificate file..." to choose one and
// "Clear" to go back to the system's alone.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace tarmaq {

class CertificateFileRow final : public QWidget {
  Q_OBJECT
 public:
  CertificateFileRow(const QString& file, QWidget* owner);
  QString file() const { return file_; }
  void setFile(const QString& file);
  QPushButton* chooseButton() const { return choose_; }
  QPushButton* clearButton() const { return clear_; }
  QLabel* fileLabel() const { return label_; }
  // The file dialog; the tests put their own answer here.
  std::function<QString()> chooseFile;

 private:
  QString file_;
  QLabel* label_ = nullptr;
  QPushButton* choose_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace tarmaq
