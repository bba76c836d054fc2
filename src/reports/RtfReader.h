#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The character formatting of one run of report text.
struct RtfCharFormat {
    int font = -1;        // font table index; -1 the document's default font
    int halfPoints = 24;  // font size in half-points
    bool bold = false;
    bool italic = false;
    int colour = 0;       // colour table index of the text; 0 automatic
    int background = 0;   // colour table index of the background; 0 none

    friend bool operator==(const RtfCharFormat&, const RtfCharFormat&) = default;
};

struct RtfRun {
    std::string text;  // UTF-8
    RtfCharFormat format;
};

struct RtfParagraphData {
    std::vector<RtfRun> runs;
    int spaceBefore = 0;  // twips
    int spaceAfter = 0;   // twips

    // The paragraph's text without formatting.
    std::string Text() const;
};

struct RtfColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool automatic = true;  // the table's empty first entry
};

// A report read back from RTF: its font and colour tables and its paragraphs.
struct RtfDocumentData {
    std::vector<std::string> fonts;  // by index; missing indices are empty names
    std::vector<RtfColour> colours;  // by index; index 0 is usually automatic
    int defaultFont = 0;
    std::vector<RtfParagraphData> paragraphs;

    // The font name of an index (the default font for -1); empty when the
    // table does not name it.
    std::string FontName(int index) const;
    // The text of every paragraph, each ended by "\r\n".
    std::string PlainText() const;
};

// Reads the RTF that the report writer emits: groups, the font and colour
// tables, \f, \fs, \b, \i, \cf, \cb, \plain, \par, \pard, \sa, \sb, \line,
// \tab, \emdash, \uN (with \ucN), \'hh and the escaped \\, \{ and \}.
// Control words it does not know are ignored, and so are the groups of
// destinations marked \* and the other destinations it does not read
// (\info, \stylesheet, pictures, ...). It never fails: malformed input
// gives what could be read.
RtfDocumentData ReadRtf(std::string_view rtf);

}  // namespace korvex
