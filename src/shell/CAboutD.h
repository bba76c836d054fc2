#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace korvex {

// Help > About: the program's name and version, the maker's line, where the
// program is installed and which password file it reads. The dialog fills
// both paths itself.
class CAboutD : public QDialog {
    Q_OBJECT

public:
    explicit CAboutD(QWidget* parent = nullptr);

    const std::string& InstalledPath() const { return installedPath_; }
    const std::string& PasswordFilePath() const { return passwordFilePath_; }

private:
    std::string installedPath_;
    std::string passwordFilePath_;
    QLineEdit* installedField_ = nullptr;
    QLineEdit* passwordField_ = nullptr;
};

}  // namespace korvex
