/*
 * Keeps a table as fixed-width strings in rows_, mirrors them into list items through UpdateRow,
 * and edits one cell at a time in an editor laid over the viewport. EditCells starts a walk: Walk
 * tries cells until one opens the editor, then returns to the event loop. When that edit ends,
 * OnEditEnded checks and stores the text and Move picks the next cell, or FinishWalk closes the
 * walk. starts_ holds the character offsets shared by cell access, editor placement and mouse
 * hits. kRowNumbers must be set before the first SetColumns, which fixes those offsets.
 */
#include "dialogs/CTable.h"

#include "dialogs/CEnterText.h"
#include "model/TimeC.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <tuple>

namespace korvex {

namespace {

const QColor kHighlightBackground(0, 0, 128);
// Characters reserved before column 0 for the row number: two for the right-aligned number and two
// blanks.
constexpr int kRowNumberWidth = 4;

QString Trimmed(const QString& text)
{
    return text.trimmed();
}

// Cells are stored padded to their column width, so the padding comes off on reading. Leading
// blanks stay, as in " 8:05".
QString WithoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

// Gives no value when TimeC refuses the text, which lets ValidateCell and NormaliseCell share one
// parser.
std::optional<TimeC> ReadTime(const QString& text, bool clock)
{
    TimeC time;
    const std::string utf8 = text.toStdString();
    if (!(clock ? time.FromClockText(utf8) : time.FromDurationText(utf8)))
        return std::nullopt;
    return time;
}

}  // namespace

// The editor is a child of the viewport, so the rectangles from CellRect fit it without conversion
// and Qt deletes it with the viewport. It exists before the body runs because SetTableFont also
// sets its font.
CTable::CTable(QWidget* parent) : QListWidget(parent), editor_(new CEnterText(viewport()))
{
    SetTableFont(QFont("Courier New", 8));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(editor_, &CEnterText::EditEnded, this, &CTable::OnEditEnded);
}

CTable::~CTable() = default;

void CTable::SetOptions(std::uint32_t options, int column, bool flag)
{
    // Compared as a whole value, not as a bit: kReadOnlyColumn is a command and cannot be combined
    // with other options in one call.
    if (options == kReadOnlyColumn) {
        // The mask has 32 bits, so only columns 0 to 31 can be made read-only; a larger shift
        // would be undefined.
        if (column < 0 || column >= 32)
            return;
        if (flag)
            readOnlyColumns_ |= 1U << column;
        else
            readOnlyColumns_ &= ~(1U << column);
        return;
    }
    // Replaces all the options at once, while the read-only column bits stay as they are.
    options_ = options;
}

// Turns the widths into offsets. Widths 24 and 8 give starts_ 0, 24, 32, or 4, 28, 36 with row
// numbers; the last entry is the row length. A later call changes the types and default texts but
// not the offsets, since existing rows are laid out by them.
void CTable::SetColumns(const std::vector<Column>& columns)
{
    const bool first = columns_.empty();
    columns_ = columns;
    if (!first)
        return;  // the row length stays as the first call made it
    starts_.clear();
    int start = (options_ & kRowNumbers) != 0 ? kRowNumberWidth : 0;
    for (const Column& column : columns_) {
        starts_.push_back(start);
        // A negative width counts as zero, so the offsets never decrease.
        start += std::max(0, column.width);
    }
    starts_.push_back(start);
}

void CTable::SetColumnWidths(const std::vector<int>& widths)
{
    std::vector<Column> columns;
    for (const int width : widths)
        columns.push_back(Column {width, kText, QString()});
    SetColumns(columns);
}

void CTable::SetTableReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
}

void CTable::SetTableFont(const QFont& font)
{
    setFont(font);
    editor_->setFont(font);
}

int CTable::RowLength() const
{
    return starts_.empty() ? 0 : starts_.back();
}

// The width of "0" stands for every character, which holds only for a fixed-width font. The
// minimum of 1 keeps the division in ColumnAt from dividing by zero.
int CTable::CellWidth() const
{
    return std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')));
}

