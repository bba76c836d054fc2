// Roster generation: taking a template over into the document, laying each
// group's pattern onto its lines, the range customisers and the pattern
// customisation of every day, and the pattern arithmetic the rest of the
// program asks for (cycle and position on a date, group start and size).

#include "engines/ActFilter.h"
#include "base/ErrorLog.h"
#include "engines/ActivityLookup.h"
#include "engines/CCustOverflow.h"
#include "engines/CustomisationContext.h"
#include "engines/PositiveModulo.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/ReliefLogC.h"
#include "model/relLogHdrC.h"
#include "model/UserRight.h"
#include "model/TemplateList.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <numeric>
#include <utility>
#include <vector>

namespace korvex {

namespace {

constexpr std::int32_t kExternalGroupStrategy = RstrTemplateC::kExternalGroup;

std::uint16_t Low16(std::int32_t value)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

bool IsKnownStrategy(std::int32_t strategy)
{
    return strategy >= RstrTemplateC::kWithinGroup && strategy <= RstrTemplateC::kByActivity;
}

// The day index at which the group's pattern begins: the start-weekday
// offset plus the group offset (the pattern's own skew under the
// multi-pattern flag, else the group index times the skew).
std::int64_t PatternBegin(const CKXDoc& document, const RstrPatternRec& record, std::int32_t group)
{
    const std::int64_t groupOffset =
        document.GetMultiPattern() != 0 ? std::int64_t {record.skew} : std::int64_t {group} * record.skew;
    std::int64_t startOffset = 0;
    if (record.startDay != -1) {
        startOffset = PositiveModulo(std::int64_t {record.startDay} - document.GetStartDate().GetDayOfWeek(), 7);
    }
    return startOffset + groupOffset;
}

// The cycle of a day: -1 before the pattern begins.
std::int32_t CycleOf(std::int64_t day, std::int64_t begin, std::int32_t length)
{
    return day < begin ? -1 : static_cast<std::int32_t>((day - begin) / length);
}

// Whether `line` is the line the cycle picks: (cycle * step + start) mod n.
bool IsLineOfCycle(std::int32_t cycle, std::uint16_t step, std::uint16_t start, std::int32_t people,
                   std::int32_t line)
{
    return PositiveModulo(std::int64_t {cycle} * step + start, people) == line;
}

// Where the days of one person's line come from.
struct LineSource {
    RstrGroupC* group = nullptr;             // null: not an active group
    std::int32_t groupIndex = -1;
    std::int32_t line = 0;                   // 0-based line within the group
    std::int32_t groupPeople = 0;            // people of the group
    const RstrPatternRec* record = nullptr;  // null: no pattern, every day Off
    std::int64_t begin = 0;
    std::int32_t length = 0;
};

// The source of the person's days in the group of that index, at the named
// line (0-based), or at the person's place in the group when `line` is
// negative (line 0 for a person who is not a member).
LineSource FindLineSource(const CKXDoc& document, const RstrPersonC& person, std::int32_t group,
                          std::int32_t line)
{
    LineSource source;
    const PtrArrayC<RstrGroupC>& groups = document.GetGroups();
    if (group < 0 || group >= groups.GetCount()) {
        return source;
    }
    source.group = groups.GetAt(group);
    source.groupIndex = group;
    source.groupPeople = source.group->GetPeople().GetCount();
    source.line = line >= 0 ? line : std::max(0, source.group->GetPeople().IndexOf(&person));
    const RstrPatternRec* record = document.GetPatternRecordForGroup(group);
    if (record == nullptr || !record->HasDays() || document.IsExternalGroup(group)) {
        return source;
    }
    source.record = record;
    source.begin = PatternBegin(document, *record, group);
    source.length = record->length;
    return source;
}

CustomisationContext MakeContext(const CKXDoc& document, const LineSource& source, RstrPersonC& person,
                                 std::int32_t from)
{
    CustomisationContext context;
    context.date = document.GetStartDate().AddDays(from);
    context.groupNumber = source.groupIndex + 1;
    context.lineNumber = source.line + 1;
    context.document = &document;
    context.person = &person;
    context.group = source.group;
    context.grade = person.GetGrade().GetName();
    return context;
}

// Walks the consecutive days of one line, keeping each day's cycle and
// pattern position (with the line's internal skew) without a division per day.
class PatternWalk {
public:
    PatternWalk(const LineSource& source, std::int32_t firstDay)
        : length_(source.length),
          cycle_(CycleOf(firstDay, source.begin, source.length)),
          nextCycleDay_(source.begin + (std::int64_t {cycle_} + 1) * source.length),
          day_(firstDay)
    {
        const std::int64_t lineSkew = std::int64_t {source.record->internalSkew} * source.line;
        position_ = PositiveModulo(firstDay - lineSkew - source.begin, length_);
    }

