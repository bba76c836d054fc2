#pragma once

#include <QObject>

#include <cstdint>
#include <string>

class QFormLayout;
class QLineEdit;
class QWidget;

namespace korvex {

// The two fields both formal change dialogs show: "Change (hours):" with
// two decimals and "Note:", the comment.
class FormalChangeFields : public QObject {
    Q_OBJECT

public:
    FormalChangeFields(std::int32_t hoursChange, const std::string& comment, QWidget& dialog);

    QFormLayout* Layout() const { return layout_; }
    QLineEdit& HoursField() const { return *hours_; }
    QLineEdit& CommentField() const { return *comment_; }
    // The hours text read back (ten-thousandths of an hour) and the comment.
    std::int32_t HoursChange() const;
    std::string Comment() const;

private:
    QFormLayout* layout_ = nullptr;
    QLineEdit* hours_ = nullptr;
    QLineEdit* comment_ = nullptr;
};

}  // namespace korvex
