/*
 * Moves a roster template between memory and the environment file, and copies one record into
 * another. The pattern count rule reads numGroups_, replaceStrategy_ and multiPattern_, so
 * CopyFrom and Read must fill those three before they size patterns_. Read takes one of two routes
 * depending on whether the MultiPattern key is present; Write stores that key, so a template it
 * has written is read by the numbered sections afterwards.
 */
#include "model/RstrTemplateC.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace korvex {

namespace {

// No value can hold a line end, so this default tells a missing key from
// any stored value.
constexpr std::string_view kMissing = "\n";

bool HasKey(const CIniFile& file, std::string_view section, std::string_view key)
{
    // Read needs this to tell an absent MultiPattern from one stored as 0, which its default of 0
    // would hide.
    return file.GetString(section, key, kMissing) != kMissing;
}

// The pattern number of a section "<template>:<number>" given the text after
// the colon, or 0 when it is no such number.
std::int32_t PatternNumberOf(std::string_view digits)
{
    // PatternSection writes no leading zeros, so "A:01" must not count as pattern 1: Read would
    // look for "A:1".
    if (digits.empty() || digits.front() == '0')
        return 0;
    std::int32_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, number);
    // Trailing text leaves ptr short of end and overflow sets ec, so "7x" gives 0, not 7; "-3"
    // parses but fails the last test.
    return ec == std::errc {} && ptr == end && number > 0 ? number : 0;
}

// The highest pattern number, up to `limit`, whose section the file holds.
std::int32_t LastPatternSectionHeld(const CIniFile& file, std::string_view name, std::int32_t limit)
{
    const std::string prefix = std::string(name) + ":";
    std::int32_t last = 0;
    for (const std::string& section : file.GetSectionsStartingWith(prefix)) {
        // Letter case folds within the byte length, so the number starts at
        // the prefix's length.
        const std::int32_t number = PatternNumberOf(std::string_view(section).substr(prefix.size()));
        // Numbers above the limit are skipped, not lowered to it: with limit 3, sections 1, 2 and
        // 9 give 2. Gaps are not noticed, so sections 1 and 3 give 3.
        if (number <= limit)
            last = std::max(last, number);
    }
    return last;
}

}  // namespace

RstrTemplateC::RstrTemplateC() : patterns_(1) {}

RstrTemplateC::RstrTemplateC(const RstrTemplateC& other)
{
    CopyFrom(other);
}

RstrTemplateC& RstrTemplateC::operator=(const RstrTemplateC& other)
{
    // CopyFrom resizes to the ruled count, so without this test a self-assignment could drop
    // patterns or add default ones.
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

void RstrTemplateC::CopyFrom(const RstrTemplateC& other)
{
    name_ = other.name_;
    majorCycleLength_ = other.majorCycleLength_;
    numGroups_ = other.numGroups_;
    replaceStrategy_ = other.replaceStrategy_;
    multiPattern_ = other.multiPattern_;
    useUnavailable_ = other.useUnavailable_;
    formalChangeTrigger_ = other.formalChangeTrigger_;
    // The rule is applied to this object, so the fields above must be copied first. With
    // MultiPattern set and strategy 0, a source with 5 groups but 3 patterns gives a copy of 5,
    // the last two default.
    const std::int32_t count = GetRuledPatternCount();
    std::vector<RstrPatternC> patterns(static_cast<std::size_t>(count));
    const std::int32_t copied = std::min(count, other.GetPatternCount());
    std::copy_n(other.patterns_.begin(), copied, patterns.begin());
    patterns_ = std::move(patterns);
    scaleTarget_ = other.scaleTarget_;
    targets_ = other.targets_;
}

void RstrTemplateC::SetMajorCycleLength(std::int32_t days)
{
    majorCycleLength_ = std::max(days, 1);
}

std::int32_t RstrTemplateC::GetRuledPatternCount() const
{
    if (!multiPattern_) {
        return 1;
    }
    // The 64-bit type keeps the subtraction from overflowing for the lowest 32-bit group count.
    // Under strategy 2, 4 groups give 3 patterns, and 0 groups give -1, which the clamp raises to
    // 0.
    const std::int64_t groups = std::int64_t {numGroups_} - (replaceStrategy_ == kExternalGroup ? 1 : 0);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(groups, 0, kMaxPatterns));
}

RstrPatternC* RstrTemplateC::GetPattern(std::int32_t index)
{
    return IsPatternIndex(index) ? &patterns_[static_cast<std::size_t>(index)] : nullptr;
}

const RstrPatternC* RstrTemplateC::GetPattern(std::int32_t index) const
{
    return IsPatternIndex(index) ? &patterns_[static_cast<std::size_t>(index)] : nullptr;
}

