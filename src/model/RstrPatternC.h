#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

class CIniFile;

// One line pattern of a roster template: the cycle of activity codes laid
// onto a group's lines, with its offsets, start weekday, skipping rules,
// customisation text and matrix. The fields carry the names of their keys in
// the environment file. Copying copies every field.
class RstrPatternC {
public:
    RstrPatternC() = default;

    // Reads the pattern's keys from a section of the environment file; a
    // missing key gives the default listed beside its field (KorvexSkew 2,
    // KorvexStartDay -1, everything else 0 or empty).
    void Read(const CIniFile& file, std::string_view section);
    // Writes every key into the section, in the order of the fields.
    void Write(CIniFile& file, std::string_view section) const;

    friend bool operator==(const RstrPatternC&, const RstrPatternC&) = default;

    std::string pattern;                     // Pattern: activity codes separated by blanks
    std::int32_t korvexSkew = 0;             // KorvexSkew: day offset per group
    std::int32_t internalSkew = 0;           // InternalSkew: day offset per line of a group
    std::int32_t korvexStartDay = -1;        // KorvexStartDay: 1 Monday ... 7 Sunday, -1 none
    std::string customise;                   // Customise: pattern customisation text
    std::int32_t specialCustomisation = 0;   // SpecialCustomisation: 1 runs the overflow customiser
    std::string specialCustomisationParams;  // SpecialCustomisationParams: "code:code:maximum"
    bool korvexSkip = false;                 // KorvexSkip: one line per cycle gets no pattern
    std::int32_t korvexSkipStart = 0;        // KorvexSkipStart: first skipped line
    std::int32_t korvexSkipStep = 0;         // KorvexSkipStep: advance of the skipped line per cycle
    bool standbySkip = false;                // StandbySkip: one line per cycle keeps its standby
    std::int32_t standbySkipStart = 0;       // StandbySkipStart: first standby line
    std::int32_t standbySkipStep = 0;        // StandbySkipStep: advance of the standby line per cycle
    std::int32_t groupSize = 0;              // GroupSize: lines per group, 0 the roster's own
    std::string matrixCustPattern;           // MatrixCustPattern: rows separated by ";", "O" off
};

}  // namespace korvex
