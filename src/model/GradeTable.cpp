/*
 * Stores grades as a fixed array of names, a count and a separate 16-bit word of flags, so
 * operations that reorder grades must move names and flags together. Grades occupy the slots from
 * index 0 up to the count without gaps. The free functions pass their calls on to the one table
 * behind Grades(). Nothing here adjusts an index held elsewhere, such as in a GradeRef, when a
 * grade moves or is deleted.
 */
#include "model/GradeTable.h"

#include "model/CIniFile.h"
#include "model/NameCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace korvex {

namespace {

constexpr std::string_view kSection = "Grades";

std::string GradeKey(std::int32_t index)
{
    return fmt::format("Grade{}", index);
}

}  // namespace

bool GradeTable::Add(std::string name, bool stepUp)
{
    if (count_ >= kMaxGrades)
        return false;
    const std::int32_t index = count_;
    names_[static_cast<std::size_t>(index)] = std::move(name);
    // Counted before the flag is set, because SetStepUp ignores an index outside the count.
    ++count_;
    SetStepUp(index, stepUp);
    return true;
}

void GradeTable::Rename(std::int32_t index, std::string name)
{
    if (InRange(index))
        names_[static_cast<std::size_t>(index)] = std::move(name);
}

void GradeTable::Delete(std::int32_t index)
{
    if (!InRange(index))
        return;
    for (std::int32_t i = index; i + 1 < count_; ++i)
        names_[static_cast<std::size_t>(i)] = std::move(names_[static_cast<std::size_t>(i + 1)]);
    // After the loop this slot holds a moved-from string, whose content is unspecified, or the
    // deleted name itself when the last grade goes; either way it must be emptied.
    names_[static_cast<std::size_t>(count_ - 1)].clear();
    --count_;
    // A grade from index 16 up has no bit, and the flags of the grades before it do not move.
    if (index < kStepUpBits) {
        // Bits below the deleted grade stay; the ones above it move down one.
        const unsigned below = stepUps_ & ((1u << index) - 1u);
        // Deleting index 1 from flags 1011 (binary) keeps 0001 below, and 1011 >> 2 = 10 shifted
        // back by 1 gives 100, so the result is 101: old grade 3 is now grade 2 and keeps its
        // flag. Bit 15 ends up clear, so a grade arriving there from 16 has no flag.
        const unsigned above = (static_cast<unsigned>(stepUps_) >> (index + 1)) << index;
        stepUps_ = static_cast<std::uint16_t>(below | above);
    }
}

void GradeTable::MoveUp(std::int32_t index)
{
    if (index >= 1 && index < count_)
        Swap(index, index - 1);
}

void GradeTable::MoveDown(std::int32_t index)
{
    if (index >= 0 && index < count_ - 1)
        Swap(index, index + 1);
}

void GradeTable::Swap(std::int32_t a, std::int32_t b)
{
    std::swap(names_[static_cast<std::size_t>(a)], names_[static_cast<std::size_t>(b)]);
    // Both flags are read before either is written, or the second read would return the value just
    // stored. Swapping grades 15 and 16 drops the flag of the old grade 15, as index 16 cannot
    // hold one.
    const bool flagA = IsStepUp(a);
    const bool flagB = IsStepUp(b);
    SetStepUp(a, flagB);
    SetStepUp(b, flagA);
}

void GradeTable::SetStepUp(std::int32_t index, bool stepUp)
{
    if (!InRange(index) || index >= kStepUpBits)
        return;
    const auto bit = static_cast<std::uint16_t>(1u << index);
    stepUps_ = static_cast<std::uint16_t>(stepUp ? (stepUps_ | bit) : (stepUps_ & ~bit));
}

bool GradeTable::IsStepUp(std::int32_t index) const
{
    if (!InRange(index) || index >= kStepUpBits)
        return false;
    return (stepUps_ & (1u << index)) != 0;
}

std::string GradeTable::GetName(std::int32_t index) const
{
    return InRange(index) ? names_[static_cast<std::size_t>(index)] : std::string();
}

void GradeTable::Clear()
{
    for (std::string& name : names_)
        name.clear();
    count_ = 0;
    stepUps_ = 0;
}

void GradeTable::Read(const CIniFile& file)
{
    Clear();
    // The clamp keeps the loop inside the array: a NumGrades of 40 reads 32 names, a negative one
    // reads none.
    const std::int32_t count = std::clamp(file.GetInt(kSection, "NumGrades", 0), 0, kMaxGrades);
    const std::int32_t stepUps = file.GetInt(kSection, "StepUps", 0);
    for (std::int32_t i = 0; i < count; ++i)
        names_[static_cast<std::size_t>(i)] = file.GetString(kSection, GradeKey(i));
    // Must be set before the flags, since SetStepUp refuses indexes outside the count. With two
    // grades, StepUps of 110 (binary) keeps only bit 1.
    count_ = static_cast<std::uint16_t>(count);
    // Only the flags of grades that exist are kept.
    for (std::int32_t i = 0; i < count && i < kStepUpBits; ++i)
        SetStepUp(i, (static_cast<std::uint32_t>(stepUps) & (1u << i)) != 0);
}

void GradeTable::Write(CIniFile& file) const
{
    file.WriteInt(kSection, "NumGrades", count_);
    file.WriteInt(kSection, "StepUps", stepUps_);
    // Grade keys from the count up that the file already holds are not touched here; Read passes
    // over them because NumGrades bounds its loop.
    for (std::int32_t i = 0; i < count_; ++i)
        file.WriteString(kSection, GradeKey(i), names_[static_cast<std::size_t>(i)]);
}

GradeTable& Grades()
{
    static GradeTable table;
    return table;
}

bool AddGrade(std::string name, bool stepUp) { return Grades().Add(std::move(name), stepUp); }
void RenameGrade(std::int32_t index, std::string name) { Grades().Rename(index, std::move(name)); }
void DeleteGrade(std::int32_t index) { Grades().Delete(index); }
void MoveGradeUp(std::int32_t index) { Grades().MoveUp(index); }
void MoveGradeDown(std::int32_t index) { Grades().MoveDown(index); }
void SetGradeStepUp(std::int32_t index, bool stepUp) { Grades().SetStepUp(index, stepUp); }
bool IsGradeStepUp(std::int32_t index) { return Grades().IsStepUp(index); }
std::string GetGradeName(std::int32_t index) { return Grades().GetName(index); }
std::uint16_t GetNumGrades() { return Grades().GetCount(); }
void ClearGrades() { Grades().Clear(); }
void ReadGrades(const CIniFile& file) { Grades().Read(file); }
void WriteGrades(CIniFile& file) { Grades().Write(file); }

std::string ValidateGradeName(std::string_view name, std::int32_t ownIndex)
{
    std::vector<std::string> others;
    for (std::int32_t i = 0; i < Grades().GetCount(); ++i) {
        // Leaving out the grade's own name lets a rename keep it or change only its letter case.
        // With -1 no index matches, so all existing names are compared.
        if (i != ownIndex)
            others.push_back(Grades().GetName(i));
    }
    static constexpr NameRules kRules {"grade", "=[]", ";#"};
    return CheckName(name, kRules, others);
}

}  // namespace korvex
