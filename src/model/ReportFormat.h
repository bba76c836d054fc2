#pragma once

namespace korvex {

class CIniFile;

// The three text sizes of every report, in points: headings, subheadings and
// body text. One process-wide set, kept in section "ReportFormat" of the
// environment file and edited on the "Reports" page.
struct ReportFormat {
    // Sizes outside these points are refused: RTF counts half-points in a
    // 16-bit number, and a size of 0 prints nothing.
    static constexpr int kSmallestSize = 1;
    static constexpr int kLargestSize = 1000;

    int headingSize = 16;     // "HS1"
    int subheadingSize = 14;  // "HS2"
    int textSize = 12;        // "TS"
};

// The process-wide sizes.
ReportFormat& ReportSizes();
// Reads "HS1", "HS2" and "TS" of "ReportFormat", each with its current value
// as the default, so a file without them leaves the sizes as they were. A
// size outside 1 to 1000 points is replaced by its built-in default (16, 14,
// 12), and all such sizes of the file are told in one message.
void LoadReportFormat(const CIniFile& file);
// Writes the three keys as decimal text.
void SaveReportFormat(CIniFile& file);
// Back to 16, 14 and 12 (also the reset for tests).
void ResetReportFormat();

}  // namespace korvex
