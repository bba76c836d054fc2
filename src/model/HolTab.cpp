/*
 * Keeps public holidays and outages in one table, answers which of them fall on a date, and reads,
 * writes and imports them as text. The entries stand sorted by kind and date key; an index by key
 * and two sets of outage ranges hold positions in that table, so a change of its order or contents
 * has to end in RebuildIndex before dates are looked up again. A date is looked up twice, under
 * its own key and under the every-year key with year 0. IsHoliday also keeps its answers in a
 * cache per holiday calendar, filled on demand and dropped by each method that changes the table.
 * Imported text passes the validation functions first, while Load takes stored entries as they
 * are.
 */
#include "model/HolTab.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileText.h"
#include "platform/TextCase.h"
#include "platform/TextUtil.h"
#include "platform/Utf8.h"
#include "platform/WholeFile.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

namespace korvex {

namespace {

constexpr std::string_view kSection = "Holidays";
constexpr std::string_view kDatesKey = "Dates";
constexpr std::string_view kOutagesKey = "Outages";

// Every-year outages are walked through a year whose February, the one the
// walk passes first, has 29 days, so that 29 February lies inside an outage
// that spans it. After 366 days every day of the year is covered.
constexpr int kLeapYearFromJanuary = 2000;
constexpr int kLeapYearFromMarch = 1999;
constexpr std::int32_t kDaysOfLongestYear = 366;
// Bounds both the dates accepted as valid and the days the holiday cache spans.
constexpr int kLastYear = 9999;

// A whole decimal integer with blanks around it, or nothing.
std::optional<std::int32_t> ReadWholeInt(std::string_view text)
{
    // from_chars skips no blanks itself, so they are trimmed first.
    text = TrimBlanks(text);
    if (text.empty())
        return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: "20240101x" gives nothing, not 20240101.
    if (ec != std::errc {} || ptr != end)
        return std::nullopt;
    return value;
}

bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The rules names and states share; `what` names the field in the texts.
std::string CheckEventText(std::string_view text, std::string_view what, std::size_t maxLength)
{
    // Comes first, since the length check at the end counts characters of UTF-8 text.
    if (!utf8::IsValid(text))
        return fmt::sprintf("%s is not valid text.", what);
    if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())))
        return fmt::sprintf("%s cannot begin or end with a blank.", what);
    // Tested ahead of the control characters, which include both line ends, so that a line break
    // gets its own message.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return fmt::sprintf("%s cannot contain a line break.", what);
    if (std::any_of(text.begin(), text.end(), IsControl))
        return fmt::sprintf("%s cannot contain a control character.", what);
    // Load splits the stored values at ";" and ":", so a name holding one of them would come back
    // as different fields.
    const std::size_t bad = text.find_first_of(":;=[]");
    if (bad != std::string_view::npos)
        return fmt::sprintf("%s cannot contain \"%s\".", what, std::string(1, text[bad]));
    if (utf8::CountCharacters(text) > maxLength)
        return fmt::sprintf("%s cannot be longer than %d characters.", what,
                            static_cast<int>(maxLength));
    return {};
}

// The day of a leap year of a month and day (0 for 1 January).
std::int64_t DayOfLeapYear(int month, int day)
{
    // The difference of two day numbers in 2000: 1 March gives 31 + 29 = 60, and 31 December gives
    // 365, the highest value.
    return std::int64_t {DateC(kLeapYearFromJanuary, month, day).GetDayNumber()} -
           DateC(kLeapYearFromJanuary, 1, 1).GetDayNumber();
}

// The day a date key stands for among the outage ranges: a day of a leap
// year for an every-year key, a day number for a dated one; none for a key
// that is no calendar date, which no range covers.
struct DayOfKey {
    bool everyYear = false;
    std::int64_t day = 0;
};

// Takes the key apart into its decimal fields: 20240229 is 29 February 2024 and gives its day
// number, while 1225 has year 0 and gives day 359 of a leap year (335 days before December, then
// 24).
std::optional<DayOfKey> DayOfDateKey(std::int32_t key)
{
    if (key < 0)
        return std::nullopt;
    const int year = key / 10000;
    const int month = key / 100 % 100;
    const int day = key % 100;
    if (!IsValidEventDate(year, month, day))
        return std::nullopt;
    if (year == 0)
        return DayOfKey {true, DayOfLeapYear(month, day)};
    return DayOfKey {false, DateC(year, month, day).GetDayNumber()};
}

