/*
 * Carries activity types into an editing form and back again. PrepareActivityForm fills the form
 * from one or several rows, MarkChangesAgainst sets the changed flags by comparing with a
 * snapshot, ValidateActivityForm returns the first fault as text, and ApplyActivityForm writes
 * into the rows. With several rows only fields flagged as changed are written, so the marking must
 * come before validation and writing. With one row those flags play no part.
 */
#include "model/ActivityDetailsForm.h"

#include "platform/TextCase.h"
#include "platform/TextUtil.h"
#include "platform/Utf8.h"

#include <fmt/printf.h>

#include <limits>

namespace korvex {

namespace {

using Field = ActivityField;

// The most hundredths a loading may have: a roster file keeps it in 16 bits.
constexpr std::int32_t kMaxLoading = std::numeric_limits<std::int16_t>::max();

// 08:30 becomes 830, so comparisons made through this number look at hour and minute alone.
int ClockNumber(const TimeC& time)
{
    return time.GetHour() * 100 + time.GetMinute();
}

// The fields in which any row differs from the first.
std::array<bool, kActivityFieldCount> DifferingFields(const std::vector<const ActivityType*>& rows)
{
    std::array<bool, kActivityFieldCount> differs {};
    // The list must not be empty. Name and Code are not compared, since a form for several rows
    // blanks them in any case.
    const ActivityType& first = *rows.front();
    const auto mark = [&](Field field, bool different) {
        if (different)
            differs[static_cast<std::size_t>(field)] = true;
    };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ActivityType& row = *rows[i];
        mark(Field::Start, ClockNumber(row.startTime) != ClockNumber(first.startTime));
        mark(Field::End, ClockNumber(row.endTime) != ClockNumber(first.endTime));
        mark(Field::Break, ClockNumber(row.breakTime) != ClockNumber(first.breakTime));
        mark(Field::DisplayCode, row.displayCode != first.displayCode);
        mark(Field::AggregateCode, row.aggregateCode != first.aggregateCode);
        mark(Field::PayCode, row.payCode != first.payCode);
        mark(Field::ReliefSelector, row.reliefSelector != first.reliefSelector);
        mark(Field::ReliefActivity, row.reliefActivityCode != first.reliefActivityCode);
        mark(Field::Loading, row.loading != first.loading);
        mark(Field::Leave, row.leave != first.leave);
        mark(Field::Paid, row.paid != first.paid);
        mark(Field::NeedLeaveNote, row.needLeaveNote != first.needLeaveNote);
        mark(Field::ChangeTracked, row.formalChangeTracked != first.formalChangeTracked);
    }
    const auto at = [&](Field field) { return differs[static_cast<std::size_t>(field)]; };
    // Duration follows from the other three flags instead of being compared. Rows of 08:00 to
    // 16:00 and 09:00 to 17:00 both last eight hours, yet their duration counts as differing
    // because the starts do.
    differs[static_cast<std::size_t>(Field::Duration)] = at(Field::Start) || at(Field::End) || at(Field::Break);
    return differs;
}

// Empties the field of a form that shows several rows that differ in it.
void EmptyField(ActivityDetailsForm& form, Field field)
{
    // Loading gets the text of a zero loading, not an empty string. Name, Code and ReliefActivity
    // reach the default and stay as they are; PrepareActivityForm clears those itself.
    switch (field) {
    case Field::DisplayCode: form.displayCode.clear(); break;
    case Field::AggregateCode: form.aggregateCode.clear(); break;
    case Field::PayCode: form.payCode.clear(); break;
    case Field::Start: form.start = TimeC(); break;
    case Field::End: form.end = TimeC(); break;
    case Field::Duration: form.duration = TimeC(); break;
    case Field::Break: form.breakTime = TimeC(); break;
    case Field::Loading: form.loadingText = FormatLoading(0); break;
    case Field::Leave: form.leave = false; break;
    case Field::Paid: form.paid = false; break;
    case Field::NeedLeaveNote: form.needLeaveNote = false; break;
    case Field::ReliefSelector: form.reliefSelector.clear(); break;
    case Field::ChangeTracked: form.changeTracked = false; break;
    default: break;
    }
}

void FillFromRow(ActivityDetailsForm& form, const ActivityType& row)
{
    form.name = row.name;
    form.code = row.code;
    form.displayCode = row.displayCode;
    form.aggregateCode = row.aggregateCode;
    form.payCode = row.payCode;
    form.start = row.startTime;
    form.end = row.endTime;
    form.duration = row.duration;
    form.breakTime = row.breakTime;
    form.loadingText = FormatLoading(row.loading);
    form.leave = row.leave;
    form.paid = row.paid;
    form.needLeaveNote = row.needLeaveNote;
    form.reliefSelector = row.reliefSelector;
    form.reliefActivity = row.reliefActivityCode;
    form.changeTracked = row.formalChangeTracked;
}

// Whether the field is written into the rows.
bool IsWritten(const ActivityDetailsForm& form, Field field)
{
    return !form.severalRows || form.IsChanged(field);
}

// Start, end and duration of one row. Several rows keep their own end (or,
// when the duration was typed, their own start) where the form did not
// change it.
void ApplyTimes(const ActivityDetailsForm& form, ActivityType& row)
{
    if (!form.severalRows) {
        row.startTime = form.start;
        row.endTime = form.end;
        row.duration = form.duration;
        return;
    }
    const bool start = form.IsChanged(Field::Start);
    const bool end = form.IsChanged(Field::End);
    const bool duration = form.IsChanged(Field::Duration);
    if (!start && !end && !duration)
        return;
    // The new start goes in first because both ways of working out the times below read the row's
    // start.
    if (start)
        row.startTime = form.start;
    // A typed duration wins over a changed end: the end is worked out again from each row's start.
    // Typing 6:00 for a row that starts at 09:00 moves its end to 15:00.
    if (duration && form.durationTyped) {
        row.duration = form.duration;
        row.endTime = row.startTime.Add(form.duration);
        return;
    }
    if (end)
        row.endTime = form.end;
    // The duration comes from the row's own times, not from the form. If only the end changes, to
    // 18:00, a row starting at 09:00 gets 9:00 and one starting at 10:00 gets 8:00.
    row.duration = row.endTime.Subtract(row.startTime);
}

// Accepts plain digits without sign, blank or point. An empty text yields 0, so callers must deal
// with emptiness beforehand.
std::optional<std::int32_t> DigitsValue(std::string_view digits)
{
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit stops the value at 3276700, so a long run of digits can
        // neither overflow the sum nor be cut by the cast.
        if (value > kMaxLoading * 100LL)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ActivityDetailsForm::MarkChangesAgainst(const ActivityDetailsForm& snapshot)
{
    // Only the changed bit is set or cleared. The read-only and differs bits survive, and marking
    // again after further edits also takes back flags that no longer apply.
    const auto mark = [&](Field field, bool changed) {
        unsigned& flags = Flags(field);
        flags = changed ? (flags | kChanged) : (flags & ~kChanged);
    };
    mark(Field::Name, name != snapshot.name);
    mark(Field::Code, code != snapshot.code);
    mark(Field::DisplayCode, displayCode != snapshot.displayCode);
    mark(Field::AggregateCode, aggregateCode != snapshot.aggregateCode);
    mark(Field::PayCode, payCode != snapshot.payCode);
    mark(Field::Start, ClockNumber(start) != ClockNumber(snapshot.start));
    mark(Field::End, ClockNumber(end) != ClockNumber(snapshot.end));
    mark(Field::Duration, ClockNumber(duration) != ClockNumber(snapshot.duration));
    mark(Field::Break, ClockNumber(breakTime) != ClockNumber(snapshot.breakTime));
    mark(Field::Loading, loadingText != snapshot.loadingText);
    mark(Field::Leave, leave != snapshot.leave);
    mark(Field::Paid, paid != snapshot.paid);
    mark(Field::NeedLeaveNote, needLeaveNote != snapshot.needLeaveNote);
    mark(Field::ReliefSelector, reliefSelector != snapshot.reliefSelector);
    mark(Field::ReliefActivity, reliefActivity != snapshot.reliefActivity);
    mark(Field::ChangeTracked, changeTracked != snapshot.changeTracked);
}

ActivityDetailsForm PrepareActivityForm(const std::vector<const ActivityType*>& rows, bool newType,
                                        std::vector<std::string> reliefCodes)
{
    ActivityDetailsForm form;
    form.newType = newType;
    form.reliefCodes = std::move(reliefCodes);
    if (rows.empty())
        return form;
    FillFromRow(form, *rows.front());
    // A new type starts with the values of the first row, including its name and code, but with
    // change tracking off.
    if (newType) {
        form.changeTracked = false;
        return form;
    }
    if (rows.size() == 1)
        return form;

    form.severalRows = true;
    const std::array<bool, kActivityFieldCount> differs = DifferingFields(rows);
    form.name.clear();
    form.code.clear();
    form.Flags(Field::Name) = ActivityDetailsForm::kReadOnly;
    form.Flags(Field::Code) = ActivityDetailsForm::kReadOnly;
    // Starting at DisplayCode keeps the loop from overwriting the read-only flags just given to
    // Name and Code, which relies on both standing before it in the enumeration.
    for (std::size_t i = static_cast<std::size_t>(Field::DisplayCode); i < kActivityFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        if (!differs[i])
            continue;
        form.Flags(field) = ActivityDetailsForm::kDiffers;
        EmptyField(form, field);
    }
    // This must follow the loop, whose plain assignment would wipe the read-only bit. Adding the
    // bit with |= in turn keeps the differs bit that the next test reads.
    unsigned& relief = form.Flags(Field::ReliefActivity);
    relief |= ActivityDetailsForm::kReadOnly;
    if ((relief & ActivityDetailsForm::kDiffers) != 0)
        form.reliefActivity.clear();
    return form;
}

std::string ValidateActivityForm(const ActivityDetailsForm& form)
{
    // A blank name or code is a fault only where the user could fill it in; the form for several
    // rows leaves both blank and read-only.
    if ((form.name.empty() && !form.IsReadOnly(Field::Name)) ||
        (form.code.empty() && !form.IsReadOnly(Field::Code)))
        return "Name, or Code must not be left blank.";
    const struct {
        Field field;
        std::string_view label;
        const std::string& text;
    } texts[] = {
        {Field::Name, "Activity Name", form.name},
        {Field::Code, "Code", form.code},
        {Field::DisplayCode, "Disp. Code", form.displayCode},
        {Field::AggregateCode, "Aggr Code", form.aggregateCode},
        {Field::PayCode, "Pay Code", form.payCode},
        {Field::ReliefActivity, "Relief Activity", form.reliefActivity},
    };
    // A name made of blanks passes the emptiness test above but is caught here, because trimming
    // changes its length.
    for (const auto& entry : texts) {
        if (form.IsReadOnly(entry.field) || !IsWritten(form, entry.field))
            continue;
        if (std::string fault = CheckActivityText(entry.label, entry.text); !fault.empty())
            return fault;
    }
    // With several rows an untouched loading is not parsed, so the placeholder shown for differing
    // rows cannot raise a fault.
    if (IsWritten(form, Field::Loading) && !ParseLoading(form.loadingText))
        return "Loading (%) must be a percentage from 0 to 327.67 with at most two decimals, "
               "and a whole percent below 10.";
    return {};
}

void ApplyActivityForm(const ActivityDetailsForm& form, const std::vector<ActivityType*>& rows)
{
    const auto written = [&](Field field) { return IsWritten(form, field); };
    for (ActivityType* row : rows) {
        if (written(Field::Name) && !form.IsReadOnly(Field::Name))
            row->name = form.name;
        if (written(Field::Code) && !form.IsReadOnly(Field::Code))
            row->code = form.code;
        if (written(Field::DisplayCode))
            row->displayCode = form.displayCode;
        if (written(Field::AggregateCode))
            row->aggregateCode = form.aggregateCode;
        if (written(Field::PayCode))
            row->payCode = form.payCode;
        ApplyTimes(form, *row);
        if (written(Field::Break))
            row->breakTime = form.breakTime;
        if (written(Field::Loading)) {
            // A text that does not parse leaves the row's loading as it was.
            if (const std::optional<std::int32_t> loading = ParseLoading(form.loadingText))
                row->loading = *loading;
        }
        if (written(Field::Leave))
            row->leave = form.leave;
        if (written(Field::Paid))
            row->paid = form.paid;
        if (written(Field::NeedLeaveNote))
            row->needLeaveNote = form.needLeaveNote;
        if (written(Field::ReliefSelector))
            row->reliefSelector = form.reliefSelector;
        // One relief activity is never spread over several rows, even if its changed flag is set.
        if (written(Field::ReliefActivity) && !form.severalRows)
            row->reliefActivityCode = form.reliefActivity;
        if (written(Field::ChangeTracked))
            row->formalChangeTracked = form.changeTracked;
    }
}

std::optional<std::int32_t> ParseLoading(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.empty())
        return std::nullopt;
    std::int32_t loading = 0;
    if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
        const std::string_view whole = text.substr(0, point);
        std::string fraction(text.substr(point + 1));
        // A second point is refused here too: "1.2.3" leaves "2.3" as the fraction.
        if (fraction.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        // Padding makes "12.5" read as 50 hundredths, and "12." as none, so two digits are there
        // to index below.
        fraction = (fraction + "00").substr(0, 2);  // hundredths, further decimals dropped
        const std::optional<std::int32_t> percent = DigitsValue(whole.empty() ? "0" : whole);
        // A missing whole part counts as 0, as in ".50", but a lone point is no number.
        if (!percent || (whole.empty() && text.size() == 1))
            return std::nullopt;
        // "12.5" gives 12 * 100 + 5 * 10 + 0 = 1250. The largest whole part DigitsValue lets
        // through gives about 327.7 million, which still fits 32 bits.
        loading = *percent * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    } else {
        const std::optional<std::int32_t> value = DigitsValue(text);
        if (!value)
            return std::nullopt;
        // Without a point the number is not multiplied here; LoadingFromFiled decides how many
        // hundredths it means.
        loading = LoadingFromFiled(*value);
    }
    // 327.67 is 32767 and just fits, 327.68 does not. A loading must also have a filed form, or it
    // could not be stored.
    if (loading > kMaxLoading || !FiledFormOfLoading(loading))
        return std::nullopt;
    return loading;
}

std::string AutoCodeOfName(std::string_view name)
{
    std::string code;
    for (const std::string_view word : SplitWords(name, " \t")) {
        std::size_t pos = 0;
        char32_t first = 0;
        if (!utf8::DecodeNext(word, pos, first))
            continue;
        // "Annual Leave" gives "Al": the first letter keeps its case and later ones are lowered.
        // Whole code points are taken, so a multi-byte letter is not cut.
        utf8::Append(code, code.empty() ? first : LowerCaseCodePoint(first));
    }
    return code;
}

std::string CheckActivityText(std::string_view label, std::string_view text)
{
    // The characters are tried in this order, not in the order of the text, so "a,b:c" is reported
    // for its colon.
    for (const char c : std::string_view(":;,")) {
        if (text.find(c) != std::string_view::npos)
            return fmt::sprintf("%s may not hold \"%c\".", std::string(label), c);
    }
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return fmt::sprintf("%s may not hold a line break.", std::string(label));
    if (TrimBlanks(text).size() != text.size())
        return fmt::sprintf("%s may not begin or end with a blank.", std::string(label));
    return {};
}

}  // namespace korvex
