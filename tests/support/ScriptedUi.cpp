#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace korvex::test {

ScriptedUi::ScriptedUi()
{
    InstallUi(this);
}

ScriptedUi::~ScriptedUi()
{
    InstallUi(nullptr);
}

std::vector<std::string> ScriptedUi::Messages() const
{
    std::vector<std::string> texts;
    for (const Entry& entry : log_)
        if (entry.kind == "message")
            texts.push_back(entry.text);
    return texts;
}

void ScriptedUi::ShowMessage(const std::string& text)
{
    log_.push_back({"message", text});
}

korvex::Answer ScriptedUi::AskYesNo(const std::string& text) { return Next("yesno", text); }
korvex::Answer ScriptedUi::AskYesNoCancel(const std::string& text) { return Next("yesnocancel", text); }
korvex::Answer ScriptedUi::AskOkCancel(const std::string& text) { return Next("okcancel", text); }
korvex::Answer ScriptedUi::AskRetryCancel(const std::string& text) { return Next("retrycancel", text); }

korvex::Answer ScriptedUi::ShowWarning(const std::string& text) { return Next("warning", text); }

void ScriptedUi::ShowErrorText(const std::string& text)
{
    log_.push_back({"errortext", text});
}

korvex::Answer ScriptedUi::Next(const char* kind, const std::string& text)
{
    log_.push_back({kind, text});
    if (answers_.empty()) {
        ADD_FAILURE() << "unscripted question (" << kind << "): " << text;
        return korvex::Answer::Cancel;
    }
    const korvex::Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace korvex::test
