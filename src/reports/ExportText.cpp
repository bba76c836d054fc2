/*
 * Turns texts into CSV lines and vCalendar properties. CsvLine quotes its fields itself but does
 * not call SpreadsheetText, so a caller who wants that protection applies it to the raw text
 * first; after quoting, the first character is a quote and the test no longer matches. The
 * finished lines carry no line end.
 */
#include "reports/ExportText.h"

#include <algorithm>

namespace korvex {

std::string QuoteCsvField(std::string_view text)
{
    std::string field = "\"";
    for (const char c : text) {
        // The field a"b becomes "a""b".
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

std::string CsvLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += QuoteCsvField(fields[i]);
    }
    return line;
}

std::string SpreadsheetText(std::string_view text)
{
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

std::string VcalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the pair is one line break, written at its line feed
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            out += "\\n";
        } else {
            // The test uses the unsigned byte: where char is signed, UTF-8 bytes are negative and
            // would all turn into blanks.
            out += byte < 0x20 || byte == 0x7F ? ' ' : c;
        }
    }
    return out;
}

std::string VcalTextProperty(std::string_view name, std::string_view text)
{
    // Testing the raw text is enough, since VcalText adds nothing but ASCII characters.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string property(name);
    if (!ascii)
        property += ";CHARSET=UTF-8";
    property += ':';
    property += VcalText(text);
    return property;
}

}  // namespace korvex
