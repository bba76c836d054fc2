/*
 * Rebuilds a parsed RTF report inside a Qt text document. The report's paragraphs are walked in
 * order with one cursor, which sets up a block with its spacing and then inserts the runs, each
 * with a character format resolved through the report's font and colour tables. The overload for
 * raw RTF parses first and then takes the same path.
 */
#include "reports/RtfTextDocument.h"

#include "reports/RtfReader.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace korvex {

namespace {

// RTF spacing is in twips, Qt's block margins in points.
constexpr double kTwipsPerPoint = 20.0;

// Gives no colour for index 0, an index outside the table or an automatic entry. The caller then
// leaves the property unset, so Qt's own default applies instead of black.
std::optional<QColor> TableColour(const RtfDocumentData& report, int index)
{
    if (index <= 0 || static_cast<std::size_t>(index) >= report.colours.size())
        return std::nullopt;
    const RtfColour& colour = report.colours[static_cast<std::size_t>(index)];
    if (colour.automatic)
        return std::nullopt;
    return QColor(colour.red, colour.green, colour.blue);
}

QTextCharFormat CharFormat(const RtfDocumentData& report, const RtfCharFormat& format)
{
    QTextCharFormat result;
    const std::string family = report.FontName(format.font);
    if (!family.empty())
        result.setFontFamilies({QString::fromStdString(family)});
    // Dividing by 2.0 keeps half sizes: 21 half-points are 10.5 points.
    result.setFontPointSize(format.halfPoints / 2.0);
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    if (const std::optional<QColor> colour = TableColour(report, format.colour))
        result.setForeground(*colour);
    if (const std::optional<QColor> colour = TableColour(report, format.background))
        result.setBackground(*colour);
    return result;
}

}  // namespace

void FillTextDocument(QTextDocument& document, const RtfDocumentData& report)
{
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const RtfParagraphData& paragraph : report.paragraphs) {
        QTextBlockFormat block;
        // 120 twips become a margin of 6 points.
        block.setTopMargin(paragraph.spaceBefore / kTwipsPerPoint);
        block.setBottomMargin(paragraph.spaceAfter / kTwipsPerPoint);
        // An empty paragraph keeps the height of the text it would hold.
        const QTextCharFormat blockChars =
            CharFormat(report, paragraph.runs.empty() ? RtfCharFormat {} : paragraph.runs.front().format);
        // A cleared document still holds one empty block. The first paragraph takes it over, as
        // inserting a block here would leave a blank line at the top.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(blockChars);
        } else {
            cursor.insertBlock(block, blockChars);
        }
        first = false;
        for (const RtfRun& run : paragraph.runs)
            cursor.insertText(QString::fromStdString(run.text), CharFormat(report, run.format));
    }
}

void FillTextDocument(QTextDocument& document, std::string_view rtf)
{
    FillTextDocument(document, ReadRtf(rtf));
}

}  // namespace korvex