// The event text of GetNamesOn: the name, then " (state)" when there is one.
std::string NameWithState(const HolEntry& entry)
{
    if (entry.state.empty())
        return entry.name;
    return fmt::sprintf("%s (%s)", entry.name, entry.state);
}

// ---- the date forms of the events import ----------------------------------

const std::array<std::string_view, 12> kMonthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

// Reads a text left to right the way the scanf conversions "%d", a literal
// character and "%[^-]" do.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    // Blanks, an optional sign and at least one digit, within 32 bits.
    bool Number(int& out)
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        // from_chars reads a minus sign but no plus sign, so a plus is stepped over by hand.
        std::size_t start = pos_;
        if (start < text_.size() && text_[start] == '+')
            ++start;
        // A digit must follow the plus; otherwise "+-5" would be read as -5.
        if (start >= text_.size() || (start > pos_ && !std::isdigit(static_cast<unsigned char>(text_[start]))))
            return false;
        const char* end = text_.data() + text_.size();
        const auto [ptr, ec] = std::from_chars(text_.data() + start, end, out);
        if (ec != std::errc {})
            return false;
        // The position moves on after success alone, past the last digit and no further, so a
        // following separator is left for Literal.
        pos_ = static_cast<std::size_t>(ptr - text_.data());
        return true;
    }

    bool Literal(char c)
    {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    // At least one character, up to the next "-" or the end.
    bool TextUpToDash(std::string_view& out)
    {
        // Without another dash find gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text_.find('-', pos_), text_.size());
        if (end == pos_)
            return false;
        out = text_.substr(pos_, end - pos_);
        pos_ = end;
        return true;
    }

    // Nothing but blanks is left.
    bool AtEnd() const { return TrimBlanks(text_.substr(pos_)).empty(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool ThreeNumbers(std::string_view text, char separator, int& a, int& b, int& c)
{
    // Blanks may stand before each number and at the end, but not before a separator: "1/ 2/2024"
    // passes and "1 /2/2024" fails. After a failure the outputs may already hold the numbers read
    // so far.
    DateScanner scan(text);
    return scan.Number(a) && scan.Literal(separator) && scan.Number(b) &&
           scan.Literal(separator) && scan.Number(c) && scan.AtEnd();
}

bool DayAndMonthNumber(std::string_view text, int& day, int& month)
{
    DateScanner scan(text);
    return scan.Number(day) && scan.Literal('/') && scan.Number(month) && scan.AtEnd();
}

// The month (1..12) of the first month name that contains the text, or 0.
int MonthContaining(std::string_view text)
{
    const std::string lower = LowerCaseText(text);
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        // Any part of a name matches and the first month in the year wins: "mar" gives 3, "jul"
        // gives 7, but "ju" gives 6 because June comes before July. Blanks in the text count, so "
        // mar" matches nothing.
        if (kMonthNames[i].find(lower) != std::string_view::npos)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool DayThenMonthName(std::string_view text, int& day, int& month)
{
    // Reads forms such as "5-Mar", giving day 5 and month 3. The name runs to the next dash, so a
    // further "-2024" is left over and AtEnd refuses the text.
    DateScanner scan(text);
    std::string_view name;
    if (!scan.Number(day) || !scan.Literal('-') || !scan.TextUpToDash(name) || !scan.AtEnd())
        return false;
    month = MonthContaining(name);
    return month != 0;
}

bool MonthNameThenDay(std::string_view text, int& day, int& month)
{
    // The mirrored form, "Mar-5". Text that starts with a digit fails here as well, since no month
    // name contains one.
    DateScanner scan(text);
    std::string_view name;
    if (!scan.TextUpToDash(name) || !scan.Literal('-') || !scan.Number(day) || !scan.AtEnd())
        return false;
    month = MonthContaining(name);
    return month != 0;
}

// ---- the events import file -----------------------------------------------

// The lines of a text; "\r\n", "\n" and a lone "\r" end a line and are not
// part of it. Text after the last line end is a line when it is not empty.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    // The lines are views into the text, which has to outlive them. Empty lines are kept:
    // "a\r\n\nb" gives "a", an empty line and "b".
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // The line feed of a "\r\n" pair belongs to the line just ended; not skipping it would add
        // an empty line after each one.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// One line of the import as an entry of the kind, or nothing (logged).
std::optional<HolEntry> ParseImportLine(std::string_view line, bool outages)
{
    // The fields are date, name and state, then the duration for outages; further fields are
    // ignored. Each line that fails logs exactly one error, which ImportCsv relies on when it
    // reports the error count as a number of lines.
    const std::vector<std::string_view> fields = SplitAt(line, ',');
    if (fields.size() < (outages ? 4u : 3u)) {
        LogError("Insufficient fields in entry: %s\r\n", std::string(line));
        return std::nullopt;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    const std::string_view name = fields[1];
    const std::string_view state = fields[2];
    const std::int32_t duration = outages ? ParseLeadingInt(fields[3]) : 0;
    // The order matters: ParseEventDate fills year, month and day, and the later checks run once
    // it has succeeded. When it fails the three stay 0 and the line is refused below, whatever key
    // they give.
    const bool good = ParseEventDate(fields[0], year, month, day) &&
                      IsValidEventDate(year, month, day) && ValidateHolidayName(name).empty() &&
                      ValidateHolidayState(state).empty() &&
                      (!outages || (duration >= 1 && duration <= kMaxOutageDays));
    const std::optional<std::int32_t> key = HolEntry::MakeDateKey(year, month, day);
    if (!good || !key) {
        LogError("Unable to process line: %s\r\n", std::string(line));
        return std::nullopt;
    }
    return HolEntry(outages ? HolEntry::kOutage : HolEntry::kHoliday, *key, duration,
                    std::string(name), std::string(state));
}

}  // namespace

// ---- HolTab ---------------------------------------------------------------

HolTab::HolTab()
    : firstCachedDay_(DateC(1, 1, 1).GetDayNumber()),
      lastCachedDay_(DateC(kLastYear, 12, 31).GetDayNumber())
{
}

HolTab::~HolTab() = default;

// Refuses a date only when its key does not fit in 32 bits; whether the date exists in the
// calendar is not checked here. With reSort false the caller has to sort and rebuild the index
// once it has added everything.
bool HolTab::AddHoliday(int year, int month, int day, std::string name, std::string state,
                        bool reSort)
{
    const std::optional<std::int32_t> key = HolEntry::MakeDateKey(year, month, day);
    if (!key)
        return false;
    return AddEntry(HolEntry(HolEntry::kHoliday, *key, 0, std::move(name), std::move(state)), reSort);
}

// Works as AddHoliday does, with the duration taken as given; RebuildIndex decides from it how the
// outage is looked up.
bool HolTab::AddOutage(int year, int month, int day, std::int32_t duration, std::string name,
                       std::string state, bool reSort)
{
    const std::optional<std::int32_t> key = HolEntry::MakeDateKey(year, month, day);
    if (!key)
        return false;
    return AddEntry(HolEntry(HolEntry::kOutage, *key, duration, std::move(name), std::move(state)),
                    reSort);
}

bool HolTab::AddEntry(const HolEntry& entry, bool reSort)
{
    DropHolidayCache();
    // Each entry has its own allocation, so a pointer handed out by FindEntry or a walk stays good
    // when the vector grows or is sorted. Appending leaves earlier positions in the index right,
    // but the new entry is not found by date until the index is rebuilt.
    entries_.push_back(std::make_unique<HolEntry>(entry));
    if (reSort) {
        Sort();
        RebuildIndex();
    }
    return true;
}

// Finds the first entry in table order with the same kind, date, duration and name; the state is
// not compared. If the caller changes the kind, date or duration through the pointer, Sort and
// RebuildIndex have to follow, as the index still lists the entry under its old values.
HolEntry* HolTab::FindEntry(const HolEntry& entry)
{
    // The caller may change the entry through the pointer.
    DropHolidayCache();
    for (const std::unique_ptr<HolEntry>& candidate : entries_) {
        if (candidate->kind == entry.kind && candidate->dateKey == entry.dateKey &&
            candidate->duration == entry.duration && candidate->name == entry.name)
            return candidate.get();
    }
    return nullptr;
}

// Starts a walk that NextOfKind continues. The table holds the kind and the position of a single
// walk, so starting a second one ends the first.
const HolEntry* HolTab::FirstOfKind(std::int32_t kind)
{
    iterKind_ = kind;
    iterPos_ = 0;
    return NextOfKind();
}

const HolEntry* HolTab::NextOfKind()
{
    while (iterPos_ < entries_.size()) {
        // The position moves past the entry before it is returned, so the next call goes on behind
        // it; at the end of the table each further call gives null.
        const HolEntry* entry = entries_[iterPos_++].get();
        if (entry->kind == iterKind_)
            return entry;
    }
    return nullptr;
}

// Copies the entries in table order, so the result can be edited apart from the table and handed
// back to ReplaceEntries.
std::vector<HolEntry> HolTab::GetEntries() const
{
    std::vector<HolEntry> entries;
    entries.reserve(entries_.size());
    for (const std::unique_ptr<HolEntry>& entry : entries_)
        entries.push_back(*entry);
    return entries;
}

void HolTab::ReplaceEntries(const std::vector<HolEntry>& entries)
{
    Clear();
    // Added without sorting, so that one sort and one rebuild at the end serve the whole list.
    for (const HolEntry& entry : entries)
        AddEntry(entry, false);
    Sort();
    RebuildIndex();
}

void HolTab::RemoveKind(std::int32_t kind)
{
    DropHolidayCache();
    std::erase_if(entries_, [kind](const std::unique_ptr<HolEntry>& entry) {
        return entry->kind == kind;
    });
    // Erasing keeps the order, so no sort is needed, but the entries behind a removed one moved
    // down and the positions in the index are out of date.
    RebuildIndex();
}

void HolTab::Clear()
{
    DropHolidayCache();
    entries_.clear();
    // Ends a walk in progress as well: 0 is neither of the two kinds.
    iterKind_ = 0;
    iterPos_ = 0;
    RebuildIndex();
}

void HolTab::Sort()
{
    DropHolidayCache();
    // Holidays (kind 1) come before outages (kind 2), and within a kind the every-year keys, at
    // most 1231 for real dates, come before the dated ones. Being stable, the sort keeps entries
    // of the same kind and date in the order they were added. It moves positions, so RebuildIndex
    // has to follow.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const std::unique_ptr<HolEntry>& a, const std::unique_ptr<HolEntry>& b) {
                         return std::pair(a->kind, a->dateKey) < std::pair(b->kind, b->dateKey);
                     });
}

void HolTab::RebuildIndex()
{
    DropHolidayCache();
    index_.clear();
    datedOutages_.Clear();
    yearlyOutages_.Clear();
    // Entries go in by ascending position, the order in which EntriesUnder has to get them for its
    // merge.
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        const HolEntry& entry = *entries_[position];
        // A holiday or a one-day outage concerns a single key and goes straight into the index;
        // longer outages become ranges, which spares one index entry per day. An outage with a
        // duration below 1 goes into neither: it stays in the table and is saved, but no date
        // finds it.
        if (entry.kind == HolEntry::kHoliday || (entry.kind == HolEntry::kOutage && entry.duration == 1))
            index_.emplace(entry.dateKey, position);
        else if (entry.kind == HolEntry::kOutage && entry.duration > 1)
            IndexOutage(entry, position);
    }
    datedOutages_.Build();
    yearlyOutages_.Build();
}

void HolTab::IndexOutage(const HolEntry& entry, std::size_t position)
{
    const int year = entry.Year();
    const int month = entry.Month();
    const int day = entry.Day();
    if (!IsValidEventDate(year, month, day)) {
        // No calendar to walk: the entry stands under its own key alone.
        index_.emplace(entry.dateKey, position);
        return;
    }
    if (year == 0) {
        // The days of a year from the outage's date on, wrapping from
        // December to January; a year holds 29 February.
        const std::int64_t first = DayOfLeapYear(month, day);
        // Counted past the end of the year when the outage wraps: 30 December for 5 days runs from
        // day 364 to day 368. As 29 February counts as a day, 28 February for 3 days runs from 58
        // to 60 and ends on 1 March in every year.
        const std::int64_t last = first + std::min(entry.duration, kDaysOfLongestYear) - 1;
        // The part up to 31 December, in the example days 364 and 365.
        yearlyOutages_.Add(first, std::min<std::int64_t>(last, kDaysOfLongestYear - 1), position);
        // The part from 1 January on, in the example days 0 to 2, since 368 - 366 = 2. Without a
        // wrap the last day is below 0 and the range is empty. At the full 366 days it ends on the
        // day before the first, so the two parts do not overlap.
        yearlyOutages_.Add(0, last - kDaysOfLongestYear, position);
        return;
    }
    const std::int64_t first = DateC(year, month, day).GetDayNumber();
    // The sum is made in 64 bits, and the next line cuts it at the last day of the year 9999.
    const std::int64_t last = first + std::min(entry.duration, kMaxOutageDays) - 1;
    datedOutages_.Add(first, std::min<std::int64_t>(last, lastCachedDay_), position);
}

// Gives the positions of all entries on the day of one key, in table order. A long outage with a
// valid date stands in the ranges and everything else in the index, so no position comes up twice.
std::vector<std::size_t> HolTab::EntriesUnder(std::int32_t key) const
{
    std::vector<std::size_t> positions;
    const auto [first, last] = index_.equal_range(key);
    for (auto it = first; it != last; ++it)
        positions.push_back(it->second);
    std::vector<std::size_t> ranged;
    if (const std::optional<DayOfKey> covered = DayOfDateKey(key))
        ranged = (covered->everyYear ? yearlyOutages_ : datedOutages_).ValuesHolding(covered->day);
    if (!ranged.empty()) {
        // std::merge needs both lists ascending; the result then is as well, which keeps the names
        // of GetNamesOn in table order under each key.
        std::vector<std::size_t> merged(positions.size() + ranged.size());
        std::merge(positions.begin(), positions.end(), ranged.begin(), ranged.end(), merged.begin());
        positions = std::move(merged);
    }
    return positions;
}

bool HolTab::OutageRangeCovers(std::int32_t key) const
{
    const std::optional<DayOfKey> covered = DayOfDateKey(key);
    // Asks for a yes or no alone, so GetDayKind builds no list of positions. A key that is no
    // calendar date is covered by nothing.
    return covered && (covered->everyYear ? yearlyOutages_ : datedOutages_).AnyHolds(covered->day);
}

int HolTab::GetDayKind(int year, int month, int day) const
{
    // A set of bits: 1 for a holiday, 2 for an outage, so 3 means the day has both.
    int kind = 0;
    auto visit = [&](std::optional<std::int32_t> key) {
        if (!key)
            return;
        const auto [first, last] = index_.equal_range(*key);
        for (auto it = first; it != last; ++it) {
            const std::int32_t entryKind = entries_[it->second]->kind;
            if (entryKind == HolEntry::kHoliday)
                kind |= 1;
            else if (entryKind == HolEntry::kOutage)
                kind |= 2;
        }
        // The index holds no long outages with a valid date, so the ranges have to be asked too.
        if (OutageRangeCovers(*key))
            kind |= 2;
    };
    visit(HolEntry::MakeDateKey(year, month, day));
    // 25 December 2024 is looked up under 20241225 and then under 1225. For year 0 the two keys
    // are the same and one visit is enough.
    if (year != 0)
        visit(HolEntry::MakeDateKey(0, month, day));
    return kind;
}

// Works out the answer from the index without the cache, which CachedBlock fills from here.
// One-day outages share the index, so the kind is tested. An entry without a state counts in every
// calendar, and an empty state asked for accepts the entries of every calendar; otherwise the
// states have to be equal to the letter.
bool HolTab::IsHolidayOn(int year, int month, int day, std::string_view state) const
{
    auto holidayUnder = [&](std::optional<std::int32_t> key) {
        if (!key)
            return false;
        const auto [first, last] = index_.equal_range(*key);
        return std::any_of(first, last, [&](const auto& indexed) {
            const HolEntry& entry = *entries_[indexed.second];
            return entry.kind == HolEntry::kHoliday &&
                   (entry.state.empty() || state.empty() || entry.state == state);
        });
    };
    return holidayUnder(HolEntry::MakeDateKey(year, month, day)) ||
           holidayUnder(HolEntry::MakeDateKey(0, month, day));
}

// Answers from the cache of the state's calendar, working out a block of days the first time one
// of them is asked for. It is const yet may write to the cache, which matters if calls come from
// more than one thread.
bool HolTab::IsHoliday(const DateC& date, std::string_view state) const
{
    if (!date.IsSet())
        return false;
    const std::int32_t dayNumber = date.GetDayNumber();
    // The cache has room for the years 1 to 9999; other days are worked out at each call. The test
    // also keeps the offset below from being negative.
    if (dayNumber < firstCachedDay_ || dayNumber > lastCachedDay_) {
        int year = 0;
        int month = 0;
        int day = 0;
        date.GetYmd(&year, &month, &day);
        return IsHolidayOn(year, month, day, state);
    }
    const auto offset = static_cast<std::size_t>(dayNumber - firstCachedDay_);
    CalendarDays& calendar = CachedCalendar(state);
    // The quotient picks the block and the remainder the day's bit in it. The calendar reference
    // is used at once, because a later CachedCalendar call may drop the cache it points into.
    return CachedBlock(calendar, offset / kBlockDays).test(offset % kBlockDays);
}

void HolTab::DropHolidayCache() const
{
    // Points into calendars_, so it is reset together with them; left alone, it would lead the
    // next CachedCalendar call to a destroyed calendar.
    lastCalendar_ = nullptr;
    calendars_.clear();
}

HolTab::CalendarDays& HolTab::CachedCalendar(std::string_view state) const
{
    // Calls for one state tend to follow each other, as in GetHolidaysInPeriod, so the last
    // calendar is tried before the search.
    if (lastCalendar_ != nullptr && lastCalendar_->state == state)
        return *lastCalendar_;
    for (const std::unique_ptr<CalendarDays>& calendar : calendars_) {
        if (calendar->state == state) {
            lastCalendar_ = calendar.get();
            return *calendar;
        }
    }
    // When the limit is reached all calendars go, not just the oldest. This costs recomputing and
    // changes no answer, and it keeps callers with many states from growing the cache without end.
    if (calendars_.size() >= kMaxCachedCalendars)
        DropHolidayCache();
    auto calendar = std::make_unique<CalendarDays>();
    calendar->state.assign(state);
    // One empty pointer per block; the blocks themselves come later. The difference is the offset
    // of the last day, so dividing it gives that day's block and adding 1 gives the number of
    // blocks.
    calendar->blocks.resize(static_cast<std::size_t>(lastCachedDay_ - firstCachedDay_) / kBlockDays + 1);
    // Taken before the move, which passes on ownership but leaves the object where it is.
    lastCalendar_ = calendar.get();
    calendars_.push_back(std::move(calendar));
    return *lastCalendar_;
}

const HolTab::DayBlock& HolTab::CachedBlock(CalendarDays& calendar, std::size_t block) const
{
    std::unique_ptr<DayBlock>& cached = calendar.blocks[block];
    if (cached != nullptr)
        return *cached;
    auto days = std::make_unique<DayBlock>();
    const std::int32_t blockStart = firstCachedDay_ + static_cast<std::int32_t>(block) * kBlockDays;
    // The last block may reach past the last cached day; its remaining bits stay clear and are not
    // asked for.
    for (std::int32_t i = 0; i < kBlockDays && blockStart + i <= lastCachedDay_; ++i) {
        int year = 0;
        int month = 0;
        int day = 0;
        DateC(blockStart + i).GetYmd(&year, &month, &day);
        days->set(static_cast<std::size_t>(i), IsHolidayOn(year, month, day, calendar.state));
    }
    // Stored when every day is filled in, so an exception on the way leaves no half-filled block
    // that would later pass for a finished one.
    cached = std::move(days);
    return *cached;
}

void HolTab::GetHolidaysInPeriod(std::set<DateC>& days, std::string_view state, const DateC& first,
                                 std::int32_t count) const
{
    // Adds to what the set already holds, so a caller can collect several periods or states in it.
    // A count of 0 or less adds nothing.
    for (std::int32_t i = 0; i < count; ++i) {
        const DateC date = first.AddDays(i);
        if (IsHoliday(date, state))
            days.insert(date);
    }
}

// Collects holidays and outages alike, those under the date's own key first and the every-year
// ones after them.
std::vector<std::string> HolTab::GetNamesOn(const DateC& date) const
{
    std::vector<std::string> names;
    if (!date.IsSet())
        return names;
    int year = 0;
    int month = 0;
    int day = 0;
    date.GetYmd(&year, &month, &day);
    auto collect = [&](std::optional<std::int32_t> key) {
        if (!key)
            return;
        for (const std::size_t position : EntriesUnder(*key)) {
            std::string text = NameWithState(*entries_[position]);
            // Equal texts are listed once. The state is part of the text, so one name in two
            // calendars gives two texts, while a dated and an every-year entry with the same name
            // and state give one.
            if (std::find(names.begin(), names.end(), text) == names.end())
                names.push_back(std::move(text));
        }
    };
    collect(HolEntry::MakeDateKey(year, month, day));
    if (year != 0)
        collect(HolEntry::MakeDateKey(0, month, day));
    return names;
}

bool HolTab::Load(const CIniFile& profile)
{
    // Cleared before reading, so a failed load leaves an empty table and not the previous entries.
    Clear();
    std::string dates;
    std::string outages;
    try {
        // Both values are read before either is parsed, so an error in the second does not leave a
        // table with holidays alone.
        dates = profile.GetString(kSection, kDatesKey);
        outages = profile.GetString(kSection, kOutagesKey);
    } catch (const ProfileError& error) {
        ShowMessageF("%s", error.what());
        return false;
    }

    // Holidays: key ":" name [":" state], the state being the rest.
    for (std::string_view piece : SplitAt(dates, ';')) {
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos)
            continue;
        // Leading zeros are read as decimal digits, so "00001225" gives 1225. Whether the key is a
        // calendar date is not checked: such an entry is kept and written back by Save.
        const std::optional<std::int32_t> key = ReadWholeInt(piece.substr(0, colon));
        if (!key)
            continue;
        const std::string_view rest = piece.substr(colon + 1);
        const std::size_t second = rest.find(':');
        // In "00001225:Christmas:" the rest is "Christmas:", the second colon is at 9 and the
        // state is empty. Without a second colon substr takes the whole rest as the name.
        const std::string_view name = rest.substr(0, second);
        const std::string_view state =
            second == std::string_view::npos ? std::string_view {} : rest.substr(second + 1);
        AddEntry(HolEntry(HolEntry::kHoliday, *key, 0, std::string(name), std::string(state)), false);
    }

    // Outages: key ":" duration ":" name [":" state]; a malformed piece is
    // passed over and the later ones are still read.
    for (std::string_view piece : SplitAt(outages, ';')) {
        const std::vector<std::string_view> fields = SplitAt(piece, ':');
        if (fields.size() < 3)
            continue;
        const std::optional<std::int32_t> key = ReadWholeInt(fields[0]);
        const std::optional<std::int32_t> duration = ReadWholeInt(fields[1]);
        if (!key || !duration)
            continue;
        // The lengths of the first three fields and their three colons: for "20240501:3:Works:N:S"
        // it is 8 + 1 + 5 + 3 = 17. The state is cut from the piece itself, not from the fields,
        // so it keeps its inner colon as "N:S".
        const std::size_t stateStart =
            fields[0].size() + fields[1].size() + fields[2].size() + 3;
        // With three fields the start lies one past the end of the piece, where substr would
        // throw, so the number of fields is tested first.
        const std::string_view state =
            fields.size() > 3 ? piece.substr(stateStart) : std::string_view {};
        AddEntry(HolEntry(HolEntry::kOutage, *key, *duration, std::string(fields[2]),
                          std::string(state)),
                 false);
    }

    Sort();
    RebuildIndex();
    return true;
}

