/*
 * Moves one line pattern between its template and the roster's working record. Assign parses the
 * pattern text and narrows the numbers to 16 bits; StoreInto writes the same fields back, so a
 * number outside 0 to 65535 comes back as its remainder modulo 65536.
 */
#include "model/RstrPatternRec.h"

#include "model/RstrPatternC.h"

namespace korvex {

namespace {

// The low 16 bits of a template value, as a 16-bit field keeps it.
std::uint16_t Low16(std::int32_t value)
{
    // The unsigned step makes negative values wrap predictably: -1 gives 65535, and 65537 gives 1.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

}  // namespace

RstrPatternRec::RstrPatternRec() = default;

RstrPatternRec::~RstrPatternRec() = default;

bool RstrPatternRec::Assign(const RstrPatternC& pattern)
{
    patternLine = RstrDaysC(pattern.pattern);
    // Taken from the parsed line, so the parse has to come first.
    length = Low16(patternLine.GetDayCount());
    skip = pattern.korvexSkip ? 1 : 0;
    skipStart = Low16(pattern.korvexSkipStart);
    skipStep = Low16(pattern.korvexSkipStep);
    standbySkip = pattern.standbySkip ? 1 : 0;
    standbyStart = Low16(pattern.standbySkipStart);
    standbyStep = Low16(pattern.standbySkipStep);
    skew = Low16(pattern.korvexSkew);
    internalSkew = Low16(pattern.internalSkew);
    startDay = pattern.korvexStartDay;
    specialCustomisation = Low16(pattern.specialCustomisation);
    specialCustomisationParams = pattern.specialCustomisationParams;
    groupSize = Low16(pattern.groupSize);
    matrix = pattern.matrixCustPattern;

    // Releases only this record's share; another holder keeps the filter alive.
    customisation.reset();
    // Every field is already overwritten when this returns false.
    return patternLine.IsValid();
}

void RstrPatternRec::StoreInto(RstrPatternC& pattern) const
{
    pattern.pattern = patternLine.ToString();
    pattern.korvexSkip = skip != 0;
    pattern.korvexSkipStart = skipStart;
    pattern.korvexSkipStep = skipStep;
    pattern.standbySkip = standbySkip != 0;
    pattern.standbySkipStart = standbyStart;
    pattern.standbySkipStep = standbyStep;
    pattern.korvexStartDay = startDay;
    pattern.korvexSkew = skew;
    pattern.internalSkew = internalSkew;
    pattern.specialCustomisation = specialCustomisation;
    pattern.specialCustomisationParams = specialCustomisationParams;
    pattern.groupSize = groupSize;
    pattern.matrixCustPattern = matrix;
}

}  // namespace korvex
