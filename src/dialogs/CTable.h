#pragma once

#include <QListWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

class CEnterText;

// A small table of typed text cells edited in place: every row is one
// fixed-width line of text, the columns are character ranges of it, and one
// cell at a time is edited in a CEnterText laid over it. Tab, Shift+Tab, Up
// and Down move the editor from cell to cell; what is typed is tested against
// the column's type and stored in its normal form.
class CTable : public QListWidget {
    Q_OBJECT

public:
    // Options.
    static constexpr std::uint32_t kMenuAdd = 0x1;         // "&Add": append a row and edit it
    static constexpr std::uint32_t kMenuDelete = 0x2;      // "&Del": delete the highlighted row
    static constexpr std::uint32_t kMenuChange = 0x4;      // "&Change": edit the selected row
    static constexpr std::uint32_t kReadOnlyColumn = 16;   // SetOptions: set or clear one column's bit
    static constexpr std::uint32_t kRowNumbers = 0x20;     // 1-based numbers in the first four characters
    static constexpr std::uint32_t kCopyLeft = 0x40;       // Tab into an empty cell copies the left one
    static constexpr std::uint32_t kTabAppends = 0x80;     // Tab from the last cell appends a row
    static constexpr std::uint32_t kSingleClick = 0x100;   // a single click edits a cell

    // Column types.
    static constexpr int kText = 0;
    static constexpr int kNumber = 2;    // decimal digits only (empty passes)
    static constexpr int kYesNo = 3;     // yes, y, no, n in any case; stored "yes" or "no"
    static constexpr int kClock = 4;     // a clock time; stored "%2d:%02d"
    static constexpr int kDuration = 5;  // a duration; stored "%2d:%02d"

    struct Column {
        int width = 0;  // characters
        int type = kText;
        QString defaultText;  // shown in the editor for an empty cell
    };

    using RowCallback = std::function<void(CTable& table, int row)>;
    using CellCallback =
        std::function<void(CTable& table, int column, int row, const QString& oldText, const QString& newText)>;

    explicit CTable(QWidget* parent = nullptr);
    ~CTable() override;

    // With kReadOnlyColumn sets (flag) or clears the read-only bit of the
    // column; any other value replaces the options.
    void SetOptions(std::uint32_t options, int column = 0, bool flag = false);
    std::uint32_t GetOptions() const { return options_; }
    // The columns; the row length is fixed by the first call.
    void SetColumns(const std::vector<Column>& columns);
    // Free-text columns of these widths.
    void SetColumnWidths(const std::vector<int>& widths);
    // The whole table ignores mouse and keyboard (a key press beeps).
    void SetTableReadOnly(bool readOnly);
    bool IsTableReadOnly() const { return readOnly_; }
    // The font of the rows and the editor ("Courier New,8" until set).
    void SetTableFont(const QFont& font);

    // The text, cut to the column's width and padded with blanks; the row
    // may be the one after the last (a row is appended). Cells outside are
    // ignored.
    void SetCellText(int column, int row, const QString& text);
    // The cell without trailing blanks; empty outside the table.
    QString GetCellText(int column, int row) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void RemoveAllRows();
    // Appends a row (with the text in column 0 when given). A running edit
    // moves to its column 0; else the row is edited from column 0 and
    // removed again when that editing ends with Esc.
    void AddRow(const std::optional<QString>& text = std::nullopt);
    void DeleteRow(int row);
    void RenumberRows();

    // Edits from the cell, moving by the keys that end each edit, until
    // Enter, Esc, a cell outside the table or the end of the rows. While an
    // edit runs in the same row it only moves to the column.
    void EditCells(int column, int row);
    bool IsEditing() const;
    // The cell being edited; -1, -1 for none.
    std::pair<int, int> CurrentCell() const { return {currentColumn_, currentRow_}; }
    CEnterText& Editor() { return *editor_; }
    // Ends a running edit as Enter does, so that its text is stored before
    // the cells are read. True when no edit runs afterwards; false when the
    // text was refused and the cell is being edited again.
    bool CommitEdit();

    // By the column's type.
    bool ValidateCell(int column, const QString& text) const;
    QString NormaliseCell(int column, const QString& text) const;

    int GetHighlightedRow() const { return highlightedRow_; }

    void SetRowAddedCallback(RowCallback callback) { rowAdded_ = std::move(callback); }
    void SetRowDeletedCallback(RowCallback callback) { rowDeleted_ = std::move(callback); }
    void SetCellChangedCallback(CellCallback callback) { cellChanged_ = std::move(callback); }
    // The sound of a refused key or input; QApplication::beep until set.
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnEditEnded(int code, const QString& text);
    // Opens the editor on the cell; answers -1 when it opened, else the end
    // code that moves on (kOutside, or kTab for a read-only column).
    int OpenCell(int column, int row);
    // Opens cells from (column, row) until one opens or the walk stops.
    void Walk(int column, int row);
    // The next cell after an edit that ended with `code`; false to stop.
    bool Move(int code, int& column, int& row);
    void FinishWalk(int code);
    bool AllColumnsReadOnly() const;
    bool IsReadOnlyColumn(int column) const;
    int RowLength() const;
    int CellWidth() const;
    QRect CellRect(int column, int row) const;
    // The column under an x position of the viewport; -1 for none.
    int ColumnAt(int x) const;
    void UpdateRow(int row);
    void Highlight(int row);
    void AppendRow();
    void Beep() const;

    std::vector<Column> columns_;
    std::vector<int> starts_;  // one per column plus the row length
    std::vector<QString> rows_;
    std::uint32_t options_ = 0;
    std::uint32_t readOnlyColumns_ = 0;
    bool readOnly_ = false;
    int highlightedRow_ = -1;
    CEnterText* editor_ = nullptr;  // a child of the viewport
    int currentColumn_ = -1;
    int currentRow_ = -1;
    QString pending_;
    bool walking_ = false;
    int lastEditedRow_ = -1;
    int addedRow_ = -1;  // the row AddRow appended for the running walk
    RowCallback rowAdded_;
    RowCallback rowDeleted_;
    CellCallback cellChanged_;
    std::function<void()> beep_;
};

}  // namespace korvex
