#pragma once

#include "model/ActivityTypeTable.h"
#include "model/CAbsentMarkerNote.h"
#include "model/CKXDoc.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "reports/RtfReader.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <memory>
#include <string>
#include <vector>

namespace korvex::test {

// A small roster whose reports are worked out by hand: Monday 2 June to
// Sunday 15 June 2014 (today, by the clean environment, is 5 June 2014),
// groups A (Ann, Bob), B (Cid) and C (Dan), every day Off until a test or
// a Fill... step sets it.
//
// FillLeave: Ann has Leave on 3-7 June and 10-11 June under leave note
// "LF-1" (3-12 June) and Sick on 13 June without a note; Bob Sick on 4-5
// June and Leave on 6-7 June without notes, Leave not counted on 9 June and
// Leave on 11 June under a note without a number; Cid Leave not counted on
// 4 June.
class ReportTestRoster {
public:
    static constexpr std::int32_t kOff = 1;
    static constexpr std::int32_t kDay = 2;
    static constexpr std::int32_t kLeave = 3;
    static constexpr std::int32_t kSick = 4;

    ReportTestRoster()
    {
        AddTestActivityType(kOff, "Off", "O");
        AddTestActivityType(kDay, "Day", "D");
        AddTestActivityType(kLeave, "Leave", "L", true);
        AddTestActivityType(kSick, "Sick", "S", true);
        doc.SetTitle("Report roster");
        doc.SetStartDate(kStart);
        doc.SetDayCount(kDays);
        a = AddGroup("A");
        b = AddGroup("B");
        c = AddGroup("C");
        ann = AddPerson(a, "Ann");
        bob = AddPerson(a, "Bob");
        cid = AddPerson(b, "Cid");
        dan = AddPerson(c, "Dan");
    }

    static DateC Day(std::int32_t day) { return kStart.AddDays(day); }

    static void Set(RstrPersonC& person, std::int32_t first, std::int32_t last, std::int32_t id,
                    bool notCounted = false)
    {
        for (std::int32_t day = first; day <= last; ++day)
            PersonDaysTestAccess::SetDayCode(person, DayCodeC::FromActivity(GetActivityType(id), notCounted), day);
    }

    static void AddLeaveNote(RstrPersonC& person, std::int32_t first, std::int32_t last, const std::string& number)
    {
        person.GetNotes().Add(std::make_unique<CLeaveNote>(Day(first), Day(last), number));
    }

    static void AddAbsence(RstrPersonC& person, std::int32_t first, std::int32_t last)
    {
        person.GetNotes().Add(std::make_unique<CAbsentMarkerNote>(Day(first), Day(last), std::string()));
    }

    static void AddFormalChange(RstrPersonC& person, std::int32_t day, std::int32_t tenThousandths,
                                const std::string& oldCodes, const std::string& newCodes,
                                const std::string& comment, std::int32_t filedValue = 0)
    {
        auto change = std::make_unique<CTrackedChangeNote>();
        change->SetDate(Day(day));
        change->SetHoursChange(tenThousandths);
        change->SetOldActivities(oldCodes);
        change->SetNewActivities(newCodes);
        change->SetComment(comment);
        change->SetFiledValue(filedValue);
        person.GetNotes().Add(std::move(change));
    }

    void FillLeave()
    {
        Set(*ann, 1, 5, kLeave);
        Set(*ann, 8, 9, kLeave);
        AddLeaveNote(*ann, 1, 10, "LF-1");
        Set(*ann, 11, 11, kSick);
        Set(*bob, 2, 3, kSick);
        Set(*bob, 4, 5, kLeave);
        Set(*bob, 7, 7, kLeave, true);
        Set(*bob, 9, 9, kLeave);
        AddLeaveNote(*bob, 9, 9, "");
        Set(*cid, 2, 2, kLeave, true);
    }

    // The report's paragraphs as text, as a reader of the RTF sees them.
    static std::vector<std::string> Lines(const std::string& rtf)
    {
        std::vector<std::string> lines;
        for (const RtfParagraphData& paragraph : ReadRtf(rtf).paragraphs)
            lines.push_back(paragraph.Text());
        return lines;
    }

    static inline const DateC kStart {2014, 6, 2};
    static constexpr std::uint16_t kDays = 14;

    CKXDoc doc;
    RstrGroupC* a = nullptr;
    RstrGroupC* b = nullptr;
    RstrGroupC* c = nullptr;
    RstrPersonC* ann = nullptr;
    RstrPersonC* bob = nullptr;
    RstrPersonC* cid = nullptr;
    RstrPersonC* dan = nullptr;

private:
    RstrGroupC* AddGroup(const std::string& name)
    {
        return CKXDocTestAccess::Groups(doc).Add(std::make_unique<RstrGroupC>(name));
    }

    static RstrPersonC* AddPerson(RstrGroupC* group, const std::string& name)
    {
        RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, kDays));
        Set(*person, 0, kDays - 1, kOff);
        return person;
    }
};

}  // namespace korvex::test
