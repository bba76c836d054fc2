/*
 * Implements a roster person's look-ups, skill handling, cover check, work-preference text form
 * and binary record. The two stored forms handle old data differently: the text form is parsed
 * field by field by a small reader that accepts several date layouts, while the binary record is a
 * fixed sequence in which the file version decides how far reading goes. Work preferences live in
 * the same note list as leave and roster notes, so code that wants one sort selects by note kind.
 * Setting the preferences from text parses everything first and touches the notes only once no
 * date has been refused. Binary writing and reading must keep the same field order, since nothing
 * in the record names its fields.
 */
#include "model/RstrPersonC.h"

#include "model/ActivityType.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CWorkPrefs.h"
#include "platform/Archive.h"
#include "platform/Cp1252.h"
#include "platform/TextUtil.h"

#include <fmt/printf.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace korvex {

namespace {

// File versions from which each later block of the person record is present. Only reading consults
// them; writing puts out every block. They rise in the order of the blocks, so an older record
// simply ends earlier.
constexpr std::uint16_t kDetailsVersion = 0x105;
constexpr std::uint16_t kNotesVersion = 0x108;
constexpr std::uint16_t kCalendarVersion = 0x307;
constexpr std::uint16_t kSkillsVersion = 0x310;

// Refuses a list longer than 65535 before its count goes out. Without the check the cast would
// wrap, and 65536 entries would be stored as a count of 0 followed by data the reader does not
// expect.
void WriteCount(Archive& archive, std::size_t count, const char* what)
{
    if (count > std::numeric_limits<std::uint16_t>::max())
        throw ArchiveError(fmt::sprintf("A person has too many %s to be stored.", what));
    archive.WriteWord(static_cast<std::uint16_t>(count));
}

// A number at the front of a field: blanks, an optional sign, digits; 0
// without digits; limited to the 32-bit range.
std::int32_t LeadingNumber(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    // Held in 64 bits and capped at 2147483648 on every digit, so a digit run of any length cannot
    // overflow. The cap is one above the 32-bit maximum so that -2147483648 stays reachable; the
    // final clamp brings the positive side down to 2147483647.
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = std::min<std::int64_t>(value * 10 + (text[pos] - '0'),
                                       std::int64_t {std::numeric_limits<std::int32_t>::max()} + 1);
    }
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Reads the work-preference items of the text form field by field.
class PrefsTextReader {
public:
    explicit PrefsTextReader(std::string_view text) : text_(text) {}

    // Moves past the next "{"; false when there is none.
    bool NextItem()
    {
        // The search starts wherever the last field read ended, so the unread fields of a skipped
        // item are passed over on the way to the next brace.
        const std::size_t brace = text_.find('{', pos_);
        if (brace == std::string_view::npos)
            return false;
        pos_ = brace + 1;
        closed_ = false;
        return true;
    }