bool HolTab::Save(CIniFile& profile) const
{
    // Formatted straight onto the end of the values, with no text per entry.
    std::string dates;
    std::string outages;
    // Writes the forms Load reads, keys padded to eight digits: 25 December of every year becomes
    // "00001225:Christmas:;". The colon before the state is written even when the state is empty.
    // Entries of any other kind are left out.
    for (const std::unique_ptr<HolEntry>& entry : entries_) {
        if (entry->kind == HolEntry::kHoliday)
            fmt::format_to(std::back_inserter(dates), "{:08}:{}:{};", entry->dateKey, entry->name, entry->state);
        else if (entry->kind == HolEntry::kOutage)
            fmt::format_to(std::back_inserter(outages), "{:08}:{}:{}:{};", entry->dateKey, entry->duration,
                           entry->name, entry->state);
    }
    try {
        profile.WriteString(kSection, kDatesKey, dates);
        profile.WriteString(kSection, kOutagesKey, outages);
    } catch (const ProfileError& error) {
        ShowMessageF("%s", error.what());
        return false;
    }
    return true;
}

bool HolTab::ImportCsv(const std::filesystem::path& path, bool replace, bool outages)
{
    if (path.empty()) {
        ShowMessageF("No file specified.");
        return false;
    }
    int error = 0;
    const std::optional<std::string> bytes = ReadWholeFile(path, error);
    if (!bytes) {
        ShowMessageF("Cannot open events import file: %s.", path.string());
        return false;
    }
    // Decoded before anything is checked, as the name and state rules expect UTF-8. The lines and
    // their fields are views into this text, so it has to stay alive until the loop is done.
    const std::string text = cp1252::DecodeText(*bytes);
    const std::vector<std::string_view> lines = SplitLines(text);

    // The import is all or nothing. Bad lines go to the error log, one line
    // each, and one warning names their count: a file of many bad lines is
    // never a flood of message boxes, and none of its events is taken.
    ClearErrors();
    std::vector<HolEntry> imported;
    for (std::size_t i = 1; i < lines.size(); ++i) {  // line 0 is the heading
        if (lines[i].starts_with('#') || TrimWhiteSpace(lines[i]).empty())
            continue;
        if (std::optional<HolEntry> entry = ParseImportLine(lines[i], outages))
            imported.push_back(std::move(*entry));
    }
    // The count was cleared before the loop and rises by one per refused line. Returning here,
    // before RemoveKind, is what keeps the table as it was.
    if (GetErrorCount() > 0) {
        ShowWarning("No events were imported: %d lines of the file could not be read.", GetErrorCount());
        return false;
    }

    // A file that yields nothing replaces nothing.
    if (replace && !imported.empty())
        RemoveKind(outages ? HolEntry::kOutage : HolEntry::kHoliday);
    // Without replace these join the entries already there, and nothing looks for duplicates:
    // importing a file twice lists its events twice.
    for (const HolEntry& entry : imported)
        AddEntry(entry, false);
    Sort();
    RebuildIndex();
    return true;
}

