#pragma once

#include <QDialog>

#include <string>

namespace korvex {

// "Info" (the command-line option "-v"): the name of the account the
// program runs as and the program file's path.
class CSysInfoD : public QDialog {
    Q_OBJECT

public:
    CSysInfoD(const std::string& userName, const std::string& path, QWidget* parent = nullptr);
};

}  // namespace korvex
