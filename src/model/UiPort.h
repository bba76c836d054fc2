#pragma once

#include <string>

namespace korvex {

// The answer to a question put to the user.
enum class Answer { Ok, Cancel, Yes, No, Retry };

// Everything model and engine code needs to ask or tell the user. The Qt
// program implements it with real message boxes and dialogs; tests install a
// scripted fake. Later features add one method per dialog they open.
class UiPort {
public:
    virtual ~UiPort() = default;

    // A message with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Questions; each answers one of the buttons it offers.
    virtual Answer AskYesNo(const std::string& text) = 0;        // Yes or No
    virtual Answer AskYesNoCancel(const std::string& text) = 0;  // Yes, No or Cancel
    virtual Answer AskOkCancel(const std::string& text) = 0;     // Ok or Cancel
    virtual Answer AskRetryCancel(const std::string& text) = 0;  // Retry or Cancel

    // The "Warning" dialog: the text with the buttons "View Errors" (answers
    // Ok) and "OK" (answers Cancel).
    virtual Answer ShowWarning(const std::string& text) = 0;
    // The "Last Errors" window: a read-only text and OK.
    virtual void ShowErrorText(const std::string& text) = 0;
};

// The port the program currently talks through. Until one is installed,
// messages go to standard error and every question is answered with its
// refusing button (No, Cancel), so nothing is changed behind the user's back.
UiPort& Ui();
// Installs a port that the caller keeps alive; null restores the default.
void InstallUi(UiPort* port);

}  // namespace korvex
