#pragma once

#include "model/CTargets.h"
#include "model/RstrPatternC.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// A roster template of the environment: how many groups a roster made from
// it has, whether each group has its own line pattern or all share one, the
// long cycle, the relief strategy, the formal-change trigger, the column
// targets and the line patterns.
//
// The pattern count rule sizes the pattern array: with MultiPattern set,
// NumGroups, less one under relief strategy 2 (the external group, the last
// one, has no pattern); with it clear, 1. The array is sized by the rule when
// a template is copied or read, and by SetPatternCount otherwise; between the
// two the count may differ from the rule (the template dialog changes the
// group count before it resizes), so every lookup checks its index.
class RstrTemplateC {
public:
    // Relief strategies (ReplaceStrategy).
    static constexpr std::int32_t kWithinGroup = 0;
    static constexpr std::int32_t kWithinRoster = 1;
    static constexpr std::int32_t kExternalGroup = 2;
    static constexpr std::int32_t kHandledExternally = 3;
    static constexpr std::int32_t kByActivity = 4;
    // The most patterns a template holds: a roster's group count is 16-bit.
    static constexpr std::int32_t kMaxPatterns = 65535;

    // Empty name, strategy 3, long cycle 1, no groups, one default pattern,
    // no targets.
    RstrTemplateC();
    // Copies name, MajorCycleLength, NumGroups, ReplaceStrategy,
    // MultiPattern, UseUnavailable and FormalChangeTrigger; then sizes the
    // pattern array by the pattern count rule (the old patterns dropped) and
    // copies that many patterns (default ones where the source has fewer);
    // then ScaleTarget and the targets. The copy is deep.
    RstrTemplateC(const RstrTemplateC& other);
    RstrTemplateC& operator=(const RstrTemplateC& other);

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::int32_t GetReplaceStrategy() const { return replaceStrategy_; }
    void SetReplaceStrategy(std::int32_t strategy) { replaceStrategy_ = strategy; }
    // Never below 1: a long cycle of 0 (or less) is taken as 1.
    std::int32_t GetMajorCycleLength() const { return majorCycleLength_; }
    void SetMajorCycleLength(std::int32_t days);
    std::int32_t GetNumGroups() const { return numGroups_; }
    void SetNumGroups(std::int32_t groups) { numGroups_ = groups; }
    bool IsMultiPattern() const { return multiPattern_; }
    void SetMultiPattern(bool multiPattern) { multiPattern_ = multiPattern; }
    bool GetUseUnavailable() const { return useUnavailable_; }
    void SetUseUnavailable(bool use) { useUnavailable_ = use; }
    std::int32_t GetFormalChangeTrigger() const { return formalChangeTrigger_; }
    void SetFormalChangeTrigger(std::int32_t trigger) { formalChangeTrigger_ = trigger; }
    bool GetScaleTarget() const { return scaleTarget_; }
    void SetScaleTarget(bool scale) { scaleTarget_ = scale; }
    CTargets& GetTargets() { return targets_; }
    const CTargets& GetTargets() const { return targets_; }

    // The number of patterns the pattern count rule asks for (0 when
    // NumGroups leaves no patterned group; at most kMaxPatterns).
    std::int32_t GetRuledPatternCount() const;
    // The number of patterns held.
    std::int32_t GetPatternCount() const { return static_cast<std::int32_t>(patterns_.size()); }
    // The pattern at the index, or null outside 0..count-1.
    RstrPatternC* GetPattern(std::int32_t index);
    const RstrPatternC* GetPattern(std::int32_t index) const;
    // The pattern of the group of that index (0-based): its own with
    // MultiPattern set, else the shared first one; null when the template
    // holds no pattern for it (a group beyond the patterns, such as the
    // external group of strategy 2, or a negative index). The roster decides
    // which of its groups is the external one; that group takes no pattern.
    const RstrPatternC* GetPatternForGroup(std::int32_t groupIndex) const;
    // Nothing when n equals the current count; else n default patterns, the
    // first min(n, old count) copied from the old ones when `keep` is set.
    // A negative n is taken as 0 and one above kMaxPatterns as kMaxPatterns.
    void SetPatternCount(std::int32_t n, bool keep);

    // Reads the template of that name from the environment file: its own
    // section and one section "<name>:<number>" per pattern, numbered from 1.
    // A section without MultiPattern is a legacy template: one pattern read
    // from the template's own section. A MultiPattern template has no more
    // groups than the file holds patterns for: its group count is lowered,
    // with a message, to the last pattern section the file holds (plus the
    // external group of strategy 2), so that a damaged count cannot make up
    // thousands of patterns.
    void Read(const CIniFile& file, std::string_view name);
    // Writes the template's section and one section per pattern held, always
    // in the current form.
    void Write(CIniFile& file) const;

    // The section of the pattern with that number (from 1).
    static std::string PatternSection(std::string_view templateName, std::int32_t number);

private:
    void CopyFrom(const RstrTemplateC& other);
    void BoundGroupsByPatternsHeld(const CIniFile& file);
    bool IsPatternIndex(std::int32_t index) const { return index >= 0 && index < GetPatternCount(); }

    std::string name_;
    std::int32_t replaceStrategy_ = kHandledExternally;
    std::int32_t majorCycleLength_ = 1;
    std::int32_t numGroups_ = 0;
    bool multiPattern_ = false;
    bool useUnavailable_ = false;
    std::int32_t formalChangeTrigger_ = 0;
    std::vector<RstrPatternC> patterns_;
    bool scaleTarget_ = false;
    CTargets targets_;
};

}  // namespace korvex
