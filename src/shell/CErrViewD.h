#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace korvex {

// The "Last Errors" window: the text it is given, read-only and scrolling,
// and OK.
class CErrViewD : public QDialog {
    Q_OBJECT

public:
    explicit CErrViewD(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* TextField() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace korvex