    // The text up to the next of the stop characters, moving past it; empty
    // once the item is closed by "}".
    std::string_view Field(std::string_view stops)
    {
        // Once an item is closed, further fields come back empty rather than running into the next
        // item. For "{1;Gym;07/07/2014}" the last date, weeks and value are all read as empty,
        // giving no last date, 0 and 0.
        if (closed_ || pos_ >= text_.size())
            return {};
        // Without a stop character the rest of the text is the field; find_first_of gives npos
        // there, which min turns into the text's length.
        const std::size_t stop = std::min(text_.find_first_of(stops, pos_), text_.size());
        const std::string_view field = text_.substr(pos_, stop - pos_);
        closed_ = stop < text_.size() && text_[stop] == '}';
        pos_ = std::min(stop + 1, text_.size());
        return field;
    }

private:
    // A view of the caller's text, as are the fields handed out, so that text must outlive both
    // the reader and the fields.
    std::string_view text_;
    std::size_t pos_ = 0;
    bool closed_ = false;
};

// A date of the work-preferences text: day, month and four-digit year
// ("07/07/2014") whatever the user's date style, so that a file written in
// one style reads back in another; empty for no date.
std::string PrefsDateText(const DateC& date)
{
    if (!date.IsSet())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.GetYmd(&year, &month, &day);
    return fmt::sprintf("%02d/%02d/%04d", day, month, year);
}

// The digits of the whole text as a number; nullopt when it is empty, longer
// than `most` digits or holds anything else.
std::optional<int> DigitsNumber(std::string_view text, std::size_t most)
{
    // The length limit also bounds the value: callers pass 2 or 4, so the sum below stays under
    // 10000. Signs and inner blanks are refused as non-digits.
    if (text.empty() || text.size() > most)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads a date of the work-preferences text: "d/m/yyyy" as written, and the
// year-first forms older files may hold ("yyyy/mm/dd", "yyyymmdd"), which no
// other form can be taken for. An empty field is no date. nullopt for
// anything else, a month or day the calendar lacks and a year outside
// 1..9999: such a field is refused, never turned into another date.
std::optional<DateC> ReadPrefsDate(std::string_view field)
{
    const std::string_view text = TrimWhiteSpace(field);
    if (text.empty())
        return DateC();
    // These stay unset when the text fits none of the three layouts, so the one test at the end
    // refuses unknown layouts and bad digits alike.
    std::optional<int> day;
    std::optional<int> month;
    std::optional<int> year;
    std::vector<std::string_view> parts;
    // Splits at every slash and keeps empty parts, so "7/7/2014/" gives four parts and matches no
    // layout.
    for (std::size_t pos = 0;;) {
        const std::size_t slash = text.find('/', pos);
        parts.push_back(text.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos));
        if (slash == std::string_view::npos)
            break;
        pos = slash + 1;
    }
    // A first part of four characters marks the year-first form; a day never has that many.
    if (parts.size() == 3 && parts[0].size() == 4) {
        year = DigitsNumber(parts[0], 4);
        month = DigitsNumber(parts[1], 2);
        day = DigitsNumber(parts[2], 2);
    } else if (parts.size() == 3) {
        day = DigitsNumber(parts[0], 2);
        month = DigitsNumber(parts[1], 2);
        // Insists on four digits, so "07/07/14" is refused and no century is assumed.
        year = parts[2].size() == 4 ? DigitsNumber(parts[2], 4) : std::nullopt;
    } else if (parts.size() == 1 && text.size() == 8) {
        year = DigitsNumber(text.substr(0, 4), 4);
        month = DigitsNumber(text.substr(4, 2), 2);
        day = DigitsNumber(text.substr(6, 2), 2);
    }
    // The order matters: the month is known to be 1 to 12 and the year at least 1 before
    // DaysInMonth is asked. 29/02/2015 fails at the last test, because that February has 28 days.
    if (!day || !month || !year || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DateC::DaysInMonth(*year, *month))
        return std::nullopt;
    return DateC(*year, *month, *day);
}

// One repeating-day item; nullopt with the offending field in `bad` when a
// date field is not a date.
std::optional<std::unique_ptr<CWorkPrefs>> ReadRepeatingDay(PrefsTextReader& reader, std::string& bad)
{
    // The caller has already consumed the kind number, so the fields follow in written order:
    // text, first date, last date, weeks, value. Each Field call advances the reader, so these
    // reads cannot be reordered.
    auto note = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
    note->SetText(std::string(reader.Field(";}")));
    const std::string_view firstField = reader.Field(";}");
    const std::optional<DateC> first = ReadPrefsDate(firstField);
    if (!first) {
        bad = std::string(firstField);
        return std::nullopt;
    }
    note->SetFirstDate(*first);
    const std::string_view lastField = reader.Field(";}");
    const std::optional<DateC> last = ReadPrefsDate(lastField);
    if (!last) {
        bad = std::string(lastField);
        return std::nullopt;
    }
    note->SetHasLastDate(last->IsSet());
    // Without a last date the first date is stored in its place, and the flag set above tells the
    // two cases apart.
    note->SetLastDate(last->IsSet() ? *last : note->GetFirstDate());
    note->SetIntervalWeeks(LeadingNumber(reader.Field(";}")));
    // Clamped before narrowing, so 300 becomes 255 instead of wrapping to 44, and a negative
    // number becomes 0.
    note->SetByteValue(static_cast<std::uint8_t>(std::clamp(LeadingNumber(reader.Field(";}")), 0, 255)));
    return note;
}

// Stops only at the closing brace, so semicolons inside the text are kept as part of it.
std::unique_ptr<CWorkPrefs> ReadStateHolidays(PrefsTextReader& reader)
{
    auto note = std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays);
    note->SetText(std::string(reader.Field("}")));
    return note;
}

}  // namespace

RstrPersonC::RstrPersonC(RstrGroupC* group, std::string name, DateC start, std::int32_t dayCount)
    : name_(std::move(name)), days_(start, dayCount), group_(group)
{
}

// The copy points at the same group but is not added to that group's people; placing it is up to
// the caller. Members left out of this list start at their defaults, so a new field is not copied
// until it is named here.
RstrPersonC::RstrPersonC(const RstrPersonC& other)
    : name_(other.name_),
      days_(other.days_),
      grade_(other.grade_),
      group_(other.group_),
      displayLine_(other.displayLine_),
      countTotals_(other.countTotals_),
      rateTotals_(other.rateTotals_)
{
}

