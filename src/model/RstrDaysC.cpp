#include "model/RstrDaysC.h"

#include "base/ErrorLog.h"
#include "model/ActivityTypeTable.h"
#include "platform/Archive.h"
#include "platform/TextUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

namespace korvex {

namespace {

// Files of this version and lower have no not-counted flag.
constexpr std::uint16_t kLastVersionWithoutNotCounted = 0x108;

// Smallest filed timed activity: two one-byte string lengths, id, loading, two flags
// and four times.
constexpr std::size_t kMinSplitActivityBytes = 1 + 1 + 4 + 2 + 1 + 1 + 4 * 4;

constexpr std::string_view kCodeSeparators = " \t";
constexpr std::string_view kUnknownCodeText = "?";

// Tells split days while a line is read: a code whose not-counted bit is
// clear and whose id names no activity type. Each id is looked up in the
// activity-type table once per line, not once per day.
class SplitDayTest {
public:
    // The index of the first split day among the codes, or their size.
    std::size_t FindSplit(std::span<const std::uint8_t> codes)
    {
        std::size_t i = 0;
        while (i < codes.size()) {
            while (i < codes.size() && kinds_[codes[i]] == kPlain)
                ++i;
            if (i == codes.size())
                break;
            std::uint8_t& kind = kinds_[codes[i]];
            if (kind == kUnknown)
                kind = GetActivityType(codes[i]) != nullptr ? kPlain : kSplit;
            if (kind == kSplit)
                return i;
        }
        return codes.size();
    }

private:
    static constexpr std::uint8_t kPlain = 0;
    static constexpr std::uint8_t kSplit = 1;
    static constexpr std::uint8_t kUnknown = 2;

    // Per stored byte; not-counted bytes (bit 7) are never split days.
    std::array<std::uint8_t, 256> kinds_ = MakeKinds();

