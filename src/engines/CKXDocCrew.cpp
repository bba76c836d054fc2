// The crew counts of the customisation language: how many people ahead of a
// person, in an order that rotates with the pattern cycle, hold a code on a day.

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"

#include <bitset>

namespace korvex {

namespace {

// The activity-type ids (bit 7 aside) whose code equals the text exactly.
std::bitset<128> IdsWithCode(std::string_view code)
{
    std::bitset<128> ids;
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        if (id >= 0 && id < 128 && type.code == code) {
            ids.set(static_cast<std::size_t>(id));
        }
    }
    return ids;
}

// The grade indices whose name equals the text exactly.
std::bitset<GradeTable::kMaxGrades> GradesNamed(std::string_view grade)
{
    std::bitset<GradeTable::kMaxGrades> grades;
    const GradeTable& table = Grades();
    for (std::int32_t index = 0; index < table.GetCount() && index < GradeTable::kMaxGrades; ++index) {
        if (table.GetName(index) == grade) {
            grades.set(static_cast<std::size_t>(index));
        }
    }
    return grades;
}

// Walks the active groups from the one the cycle starts at (group 0 before
// the pattern starts), wrapping after the last, and the people of each in
// order, counting those `counts` accepts, until it reaches the given group
// and line. When that place is not among the active groups the walk ends
// after one round of all groups.
template <typename Counts>
std::int32_t CountBefore(const CKXDoc& document, std::int32_t group, std::int32_t line,
                         std::int32_t cycle, Counts counts)
{
    const PtrArrayC<RstrGroupC>& groups = document.GetGroups();
    const std::int32_t groupCount = groups.GetCount();
    if (groupCount == 0) {
        return 0;
    }
    const std::int32_t first = cycle < 0 ? 0 : cycle % groupCount;
    std::int32_t count = 0;
    for (std::int32_t step = 0; step < groupCount; ++step) {
        const std::int32_t index = (first + step) % groupCount;
        const PtrArrayC<RstrPersonC>& people = groups.GetAt(index)->GetPeople();
        const std::int32_t peopleCount = people.GetCount();
        for (std::int32_t position = 0; position < peopleCount; ++position) {
            if (index == group && position == line) {
                return count;
            }
            if (counts(*people.GetAt(position))) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

std::int32_t CKXDoc::CountCrewBefore(std::string_view code, const DateC& date, std::int32_t group,
                                     std::int32_t line, std::int32_t cycle) const
{
    const std::bitset<128> ids = IdsWithCode(code);
    if (ids.none()) {
        return 0;
    }
    const std::int32_t day = date.DaysSince(GetStartDate());
    return CountBefore(*this, group, line, cycle, [&](const RstrPersonC& person) {
        return ids.test(person.GetDayCode(day).GetId());
    });
}

std::int32_t CKXDoc::CountCrewWithGradeBefore(std::string_view code, std::string_view grade,
                                              const DateC& date, std::int32_t group,
                                              std::int32_t line, std::int32_t cycle) const
{
    const std::bitset<128> ids = IdsWithCode(code);
    const std::bitset<GradeTable::kMaxGrades> grades = GradesNamed(grade);
    if (ids.none() || grades.none()) {
        return 0;
    }
    const std::int32_t day = date.DaysSince(GetStartDate());
    return CountBefore(*this, group, line, cycle, [&](const RstrPersonC& person) {
        const std::int32_t index = person.GetGrade().GetIndex();
        return index >= 0 && index < GradeTable::kMaxGrades &&
               grades.test(static_cast<std::size_t>(index)) &&
               ids.test(person.GetDayCode(day).GetId());
    });
}

}  // namespace korvex
