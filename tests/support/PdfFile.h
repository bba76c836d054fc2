#pragma once

#include <filesystem>
#include <string_view>

namespace korvex::test {

// What the UI tests read back from a PDF file that Qt's printer wrote.

// The number of pages.
int PdfPageCount(const std::filesystem::path& file);
// Whether the first page's media box is wider than it is tall.
bool PdfFirstPageIsLandscape(const std::filesystem::path& file);
// Whether the document's title (the print job's name) is the text, which
// Qt writes as UTF-16 with a byte-order mark.
bool PdfHasTitle(const std::filesystem::path& file, std::string_view asciiTitle);

}  // namespace korvex::test
