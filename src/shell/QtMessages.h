#pragma once

#include "base/MessagePort.h"

namespace korvex {

// Messages and questions as Qt message boxes over the active window; the
// widget that had the focus gets it back when the box closes. The warning
// and the error log are the "Warning" and "Last Errors" dialogs.
class QtMessages final : public MessagePort {
public:
    void ShowMessage(const std::string& text) override;
    Answer AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    Answer AskOkCancel(const std::string& text) override;
    Answer AskRetryCancel(const std::string& text) override;
    Answer ShowWarning(const std::string& text) override;
    void ShowErrorText(const std::string& text) override;
};

}  // namespace korvex
