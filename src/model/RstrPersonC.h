#pragma once

#include "model/ActivityCounts.h"
#include "model/CNotes.h"
#include "model/DateC.h"
#include "model/DayCodeC.h"
#include "model/GradeRef.h"
#include "model/RstrDaysC.h"
#include "model/UnavailableDays.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvex {

class Archive;
class CCustOverflow;
class CKXDoc;
class PersonDaysTestAccess;
class RstrGroupC;
class TotalsLookup;

// Opens a person's day line for writing. Only the document, whose operations
// finish every edit (recalculation, change log, checks), and the overflow
// customisation step it runs can make one; the test access makes one for
// fixtures. A reader holding a person cannot write a day.
class DayWriteKey {
    DayWriteKey() = default;
    friend class CCustOverflow;
    friend class CKXDoc;
    friend class PersonDaysTestAccess;
};

// One person of a roster: name, day line, grade, group, personal details,
// notes and skills.
class RstrPersonC {
public:
    // The least a person record takes in a roster file: a name length, the
    // day line's start date and day count, the grade.
    static constexpr std::size_t kMinFiledBytes = 11;

    // Empty name, empty day line, no group, line -1, ungraded.
    RstrPersonC() = default;
    // A day line of `dayCount` void days from `start`.
    RstrPersonC(RstrGroupC* group, std::string name, DateC start, std::int32_t dayCount);
    // Copies the name, grade, group, display line, the day line (as a day
    // line copies: no end date, no split-day activities) and the count and
    // rate totals; none of the personal details, notes, skills or carry-over
    // counts.
    RstrPersonC(const RstrPersonC& other);
    RstrPersonC& operator=(const RstrPersonC&) = delete;
    ~RstrPersonC() = default;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const RstrDaysC& GetDays() const { return days_; }
    // The day line for writing, for the holder of a key.
    RstrDaysC& EditDays(DayWriteKey) { return days_; }
    DateC GetStartDate() const { return days_.GetStartDate(); }
    void SetStartDate(DateC date) { days_.SetStartDate(date); }
    DateC GetEndDate() const { return days_.GetEndDate(); }
    void SetEndDate(DateC date) { days_.SetEndDate(date); }
    std::int32_t GetDayCount() const { return days_.GetDayCount(); }
    DayCodeC GetDayCode(std::int32_t day) const { return days_.GetCode(day); }
    void SetDayCode(DayCodeC code, std::int32_t day, DayWriteKey) { days_.SetCode(code, day); }
    // The day's activity type's code, or with `display` its display code
    // (the code when it has none); empty when the day names no type.
    std::string GetDayCodeText(std::int32_t day, bool display) const;
    // The day's activity type's name; "Void" when the id is 0; empty when
    // the id names no type.
    std::string GetDayActivityName(std::int32_t day) const;
    // Lengthens the day line to n days (never shortens it).
    void SetLength(std::int32_t n) { days_.Lengthen(n); }

    GradeRef GetGrade() const { return grade_; }
    void SetGrade(GradeRef grade) { grade_ = grade; }
    // The group the person belongs to (not owned), or null.
    RstrGroupC* GetGroup() const { return group_; }
    void SetGroup(RstrGroupC* group) { group_ = group; }
    // The person's line in the names pane and grid; -1 until numbered.
    std::int32_t GetDisplayLine() const { return displayLine_; }
    void SetDisplayLine(std::int32_t line) { displayLine_ = line; }

    // --- Totals (RstrPersonCTotals.cpp) ----------------------------------
    // Activity-type id to its counts.
    using CountTotals = std::map<std::int32_t, ActivityCounts>;
    // Activity-type id to its hours by loading (hundredths of a percent).
    using RateTotals = std::map<std::int32_t, std::map<std::int32_t, ActivityCounts>>;
    // What CalcTotals computes.
    static constexpr std::uint32_t kTotalDays = 0x1;   // day counts
    static constexpr std::uint32_t kTotalHours = 0x2;  // paid hours by loading

    // Empties the selected maps (day counts with kTotalDays, hours with
    // kTotalHours; a null map is the person's own), then counts the days of
    // [first, first + count): an unset first is the person's start date, a
    // count of -1 the line's day count. `base` is the date of day index 0
    // (the roster's start). Nothing is counted when the range ends before
    // the person's start date or begins after the line's last day; else it is
    // cut to the days of the line. A not-counted day adds nothing, a split
    // day each of its activities, any other day its activity type: one day to
    // the counters of its weekday, all days, Monday to Friday and public
    // holidays of the person's holiday calendar, and its paid hours to the
    // same counters of the hours at its loading.
    void CalcTotals(const DateC& first, std::int32_t count, std::uint32_t flags, const DateC& base,
                    CountTotals* counts = nullptr, RateTotals* rates = nullptr);
    // The same, reading activity types and holidays through `lookup`.
    void CalcTotals(const DateC& first, std::int32_t count, std::uint32_t flags, const DateC& base,
                    CountTotals* counts, RateTotals* rates, TotalsLookup& lookup);
    // The day counts of [first, first + count) as activity-type id to the
    // number of days, added to a copy of the carry-over counts when
    // `includeCarryOver` is set. The person's own totals stay as they are.
    std::map<std::int32_t, std::int32_t> CalcTotalsWithCarryOver(const DateC& first, std::int32_t count,
                                                                 bool includeCarryOver,
                                                                 const DateC& base) const;
    // One counter (ActivityCounts index) of the activity type in the
    // person's count totals, or in `counts` when given; 0 for an id without
    // an entry or an index outside 0..9.
    std::int32_t GetTotal(std::int32_t id, std::size_t index, const CountTotals* counts = nullptr) const;
    // The person's hours of the activity type by loading; null when none.
    const std::map<std::int32_t, ActivityCounts>* FindRateTotals(std::int32_t id) const;
    CountTotals& GetCountTotals() { return countTotals_; }
    const CountTotals& GetCountTotals() const { return countTotals_; }
    RateTotals& GetRateTotals() { return rateTotals_; }
    const RateTotals& GetRateTotals() const { return rateTotals_; }

