/*
 * Walks the line once, alternating between skipping separators and copying a quoted field, and
 * gives up at the first stray character or unclosed quote.
 */
#include "reports/QuotedFields.h"

namespace korvex {

std::optional<std::vector<std::string>> SplitQuotedFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ',' || c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c != '"')
            return std::nullopt;
        std::string field;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            // Taking both characters at once keeps an escaped quote from ending the field: "a\"b"
            // yields a\"b as one field.
            if (line[i] == '\\' && i + 1 < line.size()) {
                field += line[i];
                field += line[i + 1];
                i += 2;
                continue;
            }
            if (line[i] == '"') {
                closed = true;
                ++i;
                break;
            }
            field += line[i++];
        }
        if (!closed)
            return std::nullopt;
        fields.push_back(std::move(field));
    }
    return fields;
}

}  // namespace korvex