// Brings one list item in line with rows_ and highlightedRow_; it has to run after a change to
// either. An empty brush gives the item back its default colours.
void CTable::UpdateRow(int row)
{
    QListWidgetItem* entry = item(row);
    if (entry == nullptr)
        return;
    entry->setText(rows_[static_cast<std::size_t>(row)]);
    const bool highlighted = row == highlightedRow_;
    entry->setBackground(highlighted ? QBrush(kHighlightBackground) : QBrush());
    entry->setForeground(highlighted ? QBrush(Qt::white) : QBrush());
}

// Adds the blank row to rows_ and to the list together, so that one index serves both. The
// callback comes last and still sees the row without the text its caller may be about to store.
void CTable::AppendRow()
{
    QString row(RowLength(), QLatin1Char(' '));
    rows_.push_back(row);
    addItem(row);
    if ((options_ & kRowNumbers) != 0)
        RenumberRows();
    else
        UpdateRow(RowCount() - 1);
    if (rowAdded_)
        rowAdded_(*this, RowCount() - 1);
}

void CTable::SetCellText(int column, int row, const QString& text)
{
    if (column < 0 || column >= ColumnCount() || row < 0 || row > RowCount())
        return;
    if (row == RowCount())
        AppendRow();
    const int start = starts_[static_cast<std::size_t>(column)];
    const int width = starts_[static_cast<std::size_t>(column) + 1] - start;
    // leftJustified pads but does not cut, so the text is cut first. In a column of width 8, "120"
    // becomes "120" and five blanks; the piece is always exactly as wide as the range it replaces,
    // and the row keeps its length.
    QString cell = text.left(width);
    cell = cell.leftJustified(width, QLatin1Char(' '));
    rows_[static_cast<std::size_t>(row)].replace(start, width, cell);
    UpdateRow(row);
}

QString CTable::GetCellText(int column, int row) const
{
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
        return {};
    const int start = starts_[static_cast<std::size_t>(column)];
    const int width = starts_[static_cast<std::size_t>(column) + 1] - start;
    return WithoutTrailingBlanks(rows_[static_cast<std::size_t>(row)].mid(start, width));
}

void CTable::RemoveAllRows()
{
    // The walk is stopped and the editor's signals are blocked, so that ending the edit cannot
    // reach OnEditEnded and store into or move among rows that are going away. The row-deleted
    // callback is not called for the rows removed here.
    if (IsEditing()) {
        walking_ = false;
        currentColumn_ = -1;
        currentRow_ = -1;
        editor_->blockSignals(true);
        editor_->CancelEdit();
        editor_->blockSignals(false);
    }
    rows_.clear();
    clear();
    highlightedRow_ = -1;
    addedRow_ = -1;
    lastEditedRow_ = -1;
}

void CTable::AddRow(const std::optional<QString>& text)
{
    AppendRow();
    const int row = RowCount() - 1;
    if (text)
        SetCellText(0, row, *text);
    // A walk already running is sent to the new row. addedRow_ stays unset then, so Esc does not
    // remove this row.
    if (IsEditing()) {
        editor_->SetUserData(0, row);
        return;
    }
    // Set before EditCells, because the walk can finish inside that call and FinishWalk reads and
    // clears it.
    addedRow_ = row;
    EditCells(0, row);
}

void CTable::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // The callback runs first, while the row's cells can still be read.
    if (rowDeleted_)
        rowDeleted_(*this, row);
    rows_.erase(rows_.begin() + row);
    // takeItem hands over ownership of the item, so it must be deleted here.
    delete takeItem(row);
    // The highlight stays with its row: with row 5 highlighted, deleting row 2 makes it row 4, and
    // deleting row 5 clears it.
    if (highlightedRow_ == row)
        highlightedRow_ = -1;
    else if (highlightedRow_ > row)
        --highlightedRow_;
    if ((options_ & kRowNumbers) != 0)
        RenumberRows();
}

