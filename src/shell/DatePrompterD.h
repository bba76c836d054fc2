#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QDateEdit;
class QLabel;

namespace korvex {

// "Date Entry": a prompt and a date picker. The time value (seconds since
// the epoch) opens the picker; after OK it holds the picked date, with the
// time of day it was given.
class DatePrompterD : public QDialog {
    Q_OBJECT

public:
    DatePrompterD(const std::string& prompt, std::int64_t time = 0, QWidget* parent = nullptr);

    std::int64_t Time() const { return time_; }

    void accept() override;

private:
    std::int64_t time_ = 0;
    QLabel* prompt_ = nullptr;
    QDateEdit* picker_ = nullptr;
};

}  // namespace korvex
