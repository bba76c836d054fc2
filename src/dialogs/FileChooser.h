#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace korvex {

// What a dialog's "Browse..." asks for: a file to open or to save, with the
// name shown first, the filter (Qt's syntax) and, for saving, the suffix
// added to a name without one and whether an existing file is questioned.
struct FileRequest {
    bool save = false;
    QString title;
    QString current;
    QString filter;
    QString defaultSuffix;
    bool confirmOverwrite = true;
};

// Answers a request with the chosen path, or an empty text after Cancel.
// The dialogs use the platform's file dialog; tests give their own.
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;

// The platform's file dialog (Qt's own, so it looks the same everywhere).
QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request);

// A file name field with its "Browse..." button beside it, as one row of a
// form; the edit and the button are named "fileName" and "browse".
struct FileNameRow {
    QWidget* row = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* browse = nullptr;
};
FileNameRow MakeFileNameRow(const QString& text, QWidget* parent);

}  // namespace korvex