    std::int32_t GetCycle() const { return cycle_; }
    std::int32_t GetPosition() const { return position_; }

    void Next()
    {
        if (++position_ == length_) {
            position_ = 0;
        }
        if (++day_ == nextCycleDay_) {
            ++cycle_;
            nextCycleDay_ += length_;
        }
    }

private:
    std::int32_t length_;
    std::int32_t cycle_;
    std::int64_t nextCycleDay_;
    std::int64_t day_;
    std::int32_t position_ = 0;
};

// The day a pattern gives one line, before customisation.
class PatternDays {
public:
    PatternDays(const LineSource& source, const ActivityLookup& types)
        : source_(source),
          record_(*source.record),
          off_(GetOffCode()),
          standbyId_(GetSpecialActivityType(ActivityRole::Standby).id)
    {
        // The pattern's codes and their types, read once for the whole line.
        positions_.reserve(static_cast<std::size_t>(source.length));
        for (std::int32_t position = 0; position < source.length; ++position) {
            const DayCodeC code(record_.GetCodeByte(position));
            positions_.push_back({code, types.ById(code)});
        }
    }

    // The pattern's code at the walk's day, or Off where skipping takes the
    // line off; `type` receives the code's activity type (null for Off and
    // for a code that names no type).
    DayCodeC CodeOn(const PatternWalk& walk, const ActivityType*& type) const
    {
        type = nullptr;
        const std::int32_t people = source_.groupPeople;
        const std::int32_t cycle = walk.GetCycle();
        if (record_.skip != 0 && people > 0 &&
            IsLineOfCycle(cycle, record_.skipStep, record_.skipStart, people, source_.line)) {
            return off_;
        }
        const auto& [code, found] = positions_[static_cast<std::size_t>(walk.GetPosition())];
        if (found == nullptr) {
            return code;
        }
        if (found->id == standbyId_ && record_.standbySkip != 0 && people > 0 &&
            !IsLineOfCycle(cycle, record_.standbyStep, record_.standbyStart, people, source_.line)) {
            return off_;
        }
        type = found;
        return code;
    }

private:
    struct Position {
        DayCodeC code;
        const ActivityType* type;
    };

