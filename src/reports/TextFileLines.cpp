/*
 * Reads a file whole, decodes it and cuts it into lines; comment and blank lines stay in the
 * result, and IsCommentLine lets a caller tell the former.
 */
#include "reports/TextFileLines.h"

#include "platform/Cp1252.h"
#include "platform/WholeFile.h"

namespace korvex {

std::vector<std::string> SplitTextLines(const std::string& bytes)
{
    const std::string text = cp1252::DecodeText(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end still counts, while a final line end adds no empty line:
        // "a\r\n\nb\n" gives "a", "" and "b".
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& file, int& error)
{
    const std::optional<std::string> bytes = ReadWholeFile(file, error);
    if (!bytes)
        return std::nullopt;
    return SplitTextLines(*bytes);
}

bool IsCommentLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t\r\n\f\v");
    // A blank line is not a comment.
    return first != std::string_view::npos && line[first] == '#';
}

}  // namespace korvex
