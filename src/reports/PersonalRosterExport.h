#pragma once

#include "model/DateC.h"

#include <filesystem>
#include <vector>

namespace korvex {

class CKXDoc;
class RstrPersonC;

// The personal roster export: a file name ending in "csv" (in any case)
// gives calendar CSV, any other vCalendar 1.0. The chosen people only,
// always replacing the files; with `filePerPerson` one file per person.
// Answers whether the export ran to its end.
bool ExportPersonalRoster(const CKXDoc& document, const std::filesystem::path& path, const DateC& from,
                          const DateC& to, bool filePerPerson, const std::vector<const RstrPersonC*>& people);

}  // namespace korvex
