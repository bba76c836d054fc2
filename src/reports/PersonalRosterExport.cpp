/*
 * Picks the formatter by the end of the file name and runs it over the chosen people and period.
 * Both branches set the people before Export, which receives the same options either way.
 */
#include "reports/PersonalRosterExport.h"

#include "reports/CKXDocCSVCalFormatter.h"
#include "reports/CKXDocVCALFormatter.h"
#include "reports/ExportPaths.h"

namespace korvex {

bool ExportPersonalRoster(const CKXDoc& document, const std::filesystem::path& path, const DateC& from,
                          const DateC& to, bool filePerPerson, const std::vector<const RstrPersonC*>& people)
{
    constexpr bool kOverwrite = true;
    constexpr bool kOption = false;
    // The suffix is compared without a dot, so a name such as "mycsv" also selects CSV.
    if (HasSuffix(path, "csv")) {
        CKXDocCSVCalFormatter formatter(document);
        formatter.SetChosenPeople(&people);
        return formatter.Export(document, path, from, to, kOverwrite, filePerPerson, kOption);
    }
    CKXDocVCALFormatter formatter(document);
    formatter.SetChosenPeople(&people);
    return formatter.Export(document, path, from, to, kOverwrite, filePerPerson, kOption);
}

}  // namespace korvex