void CTable::RenumberRows()
{
    if ((options_ & kRowNumbers) == 0 || RowLength() < kRowNumberWidth)
        return;
    for (int row = 0; row < RowCount(); ++row) {
        // Row index 6 gets " 7  " and row index 11 gets "12  ", which fill the characters before
        // column 0.
        const QString number = QString::number(row + 1).rightJustified(2, QLatin1Char(' '));
        rows_[static_cast<std::size_t>(row)].replace(0, kRowNumberWidth, number.leftJustified(kRowNumberWidth));
        UpdateRow(row);
    }
}

bool CTable::IsEditing() const
{
    return editor_->IsRunning();
}

bool CTable::IsReadOnlyColumn(int column) const
{
    return column >= 0 && column < 32 && (readOnlyColumns_ & (1U << column)) != 0;
}

// Also true for a table without columns.
bool CTable::AllColumnsReadOnly() const
{
    for (int column = 0; column < ColumnCount(); ++column) {
        if (!IsReadOnlyColumn(column))
            return false;
    }
    return true;
}

// Empty text passes for a number, since all_of holds for an empty range, but is refused for
// yes/no. Free text and unknown types accept anything; a column outside the table accepts nothing.
bool CTable::ValidateCell(int column, const QString& text) const
{
    if (column < 0 || column >= ColumnCount())
        return false;
    switch (columns_[static_cast<std::size_t>(column)].type) {
    case kNumber:
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    case kYesNo: {
        const QString answer = text.toLower();
        return answer == "yes" || answer == "y" || answer == "no" || answer == "n";
    }
    case kClock:
        return ReadTime(text, true).has_value();
    case kDuration:
        return ReadTime(text, false).has_value();
    default:
        return true;
    }
}

// Expects text that ValidateCell has passed: in a yes/no column, whatever does not begin with "y"
// becomes "no".
QString CTable::NormaliseCell(int column, const QString& text) const
{
    if (column < 0 || column >= ColumnCount())
        return text;
    switch (columns_[static_cast<std::size_t>(column)].type) {
    case kYesNo:
        return text.toLower().startsWith(QLatin1Char('y')) ? QStringLiteral("yes") : QStringLiteral("no");
    case kClock:
    case kDuration:
        if (const std::optional<TimeC> time = ReadTime(text, columns_[static_cast<std::size_t>(column)].type == kClock))
            return QString::fromStdString(time->Format());
        return text;
    default:
        return text;
    }
}

// Converts character offsets to pixels. With characters 7 pixels wide and no scrolling, a column
// from 24 to 32 starts at 168 and is 56 wide. The row must exist; OpenCell checks that.
QRect CTable::CellRect(int column, int row) const
{
    const QRect line = visualItemRect(item(row));
    const int width = CellWidth();
    const int left = starts_[static_cast<std::size_t>(column)] * width - horizontalScrollBar()->value();
    const int right = starts_[static_cast<std::size_t>(column) + 1] * width - horizontalScrollBar()->value();
    return QRect(line.left() + left, line.top(), right - left, line.height());
}

// The reverse of CellRect: with the same figures, x 175 is character 25 and so falls in the column
// from 24 to 32. The row numbers and the space after the last column give -1.
int CTable::ColumnAt(int x) const
{
    const int character = (x + horizontalScrollBar()->value()) / CellWidth();
    for (int column = 0; column < ColumnCount(); ++column) {
        if (character >= starts_[static_cast<std::size_t>(column)] &&
            character < starts_[static_cast<std::size_t>(column) + 1])
            return column;
    }
    return -1;
}

int CTable::OpenCell(int column, int row)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return CEnterText::kOutside;
    if (IsReadOnlyColumn(column))
        return CEnterText::kTab;
    clearSelection();
    QString text;
    // Text refused by OnEditEnded comes back once in place of the stored cell, so the user can
    // correct it.
    if (!pending_.isEmpty()) {
        text = pending_;
        pending_.clear();
    } else {
        // Trimmed on both sides, so a stored " 8:05" is edited as "8:05". The default text appears
        // only in the editor and reaches the cell when the edit ends with storing.
        text = Trimmed(GetCellText(column, row));
        if (text.isEmpty())
            text = columns_[static_cast<std::size_t>(column)].defaultText;
    }
    currentColumn_ = column;
    currentRow_ = row;
    lastEditedRow_ = row;
    editor_->BeginEdit(CellRect(column, row), text);
    return -1;
}

