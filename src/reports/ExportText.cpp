/*
 * Prepares text for the two export formats: CSV fields, which keep every character inside quotes,
 * and vCalendar values, which lose their control characters. CsvLine adds no line end, so that is
 * left to its caller.
 */
#include "reports/ExportText.h"

namespace korvex {

std::string QuoteCsvField(std::string_view text)
{
    std::string field = "\"";
    for (const char c : text) {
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

std::string VcalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a CR directly before an LF is dropped. CR LF gives one blank, while two LFs give
        // two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the pair gives one blank, at its line feed
        out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
    }
    return out;
}

}  // namespace korvex
