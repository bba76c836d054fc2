#pragma once

// moc cannot parse the standard <compare> header that DateC brings in, and
// needs nothing of it.
#ifndef Q_MOC_RUN
#include "model/DateC.h"
#endif

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QCalendarWidget;
class QShowEvent;

namespace korvex {

// A pop-up month calendar at the mouse pointer. Picking a day ends it with
// OK and that day as the date; Esc ends it with Cancel.
class DateSelD : public QDialog {
    Q_OBJECT

public:
    // Opens on the date; one before 1 January 1900 (or unset) opens on today.
    explicit DateSelD(const DateC& date = DateC::Today(), QWidget* parent = nullptr);

    DateC GetDate() const { return date_; }

    // The top-left corner for a pop-up of that size at the pointer: moved
    // left when it would pass the work area's right edge, up when it would
    // pass its bottom (and never past the left or top edge).
    static QPoint PlaceAtPointer(QPoint pointer, QSize size, const QRect& workArea);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Pick(QDate day);

    DateC date_;
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace korvex
