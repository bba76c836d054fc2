#pragma once

#include <QDialog>

class QPushButton;

namespace korvex {

// The "Warning" dialog after an operation that failed item by item: the
// message, "View Errors" (the default button, ends with Accepted) and "OK"
// (ends with Rejected).
class CErrNtfyD : public QDialog {
    Q_OBJECT

public:
    explicit CErrNtfyD(const QString& text, QWidget* parent = nullptr);

    QPushButton* ViewErrorsButton() const { return viewErrors_; }
    QPushButton* OkButton() const { return ok_; }

private:
    QPushButton* viewErrors_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace korvex
