#pragma once

#include "model/RstrDaysC.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvex {

class ActFilter;
class RstrPatternC;

// The roster's working copy of one line pattern of its template: the
// pattern line parsed into code bytes, its offsets, start weekday, skipping
// rules, compiled customisation, overflow parameters, group size and matrix.
// The 16-bit fields hold the template's values modulo 65536.
class RstrPatternRec {
public:
    // An empty pattern (length 0, no start day, no customisation).
    RstrPatternRec();
    ~RstrPatternRec();
    RstrPatternRec(const RstrPatternRec&) = delete;
    RstrPatternRec& operator=(const RstrPatternRec&) = delete;

    // Takes the template pattern's values over: the Pattern text is parsed
    // into the pattern line (days from an unknown code on stay void) and the
    // values are copied; the customisation is dropped (the generation engine
    // compiles the pattern's Customise text into it). False when the Pattern
    // text holds an invalid code.
    bool Assign(const RstrPatternC& pattern);
    // Writes the record back into the template pattern; the pattern's
    // Customise text is left as it was.
    void StoreInto(RstrPatternC& pattern) const;

    // The pattern has days to lay onto the lines.
    bool HasDays() const { return length != 0 && patternLine.GetDayCount() > 0; }
    // The code byte at a position 0..length - 1 of the pattern.
    std::uint8_t GetCodeByte(std::int32_t position) const { return patternLine.GetCode(position).GetByte(); }

    std::uint16_t length = 0;        // days of the parsed pattern line
    std::uint16_t skew = 0;          // day offset per group
    std::uint16_t internalSkew = 0;  // day offset per line within the group
    RstrDaysC patternLine;           // the pattern's code bytes
    std::int32_t startDay = -1;      // weekday the pattern begins on (0 or 7 Sunday); -1 none
    // The compiled Customise text, none when it is empty. Compiled and read by
    // the generation engine; shared so the record needs no complete type.
    std::shared_ptr<const ActFilter> customisation;
    std::uint16_t specialCustomisation = 0;    // 1 runs the overflow customiser
    std::string specialCustomisationParams;    // "overflow:replacement:maximum"
    std::uint16_t skip = 0;          // roster skipping on
    std::uint16_t skipStart = 0;     // first skipped line
    std::uint16_t skipStep = 0;      // advance of the skipped line per cycle
    std::uint16_t standbySkip = 0;   // standby skipping on
    std::uint16_t standbyStart = 0;  // first line that keeps its standby days
    std::uint16_t standbyStep = 0;   // advance of that line per cycle
    std::uint16_t groupSize = 0;     // lines per group; 0 the roster's own
    std::string matrix;              // matrix rows separated by ";"
};

}  // namespace korvex