    static std::array<std::uint8_t, 256> MakeKinds()
    {
        std::array<std::uint8_t, 256> kinds {};
        std::fill(kinds.begin(), kinds.begin() + DayCodeC::kIdMask + 1, kUnknown);
        return kinds;
    }
};

}  // namespace

RstrDaysC::RstrDaysC(DateC start, std::int32_t dayCount) : start_(start)
{
    SetLength(dayCount);
}

RstrDaysC::RstrDaysC(std::string_view codeText)
{
    const std::vector<std::string_view> words = SplitWords(codeText, kCodeSeparators);
    codes_.assign(words.size(), DayCodeC::kVoidByte);
    valid_ = !words.empty();
    for (std::size_t day = 0; day < words.size(); ++day) {
        const ActivityType* type = FindActivityTypeByCode(words[day]);
        if (type == nullptr) {
            valid_ = false;
            break;
        }
        codes_[day] = DayCodeC::FromActivity(type).GetByte();
    }
}

RstrDaysC::RstrDaysC(const RstrDaysC& other)
    : start_(other.start_), codes_(other.codes_), valid_(other.valid_)
{
}

RstrDaysC& RstrDaysC::operator=(const RstrDaysC& other)
{
    if (this != &other) {
        start_ = other.start_;
        end_ = DateC();
        codes_ = other.codes_;
        valid_ = other.valid_;
        splitDays_.clear();
    }
    return *this;
}

DayCodeC RstrDaysC::GetCode(std::int32_t day) const
{
    if (!IsInRange(day))
        return DayCodeC::Void();
    const std::uint8_t stored = codes_[static_cast<std::size_t>(day)];
    if (stored != 0)
        return DayCodeC(stored);
    const auto list = splitDays_.find(day);
    if (list == splitDays_.end())
        return DayCodeC(stored);
    if (list->second.empty())
        return DayCodeC::Void();
    return DayCodeC(static_cast<std::uint8_t>(list->second.front().id & DayCodeC::kIdMask));
}

void RstrDaysC::SetCode(DayCodeC code, std::int32_t day)
{
    if (!IsInRange(day))
        return;
    codes_[static_cast<std::size_t>(day)] = code.GetByte();
    if (!splitDays_.empty())
        splitDays_.erase(day);
}

void RstrDaysC::SetCounted(std::int32_t day, bool counted)
{
    if (!IsInRange(day))
        return;
    std::uint8_t& code = codes_[static_cast<std::size_t>(day)];
    // A day without an activity stays the void code; a split day (stored as
    // 0) is void only while it is not counted.
    if (counted && code == DayCodeC::kVoidByte && !splitDays_.contains(day))
        return;
    code = counted ? static_cast<std::uint8_t>(code & ~DayCodeC::kNotCountedBit)
                   : static_cast<std::uint8_t>(code | DayCodeC::kNotCountedBit);
}

bool RstrDaysC::IsSplitDay(std::int32_t day) const
{
    if (!IsInRange(day))
        return false;
    const DayCodeC code(codes_[static_cast<std::size_t>(day)]);
    return !code.IsNotCounted() && code.GetActivityType() == nullptr;
}

std::vector<ActivityType> RstrDaysC::GetDayActivities(std::int32_t day) const
{
    if (!IsInRange(day))
        return {};
    if (IsSplitDay(day)) {
        const auto list = splitDays_.find(day);
        return list == splitDays_.end() ? std::vector<ActivityType> {} : list->second;
    }
    const DayCodeC code(codes_[static_cast<std::size_t>(day)]);
    if (code.IsNotCounted())
        return {};
    return {*code.GetActivityType()};
}

void RstrDaysC::ClearDayActivities(std::int32_t day)
{
    const auto list = splitDays_.find(day);
    if (list != splitDays_.end())
        list->second.clear();
}

void RstrDaysC::AddDayActivity(std::int32_t day, ActivityType activity)
{
    if (!IsInRange(day))
        return;
    splitDays_[day].push_back(std::move(activity));
    codes_[static_cast<std::size_t>(day)] = 0;
}

void RstrDaysC::SetLength(std::int32_t n)
{
    const std::int32_t count = n < 0 ? 0 : n;
    codes_.resize(static_cast<std::size_t>(count), DayCodeC::kVoidByte);
    splitDays_.erase(splitDays_.lower_bound(count), splitDays_.end());
}

void RstrDaysC::Lengthen(std::int32_t n)
{
    if (n > GetDayCount())
        SetLength(n);
}

std::string RstrDaysC::ToString() const
{
    std::string text;
    for (std::int32_t day = 0; day < GetDayCount(); ++day) {
        if (day > 0)
            text += ' ';
        const ActivityType* type = GetCode(day).GetActivityType();
        text += type != nullptr ? std::string_view(type->code) : kUnknownCodeText;
    }
    return text;
}

void RstrDaysC::Serialize(Archive& archive, std::uint16_t version)
{
    if (archive.IsStoring())
        Write(archive);
    else
        Read(archive, version);
}

void RstrDaysC::Write(Archive& archive) const
{
    if (codes_.size() > std::numeric_limits<std::uint16_t>::max())
        throw ArchiveError(fmt::format(
            "A day line of {} days is longer than a roster file can hold", codes_.size()));
    DateC start = start_;
    start.Serialize(archive);
    archive.WriteWord(static_cast<std::uint16_t>(codes_.size()));
    // The codes go out in runs up to and including each split day, which is
    // followed by its activities.
    SplitDayTest splitDays;
    std::size_t runStart = 0;
    while (runStart < codes_.size()) {
        const std::span<const std::uint8_t> rest = std::span(codes_).subspan(runStart);
        const std::size_t split = splitDays.FindSplit(rest);
        if (split == rest.size())
            break;
        archive.WriteBytes(rest.first(split + 1));
        const auto day = static_cast<std::int32_t>(runStart + split);
        runStart += split + 1;
        std::vector<ActivityType> activities = GetDayActivities(day);
        archive.WriteInt32(static_cast<std::int32_t>(activities.size()));
        std::string error;
        for (ActivityType& activity : activities)
            activity.Serialize(archive, error);
    }
    archive.WriteBytes(std::span(codes_).subspan(runStart));
}

void RstrDaysC::Read(Archive& archive, std::uint16_t version)
{
    // Read into a fresh line so that a malformed record leaves this one as it
    // was; the end date is not filed and stays.
    RstrDaysC line;
    line.start_.Serialize(archive);
    const std::uint16_t dayCount = archive.ReadCount(1);
    line.SetLength(dayCount);
    const std::uint8_t mask = version <= kLastVersionWithoutNotCounted ? DayCodeC::kIdMask : 0xFF;
    SplitDayTest splitDays;
    std::size_t day = 0;
    while (day < dayCount) {
        // The codes up to and including the next split day come as one run;
        // the split day's activities follow it. Bytes past the split day are
        // copied too and overwritten by the next run.
        const std::span<const std::uint8_t> ahead = archive.PeekBytes(dayCount - day);
        const std::span<std::uint8_t> copied = std::span(line.codes_).subspan(day, ahead.size());
        std::transform(ahead.begin(), ahead.end(), copied.begin(),
                       [mask](std::uint8_t stored) { return static_cast<std::uint8_t>(stored & mask); });
        const std::size_t split = splitDays.FindSplit(copied);
        if (split == copied.size()) {
            archive.ReadBytes(dayCount - day);  // throws when the input ends early
            break;
        }
        archive.ReadBytes(split + 1);
        day += split + 1;
        line.ReadDayActivities(archive, static_cast<std::int32_t>(day - 1));
    }
    start_ = line.start_;
    codes_ = std::move(line.codes_);
    valid_ = true;
    splitDays_ = std::move(line.splitDays_);
}

void RstrDaysC::ReadDayActivities(Archive& archive, std::int32_t day)
{
    const std::int32_t activityCount = archive.ReadCount32(kMinSplitActivityBytes);
    for (std::int32_t i = 0; i < activityCount; ++i) {
        ActivityType activity;
        std::string error;
        activity.Serialize(archive, error);
        if (!error.empty())
            ShowMessageF("Error loading activity on day %s: %s", start_.AddDays(day).GetText(), error);
        AddDayActivity(day, std::move(activity));
    }
}

}  // namespace korvex
