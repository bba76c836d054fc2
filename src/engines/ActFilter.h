#pragma once

#include "engines/CustomisationContext.h"
#include "engines/ParseStatus.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class ExprNode;
class ValNode;

// A compiled pattern customisation: an ordered list of rules of the form
//   if ( condition ) put value ;
// applied to one day at a time. Parse compiles a text; the first compile
// error is shown (once per compilation) and ends it, keeping the rules
// compiled before it. Apply runs the rules in order on a context and returns
// the final symbol.
class ActFilter {
public:
    // Deepest nesting of brackets and parentheses a text may have.
    static constexpr int kMaxNesting = 256;
    // Longest token, in bytes; a longer literal or symbol goes on as a new token.
    static constexpr std::size_t kMaxTokenLength = 127;

    // No source, no rules, compiled.
    ActFilter();
    ~ActFilter();

    ActFilter(const ActFilter&) = delete;
    ActFilter& operator=(const ActFilter&) = delete;
    ActFilter(ActFilter&&) noexcept;
    ActFilter& operator=(ActFilter&&) noexcept;

    // Keeps a copy of the text and compiles it; returns how it ended.
    ParseStatus Parse(std::string_view text);
    // Runs the rules in order: each rule whose condition holds puts its value
    // into the context's symbol, which later rules see as %sym. Returns the
    // final symbol: the context's own, valid until the context changes.
    const std::string& Apply(CustomisationContext& context) const;

    ParseStatus GetStatus() const { return status_; }
    const std::string& GetSource() const { return source_; }

private:
    enum class Token {
        End,
        If,
        And,
        Or,
        Put,
        Holiday,
        Crew,
        Gcrew,
        Mod,
        Equal,
        NotEqual,
        LessEqual,
        GreaterEqual,
        Less,
        Greater,
        LeftParen,
        RightParen,
        LeftBracket,
        RightBracket,
        Semicolon,
        Comma,
        Plus,
        Minus,
        Times,
        Divide,
        Symbol,
        Literal,
    };

    void ParseAll();
    std::unique_ptr<ExprNode> ParseRule();
    std::unique_ptr<ValNode> ParseCondition();
    std::unique_ptr<ValNode> ParseAndTerm();
    std::unique_ptr<ValNode> ParseFactor();
    std::unique_ptr<ValNode> ParseBracketedCondition();
    std::unique_ptr<ValNode> ParseHoliday();
    std::unique_ptr<ValNode> ParseComparison();
    std::unique_ptr<ValNode> ParseArith();
    std::unique_ptr<ValNode> ParseOperand();
    std::unique_ptr<ValNode> ParsePrimary();
    std::unique_ptr<ValNode> ParseSymbol();
    std::unique_ptr<ValNode> ParseCrew();
    std::unique_ptr<ValNode> ParseCrewWithGrade();
    bool IsPrimaryStart() const;
    bool EnterNesting();

    // Reads the token that follows the current one.
    void NextToken();
    std::string_view TokenText() const;
    // When the current token is `expected`, reads the next one and answers
    // true; else shows the error and answers false.
    bool Expect(Token expected, const char* message);

    // Ends the compilation with the message; its %s receives the error window.
    void ShowError(const char* message);
    // Reports a symbol name that is not known; the compilation goes on.
    void ShowUnknownSymbol(std::string_view written);
    // The text around the scan position: up to five characters before it,
    // "<Here>", and the following characters up to sixteen in all.
    std::string ErrorWindow() const;

    std::string source_;
    ParseStatus status_ = ParseStatus::Compiled;
    std::vector<std::unique_ptr<ExprNode>> rules_;

    // Compilation state: the current token, where it starts (the scan
    // position) and where it ends, the nesting depth, and whether the
    // compilation has shown its message (each shows at most one).
    Token token_ = Token::End;
    std::size_t pos_ = 0;
    std::size_t tokenEnd_ = 0;
    int nesting_ = 0;
    bool errorShown_ = false;
};

// The %work count of the context: the work days of the person's line before
// the context's date, from the document's work count cache. 0 without a
// document or person.
std::int32_t CountWorkToDate(const CustomisationContext& context);

}  // namespace korvex
