/*
 * Drives a CTable through simulated keys and mouse clicks and checks cell texts, the editor's
 * position, row counts, beeps and callbacks. The fixture builds a table with four columns and
 * three named rows and points the beep and the cell-changed callback at its own members, so a test
 * can count refusals and compare stored changes in order. Keys for a running edit go to the editor
 * widget, while keys meant to start an edit go to the table itself. The usual path is to open a
 * cell, type, leave with a key and read the cell back.
 */
#include "dialogs/CTable.h"

#include "dialogs/CEnterText.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// A table of a name (text), a count (number), a yes/no and a time column.
class CTableTest : public ::testing::Test {
protected:
    CTableTest()
    {
        table_.SetColumns({{6, CTable::kText, QString()},
                           {4, CTable::kNumber, QString()},
                           {3, CTable::kYesNo, QStringLiteral("no")},
                           {5, CTable::kClock, QStringLiteral("0:00")}});
        table_.SetBeep([this] { ++beeps_; });
        // Edits are recorded as "column,row old>new", so 12 typed into the empty cell of column 1
        // in row 0 gives "1,0 >12". Texts set through SetCellText do not arrive here: the rows
        // filled below leave changes_ empty.
        table_.SetCellChangedCallback([this](CTable&, int column, int row, const QString& old, const QString& text) {
            changes_.push_back(QStringLiteral("%1,%2 %3>%4").arg(column).arg(row).arg(old, text).toStdString());
        });
        table_.resize(400, 200);
        table_.show();
        // Writing to the row just after the last one appends it, so the ascending loop grows the
        // empty table to three rows.
        for (int row = 0; row < 3; ++row)
            table_.SetCellText(0, row, QStringLiteral("row%1").arg(row));
    }

    // Types into the running editor, replacing its selected text.
    void Type(const QString& text) { QTest::keyClicks(&table_.Editor(), text); }
    // Goes to the editor, so it is meant for a running edit; tests that want the table to react
    // send the key to table_ instead.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&table_.Editor(), key, modifiers);
    }

    CTable table_;
    int beeps_ = 0;
    std::vector<std::string> changes_;
};

// A list item holds its whole row as one text, with the cells padded to the column widths: 6 + 4 +
// 3 + 5 = 18 characters.
TEST_F(CTableTest, CellsAreCutPaddedAndReadWithoutTrailingBlanks)
{
    table_.SetCellText(0, 1, QStringLiteral("much too long"));
    EXPECT_EQ(table_.GetCellText(0, 1), QStringLiteral("much t"));
    table_.SetCellText(1, 1, QStringLiteral("7"));
    EXPECT_EQ(table_.GetCellText(1, 1), QStringLiteral("7"));
    // "much t" fills its 6 characters, "7" follows without a separator, and 11 blanks complete the
    // 18.
    EXPECT_EQ(table_.item(1)->text(), QStringLiteral("much t7") + QString(11, QLatin1Char(' ')));
    table_.SetCellText(0, 3, QStringLiteral("new"));  // the row after the last appends one
    EXPECT_EQ(table_.RowCount(), 4);
    table_.SetCellText(0, 9, QStringLiteral("far"));  // further out: ignored
    table_.SetCellText(7, 0, QStringLiteral("far"));
    EXPECT_EQ(table_.RowCount(), 4);
    // Reading a column that does not exist gives an empty text. QString compares null and empty as
    // equal, so either would pass.
    EXPECT_EQ(table_.GetCellText(7, 0), QString());
}

