#pragma once

#include "model/CKXDoc.h"
#include "support/PersonDaysTestAccess.h"

#include <memory>
#include <string>
#include <vector>

namespace korvex {

// Reaches the document's private members that tests must drive directly:
// building a roster's groups and people as a fixture (people management,
// which does it in the program, is not there yet), and forgetting a person.
class CKXDocTestAccess {
public:
    static void ForgetPerson(CKXDoc& doc, const RstrPersonC* person) { doc.ForgetPerson(person); }
    // The day the relief run is on (searched, or paused on); unset for none.
    static DateC CurrentReliefDate(const CKXDoc& doc) { return doc.reliefSession_.CurrentDate(); }

    // The group lists, to fill a fixture.
    static PtrArrayC<RstrGroupC>& Groups(CKXDoc& doc) { return doc.groups_; }
    static PtrArrayC<RstrGroupC>& RetiredGroups(CKXDoc& doc) { return doc.retiredGroups_; }

    // Appends a group of the named people to the active (or retired) list,
    // each with a line of `dayCount` days from the roster's start, every day
    // `code`.
    static RstrGroupC* AddGroup(CKXDoc& doc, const std::string& name, const std::vector<std::string>& people,
                                std::int32_t dayCount, DayCodeC code, bool retired = false)
    {
        PtrArrayC<RstrGroupC>& list = retired ? doc.retiredGroups_ : doc.groups_;
        RstrGroupC* group = list.Add(std::make_unique<RstrGroupC>(name));
        for (const std::string& personName : people) {
            RstrPersonC* person = group->AddPerson(
                std::make_unique<RstrPersonC>(group, personName, doc.GetStartDate(), dayCount));
            for (std::int32_t day = 0; day < dayCount; ++day)
                PersonDaysTestAccess::SetDayCode(*person, code, day);
        }
        return group;
    }
};

}  // namespace korvex
