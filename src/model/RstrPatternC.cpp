/*
 * Carries a line pattern between its fields and one section of an ini file, one key per field.
 * Read and Write spell the key names separately, so a renamed or added key has to change in both,
 * or the value is lost on the next load.
 */
#include "model/RstrPatternC.h"

#include "model/CIniFile.h"

namespace korvex {

namespace {

// The default of KorvexSkew when a stored pattern lacks the key (a new
// pattern starts with 0).
constexpr std::int32_t kMissingSkew = 2;

}  // namespace

void RstrPatternC::Read(const CIniFile& file, std::string_view section)
{
    // Every field is assigned, so a pattern object that is read into again keeps nothing from its
    // earlier section.
    pattern = file.GetString(section, "Pattern");
    // Write stores this key even when it is 0, so a new pattern's 0 comes back as 0; only a
    // section without the key gives 2.
    korvexSkew = file.GetInt(section, "KorvexSkew", kMissingSkew);
    internalSkew = file.GetInt(section, "InternalSkew", 0);
    korvexStartDay = file.GetInt(section, "KorvexStartDay", -1);
    customise = file.GetString(section, "Customise");
    specialCustomisation = file.GetInt(section, "SpecialCustomisation", 0);
    specialCustomisationParams = file.GetString(section, "SpecialCustomisationParams");
    // Any nonzero number counts as true, and Write stores true as 1, so a filed 5 becomes 1 after
    // a load and a save.
    korvexSkip = file.GetInt(section, "KorvexSkip", 0) != 0;
    korvexSkipStart = file.GetInt(section, "KorvexSkipStart", 0);
    korvexSkipStep = file.GetInt(section, "KorvexSkipStep", 0);
    standbySkip = file.GetInt(section, "StandbySkip", 0) != 0;
    standbySkipStart = file.GetInt(section, "StandbySkipStart", 0);
    standbySkipStep = file.GetInt(section, "StandbySkipStep", 0);
    groupSize = file.GetInt(section, "GroupSize", 0);
    matrixCustPattern = file.GetString(section, "MatrixCustPattern");
}

void RstrPatternC::Write(CIniFile& file, std::string_view section) const
{
    file.WriteString(section, "Pattern", pattern);
    file.WriteInt(section, "KorvexSkew", korvexSkew);
    file.WriteInt(section, "InternalSkew", internalSkew);
    file.WriteInt(section, "KorvexStartDay", korvexStartDay);
    file.WriteString(section, "Customise", customise);
    file.WriteInt(section, "SpecialCustomisation", specialCustomisation);
    file.WriteString(section, "SpecialCustomisationParams", specialCustomisationParams);
    file.WriteInt(section, "KorvexSkip", korvexSkip ? 1 : 0);
    file.WriteInt(section, "KorvexSkipStart", korvexSkipStart);
    file.WriteInt(section, "KorvexSkipStep", korvexSkipStep);
    file.WriteInt(section, "StandbySkip", standbySkip ? 1 : 0);
    file.WriteInt(section, "StandbySkipStart", standbySkipStart);
    file.WriteInt(section, "StandbySkipStep", standbySkipStep);
    file.WriteInt(section, "GroupSize", groupSize);
    file.WriteString(section, "MatrixCustPattern", matrixCustPattern);
}

}  // namespace korvex
