/*
 * Builds an activity code from keystrokes, checking each typed letter or digit against the known
 * codes before it enters the field. The typed text is kept apart from the shown text, in a state
 * all editors share, so that repeated Tabs step through the matches of what was typed and not of
 * the completion on show. Enter looks up the shown text and passes its type to the apply function;
 * Enter and Esc both give the focus back to the parent grid.
 */
#include "view/CIPEdit.h"

#include "model/ActivityTypeTable.h"
#include "model/FontsAndColours.h"
#include "view/Beep.h"
#include "view/QtFontSet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRect>

namespace korvex {

namespace {

bool AnyCodeBeginsWith(const std::string& prefix)
{
    std::vector<std::string> codes;
    return GetActivityCodesWithPrefix(prefix, codes) > 0;
}

}  // namespace

CIPEdit::EditingState& CIPEdit::SharedState()
{
    static EditingState state;
    return state;
}

void CIPEdit::ResetSharedState()
{
    SharedState() = EditingState {};
}

CIPEdit::CIPEdit(QWidget* grid) : QLineEdit(grid)
{
    setFrame(true);
    hide();
    // What the user edits with Backspace, Delete or a paste is what was typed.
    connect(this, &QLineEdit::textEdited, this,
            [](const QString& text) { SharedState().typedText = text.toStdString(); });
}

void CIPEdit::Open(const QString& text, const QRect& area)
{
    // Set by hand, because setText does not emit textEdited.
    SharedState().typedText = text.toStdString();
    if (std::optional<QFont> font = GetQFont(DisplayFonts().GetSpec(FontSlot::DataFont)))
        setFont(*font);
    setGeometry(area);
    setText(text);
    end(false);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void CIPEdit::Close()
{
    hide();
}

bool CIPEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab with Shift, Ctrl or Alt is left to the base class; only the keypad flag is
        // disregarded.
        if (key->key() == Qt::Key_Tab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            CompleteNext();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CIPEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ApplyTypedCode();
        return;
    case Qt::Key_Escape:
        Cancel();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isLetterOrNumber() &&
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        AcceptCharacter(text);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CIPEdit::AcceptCharacter(const QString& character)
{
    // Builds on the shown text, so a character typed after Tab extends the completed code. It is
    // added at the end wherever the caret stands.
    const QString candidate = this->text() + character;
    const std::string typed = candidate.toStdString();
    if (!AnyCodeBeginsWith(typed)) {
        Beep();
        return;
    }
    SharedState().typedText = typed;
    setText(candidate);
    end(false);
}

void CIPEdit::CompleteNext()
{
    EditingState& state = SharedState();
    // The list is kept while the typed text stays the same, which lets the next Tab go on from
    // matchIndex.
    if (state.typedText != state.completionBase || state.matches.empty()) {
        GetActivityCodesWithPrefix(state.typedText, state.matches);
        state.completionBase = state.typedText;
        state.matchIndex = 0;
    }
    // Text that no code begins with (it can be pasted) has nothing to show.
    if (state.matches.empty()) {
        Beep();
        return;
    }
    // SharedState is public, so an index set from outside is brought back into range first.
    if (state.matchIndex < 0 || state.matchIndex >= static_cast<int>(state.matches.size()))
        state.matchIndex = 0;
    const std::string& match = state.matches[static_cast<std::size_t>(state.matchIndex)];
    setText(QString::fromStdString(match));
    end(false);
    if (status_) {
        const ActivityType* type = FindActivityTypeByCode(match);
        status_(type != nullptr ? QString::fromStdString(type->name) : QString());
    }
    // With three matches the index runs 0, 1, 2 and then (2 + 1) % 3 = 0, the first match again.
    state.matchIndex = (state.matchIndex + 1) % static_cast<int>(state.matches.size());
}

void CIPEdit::ApplyTypedCode()
{
    const ActivityType* type = FindActivityTypeByCode(text().toStdString());
    // The editor is out of the way before the document asks anything.
    ReturnToGrid();
    // An unknown code, the type with id 0 or a refusal by the apply function leaves the typed text
    // in the shared state.
    if (type != nullptr && type->id != 0 && apply_ && apply_(*type))
        SharedState().typedText.clear();
}

void CIPEdit::Cancel()
{
    SharedState().typedText.clear();
    ReturnToGrid();
}

void CIPEdit::ReturnToGrid()
{
    // The focus moves before the editor hides, since Qt passes the focus on by itself when a
    // focused widget is hidden.
    if (QWidget* grid = parentWidget())
        grid->setFocus(Qt::OtherFocusReason);
    hide();
}

}  // namespace korvex