// ---- free functions -------------------------------------------------------

bool ParseEventDate(std::string_view text, int& year, int& month, int& day)
{
    int first = 0;
    int second = 0;
    int third = 0;
    // A failed form may leave numbers in these variables; that does no harm, since a form that
    // succeeds sets each one that is used after it.
    if (ThreeNumbers(text, '/', first, second, third) || ThreeNumbers(text, '-', first, second, third)) {
        year = first;
        month = second;
        day = third;
        // No day is above 31, so a larger last number must be the year: "25/12/2024" is read day
        // first and "2024-12-25" year first. A last number up to 31 is taken as the day, so
        // "05/06/07" is 7 June of the year 5.
        if (third > 31) {
            day = first;
            year = third;
        }
        return true;
    }
    // Forms without a year give year 0, an event of every year. The result may still be no real
    // date, such as "40/13", so callers follow up with IsValidEventDate.
    if (DayAndMonthNumber(text, first, second) || DayThenMonthName(text, first, second) ||
        MonthNameThenDay(text, first, second)) {
        year = 0;
        month = second;
        day = first;
        return true;
    }
    return false;
}

bool IsValidEventDate(int year, int month, int day)
{
    // The month is checked before DaysInMonth is asked, so that function gets 1 to 12 here.
    if (year < 0 || year > kLastYear || month < 1 || month > 12 || day < 1)
        return false;
    // Every-year dates may fall on 29 February.
    return day <= DateC::DaysInMonth(year == 0 ? kLeapYearFromJanuary : year, month);
}

std::string EventDateText(std::int32_t dateKey)
{
    const int year = dateKey / 10000;
    const int month = dateKey / 100 % 100;
    const int day = dateKey % 100;
    // Every-year keys have no year part and reach 1231 at most, while the lowest dated key is
    // 10101, so the limit separates the two: 1225 gives "25/12" and 20241225 gives "25/12/2024".
    if (dateKey < 10001)
        return fmt::sprintf("%02d/%02d", day, month);
    return fmt::sprintf("%02d/%02d/%04d", day, month, year);
}

std::string ValidateHolidayName(std::string_view name)
{
    // Unlike a state, where empty means every calendar, a name has to be given.
    if (name.empty())
        return "An event name cannot be empty.";
    return CheckEventText(name, "An event name", kMaxHolidayNameLength);
}

std::string ValidateHolidayState(std::string_view state)
{
    return CheckEventText(state, "A state", kMaxHolidayStateLength);
}

HolTab& HolidayTable()
{
    // Created at the first call and shared by the whole process.
    static HolTab table;
    return table;
}

void ResetHolidayTable()
{
    // Empties the table in place, so references from HolidayTable stay good.
    HolidayTable().Clear();
}

}  // namespace korvex
