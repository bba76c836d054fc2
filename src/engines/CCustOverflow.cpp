#include "engines/CCustOverflow.h"

#include "engines/ActivityLookup.h"
#include "model/CKXDoc.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace korvex {

namespace {

// Reads a code of 1 to kMaxCodeLength characters up to the next ":" and the
// ":" after it.
std::optional<std::string> ReadCode(std::string_view text, std::size_t& pos)
{
    const std::size_t colon = text.find(':', pos);
    if (colon == std::string_view::npos || colon == pos || colon - pos > CCustOverflow::kMaxCodeLength) {
        return std::nullopt;
    }
    std::string code(text.substr(pos, colon - pos));
    pos = colon + 1;
    return code;
}

// A decimal integer after optional white space, with an optional sign;
// whatever follows it is ignored.
std::optional<std::int32_t> ReadInteger(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    if (pos + 1 < text.size() && text[pos] == '+' && text[pos + 1] >= '0' && text[pos + 1] <= '9') {
        ++pos;
    }
    std::int32_t value = 0;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first) {
        return std::nullopt;
    }
    return value;
}

// The graded people of the run and, per grade, the order in which that
// grade's holders give the activity up.
class OverflowRun {
public:
    OverflowRun(CKXDoc& document, const ActivityLookup& types, std::string_view overflowCode)
        : types_(types), overflowCode_(overflowCode)
    {
        const std::int32_t gradeCount = GetNumGrades();
        lists_.resize(static_cast<std::size_t>(gradeCount));
        for (RstrGroupC* group : document.GetGroups()) {
            for (RstrPersonC* person : group->GetPeople()) {
                const std::int32_t grade = person->GetGrade().GetIndex();
                // Ungraded people, and a grade index beyond the table (a
                // damaged file), take no part.
                if (grade >= 0 && grade < gradeCount) {
                    entries_.push_back({person, 0, grade});
                }
            }
        }
        // The lists point into entries_, which no longer grows.
        for (CCustOverflow::Entry& entry : entries_) {
            lists_[static_cast<std::size_t>(entry.grade)].push_back(&entry);
        }
    }

    // Whether the person's day holds the overflow activity.
    bool Holds(const RstrPersonC& person, std::int32_t day) const
    {
        if (overflowCode_.empty() || person.GetDays().IsSplitDay(day)) {
            return false;
        }
        const ActivityType* type = types_.ById(person.GetDayCode(day));
        return type != nullptr && type->code == overflowCode_;
    }

    std::int32_t CountHolders(std::int32_t day) const
    {
        std::int32_t holders = 0;
        for (const CCustOverflow::Entry& entry : entries_) {
            holders += Holds(*entry.person, day) ? 1 : 0;
        }
        return holders;
    }

    // Moves the excess of the day to the replacement, one holder per grade
    // per turn, from the highest grade, until the excess is gone or a whole
    // turn finds nobody.
    void Cap(std::int32_t day, std::int32_t excess, DayCodeC replacement, DayWriteKey key)
    {
        std::vector<std::size_t> walk(lists_.size(), 0);
        bool moved = true;
        while (excess > 0 && moved) {
            moved = false;
            for (std::size_t grade = 0; grade < lists_.size() && excess > 0; ++grade) {
                RstrPersonC* holder = NextHolder(grade, walk[grade], day);
                if (holder != nullptr) {
                    holder->SetDayCode(replacement, day, key);
                    --excess;
                    moved = true;
                }
            }
        }
    }

    // At a cycle boundary: counts who held the activity over the days of the
    // cycle just ended and orders each grade, most often first.
    void CountCycle(std::int32_t firstDay, std::int32_t endDay)
    {
        for (CCustOverflow::Entry& entry : entries_) {
            for (std::int32_t day = firstDay; day < endDay; ++day) {
                entry.overflowCount += Holds(*entry.person, day) ? 1 : 0;
            }
        }
        for (std::vector<CCustOverflow::Entry*>& list : lists_) {
            std::stable_sort(list.begin(), list.end(),
                             [](const CCustOverflow::Entry* a, const CCustOverflow::Entry* b) {
                                 return CompareOverflowCounts(*a, *b);
                             });
        }
    }

    bool IsEmpty() const { return lists_.empty(); }

private:
    RstrPersonC* NextHolder(std::size_t grade, std::size_t& position, std::int32_t day) const
    {
        const std::vector<CCustOverflow::Entry*>& list = lists_[grade];
        while (position < list.size()) {
            RstrPersonC* person = list[position++]->person;
            if (Holds(*person, day)) {
                return person;
            }
        }
        return nullptr;
    }

    const ActivityLookup& types_;
    std::string_view overflowCode_;
    std::vector<CCustOverflow::Entry> entries_;
    std::vector<std::vector<CCustOverflow::Entry*>> lists_;
};

}  // namespace

CCustOverflow::CCustOverflow(std::string overflowCode, std::string replacementCode, std::int32_t maximum)
    : overflowCode_(std::move(overflowCode)), replacementCode_(std::move(replacementCode)), maximum_(maximum)
{
}

CCustOverflow CCustOverflow::FromParameters(std::string_view text)
{
    std::size_t pos = 0;
    std::optional<std::string> overflow = ReadCode(text, pos);
    std::optional<std::string> replacement = overflow ? ReadCode(text, pos) : std::nullopt;
    const std::optional<std::int32_t> maximum = replacement ? ReadInteger(text, pos) : std::nullopt;
    if (!maximum) {
        return CCustOverflow();
    }
    return CCustOverflow(std::move(*overflow), std::move(*replacement), *maximum);
}

void CCustOverflow::Customise(CKXDoc& document, std::int32_t from, std::int32_t count)
{
    const ActivityLookup types;
    const DayCodeC replacement = types.CodeFor(replacementCode_);
    OverflowRun run(document, types, overflowCode_);
    if (run.IsEmpty()) {
        return;
    }
    const RstrPatternRec* first = document.GetPatternRecord(0);
    const std::int32_t cycleLength = first == nullptr ? 0 : first->length;
    const std::int64_t end = std::int64_t {from} + std::max(count, 0);
    for (std::int32_t day = from; day < end; ++day) {
        const std::int64_t excess = std::int64_t {run.CountHolders(day)} - maximum_;
        if (excess > 0) {
            run.Cap(day, static_cast<std::int32_t>(excess), replacement, DayWriteKey {});
        }
        if (day != 0 && cycleLength != 0 && day % cycleLength == 0) {
            run.CountCycle(std::max(day - cycleLength, from), day);
        }
    }
}

bool CompareOverflowCounts(const CCustOverflow::Entry& a, const CCustOverflow::Entry& b)
{
    return a.overflowCount > b.overflowCount;
}

}  // namespace korvex
