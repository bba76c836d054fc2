#pragma once

#include "model/ActivityType.h"
#include "model/TimeC.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The sixteen fields of the "Activity Details" form, in the order their
// flags are kept and written back.
enum class ActivityField {
    Name,
    Code,
    DisplayCode,
    AggregateCode,
    PayCode,
    Start,
    End,
    Duration,
    Break,
    Loading,
    Leave,
    Paid,
    NeedLeaveNote,
    ReliefSelector,
    ReliefActivity,
    ChangeTracked,
};
inline constexpr std::size_t kActivityFieldCount = 16;

// What the "Activity Details" dialog edits: one activity type, a new one, or
// the values several types have in common. Each field carries a flag word:
// read-only, changed by the user (set on OK against the values the form
// opened with) and differing among the edited types.
struct ActivityDetailsForm {
    static constexpr unsigned kReadOnly = 1;
    static constexpr unsigned kChanged = 2;
    static constexpr unsigned kDiffers = 4;

    std::string name;
    std::string code;
    std::string displayCode;
    std::string aggregateCode;
    std::string payCode;
    TimeC start;
    TimeC end;
    TimeC duration;
    TimeC breakTime;
    std::string loadingText;
    bool leave = false;
    bool paid = false;
    bool needLeaveNote = false;
    std::string reliefSelector;  // empty: none
    std::string reliefActivity;  // empty: none
    bool changeTracked = false;

    bool newType = false;
    bool severalRows = false;
    // Set when the duration, not the end, was the last time the user typed:
    // several types then each keep their own start and take the duration.
    bool durationTyped = false;
    // The codes offered as relief activities.
    std::vector<std::string> reliefCodes;
    std::array<unsigned, kActivityFieldCount> flags {};

    unsigned& Flags(ActivityField field) { return flags[static_cast<std::size_t>(field)]; }
    unsigned Flags(ActivityField field) const { return flags[static_cast<std::size_t>(field)]; }
    bool IsReadOnly(ActivityField field) const { return (Flags(field) & kReadOnly) != 0; }
    bool IsChanged(ActivityField field) const { return (Flags(field) & kChanged) != 0; }
    bool Differs(ActivityField field) const { return (Flags(field) & kDiffers) != 0; }

    // Sets the changed flag of every field whose value differs from the
    // snapshot: texts case-sensitively, times by hour and minute.
    void MarkChangesAgainst(const ActivityDetailsForm& snapshot);
};

// The form for the rows (at least one): a new type (`newType`), one type, or
// several, whose fields that differ in any row are marked and left empty,
// with name and code read-only and empty and the relief activity read-only.
// Start, end and break compare by hour and minute; the duration differs when
// any of them does. `reliefCodes` are the codes offered as relief.
ActivityDetailsForm PrepareActivityForm(const std::vector<const ActivityType*>& rows, bool newType,
                                        std::vector<std::string> reliefCodes);

// The first fault of the form as a message naming its field, or empty:
// a blank name or code where they can be edited ("Name, or Code must not be
// left blank."), a text the environment file cannot keep, a loading text
// that is no loading a file can hold (only checked where it is written).
std::string ValidateActivityForm(const ActivityDetailsForm& form);

// Writes the form into the rows: every field for a new type or a single
// row; for several rows only the fields marked changed. Several rows
// changing start or end keep their own other end: the duration is worked
// out per row (or, when the duration was typed, the end). The form must
// have passed ValidateActivityForm.
void ApplyActivityForm(const ActivityDetailsForm& form, const std::vector<ActivityType*>& rows);

// The loading in hundredths of a loading text, read exactly from its
// decimal digits: with a "." it is percent with up to two decimals (further
// decimals are dropped: "0.57" is 57, "150.00" 15000); without one, a value
// up to 1000 is whole percent and a larger one hundredths, as files keep
// it. None for anything else (blanks around the text aside), for a loading
// above 327.67 % (what a roster file's 16-bit field holds) and for a loading
// below 10 % that is not a whole percent (an environment file keeps those
// in whole percent).
std::optional<std::int32_t> ParseLoading(std::string_view text);

// The automatic code of a name: the first character of every blank-separated
// word, the first as typed and the others in lower case ("Day Off Relief"
// gives "Dor").
std::string AutoCodeOfName(std::string_view name);

// Why the text cannot be kept in the field of an activity type (the label
// is the field's, as "Code"), or empty: the fields of a record are joined by
// ":", totals items and targets by ":" and ";", relief map pairs by ",", and
// a value ends at its line; a name, code or selector name also may not begin
// or end with a blank, which the file would drop.
std::string CheckActivityText(std::string_view label, std::string_view text);

}  // namespace korvex
