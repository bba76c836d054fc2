/*
 * Gives callers the current message port and supplies the default one, which prints each text to
 * standard error and answers without waiting for anyone.
 */
#include "base/MessagePort.h"

#include "base/PortSlot.h"

#include <cstdio>

namespace korvex {

void PrintUnanswered(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

namespace {

class StderrMessages final : public MessagePort {
public:
    void ShowMessage(const std::string& text) override { PrintUnanswered(text.c_str()); }
    Answer AskYesNo(const std::string& text) override { return Refuse(text, Answer::No); }
    Answer AskYesNoCancel(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    Answer AskOkCancel(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    Answer AskRetryCancel(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    // Cancel is the dialog's plain "OK" here, so ShowWarningText does not go on to print the whole
    // error log.
    Answer ShowWarning(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    void ShowErrorText(const std::string& text) override { PrintUnanswered(text.c_str()); }

private:
    static Answer Refuse(const std::string& text, Answer answer)
    {
        PrintUnanswered(text.c_str());
        return answer;
    }
};

PortSlot<MessagePort>& Slot()
{
    // The slot keeps a reference to the fallback, so the fallback is declared first. Both are
    // built on first use, whichever caller comes first.
    static StderrMessages fallback;
    static PortSlot<MessagePort> slot(fallback);
    return slot;
}

}  // namespace

MessagePort& MessageUi()
{
    return Slot().Get();
}

void InstallMessageUi(MessagePort* port)
{
    Slot().Install(port);
}

}  // namespace korvex
