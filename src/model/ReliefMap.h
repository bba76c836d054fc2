#pragma once

#include "model/NamePairC.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// The environment's relief map, process-wide: per activity type name, the
// code a reliever receives when relieving that activity, in order. Reading
// the map also gives each named activity type its relief activity code.
// Entries are NamePairC: first the activity name, second the relief code.

// The most entries the map holds, and the longest name or code (in
// characters) that the relief map dialog accepts.
inline constexpr std::size_t kMaxReliefMapEntries = 100;
inline constexpr std::size_t kMaxReliefMapText = 31;

// Deletes every entry (also the reset for tests).
void ClearReliefMap();
// Appends an entry; false (nothing added) when the map is full.
bool AddReliefMapEntry(std::string name, std::string code);
// The entries in order.
const std::vector<NamePairC>& GetReliefMap();
std::int32_t GetReliefMapCount();

// Empties the map, then reads "Map" of section "Reliefs": parts joined by
// "," (empty parts skipped), each an activity name up to the first ":" and
// the code from there to the next ":" or the end (a part without ":" is a
// name with an empty code). Each pair is appended, and an activity type of
// exactly that name takes the code as its relief activity code.
void ReadReliefMap(const CIniFile& file);
// Writes "Map" of section "Reliefs": each entry as name ":" code, joined by
// "," (empty when there are none).
void WriteReliefMap(CIniFile& file);

// Why the pair cannot be kept in the map, or empty when it can: the name may
// not be empty (the code may: no relief code); neither may be longer than 31
// characters, begin or end with a blank, or hold ",", ":", "=", "[", "]", a
// tab or a line break.
std::string ValidateReliefMapEntry(std::string_view name, std::string_view code);

}  // namespace korvex
