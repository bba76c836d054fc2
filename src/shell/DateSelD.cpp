/*
 * Shows a calendar in a pop-up window placed at the mouse pointer and closes on the first day
 * picked. The constructor settles the starting date, showEvent places the window once its size is
 * known, and Pick stores the day and accepts. Until a day is picked, date_ holds the starting
 * date, so GetDate() gives that after a cancel.
 */
#include "shell/DateSelD.h"

#include "shell/QtDate.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace korvex {

namespace {

bool CanOpenOn(const DateC& date)
{
    return date.IsSet() && date >= DateC(1900, 1, 1);
}

}  // namespace

// date_ is set before the body runs, so the calendar and GetDate() start from the same day even
// when the given date was replaced by today.
DateSelD::DateSelD(const DateC& date, QWidget* parent)
    : QDialog(parent, Qt::Popup), date_(CanOpenOn(date) ? date : DateC::Today())
{
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setSelectedDate(ToQDate(date_));
    calendar_->setGridVisible(true);
    connect(calendar_, &QCalendarWidget::clicked, this, &DateSelD::Pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DateSelD::Pick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar_);
}

QPoint DateSelD::PlaceAtPointer(QPoint pointer, QSize size, const QRect& workArea)
{
    int x = pointer.x();
    int y = pointer.y();
    // QRect::right() is the last pixel inside, hence the + 1. In a work area 1920 wide starting at
    // 0, a pop-up 200 wide at x = 1800 would end at 2000, so it moves to 1720.
    if (x + size.width() > workArea.right() + 1)
        x = workArea.right() + 1 - size.width();
    if (y + size.height() > workArea.bottom() + 1)
        y = workArea.bottom() + 1 - size.height();
    // Applied last, so a pop-up larger than the work area keeps its top-left corner visible.
    return QPoint(std::max(x, workArea.left()), std::max(y, workArea.top()));
}

void DateSelD::showEvent(QShowEvent* event)
{
    // Must come before size() is read, or the placement would use a size the layout has not yet
    // set.
    adjustSize();
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    // The pointer can lie on no screen at all.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        move(PlaceAtPointer(pointer, size(), screen->availableGeometry()));
    QDialog::showEvent(event);
}

void DateSelD::Pick(QDate day)
{
    date_ = FromQDate(day);
    accept();
}

}  // namespace korvex
