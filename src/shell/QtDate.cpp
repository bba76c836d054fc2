/*
 * Converts dates between the roster's type and Qt's; each direction tests for the empty value
 * first, so no year, month or day is read from it.
 */
#include "shell/QtDate.h"

namespace korvex {

QDate ToQDate(const DateC& date)
{
    if (!date.IsSet())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.GetYmd(&year, &month, &day);
    return QDate(year, month, day);
}

DateC FromQDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return DateC(date.year(), date.month(), date.day());
}

}  // namespace korvex