void CTable::EditCells(int column, int row)
{
    if (IsEditing()) {
        // Only the column (or cell) changes; the running walk goes on there.
        editor_->SetUserData(column, row);
        return;
    }
    // OnEditEnded ignores the end of an edit unless this is set.
    walking_ = true;
    Walk(column, row);
}

void CTable::Walk(int column, int row)
{
    // Each read-only column answers kTab, so without this check kTabAppends would add rows without
    // end.
    if (ColumnCount() == 0 || AllColumnsReadOnly()) {
        FinishWalk(CEnterText::kEnter);
        return;
    }
    while (true) {
        // A read-only column answers kTab and is passed over to the right. With column 0
        // read-only, Shift+Tab from column 1 reaches 0 and comes straight back to 1.
        const int code = OpenCell(column, row);
        if (code < 0)
            return;
        if (!Move(code, column, row)) {
            FinishWalk(code);
            return;
        }
    }
}

// Changes column and row in place. Only Tab wraps to another row or can append one; the other keys
// stop at the table's edge.
bool CTable::Move(int code, int& column, int& row)
{
    switch (code) {
    case CEnterText::kTab: {
        ++column;
        if (column >= ColumnCount()) {
            column = 0;
            if (row + 1 >= RowCount()) {
                if ((options_ & kTabAppends) == 0)
                    return false;
                AppendRow();
            }
            ++row;
        } else if ((options_ & kCopyLeft) != 0 && column > 0 && !GetCellText(column - 1, row).isEmpty() &&
                   GetCellText(column, row).isEmpty()) {
            // The copy is stored at once, without the cell-changed callback, so Esc in the newly
            // opened cell does not undo it.
            SetCellText(column, row, GetCellText(column - 1, row));
        }
        break;
    }
    case CEnterText::kBackTab:
        column = std::max(0, column - 1);
        break;
    case CEnterText::kUp:
        row = std::max(0, row - 1);
        break;
    case CEnterText::kDown:
        row = std::min(RowCount() - 1, row + 1);
        break;
    case CEnterText::kMoved:
        // The target was left in the editor by SetUserData, from a click, AddRow, EditCells or a
        // refused text.
        std::tie(column, row) = editor_->GetUserData();
        break;
    default:
        return false;  // Enter, Esc, outside
    }
    // Scrolls before the next OpenCell measures the row, so the editor is placed where the row
    // ends up.
    if (QListWidgetItem* entry = item(row); entry != nullptr && !viewport()->rect().contains(visualItemRect(entry)))
        scrollToItem(entry, QAbstractItemView::PositionAtCenter);
    return true;
}

// Clears the current cell first, so CurrentCell reports none while callbacks run. Esc and an
// outside end drop the text; any other end stores it if it is valid.
void CTable::OnEditEnded(int code, const QString& text)
{
    const int column = currentColumn_;
    const int row = currentRow_;
    currentColumn_ = -1;
    currentRow_ = -1;
    if (!walking_)
        return;
    if (code == CEnterText::kEsc || code == CEnterText::kOutside) {
        pending_.clear();
    } else if (ValidateCell(column, text)) {
        const QString stored = NormaliseCell(column, text);
        const QString old = GetCellText(column, row);
        // Called before the store, so the table still holds the old text, and also when old and
        // new are equal.
        if (cellChanged_)
            cellChanged_(*this, column, row, old, stored);
        SetCellText(column, row, stored);
    } else {
        // Refused: the same cell is edited again with the typed text.
        Beep();
        // Whatever key ended the edit, the code becomes kMoved with this same cell as target, so
        // Walk opens it again with the pending text. Signals are blocked so that setting the
        // target cannot re-enter this slot.
        pending_ = text;
        editor_->blockSignals(true);
        editor_->SetUserData(column, row);
        editor_->blockSignals(false);
        code = CEnterText::kMoved;
    }
    int nextColumn = column;
    int nextRow = row;
    if (!Move(code, nextColumn, nextRow)) {
        FinishWalk(code);
        return;
    }
    Walk(nextColumn, nextRow);
}

