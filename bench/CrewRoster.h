#pragma once

#include <memory>

namespace korvex {

class CKXDoc;

namespace bench {

constexpr int kCrewRosterDays = 364;
constexpr int kPeoplePerCrew = 4;

// The sample environment loaded and a roster of `crews` crews of four from
// 5 January 2026 over 364 days, generated from the template "Standard"; the
// crews beyond the template's three copy the days of the first three. Totals
// recalculated, lines numbered, column totals shown.
std::unique_ptr<CKXDoc> MakeCrewRoster(int crews);

}  // namespace bench
}  // namespace korvex