    const LineSource& source_;
    const RstrPatternRec& record_;
    DayCodeC off_;
    std::int32_t standbyId_;
    std::vector<Position> positions_;
};

// Whether two activity codes are equal: a few bytes each, compared in line
// since a library call costs more than the comparison.
bool IsSameCode(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Passes days [first, end) of the person through the customisation. With
// `mayHoldSplitDays` clear the caller has just written every day of the
// range, so none of them can be a split day. The document's operation that
// runs it hands it the key to the days.
bool CustomiseDays(const CKXDoc& document, RstrPersonC& person, const LineSource& source, std::int32_t first,
                   std::int32_t end, bool mayHoldSplitDays, DayWriteKey key)
{
    if (first >= end) {
        return true;
    }
    const ActFilter& filter = *source.record->customisation;
    const ActivityLookup types;
    const DateC start = document.GetStartDate();
    CustomisationContext context = MakeContext(document, source, person, first);
    for (PatternWalk walk(source, first); first < end; ++first, walk.Next()) {
        // Split days keep their timed pieces; not-counted days and days that
        // name no type are not the pattern's.
        const DayCodeC code = person.GetDayCode(first);
        const ActivityType* type = code.IsNotCounted() ? nullptr : types.ById(code);
        if (type == nullptr || (mayHoldSplitDays && person.GetDays().IsSplitDay(first))) {
            continue;
        }
        context.symbol = type->code;
        context.cycle = walk.GetCycle();
        context.date = start.AddDays(first);
        const std::string& result = filter.Apply(context);
        // Unchanged: nothing to write.
        if (IsSameCode(result, type->code) && types.OwnsItsCode(*type)) {
            continue;
        }
        if (result.empty()) {
            ShowMessageF("Customisation returned no code, person %s, date %s, symbol %s, aborting.", person.GetName(),
                         context.date.GetText(), type->code);
            return false;
        }
        const ActivityType* customised = types.ByCode(result);
        if (customised == nullptr) {
            ShowMessageF("Customisation returned non-existent activity %s, person %s, date %s, symbol %s, aborting.",
                         result, person.GetName(), context.date.GetText(), type->code);
            return false;
        }
        person.SetDayCode(DayCodeC::FromActivity(customised), first, key);
    }
    return true;
}

// The source of the person's own days in the active groups, or no pattern.
LineSource OwnLineSource(const CKXDoc& document, const RstrPersonC& person, std::int32_t line)
{
    return FindLineSource(document, person, document.GetGroups().IndexOf(person.GetGroup()), line);
}

// A pattern's Customise text compiled; none when it is empty. A failed
// compilation has shown its message and keeps the rules before the error.
std::shared_ptr<const ActFilter> CompileCustomisation(const std::string& text)
{
    if (text.empty()) {
        return nullptr;
    }
    auto filter = std::make_shared<ActFilter>();
    filter->Parse(text);
    return filter;
}

}  // namespace

// --- Template ---------------------------------------------------------------

void CKXDoc::ApplyTemplate(const RstrTemplateC& rosterTemplate)
{
    workCounts_.Clear();
    settings_.valueA = 12;
    settings_.templateName = rosterTemplate.GetName();
    settings_.majorCycleLength = Low16(rosterTemplate.GetMajorCycleLength());
    if (settings_.majorCycleLength == 0) {
        settings_.majorCycleLength = 1;
    }
    settings_.groupCount = Low16(rosterTemplate.GetNumGroups());
    settings_.multiPattern = rosterTemplate.IsMultiPattern() ? 1 : 0;
    settings_.useUnavailable = rosterTemplate.GetUseUnavailable();
    settings_.formalChangeTrigger = rosterTemplate.GetFormalChangeTrigger();

    patternRecords_.clear();
    const RstrPatternC blank;
    const std::int32_t count = rosterTemplate.GetRuledPatternCount();
    for (std::int32_t index = 0; index < count; ++index) {
        // A template whose array has not been sized to its rule yet lends a
        // default pattern for each one it lacks.
        const RstrPatternC* pattern = rosterTemplate.GetPattern(index);
        if (pattern == nullptr) {
            pattern = &blank;
        }
        auto record = std::make_unique<RstrPatternRec>();
        // The pattern's own fault is told before any of its customisation.
        if (!record->Assign(*pattern)) {
            ShowMessageF("Template %s, pattern \"%s\" contains invalid activity codes", rosterTemplate.GetName(),
                         pattern->pattern);
        }
        record->customisation = CompileCustomisation(pattern->customise);
        patternRecords_.push_back(std::move(record));
    }

    settings_.scaleTargets = rosterTemplate.GetScaleTarget() ? 1 : 0;
    settings_.targets = rosterTemplate.GetTargets();
    if (IsKnownStrategy(rosterTemplate.GetReplaceStrategy())) {
        settings_.reliefStrategy = rosterTemplate.GetReplaceStrategy();
    }
}

void CKXDoc::StoreTemplate(RstrTemplateC& rosterTemplate) const
{
    rosterTemplate.SetName(settings_.templateName);
    rosterTemplate.SetMajorCycleLength(settings_.majorCycleLength);
    rosterTemplate.SetNumGroups(settings_.groupCount);
    rosterTemplate.SetMultiPattern(settings_.multiPattern != 0);
    rosterTemplate.SetUseUnavailable(settings_.useUnavailable);
    rosterTemplate.SetFormalChangeTrigger(settings_.formalChangeTrigger);
    if (IsKnownStrategy(settings_.reliefStrategy)) {
        rosterTemplate.SetReplaceStrategy(settings_.reliefStrategy);
    }
    rosterTemplate.SetPatternCount(rosterTemplate.GetRuledPatternCount(), true);
    const std::int32_t count = std::min(rosterTemplate.GetPatternCount(), GetPatternRecordCount());
    for (std::int32_t index = 0; index < count; ++index) {
        patternRecords_[static_cast<std::size_t>(index)]->StoreInto(*rosterTemplate.GetPattern(index));
    }
    rosterTemplate.SetScaleTarget(settings_.scaleTargets != 0);
    rosterTemplate.GetTargets() = settings_.targets;
}

bool CKXDoc::ReapplyTemplate()
{
    RstrTemplateC rosterTemplate;
    if (!GetTemplate(settings_.templateName, rosterTemplate)) {
        return false;
    }
    ApplyTemplate(rosterTemplate);
    return true;
}

bool CKXDoc::ReapplyEditedTemplate()
{
    if (!ReapplyTemplate())
        return false;
    FinishEdit(DayEdit::Everybody().WithHints({UpdateHint::ViewChanged, UpdateHint::TotalsItems}));
    return true;
}

bool CKXDoc::RegenerateDaysFromTemplate()
{
    if (!HasUserRight(UserRight::CreateTemplates)) {
        ShowMessageF("Current user is not permitted to alter environment.");
        return false;
    }
    RstrTemplateC rosterTemplate;
    if (!GetTemplate(settings_.templateName, rosterTemplate)) {
        ShowMessageF("The environment has no template %s.", settings_.templateName);
        return false;
    }
    if (!CanChangeRoster(settings_.startDate, settings_.dayCount))
        return false;
    if (rosterTemplate.GetNumGroups() != groups_.GetCount()) {
        // Another shape: the groups are made afresh (refused without the
        // right to change activities).
        return RegenerateFromTemplate();
    }
    ApplyTemplate(rosterTemplate);

    // Every active person's days as they were, whole (split days included).
    std::vector<std::pair<RstrPersonC*, RstrDaysC>> kept;
    for (RstrGroupC* group : groups_) {
        for (RstrPersonC* person : group->GetPeople()) {
            RstrDaysC& days = person->EditDays(DayWriteKey {});
            RstrDaysC before = std::move(days);
            days = before;
            days.SetEndDate(before.GetEndDate());
            kept.emplace_back(person, std::move(before));
        }
    }
    if (!GenerateRange(0, settings_.dayCount)) {
        for (auto& [person, before] : kept)
            person->EditDays(DayWriteKey {}) = std::move(before);
        SetModifiedFlag(true);
        UpdateAllViews(UpdateHint::ViewChanged);
        return false;
    }
    for (const auto& [person, before] : kept)
        LogRegeneratedDays(*person, before);
    FinishRosterRebuild();
    return true;
}

void CKXDoc::LogRegeneratedDays(const RstrPersonC& person, const RstrDaysC& before)
{
    const std::span<const std::uint8_t> was = before.GetStoredCodes();
    const std::span<const std::uint8_t> now = person.GetDays().GetStoredCodes();
    bool changed = !std::equal(was.begin(), was.end(), now.begin(), now.end());
    for (std::int32_t day = 0; !changed && day < before.GetDayCount(); ++day)
        changed = before.IsSplitDay(day);
    if (!changed)
        return;
    // The whole line, so that any of its days can be reverted.
    auto header = std::make_unique<relLogHdrC>(person, 0);
    for (std::int32_t day = 0; day < before.GetDayCount(); ++day)
        header->AddEntry(before.GetCode(day), nullptr, DayCodeC(0));
    reliefLog_->Add(std::move(header));
}

// --- Pattern records and groups -------------------------------------------

const RstrPatternRec* CKXDoc::GetPatternRecord(std::int32_t index) const
{
    if (index < 0 || index >= GetPatternRecordCount()) {
        return nullptr;
    }
    return patternRecords_[static_cast<std::size_t>(index)].get();
}

const RstrPatternRec* CKXDoc::GetPatternRecordForGroup(std::int32_t group) const
{
    if (group < 0) {
        return nullptr;
    }
    return GetPatternRecord(settings_.multiPattern != 0 ? group : 0);
}

bool CKXDoc::IsExternalGroup(std::int32_t group) const
{
    return settings_.reliefStrategy == kExternalGroupStrategy && group >= 0 && group == groups_.GetCount() - 1;
}

std::int32_t CKXDoc::GetGroupSize(std::int32_t group) const
{
    if (IsExternalGroup(group)) {
        return settings_.peoplePerExternalGroup;
    }
    const RstrPatternRec* record = GetPatternRecordForGroup(group);
    if (record != nullptr && record->groupSize != 0 && settings_.reliefStrategy != kExternalGroupStrategy) {
        return record->groupSize;
    }
    return settings_.peoplePerGroup;
}

std::int32_t CKXDoc::GetGroupCycleLength(std::int32_t group) const
{
    const RstrPatternRec* record = GetPatternRecordForGroup(group);
    if (record == nullptr || record->length == 0) {
        return 0;
    }
    const std::int32_t length = record->length;
    return 7 * length / std::gcd(7, length);
}

void CKXDoc::GetGroupStart(std::int32_t group, std::int32_t& offset, std::int32_t& cycleLength) const
{
    offset = 0;
    cycleLength = 0;
    // A pattern of length 0 still has its group and start offsets.
    const RstrPatternRec* record = GetPatternRecordForGroup(group);
    if (record == nullptr) {
        return;
    }
    const std::int64_t begin = PatternBegin(*this, *record, group);
    offset = static_cast<std::int32_t>(std::min<std::int64_t>(begin, std::numeric_limits<std::int32_t>::max()));
    cycleLength = GetGroupCycleLength(group);
}

void CKXDoc::GetPatternPosition(const RstrPersonC* person, const DateC& date, std::int32_t& cycle,
                                std::int32_t& position) const
{
    cycle = -1;
    position = 0;
    if (person == nullptr) {
        return;
    }
    const std::int32_t group = groups_.IndexOf(person->GetGroup());
    const RstrPatternRec* record = GetPatternRecordForGroup(group);
    if (record == nullptr || record->length == 0) {
        return;
    }
    const std::int64_t day = date.DaysSince(settings_.startDate);
    const std::int64_t begin = PatternBegin(*this, *record, group);
    cycle = CycleOf(day, begin, record->length);
    position = PositiveModulo(day - begin, record->length);
}

// --- Generation -------------------------------------------------------------

bool CKXDoc::GenerateLine(RstrPersonC* person, std::int32_t from, std::int32_t to, std::int32_t line,
                          bool customise) const
{
    if (person == nullptr) {
        return true;
    }
    return GenerateLine(person, groups_.IndexOf(person->GetGroup()), from, to, line, customise);
}

bool CKXDoc::GenerateLine(RstrPersonC* person, std::int32_t group, std::int32_t from, std::int32_t to,
                          std::int32_t line, bool customise) const
{
    if (person == nullptr) {
        return true;
    }
    from = std::max(from, 0);
    person->SetLength(to);
    const LineSource source = FindLineSource(*this, *person, group, line);
    if (source.record == nullptr) {
        const DayCodeC off = GetOffCode();
        for (std::int32_t day = from; day < to; ++day) {
            person->SetDayCode(off, day, DayWriteKey {});
        }
        return true;
    }

    const ActivityLookup types;
    const PatternDays pattern(source, types);
    const ActFilter* filter = customise ? source.record->customisation.get() : nullptr;
    CustomisationContext context = MakeContext(*this, source, *person, from);
    PatternWalk walk(source, from);
    for (std::int32_t day = from; day < to; ++day, walk.Next()) {
        const ActivityType* type = nullptr;
        DayCodeC code = pattern.CodeOn(walk, type);
        if (type != nullptr && filter != nullptr) {
            context.symbol = type->code;
            context.cycle = walk.GetCycle();
            context.date = settings_.startDate.AddDays(day);
            code = types.CodeFor(filter->Apply(context));
        }
        person->SetDayCode(code, day, DayWriteKey {});
    }
    return true;
}

bool CKXDoc::GenerateRange(std::int32_t from, std::int32_t count)
{
    workCounts_.Clear();
    const std::int32_t to = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t {from} + count, 0, std::numeric_limits<std::int32_t>::max()));