void CTable::FinishWalk(int code)
{
    walking_ = false;
    const int added = addedRow_;
    addedRow_ = -1;
    // Esc takes back the row this walk was started for, even when the walk has since moved to
    // another row.
    if (code == CEnterText::kEsc && added >= 0 && added < RowCount()) {
        DeleteRow(added);
        return;
    }
    // OpenCell cleared the selection; selecting the last edited row lets a key or double click
    // start again from it.
    if ((options_ & kSingleClick) == 0 && lastEditedRow_ >= 0 && lastEditedRow_ < RowCount())
        setCurrentRow(lastEditedRow_);
}

bool CTable::CommitEdit()
{
    if (!IsEditing())
        return true;
    editor_->CancelEdit();
    // A refused text makes OnEditEnded open the cell again, so an editor still running means that
    // nothing was stored.
    return !IsEditing();
}

void CTable::Highlight(int row)
{
    const int old = highlightedRow_;
    // Set before either UpdateRow, which compares against it: the old row turns plain and the new
    // one is coloured. -1 only clears.
    highlightedRow_ = row;
    if (old >= 0 && old < RowCount())
        UpdateRow(old);
    if (row >= 0 && row < RowCount())
        UpdateRow(row);
}

void CTable::Beep() const
{
    if (beep_)
        beep_();
    else
        QApplication::beep();
}

void CTable::mousePressEvent(QMouseEvent* event)
{
    if (readOnly_)
        return;
    if (event->button() == Qt::RightButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    const int column = ColumnAt(position.x());
    const QModelIndex index = indexAt(position);
    const int row = index.isValid() ? index.row() : -1;
    // During an edit, a click on a cell redirects the walk there, and a click elsewhere ends the
    // edit.
    if (IsEditing()) {
        if (column < 0 || row < 0)
            CommitEdit();
        else
            editor_->SetUserData(column, row);
        return;
    }
    if ((options_ & kSingleClick) == 0) {
        QListWidget::mousePressEvent(event);
        return;
    }
    if (column < 0)
        return;
    // A click on a read-only column highlights the row, which is the one "&Del" removes; a click
    // on an editable column clears the highlight.
    if (IsReadOnlyColumn(column)) {
        Highlight(row);
        return;
    }
    Highlight(-1);
    if (row >= 0)
        EditCells(column, row);
}

void CTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (readOnly_)
        return;
    const int selected = currentRow();
    if (IsEditing() || selected < 0 || !item(selected)->isSelected())
        return;
    const int column = ColumnAt(event->position().toPoint().x());
    if (column < 0)
        return;
    EditCells(column, selected);
    // No cell opened, for example because only read-only columns were left, so the row is selected
    // again.
    if (!IsEditing())
        setCurrentRow(selected);
}

void CTable::keyPressEvent(QKeyEvent* event)
{
    if (readOnly_) {
        Beep();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    // A printable key without Ctrl or Alt starts editing the selected row at column 0; other keys,
    // such as the arrows, go to the list.
    if (printable && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        const int selected = currentRow();
        if (selected >= 0 && item(selected)->isSelected())
            EditCells(0, selected);
        else
            Beep();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CTable::contextMenuEvent(QContextMenuEvent* event)
{
    if (readOnly_ || (options_ & (kMenuAdd | kMenuDelete | kMenuChange)) == 0)
        return;
    QMenu menu(this);
    if ((options_ & kMenuAdd) != 0)
        menu.addAction(tr("&Add"), this, [this] { AddRow(); });
    if ((options_ & kMenuDelete) != 0)
        menu.addAction(tr("&Del"), this, [this] {
            if (highlightedRow_ >= 0)
                DeleteRow(highlightedRow_);
        });
    if ((options_ & kMenuChange) != 0)
        menu.addAction(tr("&Change"), this, [this] {
            const int selected = currentRow();
            if (selected >= 0)
                EditCells(0, selected);
        });
    menu.exec(event->globalPos());
}

}  // namespace korvex
