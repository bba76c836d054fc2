#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

class CIniFile;

// The environment's grades: up to 32 names, index 0 the highest grade, and
// the step-up flags (bit i set: grade i may fill a post of grade i - 1). Only
// grades 0 to 15 can hold a step-up flag. Slots from the count up are empty.
// There is one process-wide table (Grades()).
class GradeTable {
public:
    static constexpr std::int32_t kMaxGrades = 32;
    static constexpr std::int32_t kStepUpBits = 16;

    std::uint16_t GetCount() const { return count_; }
    std::uint16_t GetStepUps() const { return stepUps_; }

    // False when 32 grades exist; else appends the grade with its flag.
    bool Add(std::string name, bool stepUp);
    // Renames a grade in range; nothing otherwise.
    void Rename(std::int32_t index, std::string name);
    // Removes a grade in range: later names and flags move down one slot, the
    // deleted grade's flag is dropped, the last slot is emptied.
    void Delete(std::int32_t index);
    // For 1 <= index < count: swaps the grade with the one above it.
    void MoveUp(std::int32_t index);
    // For 0 <= index < count - 1: swaps the grade with the one below it.
    void MoveDown(std::int32_t index);
    // Sets or clears the flag of a grade in range; nothing otherwise.
    void SetStepUp(std::int32_t index, bool stepUp);
    // The flag; false out of range and for grades 16 to 31.
    bool IsStepUp(std::int32_t index) const;
    // The name; empty out of range.
    std::string GetName(std::int32_t index) const;
    // Every name empty, count 0, every flag clear.
    void Clear();

    // Section "Grades": NumGrades, StepUps and Grade0, Grade1, ... Reading
    // first clears the table and takes at most 32 grades.
    void Read(const CIniFile& file);
    void Write(CIniFile& file) const;

private:
    bool InRange(std::int32_t index) const { return index >= 0 && index < count_; }
    void Swap(std::int32_t a, std::int32_t b);

    std::array<std::string, kMaxGrades> names_;
    std::uint16_t count_ = 0;
    std::uint16_t stepUps_ = 0;
};

// The process-wide table.
GradeTable& Grades();

// The process-wide table's operations under their usual names.
bool AddGrade(std::string name, bool stepUp);
void RenameGrade(std::int32_t index, std::string name);
void DeleteGrade(std::int32_t index);
void MoveGradeUp(std::int32_t index);
void MoveGradeDown(std::int32_t index);
void SetGradeStepUp(std::int32_t index, bool stepUp);
bool IsGradeStepUp(std::int32_t index);
std::string GetGradeName(std::int32_t index);
std::uint16_t GetNumGrades();
void ClearGrades();
void ReadGrades(const CIniFile& file);
void WriteGrades(CIniFile& file);

// Checks a name for a new grade (ownIndex -1) or for renaming the grade at
// ownIndex. Grade names are the keys of the grade colour entries in the
// environment file, where keys compare without letter case, so a name is
// refused when it is empty, begins or ends with a blank, holds "=", "[", "]",
// a carriage return or a line feed, begins with ";" or "#" (a comment line),
// or equals another grade's name ignoring letter case. The error text, or
// empty when the name can be used.
std::string ValidateGradeName(std::string_view name, std::int32_t ownIndex = -1);

}  // namespace korvex
