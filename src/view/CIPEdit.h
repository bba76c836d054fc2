#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QEvent;
class QKeyEvent;
class QRect;

namespace korvex {

class ActivityType;

// The small editor that opens over the grid's selection when a code is
// typed: it takes only text that can still become an activity code (a
// letter or digit that leads nowhere beeps), completes codes with Tab and
// hands the activity of an exactly typed code on with Enter. Esc drops what
// was typed. Either way the focus goes back to the grid and the editor hides.
class CIPEdit : public QLineEdit {
public:
    // The editing state, shared by every editor of the program and kept
    // across openings.
    struct EditingState {
        std::string typedText;       // the code as typed so far
        std::string completionBase;  // the typed text the match list was built for
        std::vector<std::string> matches;  // codes beginning with the base, sorted, once each
        int matchIndex = 0;          // the next match Tab shows
    };
    static EditingState& SharedState();
    // Puts the shared state back to its start (for tests).
    static void ResetSharedState();

    // Called on Enter with the activity type whose code the editor holds
    // exactly (never the blank type); answers whether the activity was set.
    using ApplyFunction = std::function<bool(const ActivityType& type)>;
    // Shows a text in the main frame's status bar (the name of the type a
    // Tab completed).
    using StatusFunction = std::function<void(const QString& text)>;

    // A hidden editor over the grid, in the display font set's data font.
    explicit CIPEdit(QWidget* grid);

    void SetApplyFunction(ApplyFunction apply) { apply_ = std::move(apply); }
    void SetStatusFunction(StatusFunction status) { status_ = std::move(status); }

    // Shows the editor over `area` (grid client coordinates) holding the
    // text, which also becomes the typed text, with the caret at its end and
    // the focus.
    void Open(const QString& text, const QRect& area);
    // Hides the editor, dropping nothing of the shared state.
    void Close();

protected:
    // Tab reaches the editor before the focus chain can take it.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AcceptCharacter(const QString& character);
    void CompleteNext();
    void ApplyTypedCode();
    void Cancel();
    void ReturnToGrid();

    ApplyFunction apply_;
    StatusFunction status_;
};

}  // namespace korvex