    // Counts brought forward from before the roster, by activity-type id.
    std::map<std::int32_t, std::int32_t>& GetCarryOver() { return carryOver_; }
    const std::map<std::int32_t, std::int32_t>& GetCarryOver() const { return carryOver_; }

    const std::string& GetFullName() const { return fullName_; }
    void SetFullName(std::string text) { fullName_ = std::move(text); }
    const std::string& GetCompanyId() const { return companyId_; }
    void SetCompanyId(std::string text) { companyId_ = std::move(text); }
    const std::string& GetAddress() const { return address_; }
    void SetAddress(std::string text) { address_ = std::move(text); }
    // The public-holiday state that applies to the person.
    const std::string& GetHolidayCalendar() const { return holidayCalendar_; }
    void SetHolidayCalendar(std::string text) { holidayCalendar_ = std::move(text); }
    const std::string& GetHomePhone() const { return homePhone_; }
    void SetHomePhone(std::string text) { homePhone_ = std::move(text); }
    const std::string& GetMobilePhone() const { return mobilePhone_; }
    void SetMobilePhone(std::string text) { mobilePhone_ = std::move(text); }

    CNotes& GetNotes() { return notes_; }
    const CNotes& GetNotes() const { return notes_; }
    bool HasNoteOnDay(const DateC& date) const { return notes_.HasNoteOn(date); }
    // With a note on the date: the text of the first leave note covering it;
    // else empty.
    std::string GetLeaveFormNumber(const DateC& date) const;
    // With a note on the date: the text of the first roster note covering
    // it; else empty.
    std::string GetNoteText(const DateC& date) const;

    // Label to value, filed with the person.
    std::map<std::string, std::string>& GetDetails() { return details_; }
    const std::map<std::string, std::string>& GetDetails() const { return details_; }

    // Skills, by name, in the person's order.
    std::vector<std::string> GetSkills() const { return skills_; }
    void SetSkills(std::vector<std::string> skills) { skills_ = std::move(skills); }
    void AddSkill(std::string name) { skills_.push_back(std::move(name)); }
    // Exact, case-sensitive.
    bool HasSkill(std::string_view name) const;
    // True when every name is a skill of the person (true for none).
    bool HasSkills(const std::vector<std::string>& names) const;
    // When the old name is held it is removed and the new name appended.
    void RenameSkill(std::string_view oldName, std::string newName);
    // "{" + names joined by "," + "}"; "{}" for none.
    std::string GetSkillsString() const;
    // Appends every non-empty name of the text split at "{", "}" and ",",
    // keeping the skills already held.
    void SetSkillsFromString(std::string_view text);

    // The dates on which the person is unavailable, a bit a roster day,
    // rebuilt from the work preferences (CKXDoc::RebuildUnavailability); not
    // filed.
    UnavailableDays& GetUnavailableDays() { return unavailableDays_; }
    const UnavailableDays& GetUnavailableDays() const { return unavailableDays_; }

    // Whether `other` may relieve this person: not when this person has
    // skills that the other lacks; else yes when this person is ungraded; no
    // when the other is; else the other's grade must cover this one's.
    bool CanBeCoveredBy(const RstrPersonC& other) const;

    // The work preferences as text: the number of items, ";", and the items,
    // joined by ",": "{1;text;first;last;weeks;value}" (a date empty when
    // there is none) or "{2;text}". Dates are day, month and four-digit year
    // ("07/07/2014") whatever the user's date style, so the text reads back
    // unchanged in any style.
    std::string GetWorkPrefsString() const;
    // Reads that text back. A number of items of 0 (or none) changes nothing;
    // otherwise the person's work preferences are replaced by the items read.
    // Items of another kind are skipped. Besides the written form, dates
    // are read as "yyyy/mm/dd" and "yyyymmdd" (older files). A date field
    // that is not a date refuses the whole text: nothing changes, the field
    // goes to `badField` and the answer is false.
    bool SetWorkPrefsFromString(std::string_view text, std::string* badField = nullptr);

    // Writes the person record, or reads one of the given file version: name
    // (stripped of white space at both ends, on writing and on reading), day
    // line, grade; from 0x105 full name, ID, address, home and mobile phone;
    // from 0x108 the notes; from 0x307 holiday calendar, details and carry-
    // over counts; from 0x310 the skills. Writing writes every field. Throws
    // ArchiveError on malformed data and on lists too long for a WORD count.
    void Serialize(Archive& archive, std::uint16_t version);

private:
    void Write(Archive& archive);
    void Read(Archive& archive, std::uint16_t version);

    std::string name_;
    RstrDaysC days_;
    GradeRef grade_;
    RstrGroupC* group_ = nullptr;
    std::int32_t displayLine_ = -1;
    CountTotals countTotals_;
    RateTotals rateTotals_;
    std::map<std::int32_t, std::int32_t> carryOver_;
    std::string fullName_;
    std::string companyId_;
    std::string address_;
    std::string holidayCalendar_;
    std::string homePhone_;
    std::string mobilePhone_;
    CNotes notes_;
    std::map<std::string, std::string> details_;
    std::vector<std::string> skills_;
    UnavailableDays unavailableDays_;
};

}  // namespace korvex