// Typing replaces the text the editor opens with, and leaving the cell stores a normal form: Y
// over the default "no" becomes "yes", and 930 becomes " 9:30", right-aligned in 5 characters.
TEST_F(CTableTest, TypingAndTabMoveThroughTheCellsStoringNormalForms)
{
    table_.EditCells(1, 0);
    ASSERT_TRUE(table_.IsEditing());
    Type(QStringLiteral("12"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(table_.CurrentCell(), (std::pair {2, 0}));
    EXPECT_EQ(table_.Editor().text(), QStringLiteral("no")) << "the default text of an empty cell";
    Type(QStringLiteral("Y"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("930"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(table_.CurrentCell(), (std::pair {0, 1})) << "after the last column the next row";
    Key(Qt::Key_Escape);
    EXPECT_FALSE(table_.IsEditing());
    EXPECT_EQ(table_.GetCellText(1, 0), QStringLiteral("12"));
    EXPECT_EQ(table_.GetCellText(2, 0), QStringLiteral("yes"));
    EXPECT_EQ(table_.GetCellText(3, 0), QStringLiteral(" 9:30"));
    // The old text is empty even for column 2, which opened with "no": a default is offered in the
    // editor but is not the cell's content until it is stored. The last edit, ended by Escape,
    // adds no entry.
    EXPECT_EQ(changes_, (std::vector<std::string> {"1,0 >12", "2,0 >yes", "3,0 > 9:30"}));
    EXPECT_EQ(beeps_, 0);
}

TEST_F(CTableTest, KeysMoveTheEditor)
{
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> from;
        std::pair<int, int> to;  // -1, -1: the edit ended
    };
    // At the table's edge Up, Down and Shift+Tab stay on their cell, while Tab on the last cell
    // ends the edit. The latter holds because kTabAppends is not set.
    const std::vector<KeyCase> cases = {
        {Qt::Key_Down, Qt::NoModifier, {1, 1}, {1, 2}},
        {Qt::Key_Down, Qt::NoModifier, {1, 2}, {1, 2}},  // not past the last row
        {Qt::Key_Up, Qt::NoModifier, {1, 1}, {1, 0}},
        {Qt::Key_Up, Qt::NoModifier, {1, 0}, {1, 0}},
        {Qt::Key_Tab, Qt::ShiftModifier, {2, 1}, {1, 1}},
        {Qt::Key_Tab, Qt::ShiftModifier, {0, 1}, {0, 1}},
        {Qt::Key_Tab, Qt::NoModifier, {3, 2}, {-1, -1}},  // the last cell without appending
        {Qt::Key_Return, Qt::NoModifier, {1, 1}, {-1, -1}},
    };
    for (const KeyCase& c : cases) {
        table_.EditCells(c.from.first, c.from.second);
        Key(c.key, c.modifiers);
        EXPECT_EQ(table_.CurrentCell(), c.to) << c.from.first << "," << c.from.second << " key " << c.key;
        // Closed here so that the next case does not start inside a running edit.
        if (table_.IsEditing())
            Key(Qt::Key_Escape);
    }
    EXPECT_EQ(table_.RowCount(), 3);
}

// A refused text costs one beep and stays in the editor whole, even when it is longer than the
// column: "maybe" has 5 characters, column 2 has 3.
TEST_F(CTableTest, RefusedInputBeepsAndReopensTheCellWithIt)
{
    struct RefusedCase {
        int column;
        const char* text;
    };
    for (const RefusedCase& c :
         {RefusedCase {1, "12a"}, RefusedCase {2, "maybe"}, RefusedCase {3, "25:00"}, RefusedCase {3, "9:3x"}}) {
        // The counter runs on across the cases, so each one compares with its own start.
        const int beeps = beeps_;
        table_.EditCells(c.column, 1);
        Type(QString::fromUtf8(c.text));
        Key(Qt::Key_Return);
        EXPECT_EQ(beeps_, beeps + 1) << c.text;
        ASSERT_TRUE(table_.IsEditing()) << c.text;
        EXPECT_EQ(table_.CurrentCell(), (std::pair {c.column, 1})) << c.text;
        EXPECT_EQ(table_.Editor().text(), QString::fromUtf8(c.text));
        Key(Qt::Key_Escape);
        EXPECT_EQ(table_.GetCellText(c.column, 1), QString()) << "nothing stored";
    }
    EXPECT_TRUE(changes_.empty());
}

// CommitEdit returns true when no edit is left running, also when none ran, and false when the
// text was refused. Code that reads cells has to check it: after a refusal GetCellText still gives
// the stored 42, not the 4x in the editor.
TEST_F(CTableTest, CommitStoresARunningEditBeforeCellsAreRead)
{
    table_.EditCells(1, 2);
    Type(QStringLiteral("42"));
    EXPECT_TRUE(table_.CommitEdit());
    EXPECT_FALSE(table_.IsEditing());
    EXPECT_EQ(table_.GetCellText(1, 2), QStringLiteral("42"));

    table_.EditCells(1, 2);
    Type(QStringLiteral("4x"));
    EXPECT_FALSE(table_.CommitEdit()) << "a refused text keeps the edit open";
    EXPECT_TRUE(table_.IsEditing());
    EXPECT_EQ(table_.GetCellText(1, 2), QStringLiteral("42"));
    EXPECT_FALSE(table_.CommitEdit()) << "refused again";
    Key(Qt::Key_Escape);
    EXPECT_TRUE(table_.CommitEdit()) << "nothing runs: nothing to commit";
    EXPECT_EQ(table_.GetCellText(1, 2), QStringLiteral("42"));
}

TEST_F(CTableTest, TabSkipsAReadOnlyFirstColumnIntoTheNextRow)
{
    table_.SetOptions(CTable::kReadOnlyColumn, 0, true);
    // Tab from the last column would land on column 0 of row 1; as that is read-only, the editor
    // goes on to column 1.
    table_.EditCells(3, 0);
    Key(Qt::Key_Tab);
    EXPECT_EQ(table_.CurrentCell(), (std::pair {1, 1}));
    Key(Qt::Key_Escape);
    table_.EditCells(0, 2);
    EXPECT_EQ(table_.CurrentCell(), (std::pair {1, 2})) << "editing a read-only cell moves on";
    Key(Qt::Key_Escape);
}

// AddRow appends a row and opens the editor on its column 0. Escape takes that row away again,
// which the deleted callback reports.
TEST_F(CTableTest, EscOnARowJustAddedRemovesIt)
{
    int added = 0;
    int deleted = 0;
    table_.SetRowAddedCallback([&added](CTable&, int) { ++added; });
    table_.SetRowDeletedCallback([&deleted](CTable&, int) { ++deleted; });
    table_.AddRow();
    EXPECT_EQ(table_.RowCount(), 4);
    EXPECT_EQ(table_.CurrentCell(), (std::pair {0, 3}));
    Key(Qt::Key_Escape);
    EXPECT_EQ(table_.RowCount(), 3);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(deleted, 1);

    // Return stores the text handed to AddRow, and the row stays.
    table_.AddRow(QStringLiteral("kept"));
    Key(Qt::Key_Return);
    EXPECT_EQ(table_.RowCount(), 4);
    EXPECT_EQ(table_.GetCellText(0, 3), QStringLiteral("kept"));
}

TEST_F(CTableTest, OptionsForAppendingCopyingAndNumbering)
{
    CTable numbered;
    numbered.SetOptions(CTable::kRowNumbers | CTable::kTabAppends | CTable::kCopyLeft);
    numbered.SetColumnWidths({3, 3});
    numbered.show();
    numbered.SetCellText(0, 0, QStringLiteral("ab"));
    numbered.EditCells(0, 0);
    QTest::keyClick(&numbered.Editor(), Qt::Key_Tab);
    EXPECT_EQ(numbered.Editor().text(), QStringLiteral("ab")) << "Tab into an empty cell copies the left one";
    // The copied "ab" is stored when this Tab leaves the cell, though nothing was typed there.
    QTest::keyClick(&numbered.Editor(), Qt::Key_Tab);
    EXPECT_EQ(numbered.RowCount(), 2) << "Tab from the last cell appends";
    QTest::keyClick(&numbered.Editor(), Qt::Key_Escape);
    // The row number is part of the item text: 4 characters in front of the cells, then "ab "
    // twice, 10 in all.
    EXPECT_EQ(numbered.item(0)->text(), QStringLiteral(" 1  ab ab "));
    EXPECT_EQ(numbered.item(1)->text(), QStringLiteral(" 2        "));
    numbered.DeleteRow(0);
    EXPECT_EQ(numbered.item(0)->text(), QStringLiteral(" 1        ")) << "renumbered";
}

TEST_F(CTableTest, DoubleClickAndTypingEditTheSelectedRow)
{
    // Column 0 covers characters 0 to 5, so a click 7 character widths from the left falls into
    // column 1.
    const int cell = table_.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QRect row2 = table_.visualItemRect(table_.item(2));
    table_.setCurrentRow(2);
    QTest::mouseDClick(table_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell * 7, row2.center().y()));
    EXPECT_EQ(table_.CurrentCell(), (std::pair {1, 2}));
    Key(Qt::Key_Escape);

    table_.setCurrentRow(1);
    QTest::keyClick(&table_, Qt::Key_X);
    EXPECT_EQ(table_.CurrentCell(), (std::pair {0, 1})) << "a printable key edits the row from column 0";
    EXPECT_EQ(table_.Editor().text(), QStringLiteral("row1")) << "the key itself is not entered";
    Key(Qt::Key_Escape);
    table_.clearSelection();
    QTest::keyClick(&table_, Qt::Key_X);
    EXPECT_FALSE(table_.IsEditing());
    EXPECT_EQ(beeps_, 1) << "no row selected";
}

TEST_F(CTableTest, SingleClickEditsOrHighlightsAndAReadOnlyTableBeeps)
{
    table_.SetOptions(CTable::kSingleClick);
    table_.SetOptions(CTable::kReadOnlyColumn, 0, true);
    const int cell = table_.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QRect row1 = table_.visualItemRect(table_.item(1));
    // Two character widths in lies the read-only column 0, so this click highlights the row
    // instead of editing. The next one, in column 1, opens the editor and clears the highlight,
    // which then reads -1.
    QTest::mouseClick(table_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell * 2, row1.center().y()));
    EXPECT_EQ(table_.GetHighlightedRow(), 1);
    EXPECT_FALSE(table_.IsEditing());
    QTest::mouseClick(table_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell * 7, row1.center().y()));
    EXPECT_EQ(table_.CurrentCell(), (std::pair {1, 1}));
    EXPECT_EQ(table_.GetHighlightedRow(), -1);
    Key(Qt::Key_Escape);

    table_.SetTableReadOnly(true);
    QTest::mouseClick(table_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell * 7, row1.center().y()));
    EXPECT_FALSE(table_.IsEditing());
    QTest::keyClick(&table_, Qt::Key_A);
    // The click and the key on the read-only table give one beep between them.
    EXPECT_EQ(beeps_, 1);
}

}  // namespace
}  // namespace korvex