std::string RstrPersonC::GetDayCodeText(std::int32_t day, bool display) const
{
    const ActivityType* type = GetDayCode(day).GetActivityType();
    if (type == nullptr)
        return {};
    if (display && !type->displayCode.empty())
        return type->displayCode;
    return type->code;
}

std::string RstrPersonC::GetDayActivityName(std::int32_t day) const
{
    const DayCodeC code = GetDayCode(day);
    // Tested before the type look-up, so that id 0 reads as "Void" while an id without a type
    // reads as empty.
    if (code.GetId() == 0)
        return "Void";
    const ActivityType* type = code.GetActivityType();
    return type != nullptr ? type->name : std::string();
}

std::string RstrPersonC::GetLeaveFormNumber(const DateC& date) const
{
    if (!notes_.HasNoteOn(date))
        return {};
    // The cast relies on FindCovering returning only a note of the kind asked for; kind and cast
    // type must be changed together.
    const auto* note = static_cast<const CLeaveNote*>(notes_.FindCovering(date, NoteKind::LeaveNote));
    return note != nullptr ? note->GetText() : std::string();
}

std::string RstrPersonC::GetNoteText(const DateC& date) const
{
    if (!notes_.HasNoteOn(date))
        return {};
    const auto* note = static_cast<const CDatedText*>(notes_.FindCovering(date, NoteKind::RosterNote));
    return note != nullptr ? note->GetText() : std::string();
}

bool RstrPersonC::HasSkill(std::string_view name) const
{
    return std::find(skills_.begin(), skills_.end(), name) != skills_.end();
}

bool RstrPersonC::HasSkills(const std::vector<std::string>& names) const
{
    return std::all_of(names.begin(), names.end(),
                       [this](const std::string& name) { return HasSkill(name); });
}

void RstrPersonC::RenameSkill(std::string_view oldName, std::string newName)
{
    // Only the first entry equal to the old name is replaced, and the new name moves to the end of
    // the order. Whether the new name is already held is not checked, so it can then appear twice.
    const auto found = std::find(skills_.begin(), skills_.end(), oldName);
    if (found == skills_.end())
        return;
    skills_.erase(found);
    skills_.push_back(std::move(newName));
}

std::string RstrPersonC::GetSkillsString() const
{
    std::string text = "{";
    for (std::size_t i = 0; i < skills_.size(); ++i) {
        if (i > 0)
            text += ",";
        text += skills_[i];
    }
    return text + "}";
}

void RstrPersonC::SetSkillsFromString(std::string_view text)
{
    // "{A,B}" adds A from position 1 and B from position 3; the empty pieces beside the braces add
    // nothing. Names are neither trimmed nor checked for duplicates, so "{A, B}" yields " B" with
    // its blank.
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t stop = std::min(text.find_first_of("{},", pos), text.size());
        if (stop > pos)
            AddSkill(std::string(text.substr(pos, stop - pos)));
        pos = stop + 1;
    }
}

bool RstrPersonC::CanBeCoveredBy(const RstrPersonC& other) const
{
    // Skills are tested before grades, so a missing skill rules out cover even when this person is
    // ungraded.
    if (!skills_.empty() && !other.HasSkills(skills_))
        return false;
    if (!grade_.IsGraded())
        return true;
    if (!other.grade_.IsGraded())
        return false;
    return other.grade_.CanCover(grade_);
}

std::string RstrPersonC::GetWorkPrefsString() const
{
    // Built before the count is known; the count is put in front at the end and covers only the
    // items actually written.
    std::string items;
    int count = 0;
    for (std::int32_t i = 0; i < notes_.GetNoteCount(); ++i) {
        const CNote* note = notes_.GetAt(i);
        if (note->GetKind() != NoteKind::WorkPrefs)
            continue;
        const auto& prefs = static_cast<const CWorkPrefs&>(*note);
        const char* separator = count == 0 ? "" : ",";
        if (prefs.GetPrefKind() == CWorkPrefs::kRepeatingDay) {
            const std::string last = prefs.HasLastDate() ? PrefsDateText(prefs.GetLastDate()) : std::string();
            items += fmt::sprintf("%s{%d;%s;%s;%s;%d;%d}", separator, 1, prefs.GetText(),
                                  PrefsDateText(prefs.GetFirstDate()), last, prefs.GetIntervalWeeks(),
                                  static_cast<int>(prefs.GetByteValue()));
        } else if (prefs.GetPrefKind() == CWorkPrefs::kStateHolidays) {
            items += fmt::sprintf("%s{%d;%s}", separator, 2, prefs.GetText());
        } else {
            continue;
        }
        ++count;
    }
    return fmt::sprintf("%d;%s", count, items);
}

