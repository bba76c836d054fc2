/*
 * Compiles customisation rules by recursive descent and runs them against a context. Parse stores
 * the text and ParseAll calls ParseRule until the text ends; each parsing method expects its first
 * token to be current already and, on success, leaves the token after its construct current. A
 * syntax error goes through ShowError, and the null result travels up until ParseAll stops. The
 * token position, nesting depth and message flag are shared by the whole descent and reset for
 * each compilation. Apply then hands the context to the rules in order.
 */
#include "engines/ActFilter.h"

#include "base/ErrorLog.h"
#include "engines/CrewNode.h"
#include "engines/CrewWithGradeNode.h"
#include "engines/ExprNode.h"
#include "engines/HolNode.h"
#include "engines/ParseErrorWindow.h"
#include "engines/LitVal.h"
#include "engines/SpecVal.h"
#include "model/CKXDoc.h"
#include "model/WorkCountCache.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace korvex {

namespace {

// Letters and digits continue a literal or a symbol; every character outside
// ASCII counts as a letter, so multi-byte characters stay whole.
bool IsWordByte(char c)
{
    // char may be signed, so without the cast a byte such as 0xC3 would be negative and fail the
    // 0x80 test.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte >= 0x80;
}

bool IsContinuationByte(char c)
{
    // UTF-8 trailing bytes have the form 10xxxxxx: for the pair C3 A9 the mask gives C0 for the
    // first byte and 80 for the second, so only the second continues a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix)
{
    // Only `text` is folded, so the prefix has to come in lower case.
    if (text.size() < lowerPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (LowerAscii(text[i]) != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

// The end of a token that starts at `start` and goes on from `pos` over word
// bytes (and slashes when `slashes` is set): at most the longest token, and
// never inside a multi-byte character.
std::size_t WordEnd(std::string_view text, std::size_t start, std::size_t pos, bool slashes)
{
    const std::size_t limit = std::min(text.size(), start + ActFilter::kMaxTokenLength);
    while (pos < limit && (IsWordByte(text[pos]) || (slashes && text[pos] == '/'))) {
        ++pos;
    }
    // When the limit cuts a character, step back to its first byte: with start 0 and a three-byte
    // character at 126 to 128, pos goes from 127 to 126 and the character opens the next token.
    // Stopping at start + 1 keeps the token from becoming empty, which would stall the scan.
    while (pos > start + 1 && pos < text.size() && IsContinuationByte(text[pos])) {
        --pos;
    }
    return pos;
}

// Moves forward over up to `count` characters from `pos`.
std::size_t CharactersForward(std::string_view text, std::size_t pos, int count)
{
    for (int taken = 0; taken < count && pos < text.size(); ++taken) {
        ++pos;
        while (pos < text.size() && IsContinuationByte(text[pos])) {
            ++pos;
        }
    }
    return pos;
}

}  // namespace

// These are defaulted here because ExprNode is only declared in the header, and destroying the
// rule vector needs the complete type.
ActFilter::ActFilter() = default;
ActFilter::~ActFilter() = default;
ActFilter::ActFilter(ActFilter&&) noexcept = default;
ActFilter& ActFilter::operator=(ActFilter&&) noexcept = default;

ParseStatus ActFilter::Parse(std::string_view text)
{
    source_.assign(text);
    status_ = ParseStatus::Compiled;
    ParseAll();
    return status_;
}

const std::string& ActFilter::Apply(CustomisationContext& context) const
{
    for (const auto& rule : rules_) {
        rule->ApplyRule(context);
    }
    return context.symbol;
}

void ActFilter::ParseAll()
{
    rules_.clear();
    errorShown_ = false;
    pos_ = 0;
    tokenEnd_ = 0;
    nesting_ = 0;
    // Scanning resumes from tokenEnd_, so the offsets must be zero before this first read; a blank
    // text gives End at once and compiles to no rules.
    NextToken();
    while (token_ != Token::End) {
        std::unique_ptr<ExprNode> rule = ParseRule();
        if (rule == nullptr) {
            return;
        }
        rules_.push_back(std::move(rule));
    }
}

std::unique_ptr<ExprNode> ActFilter::ParseRule()
{
    if (!Expect(Token::If, "Error around %s: Each expression must start with 'if'.") ||
        !Expect(Token::LeftParen, "Error around %s: Open parenthesis was expected.")) {
        return nullptr;
    }
    std::unique_ptr<ValNode> condition = ParseCondition();
    if (condition == nullptr ||
        !Expect(Token::RightParen, "Error around %s: Close parenthesis was expected.") ||
        !Expect(Token::Put, "Error around %s: Keyword 'put' was expected.")) {
        return nullptr;
    }
    // The value is a single primary, so `put 1 + 2` fails at the semicolon check. Testing the
    // start first gives this place its own message.
    if (!IsPrimaryStart()) {
        ShowError("Error around %s: An activity symbol was expected.");
        return nullptr;
    }
    std::unique_ptr<ValNode> value = ParsePrimary();
    if (value == nullptr || !Expect(Token::Semicolon, "Error around %s: A semicolon was expected.")) {
        return nullptr;
    }
    return std::make_unique<ExprNode>(ExprNode::kRule, std::move(condition), std::move(value));
}

std::unique_ptr<ValNode> ActFilter::ParseCondition()
{
    // a or b or c groups as or(a, or(b, c)): the terms are collected first
    // and joined from the last.
    std::vector<std::unique_ptr<ValNode>> terms;
    do {
        if (!terms.empty()) {
            NextToken();
        }
        std::unique_ptr<ValNode> term = ParseAndTerm();
        if (term == nullptr) {
            return nullptr;
        }
        terms.push_back(std::move(term));
    } while (token_ == Token::Or);
    std::unique_ptr<ValNode> joined = std::move(terms.back());
    // With three terms, c starts as joined, i = 1 makes or(b, c) and i = 0 makes or(a, or(b, c));
    // a single term skips the loop and is returned as it is.
    for (std::size_t i = terms.size() - 1; i-- > 0;) {
        joined = std::make_unique<ExprNode>(ExprNode::kOr, std::move(terms[i]), std::move(joined));
    }
    return joined;
}

std::unique_ptr<ValNode> ActFilter::ParseAndTerm()
{
    std::vector<std::unique_ptr<ValNode>> factors;
    // Runs of "and" are gathered one level below "or", so `a or b and c` becomes or(a, and(b, c))
    // without parentheses.
    do {
        if (!factors.empty()) {
            NextToken();
        }
        std::unique_ptr<ValNode> factor = ParseFactor();
        if (factor == nullptr) {
            return nullptr;
        }
        factors.push_back(std::move(factor));
    } while (token_ == Token::And);
    std::unique_ptr<ValNode> joined = std::move(factors.back());
    for (std::size_t i = factors.size() - 1; i-- > 0;) {
        joined = std::make_unique<ExprNode>(ExprNode::kAnd, std::move(factors[i]), std::move(joined));
    }
    return joined;
}

std::unique_ptr<ValNode> ActFilter::ParseFactor()
{
    // One token decides the branch because round parentheses group conditions while square
    // brackets group arithmetic: `[1 + 2] * 3 = 9` goes to ParseComparison.
    switch (token_) {
    case Token::LeftParen:
        return ParseBracketedCondition();
    case Token::Holiday:
        return ParseHoliday();
    default:
        return ParseComparison();
    }
}

std::unique_ptr<ValNode> ActFilter::ParseBracketedCondition()
{
    if (!EnterNesting()) {
        return nullptr;
    }
    NextToken();
    std::unique_ptr<ValNode> condition = ParseCondition();
    if (condition == nullptr || !Expect(Token::RightParen, "Error around %s: Right parenthesis expected.")) {
        return nullptr;
    }
    // The failing returns above leave nesting_ raised, which has no effect because a failure ends
    // the compilation and ParseAll sets it back to zero.
    --nesting_;
    return condition;
}

std::unique_ptr<ValNode> ActFilter::ParseHoliday()
{
    NextToken();
    if (!Expect(Token::LeftParen, "Error around %s: Left parenthesis expected.") ||
        !Expect(Token::Symbol, "Error around %s: %%date expected.") ||
        !Expect(Token::RightParen, "Error around %s: Right parenthesis expected.")) {
        return nullptr;
    }
    return std::make_unique<HolNode>();
}

std::unique_ptr<ValNode> ActFilter::ParseComparison()
{
    std::unique_ptr<ValNode> left = ParseArith();
    if (left == nullptr) {
        return nullptr;
    }
    ExprNode::Kind kind;
    switch (token_) {
    case Token::Equal:
        kind = ExprNode::kEqual;
        break;
    case Token::NotEqual:
        kind = ExprNode::kNotEqual;
        break;
    case Token::Less:
        kind = ExprNode::kLess;
        break;
    case Token::Greater:
        kind = ExprNode::kGreater;
        break;
    case Token::LessEqual:
        kind = ExprNode::kLessEqual;
        break;
    case Token::GreaterEqual:
        kind = ExprNode::kGreaterEqual;
        break;
    default:
        ShowError("Error around %s: Relational operator ('=', '<', '>', '!=') expected..");
        return nullptr;
    }
    NextToken();
    std::unique_ptr<ValNode> right = ParseArith();
    if (right == nullptr) {
        return nullptr;
    }
    return std::make_unique<ExprNode>(kind, std::move(left), std::move(right));
}

std::unique_ptr<ValNode> ActFilter::ParseArith()
{
    std::unique_ptr<ValNode> left = ParseOperand();
    if (left == nullptr) {
        return nullptr;
    }
    // At most one operator is taken at each level, so a longer sum needs brackets: `[1 + 2] + 3`
    // parses, while in `1 + 2 + 3` the second plus is left for the caller, which stops on it.
    ExprNode::Kind kind;
    switch (token_) {
    case Token::Mod:
        kind = ExprNode::kMod;
        break;
    case Token::Plus:
        kind = ExprNode::kPlus;
        break;
    case Token::Minus:
        kind = ExprNode::kMinus;
        break;
    case Token::Times:
        kind = ExprNode::kTimes;
        break;
    case Token::Divide:
        kind = ExprNode::kDivide;
        break;
    default:
        return left;
    }
    NextToken();
    std::unique_ptr<ValNode> right = ParseOperand();
    if (right == nullptr) {
        return nullptr;
    }
    return std::make_unique<ExprNode>(kind, std::move(left), std::move(right));
}

std::unique_ptr<ValNode> ActFilter::ParseOperand()
{
    if (token_ == Token::LeftBracket) {
        if (!EnterNesting()) {
            return nullptr;
        }
        NextToken();
        std::unique_ptr<ValNode> inner = ParseArith();
        if (inner == nullptr || !Expect(Token::RightBracket, "Error around %s: Close paren expected..")) {
            return nullptr;
        }
        --nesting_;
        return inner;
    }
    if (!IsPrimaryStart()) {
        ShowError("Error around %s: Literal or bracket ('[') expected..");
        return nullptr;
    }
    return ParsePrimary();
}

bool ActFilter::IsPrimaryStart() const
{
    return token_ == Token::Literal || token_ == Token::Symbol || token_ == Token::Crew ||
           token_ == Token::Gcrew;
}

std::unique_ptr<ValNode> ActFilter::ParsePrimary()
{
    switch (token_) {
    case Token::Literal: {
        auto literal = std::make_unique<LitVal>(TokenText());
        NextToken();
        return literal;
    }
    case Token::Symbol:
        return ParseSymbol();
    case Token::Crew:
        return ParseCrew();
    // The default means gcrew because the callers check IsPrimaryStart first; a new kind of
    // primary needs both places changed.
    default:
        return ParseCrewWithGrade();
    }
}

std::unique_ptr<ValNode> ActFilter::ParseSymbol()
{
    const std::string_view written = TokenText();
    std::optional<SpecVal::Kind> kind = SpecVal::FindKind(written.substr(1));
    if (!kind) {
        // An unknown name does not return null: a node of kind Unknown takes its place, so the
        // rule can still be built and the status is left alone.
        ShowUnknownSymbol(written);
        kind = SpecVal::Kind::Unknown;
    }
    NextToken();
    return std::make_unique<SpecVal>(*kind);
}

std::unique_ptr<ValNode> ActFilter::ParseCrew()
{
    NextToken();
    if (!Expect(Token::LeftParen, "Error around %s: Left parenthesis expected.")) {
        return nullptr;
    }
    // The text is copied before Expect, which moves on to the next token when it matches; after
    // that TokenText would give the parenthesis. If the token is no literal, the copy is just
    // dropped.
    const std::string code(TokenText());
    if (!Expect(Token::Literal, "Error around %s: Expect an activity symbol.") ||
        !Expect(Token::RightParen, "Error around %s: Right parenthesis expected.")) {
        return nullptr;
    }
    return std::make_unique<CrewNode>(code);
}

std::unique_ptr<ValNode> ActFilter::ParseCrewWithGrade()
{
    NextToken();
    if (!Expect(Token::LeftParen, "Error around %s: Left parenthesis expected.")) {
        return nullptr;
    }
    const std::string code(TokenText());
    if (!Expect(Token::Literal, "Error around %s: Expect an activity symbol.") ||
        !Expect(Token::Comma, "Error around %s: Comma expected.")) {
        return nullptr;
    }
    const std::string grade(TokenText());
    if (!Expect(Token::Literal, "Error around %s: Grade expected.") ||
        !Expect(Token::RightParen, "Error around %s: Right parenthesis expected.")) {
        return nullptr;
    }
    return std::make_unique<CrewWithGradeNode>(code, grade);
}

bool ActFilter::EnterNesting()
{
    // Both bracket kinds share this count, which bounds the recursion: 256 open levels are
    // accepted and the 257th stops the compilation.
    if (nesting_ >= kMaxNesting) {
        ShowError("Error around %s: Expression nested too deeply.");
        return false;
    }
    ++nesting_;
    return true;
}

bool ActFilter::Expect(Token expected, const char* message)
{
    // A mismatch leaves the token current, so the error window points at it. A match advances the
    // scan, which is why the Expect calls in a || chain must follow the order of the grammar.
    if (token_ != expected) {
        ShowError(message);
        return false;
    }
    NextToken();
    return true;
}

void ActFilter::NextToken()
{
    struct Spelling {
        std::string_view text;  // keywords in lower case
        Token token;
    };
    // Keywords are recognised as a prefix without regard to case, in this order.
    static constexpr std::array<Spelling, 8> kKeywords {{
        {"if", Token::If},
        {"and", Token::And},
        {"or", Token::Or},
        {"put", Token::Put},
        {"holiday", Token::Holiday},
        {"crew", Token::Crew},
        {"gcrew", Token::Gcrew},
        {"mod", Token::Mod},
    }};
    // Two-character operators first.
    static constexpr std::array<Spelling, 16> kOperators {{
        {"<>", Token::NotEqual},
        {"<=", Token::LessEqual},
        {">=", Token::GreaterEqual},
        {"=", Token::Equal},
        {"<", Token::Less},
        {">", Token::Greater},
        {"(", Token::LeftParen},
        {")", Token::RightParen},
        {"[", Token::LeftBracket},
        {"]", Token::RightBracket},
        {";", Token::Semicolon},
        {",", Token::Comma},
        {"+", Token::Plus},
        {"-", Token::Minus},
        {"*", Token::Times},
        {"/", Token::Divide},
    }};

    const std::string_view text = source_;
    std::size_t pos = tokenEnd_;
    while (pos < text.size() && IsWhiteSpace(text[pos])) {
        ++pos;
    }
    pos_ = pos;
    // At the end tokenEnd_ stays at the text's size, so further calls keep giving End.
    if (pos == text.size()) {
        token_ = Token::End;
        tokenEnd_ = pos;
        return;
    }
    const std::string_view rest = text.substr(pos);
    // No word boundary is asked for after a keyword, so `if(` and `ifx` both begin with an If
    // token. No keyword here is a prefix of another, so their order does not change the result.
    for (const Spelling& keyword : kKeywords) {
        if (StartsWithIgnoringCase(rest, keyword.text)) {
            token_ = keyword.token;
            tokenEnd_ = pos + keyword.text.size();
            return;
        }
    }
    for (const Spelling& op : kOperators) {
        if (rest.starts_with(op.text)) {
            token_ = op.token;
            tokenEnd_ = pos + op.text.size();
            return;
        }
    }
    if (text[pos] == '%') {
        token_ = Token::Symbol;
        tokenEnd_ = WordEnd(text, pos, pos + 1, false);
        return;
    }
    // A literal: its first character (whole), then letters, digits and "/".
    token_ = Token::Literal;
    // A slash continues a literal but does not start one: `10/2` is one literal, while `10 /2` is
    // a division. Any character not matched above starts a literal, so each call before the end
    // consumes something.
    tokenEnd_ = WordEnd(text, pos, CharactersForward(text, pos, 1), true);
}

std::string_view ActFilter::TokenText() const
{
    return std::string_view(source_).substr(pos_, tokenEnd_ - pos_);
}

void ActFilter::ShowError(const char* message)
{
    // The status is set before the early return, because a later syntax error still ends the
    // compilation even when an unknown symbol has already used up the one message.
    status_ = ParseStatus::Stopped;
    if (errorShown_) {
        return;
    }
    errorShown_ = true;
    ShowMessageF(message, ErrorWindow());
}

void ActFilter::ShowUnknownSymbol(std::string_view written)
{
    if (errorShown_) {
        return;
    }
    errorShown_ = true;
    ShowMessageF("Unknown symbol %s: the symbols are sym, dow, yr, mon, day, group and line.",
                 std::string(written));
}

std::string ActFilter::ErrorWindow() const
{
    // pos_ is the start of the current token, past any white space, so the window marks the token
    // that did not fit.
    return ParseErrorWindow(source_, pos_);
}

std::int32_t CountWorkToDate(const CustomisationContext& context)
{
    if (context.document == nullptr || context.person == nullptr) {
        return 0;
    }
    // Both pointers are dereferenced here, so the null test has to come first; group and line go
    // in as one braced argument, group first.
    return context.document->GetWorkCounts().CountWorkToDate(
        *context.document, *context.person, {context.groupNumber, context.lineNumber}, context.date);
}

}  // namespace korvex