const RstrPatternC* RstrTemplateC::GetPatternForGroup(std::int32_t groupIndex) const
{
    if (groupIndex < 0) {
        return nullptr;
    }
    return GetPattern(multiPattern_ ? groupIndex : 0);
}

void RstrTemplateC::SetPatternCount(std::int32_t n, bool keep)
{
    n = std::clamp(n, 0, kMaxPatterns);
    // An equal count keeps the contents even when `keep` is clear, so this call cannot serve to
    // reset the patterns.
    if (n == GetPatternCount()) {
        return;
    }
    std::vector<RstrPatternC> patterns(static_cast<std::size_t>(n));
    if (keep) {
        std::copy_n(patterns_.begin(), std::min(n, GetPatternCount()), patterns.begin());
    }
    // The old array is released here, so pointers obtained earlier from GetPattern must not be
    // used afterwards.
    patterns_ = std::move(patterns);
}

std::string RstrTemplateC::PatternSection(std::string_view templateName, std::int32_t number)
{
    return fmt::sprintf("%s:%d", templateName, number);
}

void RstrTemplateC::Read(const CIniFile& file, std::string_view name)
{
    name_ = std::string(name);
    SetMajorCycleLength(file.GetInt(name, "MajorCycleLength", 1));
    numGroups_ = file.GetInt(name, "NumGroups", 0);
    replaceStrategy_ = file.GetInt(name, "ReplaceStrategy", 0);
    formalChangeTrigger_ = file.GetInt(name, "FormalChangeTrigger", 0);
    targets_.Parse(file.GetString(name, "Targets"));
    scaleTarget_ = file.GetInt(name, "ScaleTarget", 0) != 0;
    useUnavailable_ = file.GetInt(name, "UseUnavailable", 0) != 0;

    const bool legacy = !HasKey(file, name, "MultiPattern");
    multiPattern_ = !legacy && file.GetInt(name, "MultiPattern", 0) != 0;
    // This must come after the group count, strategy and name are set, since it uses them, and
    // before the array is sized, since it may lower the group count.
    if (multiPattern_)
        BoundGroupsByPatternsHeld(file);
    patterns_.assign(static_cast<std::size_t>(GetRuledPatternCount()), RstrPatternC());
    if (legacy) {
        // The array cannot be empty here: a legacy template has multiPattern_ false, for which the
        // rule gives 1.
        patterns_.front().Read(file, name);
        return;
    }
    // With MultiPattern stored as 0 this runs once and takes the shared pattern from "<name>:1",
    // not from the template's own section.
    for (std::int32_t i = 0; i < GetPatternCount(); ++i) {
        patterns_[static_cast<std::size_t>(i)].Read(file, PatternSection(name, i + 1));
    }
}

void RstrTemplateC::BoundGroupsByPatternsHeld(const CIniFile& file)
{
    const std::int32_t ruled = GetRuledPatternCount();
    const std::int32_t held = LastPatternSectionHeld(file, name_, ruled);
    // The search stops at the ruled count, so held is never greater; a ruled count of 0 also
    // returns here.
    if (held == ruled)
        return;
    // For example, 10 groups under strategy 2 ask for 9 patterns. If the last section held is 4,
    // the groups become 5, and the rule then gives 4.
    const std::int32_t groups = held + (replaceStrategy_ == kExternalGroup ? 1 : 0);
    ShowMessageF("Template \"%s\" has %d groups, but the environment file holds line patterns "
                 "for only %d of them; it was read with %d groups.",
                 name_, numGroups_, held, groups);
    numGroups_ = groups;
}

void RstrTemplateC::Write(CIniFile& file) const
{
    file.WriteInt(name_, "MajorCycleLength", majorCycleLength_);
    file.WriteInt(name_, "NumGroups", numGroups_);
    file.WriteInt(name_, "MultiPattern", multiPattern_ ? 1 : 0);
    file.WriteInt(name_, "ReplaceStrategy", replaceStrategy_);
    file.WriteInt(name_, "FormalChangeTrigger", formalChangeTrigger_);
    file.WriteString(name_, "Targets", targets_.ToString());
    file.WriteInt(name_, "ScaleTarget", scaleTarget_ ? 1 : 0);
    file.WriteInt(name_, "UseUnavailable", useUnavailable_ ? 1 : 0);
    // The count held decides how many sections are written, so after a change of the group count
    // SetPatternCount must run first for the two to agree in the file.
    for (std::int32_t i = 0; i < GetPatternCount(); ++i) {
        patterns_[static_cast<std::size_t>(i)].Write(file, PatternSection(name_, i + 1));
    }
}

}  // namespace korvex
