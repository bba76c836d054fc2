/*
 * Moves the print layout between memory and the profile through one table of keys, and turns a
 * range unit into days. Loading and saving walk the same table, so they cannot disagree on a key's
 * name.
 */
#include "model/PrintSettings.h"

#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/RstrPatternRec.h"

namespace korvex {

namespace {

// Each key with the member it fills, in the order they are written.
struct Key {
    const char* name;
    // A pointer to member lets one loop reach every field; a new int setting needs a row in the
    // table to be loaded and saved.
    int PrintSettings::*member;
};

constexpr Key kKeys[] = {
    {"FitRange", &PrintSettings::fitRange},
    {"Units", &PrintSettings::units},
    {"DaysPerPage", &PrintSettings::daysPerPage},
    {"ScaleFontToFit", &PrintSettings::scaleFontToFit},
    {"NamesWhere", &PrintSettings::namesWhere},
    {"NamesWidth", &PrintSettings::namesWidth},
    {"NamesP1Only", &PrintSettings::namesP1Only},
    {"PrintLineTots", &PrintSettings::printLineTots},
    {"PrintColTots", &PrintSettings::printColTots},
};

}  // namespace

void PrintSettings::Load(const CIniFile& profile)
{
    for (const Key& key : kKeys)
        this->*key.member = profile.GetInt(kSection, key.name, 0);
}

void PrintSettings::Save(CIniFile& profile) const
{
    for (const Key& key : kKeys)
        profile.WriteInt(kSection, key.name, this->*key.member);
}

int UnitDays(const CKXDoc& document, int unit)
{
    switch (unit) {
    case PrintSettings::kWeeks:
        return 7;
    case PrintSettings::kCycles: {
        const RstrPatternRec* first = document.GetPatternRecord(0);
        // Gives 0 for a roster without a pattern, so a caller must not divide by the result
        // unchecked.
        return first != nullptr ? first->length : 0;
    }
    case PrintSettings::kLongCycles:
        return document.GetMajorCycleLength();
    default:
        return 1;
    }
}

}  // namespace korvex
