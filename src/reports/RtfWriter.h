#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The pieces every report is made of, each returned as RTF text. A report is
// RtfDocumentHeader, then paragraphs (headings, and RtfParagraph around runs
// of RtfBold, RtfText, RtfItalic, RtfShaded and RtfRule), then
// RtfReportFooter. Sizes come from ReportSizes() at the time of the call.
//
// The run and paragraph functions take RTF: text put into a report from the
// roster (names, notes, codes) must pass through RtfEscape first.

// "{\rtf\deff2 {\fonttbl...}{\colortbl...}": fonts 0 and 1 Arial, font 2
// Courier New (the default); colour 1 blue, colour 2 grey. The group stays
// open until RtfReportFooter.
std::string RtfDocumentHeader();
// A blue bold Arial paragraph at the heading size, then an empty paragraph.
std::string RtfHeading1(std::string_view rtf);
// A bold Arial paragraph at the subheading size.
std::string RtfHeading2(std::string_view rtf);
// Courier New runs at the text size: bold, italic, plain, grey background.
std::string RtfBold(std::string_view rtf);
std::string RtfItalic(std::string_view rtf);
std::string RtfText(std::string_view rtf);
std::string RtfShaded(std::string_view rtf);
// "{" + the text without trailing white space + "\par}".
std::string RtfParagraph(std::string_view rtf);
// n em dashes; nothing for n <= 0.
std::string RtfRule(int count);
// "Roster: <title>, date: <today> <time>", plain text, with today's date in
// the user's date style and the time as "%2d:%02d".
std::string ReportTitleLine(std::string_view rosterTitle);
// An empty paragraph, the title line in italics (escaped here, since it
// holds the roster's name) and the brace that closes the document.
std::string RtfReportFooter(std::string_view rosterTitle);

// Plain text made safe for RTF: backslash and braces get a backslash, every
// character outside ASCII becomes "\uN?" (N the signed 16-bit UTF-16 unit,
// a surrogate pair for characters beyond U+FFFF). Bytes that are not valid
// UTF-8 are taken as Windows-1252.
std::string RtfEscape(std::string_view text);

}  // namespace korvex
