#pragma once

#include <string>

namespace korvex {

// The answer to a question put to the user.
enum class Answer { Ok, Cancel, Yes, No, Retry };

// Messages and questions: the area of the UI port every layer above this one
// may use. The Qt program shows message boxes; tests install a scripted fake.
class MessagePort {
public:
    virtual ~MessagePort() = default;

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

// The installed message port. Until one is installed, messages go to standard
// error and every question is answered with its refusing button (No,
// Cancel), so nothing is changed behind the user's back.
MessagePort& MessageUi();
// Installs a port that the caller keeps alive; null restores the default.
void InstallMessageUi(MessagePort* port);

}  // namespace korvex
