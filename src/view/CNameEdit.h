#pragma once

#include <QLineEdit>

#include <functional>

namespace korvex {

// The names pane's in-place editor of a person's or group's name: Enter
// hands the text to `commit`, which answers whether the name was taken (the
// editor then closes; otherwise it stays open for correcting); Escape
// closes it with nothing changed.
class CNameEdit : public QLineEdit {
    Q_OBJECT

public:
    using Commit = std::function<bool(const std::string& text)>;

    explicit CNameEdit(QWidget* parent = nullptr);

    // Shows the editor over the rectangle with the text, the caret at its
    // end and the focus.
    void Begin(const QRect& where, const QString& text, Commit commit);
    // Hides the editor, the focus back to its parent.
    void Close();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Commit commit_;
};

}  // namespace korvex
