/*
 * Builds the pieces of an RTF report as strings. Arguments named rtf go in as they are, so plain
 * text has to pass through the escaping function first, and only once. The document header opens a
 * brace that only the footer closes, so the header comes first, balanced pieces follow and the
 * footer comes last.
 */
#include "reports/RtfWriter.h"

#include "model/DateC.h"
#include "model/ReportFormat.h"
#include "model/TimeC.h"
#include "platform/Cp1252.h"
#include "platform/Utf8.h"

#include <fmt/printf.h>

#include <string>

namespace korvex {

namespace {

// RTF counts font sizes in half-points.
int HalfPoints(int points) { return points * 2; }

// The blank after \fsN ends the control word and is not shown. Without it, text that starts with a
// digit would be read as part of the size.
std::string TextRun(std::string_view controls, std::string_view rtf)
{
    return fmt::sprintf("{%s\\fs%d %s}", controls, HalfPoints(ReportSizes().textSize), rtf);
}

bool IsTrailingWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void AppendUnicodeUnit(std::string& out, unsigned unit)
{
    // \uN takes a signed 16-bit number; "?" is the stand-in for readers
    // without Unicode (one character, as \uc1 says).
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += fmt::sprintf("\\u%d?", value);
}

void AppendEscaped(std::string& out, char32_t codePoint)
{
    if (codePoint == U'\\' || codePoint == U'{' || codePoint == U'}') {
        out += '\\';
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint <= 0xFFFF) {
        AppendUnicodeUnit(out, static_cast<unsigned>(codePoint));
    } else {
        // For U+1F600 the rest is 0xF600, which gives the units 0xD83D and 0xDE00.
        const unsigned rest = static_cast<unsigned>(codePoint) - 0x10000;
        AppendUnicodeUnit(out, 0xD800 + (rest >> 10));
        AppendUnicodeUnit(out, 0xDC00 + (rest & 0x3FF));
    }
}

}  // namespace

std::string RtfDocumentHeader()
{
    // The empty entry before the first ";" of the colour table is index 0, so \cf1 is the blue and
    // \cb2 the grey. \deff2 makes Courier New the default font.
    return "{\\rtf\\deff2 {\\fonttbl{\\f0 Arial;}{\\f1 Arial;}{\\f2 Courier New;}}"
           "{\\colortbl;\\red0\\green0\\blue255;\\red128\\green128\\blue128;}";
}

std::string RtfHeading1(std::string_view rtf)
{
    // \par stands inside the group so that the \sa and \sb spacing still holds when the paragraph
    // ends. The second group adds an empty paragraph below the heading.
    return fmt::sprintf("{\\f0\\cf1\\fs%d\\b\\sa60\\sb120 %s\\par}{\\par}", HalfPoints(ReportSizes().headingSize),
                        rtf);
}

std::string RtfHeading2(std::string_view rtf)
{
    return fmt::sprintf("{\\f0\\fs%d\\b\\sa60\\sb120 %s\\par}", HalfPoints(ReportSizes().subheadingSize), rtf);
}

std::string RtfBold(std::string_view rtf) { return TextRun("\\b\\f2", rtf); }

std::string RtfItalic(std::string_view rtf) { return TextRun("\\i\\f2", rtf); }

std::string RtfText(std::string_view rtf) { return TextRun("\\f2", rtf); }

std::string RtfShaded(std::string_view rtf) { return TextRun("\\f2\\cb2", rtf); }

std::string RtfParagraph(std::string_view rtf)
{
    // Text of nothing but white space is cut down to an empty paragraph, "{\par}".
    std::size_t end = rtf.size();
    while (end > 0 && IsTrailingWhiteSpace(rtf[end - 1]))
        --end;
    std::string out = "{";
    out.append(rtf.substr(0, end));
    out += "\\par}";
    return out;
}

// A count of 2 gives "\emdash\emdash", and 0 or less gives an empty string. No blank ends the last
// word, so a letter or digit placed right after it would be read as part of the word.
std::string RtfRule(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "\\emdash";
    return out;
}

std::string ReportTitleLine(std::string_view rosterTitle)
{
    DateC today;
    today.SetToday();
    TimeC now;
    now.SetNow();
    return fmt::sprintf("Roster: %s, date: %s %s", rosterTitle, today.GetText(), now.Format());
}

std::string RtfReportFooter(std::string_view rosterTitle)
{
    return "{\\par}{" + RtfItalic(RtfEscape(ReportTitleLine(rosterTitle))) + "\\par}}";
}

std::string RtfEscape(std::string_view text)
{
    // The choice is made for the whole text: one invalid byte sends all of it through the cp1252
    // decoding.
    const std::string decoded = utf8::IsValid(text) ? std::string(text) : cp1252::DecodeText(text);
    std::string out;
    out.reserve(decoded.size());
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < decoded.size()) {
        if (!utf8::DecodeNext(decoded, pos, codePoint)) {
            ++pos;  // cannot happen after DecodeText; skip rather than loop
            continue;
        }
        AppendEscaped(out, codePoint);
    }
    return out;
}

}  // namespace korvex
