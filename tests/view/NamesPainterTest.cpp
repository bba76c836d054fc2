/*
 * Paints the names column into an off-screen image and compares it pixel by pixel with text drawn
 * separately. SetUp builds a small roster and numbers its lines; a test may then change view
 * settings, renumber, and call Paint, which runs PaintNames over the whole surface. Rows are
 * counted in cell heights, with row 0 left empty, so line n stands on row n + 1. The same line
 * numbers drive the hit test and NameHighlightRect, and the tests hold the painted rows against
 * both.
 */
#include "view/NamesPainter.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/CShowItems.h"
#include "model/ColourValue.h"
#include "model/GradeRef.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "support/CKXDocTestAccess.h"
#include "view/PaneTestSupport.h"
#include "view/RosterRows.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <string>
#include <vector>

namespace korvex {
namespace {

// Has to equal the colour SetUp stores for "Senior", because Ben's name is compared with it pixel
// by pixel.
const QColor kSeniorRed(200, 0, 0);

class NamesPainterTest : public test::PaneTest {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        // Added after the base SetUp, which resets the shared tables; GradeRef(0) below relies on
        // this being the first grade.
        ASSERT_TRUE(AddGrade("Senior", false));
        colours.SetColour("Senior", ColourFromRgb(200, 0, 0));
        // North (Anna, Ben), an empty group East, South (Cleo); Ben is senior.
        document = std::make_unique<CKXDoc>();
        document->SetStartDate(DateC(2014, 7, 1));
        document->SetDayCount(30);
        const DayCodeC day = DayCodeC::FromActivity(GetActivityType(kDay));
        CKXDocTestAccess::AddGroup(*document, "North", {"Anna", "Ben"}, 30, day);
        CKXDocTestAccess::AddGroup(*document, "East", {}, 30, day);
        CKXDocTestAccess::AddGroup(*document, "South", {"Cleo"}, 30, day);
        document->FindPersonByName("Ben")->SetGrade(GradeRef(0));
        // Comes last, once the groups and people are there: the painter, the hit test and the
        // highlight all go by the display lines given here.
        document->NumberLines();
    }

    // Sizes the image from the document's current line count plus three totals rows, so a changed
    // roster has to be renumbered before this is called. The clip is the whole image, and the
    // default highlight is an empty rectangle.
    QImage Paint(const GridRect& highlight = {})
    {
        const RosterGeometry geometry = Geometry(2);
        const int width = geometry.NamesWidth();
        const int height = geometry.NamesHeight(document->GetLineCount(), 3);
        QImage image = test::BlankPane(width, height);
        QPainter painter(&image);
        const PaneContext context{*document, geometry, fonts, colours, {0, 0, width, height}, false};
        PaintNames(painter, context, highlight);
        return image;
    }

    // Whether the row holds the text at the indent, in the header font.
    ::testing::AssertionResult RowShows(QImage& image, int row, int cells, const char* text,
                                        const QColor& colour = kHeaderBlue)
    {
        // The indent is in cell widths and the row in cell heights, so the expected text origin
        // follows the fonts in use.
        return test::ShowsText(image, Font(FontSlot::HeaderFont, image), text, {cells * W(), row * H()}, colour);
    }