    // Where each person's generation started: a line shorter than `from` is
    // generated from its end, and customised from there too.
    std::vector<std::pair<RstrPersonC*, std::int32_t>> starts;
    for (std::int32_t group = 0; group < groups_.GetCount(); ++group) {
        for (RstrPersonC* person : groups_.GetAt(group)->GetPeople()) {
            const std::int32_t start = std::max(0, std::min(person->GetDayCount(), from));
            GenerateLine(person, group, start, to, -1, false);
            starts.emplace_back(person, start);
        }
    }

    CustomiseRange(from, count);

    // Every day from each start on has just been written, so none is split.
    for (const auto& [person, start] : starts) {
        const LineSource source = OwnLineSource(*this, *person, -1);
        if (source.record == nullptr || source.record->customisation == nullptr) {
            continue;
        }
        if (!CustomiseDays(*this, *person, source, start, std::min(to, person->GetDayCount()), false, DayWriteKey {})) {
            return false;
        }
    }
    return true;
}

void CKXDoc::CustomiseRange(std::int32_t from, std::int32_t count)
{
    const std::int64_t end = std::int64_t {from} + count;
    ApplyMatrixPatternAll(from,
                          static_cast<std::int32_t>(std::min<std::int64_t>(end, std::numeric_limits<std::int32_t>::max())));
    if (settings_.multiPattern != 0) {
        return;
    }
    const RstrPatternRec* first = GetPatternRecord(0);
    if (first != nullptr && first->specialCustomisation == 1) {
        CCustOverflow overflow = CCustOverflow::FromParameters(first->specialCustomisationParams);
        overflow.Customise(*this, from, count);
    }
    RunWorkPreferences(from, count);
}

bool CKXDoc::ApplyCustomisation(RstrPersonC* person, std::int32_t from, std::int32_t count, std::int32_t line)
{
    if (person == nullptr) {
        return true;
    }
    const LineSource source = OwnLineSource(*this, *person, line);
    if (source.record == nullptr || source.record->customisation == nullptr) {
        return true;
    }
    const std::int32_t first = std::max(from, 0);
    const std::int32_t end =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t {from} + count, person->GetDayCount()));
    return CustomiseDays(*this, *person, source, first, end, true, DayWriteKey {});
}

}  // namespace korvex
