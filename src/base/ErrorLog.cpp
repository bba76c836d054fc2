/*
 * Cuts already formatted texts to a limit and either hands them to the installed message port or
 * adds them to the error log. One static record holds the log's text and count, so both are
 * cleared together.
 */
#include "base/ErrorLog.h"

#include "base/MessagePort.h"
#include "platform/Utf8.h"

namespace korvex {

namespace {

struct ErrorLogState {
    std::string text;
    int count = 0;
};

ErrorLogState& State()
{
    static ErrorLogState state;
    return state;
}

}  // namespace

namespace errorlog_detail {

std::string CutToLimit(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    // text[cut] is the first byte to drop. If a two-byte character fills bytes 1023 and 1024, a
    // limit of 1024 moves back to 1023 and drops it whole.
    std::size_t cut = limit;
    while (cut > 0 && utf8::IsContinuationByte(text[cut]))
        --cut;
    text.resize(cut);
    return text;
}

void ShowMessageText(std::string text)
{
    MessageUi().ShowMessage(CutToLimit(std::move(text), kMessageLimit));
}

void LogErrorText(std::string text)
{
    ErrorLogState& state = State();
    state.text += CutToLimit(std::move(text), kLogLineLimit);
    ++state.count;
}

void ShowWarningText(std::string text)
{
    if (MessageUi().ShowWarning(CutToLimit(std::move(text), kLogLineLimit)) == Answer::Ok)
        ShowErrorLog();
}

}  // namespace errorlog_detail

void ClearErrors()
{
    State() = ErrorLogState {};
}

int GetErrorCount()
{
    return State().count;
}

const std::string& GetErrorText()
{
    return State().text;
}

void ShowErrorLog()
{
    MessageUi().ShowErrorText(State().text);
}

}  // namespace korvex