bool RstrPersonC::SetWorkPrefsFromString(std::string_view text, std::string* badField)
{
    const std::size_t semicolon = text.find(';');
    const std::int32_t count = LeadingNumber(text.substr(0, semicolon));
    // "0;" is what a person without preferences writes, so reading it back leaves the present
    // preferences in place instead of clearing them.
    if (count <= 0)
        return true;
    const std::string_view itemsText =
        semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);

    // Collected apart from the person's notes, so a refused date in a later item leaves the old
    // preferences whole.
    std::vector<std::unique_ptr<CWorkPrefs>> read;
    PrefsTextReader reader(itemsText);
    // Stops at the count or at the last brace, whichever comes first: surplus items are ignored
    // and a count that is too high is no error. Skipped kinds use up the count too.
    for (std::int32_t i = 0; i < count && reader.NextItem(); ++i) {
        const std::int32_t kind = LeadingNumber(reader.Field(";}"));
        if (kind == CWorkPrefs::kRepeatingDay) {
            std::string bad;
            std::optional<std::unique_ptr<CWorkPrefs>> note = ReadRepeatingDay(reader, bad);
            if (!note) {
                if (badField != nullptr)
                    *badField = std::move(bad);
                return false;
            }
            read.push_back(std::move(*note));
        } else if (kind == CWorkPrefs::kStateHolidays)
            read.push_back(ReadStateHolidays(reader));
    }

    // Searches afresh after each removal, so no position in the list is carried across a change. A
    // positive count with no usable item still empties the old preferences.
    while (CNote* old = notes_.FindFirst(NoteKind::WorkPrefs))
        notes_.Remove(old);
    for (auto& note : read)
        notes_.Add(std::move(note));
    return true;
}

void RstrPersonC::Serialize(Archive& archive, std::uint16_t version)
{
    if (archive.IsStoring())
        Write(archive);
    else
        Read(archive, version);
}

// The sequence here is the record layout, and Read must follow it step by step.
void RstrPersonC::Write(Archive& archive)
{
    archive.WriteString(std::string(TrimWhiteSpace(name_)));
    days_.Serialize(archive, 0);
    grade_.Serialize(archive);
    for (const std::string* text : {&fullName_, &companyId_, &address_, &homePhone_, &mobilePhone_})
        archive.WriteString(*text);
    notes_.Serialize(archive, 0);
    archive.WriteString(holidayCalendar_);
    WriteCount(archive, details_.size(), "details");
    // In the order of the labels' Windows-1252 bytes, as older files hold them.
    for (const auto* entry : cp1252::EntriesInFileOrder(details_)) {
        archive.WriteString(entry->first);
        archive.WriteString(entry->second);
    }
    WriteCount(archive, carryOver_.size(), "carry-over counts");
    for (const auto& [id, count] : carryOver_) {
        archive.WriteInt32(id);
        archive.WriteInt32(count);
    }
    WriteCount(archive, skills_.size(), "skills");
    for (const std::string& skill : skills_)
        archive.WriteString(skill);
}

void RstrPersonC::Read(Archive& archive, std::uint16_t version)
{
    name_ = std::string(TrimWhiteSpace(archive.ReadString()));
    days_.Serialize(archive, version);
    grade_.Serialize(archive);
    // Fields an older version lacks are left as they were, not cleared; in a newly made person
    // they are empty.
    if (version >= kDetailsVersion) {
        for (std::string* text : {&fullName_, &companyId_, &address_, &homePhone_, &mobilePhone_})
            *text = archive.ReadString();
    }
    if (version >= kNotesVersion)
        notes_.Serialize(archive, version);
    if (version >= kCalendarVersion) {
        holidayCalendar_ = archive.ReadString();
        details_.clear();
        const std::uint16_t details = archive.ReadCount(2);
        for (std::uint16_t i = 0; i < details; ++i) {
            // Read into a local first, because C++ does not fix the order in which two arguments
            // of one call are evaluated, and label and value could change places. If a label
            // repeats, the last value wins.
            std::string label = archive.ReadString();
            details_.insert_or_assign(std::move(label), archive.ReadString());
        }
        carryOver_.clear();
        // One entry takes 8 bytes, two 32-bit integers: the id and its count.
        const std::uint16_t counts = archive.ReadCount(8);
        for (std::uint16_t i = 0; i < counts; ++i) {
            const std::int32_t id = archive.ReadInt32();
            carryOver_.insert_or_assign(id, archive.ReadInt32());
        }
    }
    if (version >= kSkillsVersion) {
        skills_.clear();
        const std::uint16_t skills = archive.ReadCount(1);
        for (std::uint16_t i = 0; i < skills; ++i)
            skills_.push_back(archive.ReadString());
    }
}

}  // namespace korvex
