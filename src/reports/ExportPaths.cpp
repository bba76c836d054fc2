/*
 * Checks and builds the file names of the exports. Suffixes are compared in lower case on both
 * sides, but the path keeps the letters it came with. PersonFilePath combines the pieces: it cuts
 * a matching suffix, adds the cleaned person name and puts the suffix back.
 */
#include "reports/ExportPaths.h"

#include "platform/TextCase.h"

namespace korvex {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    return LowerCaseText(text.substr(text.size() - suffix.size())) == LowerCaseText(suffix);
}

bool IsUnsafeInFileName(unsigned char c)
{
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return c < 0x20 || c == 0x7F;
    }
}

}  // namespace

bool HasSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    return EndsWithIgnoringCase(path.filename().string(), suffix);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    if (HasSuffix(path, suffix))
        return path;
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

std::string SafeFileNamePart(std::string_view name)
{
    std::string safe(name);
    for (char& c : safe) {
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative, count
        // as control characters and become "_".
        if (IsUnsafeInFileName(static_cast<unsigned char>(c)))
            c = '_';
    }
    return safe;
}

std::filesystem::path PersonFilePath(const std::filesystem::path& path, std::string_view suffix,
                                     std::string_view personName)
{
    std::string stem = path.filename().string();
    if (EndsWithIgnoringCase(stem, suffix))
        stem.resize(stem.size() - suffix.size());
    stem += '_';
    stem += SafeFileNamePart(personName);
    // The suffix is written as the caller spells it: "Cal.VCS" with ".vcs" and Ann gives
    // "Cal_Ann.vcs".
    stem += suffix;
    return path.parent_path() / stem;
}

}  // namespace korvex
