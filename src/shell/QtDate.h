#pragma once

#include "model/DateC.h"

#include <QDate>

namespace korvex {

// A roster date as a Qt date and back; an unset date is an invalid QDate.
QDate ToQDate(const DateC& date);
DateC FromQDate(const QDate& date);

}  // namespace korvex
