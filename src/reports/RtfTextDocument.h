#pragma once

#include <string_view>

class QTextDocument;

namespace korvex {

struct RtfDocumentData;

// Replaces the document's contents by the report read from RTF: one block
// per paragraph with its spacing, one fragment per run with its font, size,
// weight, slant, colour and background from the RTF tables.
void FillTextDocument(QTextDocument& document, const RtfDocumentData& report);
void FillTextDocument(QTextDocument& document, std::string_view rtf);

}  // namespace korvex