    bool RowIsBlank(const QImage& image, int row) const
    {
        // A row the painter never touched fails too, since BlankPane starts out in a colour other
        // than white.
        return test::PixelsNotOf(image, QRect(0, row * H(), image.width(), H()), Qt::white) == 0;
    }
};

TEST_F(NamesPainterTest, HeadingsAndNamesStandAtTheirIndentsOnTheGridsRows)
{
    // `people` stand at an indent of 3 cells and `headings` at 2; the row numbers include the
    // empty row 0.
    struct Case {
        int showGroupNames;
        std::vector<std::pair<std::string, int>> people;   // name, row
        std::vector<std::pair<std::string, int>> headings;  // shown names, row
        std::vector<int> blankRows;
    };
    // With names shown, the lines run North, Anna, Ben, East, South, Cleo on rows 1 to 6. Without
    // them East drops out, so Cleo moves up from row 6 to row 5, while rows 1 and 4 are still held
    // for North and South.
    const std::vector<Case> cases = {
        {1, {{"Anna", 2}, {"Ben", 3}, {"Cleo", 6}}, {{"North", 1}, {"East", 4}, {"South", 5}}, {0, 7}},
        // Without group names the empty group takes no row and the headings
        // keep blank rows.
        {0, {{"Anna", 2}, {"Ben", 3}, {"Cleo", 5}}, {}, {0, 1, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showGroupNames);
        GetPresentationSettings().showGroupNames = c.showGroupNames;
        // The setting decides whether an empty group gets a line, so the lines are numbered again
        // before painting.
        document->NumberLines();
        QImage image = Paint();
        for (const auto& [name, row] : c.people) {
            const RstrPersonC* person = document->FindPersonByName(name);
            EXPECT_TRUE(RowShows(image, row, 3, name.c_str(), name == "Ben" ? kSeniorRed : kHeaderBlue)) << name;
            // The grid finds the person on that row.
            EXPECT_EQ(document->GetPersonAtLine(Geometry(2).LineAtY(row * H() + H() / 2)), person) << name;
        }
        for (const auto& [name, row] : c.headings) {
            EXPECT_TRUE(RowShows(image, row, 2, name.c_str())) << name;
            // The same text must not match one cell further right, which pins the heading to its
            // own indent.
            EXPECT_FALSE(RowShows(image, row, 3, name.c_str())) << name;
        }
        for (const int row : c.blankRows)
            EXPECT_TRUE(RowIsBlank(image, row)) << "row " << row;
    }
}

TEST_F(NamesPainterTest, RowsFollowTheLineNumberingInTheRetiredView)
{
    // Every retired group has a line, an empty one too; the names stay on
    // the rows the grid's hit test gives them.
    const DayCodeC day = DayCodeC::FromActivity(GetActivityType(kDay));
    CKXDocTestAccess::AddGroup(*document, "Old", {}, 30, day, true);
    CKXDocTestAccess::AddGroup(*document, "Retired", {"North:Dora"}, 30, day, true);
    GetPresentationSettings().showGroupNames = 0;
    document->SetViewFlags(CKXDoc::kShowRetired);
    document->NumberLines();
    const RstrPersonC* dora = document->GetRetiredGroups().GetAt(1)->GetPeople().GetAt(0);
    const int row = RosterGeometry::LineToRow(dora->GetDisplayLine());
    ASSERT_EQ(document->GetPersonAtLine(dora->GetDisplayLine()), dora);
    QImage image = Paint();
    EXPECT_TRUE(RowShows(image, row, 3, "North:Dora"));
    // Rows 1 and 2 belong to the two group headings, which stay blank while group names are off.
    for (const int other : {0, 1, 2, 4})
        EXPECT_TRUE(RowIsBlank(image, other)) << "row " << other;
}

TEST_F(NamesPainterTest, ColumnTotalsItemsAreNamedBelowTheLastLine)
{
    ColumnTotalsItems().Reload();
    ColumnTotalsItems().SetShown("Night", true);
    ColumnTotalsItems().SetShown("Day", true);
    // The last line stands on row GetLineCount(), one blank row follows, and the totals start
    // after it: 6 lines put the first item on row 8.
    const int firstRow = document->GetLineCount() + 2;
    {
        QImage image = Paint();
        EXPECT_TRUE(RowIsBlank(image, firstRow)) << "column totals not shown";
    }
    document->SetShowColumnTotals(true);
    QImage image = Paint();
    EXPECT_TRUE(RowIsBlank(image, firstRow - 1));
    // Night was switched on before Day and is expected first, although the activity types were
    // added the other way round.
    EXPECT_TRUE(RowShows(image, firstRow, 2, "Night"));
    EXPECT_TRUE(RowShows(image, firstRow + 1, 2, "Day"));

    document->SetViewFlags(CKXDoc::kShowActive | CKXDoc::kPersonalTotals);
    EXPECT_TRUE(RowIsBlank(Paint(), firstRow)) << "not in personal-totals mode";
}

TEST_F(NamesPainterTest, TheSelectedNameIsHighlightedInverted)
{
    const RosterGeometry geometry = Geometry(2);
    document->SelectPerson(document->FindPersonByName("Cleo"));
    const GridRect rect = NameHighlightRect(*document, geometry, fonts, NamesRowKind::Person);
    const int cleoRow = RosterGeometry::LineToRow(document->GetPersonLine(*document->FindPersonByName("Cleo")));
    ASSERT_FALSE(rect.IsEmpty());
    EXPECT_EQ(rect.left, 3 * W());
    EXPECT_EQ(rect.top, cleoRow * H());
    EXPECT_EQ(rect.bottom, (cleoRow + 1) * H());

    const QImage plain = Paint();
    const QImage highlighted = Paint(rect);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // The right and bottom edges are exclusive, so neighbouring rows share an edge but no
            // pixel.
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            // XOR with 0x00FFFFFF inverts the three colour channels, turning white into black. The
            // top byte is no colour, so the comparison below masks it out.
            const QRgb expected = inside ? (plain.pixel(x, y) ^ 0x00FFFFFF) : plain.pixel(x, y);
            ASSERT_EQ(highlighted.pixel(x, y) & 0x00FFFFFF, expected & 0x00FFFFFF) << x << ", " << y;
        }
    }
    // The whole name lies inside: no ink of it right of the rectangle.
    EXPECT_EQ(test::PixelsNotOf(plain, QRect(rect.right, rect.top, plain.width() - rect.right, H()), Qt::white), 0);

    // Index 2 is South; East, at index 1, is empty but still counts.
    document->SelectGroup(document->GetGroups().GetAt(2));
    const GridRect group = NameHighlightRect(*document, geometry, fonts, NamesRowKind::Group);
    EXPECT_EQ(group.left, 2 * W());
    EXPECT_EQ(group.top, RosterGeometry::LineToRow(document->GetGroups().GetAt(2)->GetDisplayLine()) * H());

    // A person of a list not shown has no row to highlight.
    document->SetViewFlags(CKXDoc::kShowRetired);
    EXPECT_TRUE(NameHighlightRect(*document, geometry, fonts, NamesRowKind::Person).IsEmpty());
    EXPECT_TRUE(NameHighlightRect(*document, geometry, fonts, NamesRowKind::None).IsEmpty());
}

TEST_F(NamesPainterTest, WithoutDisplayLinesOnlyTheBackgroundIsPainted)
{
    // This document has no groups and was never numbered. As the pane starts out non-white,
    // finding only white shows that the background was painted over the whole image.
    document = std::make_unique<CKXDoc>();
    const QImage image = Paint();
    EXPECT_EQ(test::PixelsNotOf(image, image.rect(), Qt::white), 0);
}

}  // namespace
}  // namespace korvex
