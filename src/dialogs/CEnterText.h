#pragma once

#include <QLineEdit>

#include <utility>

namespace korvex {

// The in-place editor of the editable table: a line edit laid over one cell.
// An edit ends on Enter, Esc, Tab, Shift+Tab, Up or Down, when its caller
// values are set (the edit moves elsewhere) or when it is cancelled; it then
// hides itself, gives the focus back to its parent and tells how it ended.
// Losing the focus does not end it.
class CEnterText : public QLineEdit {
    Q_OBJECT

public:
    // How an edit ended; the table adds kOutside for a cell outside it.
    enum EndCode { kEnter = 0, kEsc = 1, kTab = 2, kBackTab = 3, kUp = 4, kDown = 5, kMoved = 6, kOutside = 7 };

    explicit CEnterText(QWidget* parent);

    // Shows the editor over the rectangle (in its parent's coordinates) with
    // the text, all of it selected, and gives it the focus.
    void BeginEdit(const QRect& rectangle, const QString& text);
    bool IsRunning() const { return running_; }
    // Stores the two caller values (the table keeps a column and a row in
    // them); a running edit then ends with kMoved.
    void SetUserData(int first, int second);
    std::pair<int, int> GetUserData() const { return {first_, second_}; }
    // Ends a running edit as Enter does.
    void CancelEdit();

signals:
    void EditEnded(int code, const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void End(EndCode code);

    bool running_ = false;
    int first_ = -1;
    int second_ = -1;
};

}  // namespace korvex
