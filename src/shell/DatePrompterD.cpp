/*
 * Lets the user change the calendar day of a time value while its time of day is kept. The
 * constructor shows the value's date in the picker, and accept() writes the picked date back to
 * time_. Cancel bypasses that step, so Time() then still gives the original value.
 */
#include "shell/DatePrompterD.h"

#include <QDateTime>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace korvex {

DatePrompterD::DatePrompterD(const std::string& prompt, std::int64_t time, QWidget* parent)
    : QDialog(parent), time_(time)
{
    setWindowTitle(QStringLiteral("Date Entry"));
    prompt_ = new QLabel(QString::fromStdString(prompt), this);
    prompt_->setObjectName(QStringLiteral("prompt"));
    // The seconds are turned into a date in local time, and accept() converts back the same way.
    picker_ = new QDateEdit(QDateTime::fromSecsSinceEpoch(time).date(), this);
    picker_->setObjectName(QStringLiteral("date"));
    picker_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker_->setCalendarPopup(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches the override below although it names QDialog's
    // method.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(picker_);
    layout->addWidget(buttons);
}

void DatePrompterD::accept()
{
    // The picker edits the date; the time of day stays as given.
    const QTime timeOfDay = QDateTime::fromSecsSinceEpoch(time_).time();
    // Stored before the base accept() closes the dialog, so code reacting to the accepted signal
    // already reads the new time.
    time_ = QDateTime(picker_->date(), timeOfDay).toSecsSinceEpoch();
    QDialog::accept();
}

}  // namespace korvex
