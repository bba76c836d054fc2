#pragma once

#include "model/UiPort.h"

#include <deque>
#include <string>
#include <vector>

namespace korvex::test {

// A UI port for tests: records every message and question in order and
// answers questions from a queue. A question with an empty queue fails the
// test, so no test passes on an answer it never scripted.
class ScriptedUi final : public UiPort {
public:
    struct Entry {
        std::string kind;  // "message", "yesno", "yesnocancel", "okcancel", "retrycancel",
                           // "warning", "errortext", and one kind per dialog
        std::string text;
    };

    ScriptedUi();   // installs itself as the port
    ~ScriptedUi() override;  // restores the default port

    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    void Answer(korvex::Answer answer) { answers_.push_back(answer); }
    const std::vector<Entry>& Log() const { return log_; }
    std::vector<std::string> Messages() const;  // texts of ShowMessage calls
    bool AllAnswersUsed() const { return answers_.empty(); }
    void Clear() { log_.clear(); answers_.clear(); }

    void ShowMessage(const std::string& text) override;
    korvex::Answer AskYesNo(const std::string& text) override;
    korvex::Answer AskYesNoCancel(const std::string& text) override;
    korvex::Answer AskOkCancel(const std::string& text) override;
    korvex::Answer AskRetryCancel(const std::string& text) override;
    korvex::Answer ShowWarning(const std::string& text) override;  // kind "warning"
    void ShowErrorText(const std::string& text) override;          // kind "errortext"

private:
    korvex::Answer Next(const char* kind, const std::string& text);

    std::vector<Entry> log_;
    std::deque<korvex::Answer> answers_;
};

}  // namespace korvex::test
