#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {

class RstrPersonC;

// What the person details dialog shows and hands back: one person's name,
// identification and contact data, grade (an index, -1 ungraded), start
// and end dates, the two custom fields, the holiday calendar and the
// skills in the person's order. The document takes it in one step
// (CKXDoc::StorePersonDetails).
struct PersonDetailsForm {
    std::string name;
    std::string companyId;
    std::int32_t grade = -1;
    std::string fullName;
    std::string homePhone;
    std::string mobilePhone;
    std::string address;
    DateC startDate;
    DateC endDate;
    std::string custom1;
    std::string custom2;
    std::string holidayCalendar;
    std::vector<std::string> skills;
};

// The form of the person as it is (custom fields empty without a
// custom-details note).
PersonDetailsForm PersonDetailsFormOf(const RstrPersonC& person);

// What the "Define Unavailable Day" dialog hands back for a repeating
// work preference: its title, first date, last date when it has one, and
// whether it repeats and every how many weeks.
struct WorkPrefForm {
    std::string title;
    DateC first;
    bool hasLast = false;
    DateC last;
    bool repeats = false;
    std::int32_t weeks = 1;
};

// Why the form cannot be kept (no first date, a last date before it, a
// repeat of fewer than 1 week), or empty.
std::string CheckWorkPrefForm(const WorkPrefForm& form);

}  // namespace korvex
