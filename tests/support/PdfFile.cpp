/*
 * Answers questions about a PDF by searching its raw bytes for literal text, without parsing the
 * object structure. Each function reads the whole file anew and finds only entries that are
 * uncompressed and spaced as in the search strings.
 */
#include "support/PdfFile.h"

#include "support/TempFolder.h"

#include <cstdio>
#include <string>

namespace korvex::test {

int PdfPageCount(const std::filesystem::path& file)
{
    const std::string bytes = ReadBytes(file);
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
        // The search text also begins "/Type /Pages", a page tree node, which is not a page.
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    }
    return pages;
}

bool PdfFirstPageIsLandscape(const std::filesystem::path& file)
{
    const std::string bytes = ReadBytes(file);
    const std::size_t box = bytes.find("/MediaBox [");
    if (box == std::string::npos)
        return false;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    if (std::sscanf(bytes.c_str() + box, "/MediaBox [%lf %lf %lf %lf", &left, &bottom, &right, &top) != 4)
        return false;
    return right - left > top - bottom;
}

bool PdfHasTitle(const std::filesystem::path& file, std::string_view asciiTitle)
{
    std::string title = "/Title (\xFE\xFF";
    // Big-endian UTF-16: "Hi" is searched for as the bytes 00 48 00 69.
    for (const char c : asciiTitle) {
        title += '\0';
        title += c;
    }
    title += ')';
    return ReadBytes(file).find(title) != std::string::npos;
}

}  // namespace korvex::test
