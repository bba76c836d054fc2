/*
 * Compiles a selector text into a tree of operator nodes over literals and function calls, and
 * lets callers evaluate, print, outline and edit that tree. Parse primes one token of lookahead,
 * then recursive descent runs from "or" through "and" to comparisons and values, with NextToken
 * moving the shared token_, pos_ and tokenEnd_ along source_. A parse method starts with token_ on
 * its first token and, on success, leaves it on the first token after its part. Failure travels up
 * as a null node, while status_ records the stop. Edits work on parent links, so Owns checks a
 * node before the tree is changed.
 */
#include "engines/ActSelector.h"

#include "engines/ParseErrorWindow.h"

#include "engines/ASFnNode.h"
#include "engines/ASLitVal.h"
#include "engines/SelectorFunctionTable.h"
#include "engines/SelectorMessages.h"
#include "engines/ValNode.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <utility>

namespace korvex {

namespace {

constexpr const char* kNestedTooDeeply = "Error around %s: Expression nested too deeply.";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the top bits 10: in C3 A9 the second byte gives A9 & C0 = 80,
    // so both bytes stay one character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Letters, digits and "_" continue a name; a byte outside ASCII counts as a
// letter, so multi-byte letters stay whole.
bool IsNameByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || IsDigit(c) || c == '_' ||
           byte >= 0x80;
}

// Only `text` is folded to lower case, and only for ASCII letters, so `lowerPrefix` must already
// be lower case or it cannot match.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

// The position after the character that starts at `pos`.
std::size_t NextCharacter(std::string_view text, std::size_t pos)
{
    ++pos;
    while (pos < text.size() && IsContinuationByte(text[pos]))
        ++pos;
    return pos;
}

}  // namespace

// A comparison of two values has height 1, and an "and" over two such comparisons has height 2.
// The cast below relies on IsExpression being true only for ASExprNode.
int TreeHeight(const ASNode* node)
{
    if (node == nullptr || !node->IsExpression())
        return 0;
    const auto* operation = static_cast<const ASExprNode*>(node);
    return 1 + std::max(TreeHeight(operation->GetLeft()), TreeHeight(operation->GetRight()));
}

ActSelector::ActSelector()
{
    BuildSelectorFunctionTable();
}

ActSelector::~ActSelector() = default;

ParseStatus ActSelector::Parse(std::string_view text)
{
    status_ = ParseStatus::Compiled;
    source_.assign(text);
    root_.reset();
    pos_ = 0;
    tokenEnd_ = 0;
    // The scan starts at tokenEnd_, so the positions must be zeroed first; ParseExpression in turn
    // needs token_ already loaded.
    NextToken();
    openBrackets_ = 0;
    Parsed root = ParseExpression(0);
    // Both tests are needed for success, and a stop leaves root_ empty rather than holding the
    // previous tree, which was dropped above. Reading ends with the first complete expression, so
    // "A() = 1 = 2" compiles as "A() = 1".
    if (status_ == ParseStatus::Compiled && root.node != nullptr)
        root_ = std::move(root.node);
    else
        status_ = ParseStatus::Stopped;
    return status_;
}

bool ActSelector::Evaluate(const SelectorContext& context) const
{
    SelectorEvalTrace().clear();
    return root_ != nullptr && root_->Evaluate(context).yes;
}

std::string ActSelector::ToText() const
{
    return root_ == nullptr ? std::string() : root_->ToText();
}

std::vector<SelectorOutlineItem> ActSelector::GetOutline() const
{
    std::vector<SelectorOutlineItem> items;
    if (root_ == nullptr)
        return items;
    // Parse yields only operator roots, but SetRoot can install a bare value and RemoveNode can
    // leave one, by removing one side of a root comparison. Such a root becomes a single item at
    // level 0.
    if (root_->IsExpression())
        static_cast<ASExprNode*>(root_.get())->AddToTree(items, 0);
    else
        items.push_back({root_->ToText(), 0, root_.get()});
    return items;
}

void ActSelector::SetRoot(std::unique_ptr<ASNode> root)
{
    // Owns climbs until a node has no parent, so a root that kept an old parent link would no
    // longer be recognised as this tree's root.
    if (root != nullptr)
        root->SetParent(nullptr);
    root_ = std::move(root);
}

bool ActSelector::Owns(const ASNode* node) const
{
    if (node == nullptr || root_ == nullptr)
        return false;
    while (node->GetParent() != nullptr)
        node = node->GetParent();
    return node == root_.get();
}

ASExprNode* ActSelector::InsertOperator(bool orOperator, ASNode* node, std::unique_ptr<ASNode> condition)
{
    if (condition == nullptr || !Owns(node))
        return nullptr;
    // Counts the operators above the node. The new operator adds one, and the taller of its two
    // operands hangs below it: joining a condition of height 1 to one comparison of a
    // two-comparison "and" gives 1 + 1 + 1 = 3. Other paths do not grow, so this one decides, and
    // it is checked before anything is moved.
    int above = 0;
    for (const ASNode* parent = node->GetParent(); parent != nullptr; parent = parent->GetParent())
        ++above;
    if (above + 1 + std::max(TreeHeight(node), TreeHeight(condition.get())) > kMaxDepth)
        return nullptr;
    auto joined = std::make_unique<ASExprNode>(orOperator ? ASExprNode::kOr : ASExprNode::kAnd);
    // The raw pointer is kept because ownership of `joined` moves into the tree before its
    // operands are set.
    ASExprNode* result = joined.get();
    std::unique_ptr<ASNode> taken;
    if (ASExprNode* parent = node->GetParent())
        taken = parent->ReplaceOperand(node, std::move(joined));
    else
        taken = std::exchange(root_, std::move(joined));
    result->SetLeft(std::move(taken));
    result->SetRight(std::move(condition));
    return result;
}

bool ActSelector::RemoveNode(ASNode* node, bool mayEmpty)
{
    if (!Owns(node))
        return false;
    ASExprNode* parent = node->GetParent();
    if (parent == nullptr) {
        if (!mayEmpty)
            return false;
        root_.reset();
        return true;
    }
    // The sibling is taken out first, leaving null in its place, so that it survives when the
    // parent is destroyed. Removing the first comparison of "(A() = 1) and (B() = 2)" leaves "B()
    // = 2". On success the caller's `node` pointer is dangling.
    std::unique_ptr<ASNode> sibling = parent->ReplaceOperand(parent->GetSibling(node), nullptr);
    if (ASExprNode* grandParent = parent->GetParent())
        grandParent->ReplaceOperand(parent, std::move(sibling));  // parent and node go with it
    else
        SetRoot(std::move(sibling));
    return true;
}

// --- Compiling ------------------------------------------------------------------

ActSelector::Parsed ActSelector::ParseExpression(int depth)
{
    // The right side recurses into this same method, which makes a run lean right: in "a or b or
    // c" the operands are read at depths 0, 1 and 2. The depth check comes before the recursion,
    // so it also bounds the call stack.
    Parsed left = ParseAndTerm(depth);
    if (left.node == nullptr || token_ != Token::Or)
        return left;
    NextToken();
    if (!CheckDepth(depth + 1))
        return {};
    Parsed right = ParseExpression(depth + 1);
    if (right.node == nullptr)
        return {};
    return Join(ASExprNode::kOr, std::move(left), std::move(right));
}

ActSelector::Parsed ActSelector::ParseAndTerm(int depth)
{
    // The same right-leaning scheme as ParseExpression, one level tighter: an "or" ends the run
    // here and is left in token_ for the caller.
    Parsed left = ParseFactor(depth);
    if (left.node == nullptr || token_ != Token::And)
        return left;
    NextToken();
    if (!CheckDepth(depth + 1))
        return {};
    Parsed right = ParseAndTerm(depth + 1);
    if (right.node == nullptr)
        return {};
    return Join(ASExprNode::kAnd, std::move(left), std::move(right));
}

ActSelector::Parsed ActSelector::ParseFactor(int depth)
{
    // A bracket here opens a whole expression, not a value, so "(A()) = 1" stops at the ")" where
    // a relational operator is needed.
    if (token_ == Token::LeftParen) {
        // Brackets nest no deeper than the tree may: the text form brackets
        // every operator once, so whatever compiles prints back to a text
        // that compiles.
        if (!CheckDepth(depth + 1) || !CheckHeight(openBrackets_ + 1))
            return {};
        NextToken();
        // Kept apart from `depth`, which and/or steps raise too. It is lowered again even when the
        // inner part fails, so brackets side by side do not add up: "(a) and (b)" never counts
        // more than 1.
        ++openBrackets_;
        Parsed inner = ParseExpression(depth + 1);
        --openBrackets_;
        if (inner.node == nullptr)
            return {};
        if (token_ != Token::RightParen) {
            Fail("Error around %s: Right parenthesis expected.");
            return {};
        }
        NextToken();
        return inner;
    }
    std::unique_ptr<ASNode> left = ParseValue();
    if (left == nullptr)
        return {};
    int kind = 0;
    switch (token_) {
    case Token::Equal:
        kind = ASExprNode::kEqual;
        break;
    case Token::NotEqual:
        kind = ASExprNode::kNotEqual;
        break;
    case Token::Less:
        kind = ASExprNode::kLess;
        break;
    case Token::Greater:
        kind = ASExprNode::kGreater;
        break;
    case Token::LessEqual:
        kind = ASExprNode::kLessEqual;
        break;
    case Token::GreaterEqual:
        kind = ASExprNode::kGreaterEqual;
        break;
    default:
        // A value alone is no factor.
        Fail();
        return {};
    }
    NextToken();
    std::unique_ptr<ASNode> right = ParseValue();
    if (right == nullptr)
        return {};
    // Values carry height 0, so a comparison comes out of Join with height 1.
    return Join(kind, {std::move(left), 0}, {std::move(right), 0});
}

ActSelector::Parsed ActSelector::Join(int kind, Parsed left, Parsed right)
{
    // Uses the heights carried in Parsed instead of walking the subtrees with TreeHeight at each
    // join. When the result is too tall, both parts are destroyed on return, since they are held
    // by value.
    const int height = 1 + std::max(left.height, right.height);
    if (!CheckHeight(height))
        return {};
    return {std::make_unique<ASExprNode>(kind, std::move(left.node), std::move(right.node)), height};
}

std::unique_ptr<ASNode> ActSelector::ParseValue()
{
    std::unique_ptr<ASNode> value;
    switch (token_) {
    case Token::Text:
        // The token must be used before NextToken, which moves the range TokenText reads. For a
        // literal that range includes the quotes.
        value = std::make_unique<ASLitVal>(TokenText());
        NextToken();
        return value;
    case Token::Number:
        value = std::make_unique<ASLitVal>(ValNode::ReadDecimal(TokenText()));
        NextToken();
        return value;
    case Token::Name:
        return ParseCall();
    case Token::TooLong:
    case Token::BrokenText:
        FailOnToken();
        return nullptr;
    default:
        Fail();
        return nullptr;
    }
}

std::unique_ptr<ASNode> ActSelector::ParseCall()
{
    const std::string name(TokenText());
    NextToken();
    if (token_ != Token::LeftParen) {
        Fail("Error around %s: Expected LParen.");
        return nullptr;
    }
    NextToken();
    auto call = std::make_unique<ASFnNode>(name);
    if (token_ == Token::RightParen) {
        NextToken();
    } else {
        // Each turn reads one parameter, so after a comma another must follow: "F(1,)" fails with
        // "param expected.". Parameters are literals only; calls do not nest, and no depth check
        // is needed here.
        for (;;) {
            if (token_ == Token::Text) {
                call->AddParam(std::make_unique<ASLitVal>(TokenText()));
            } else if (token_ == Token::Number) {
                call->AddParam(std::make_unique<ASLitVal>(ValNode::ReadDecimal(TokenText())));
            } else if (token_ == Token::TooLong || token_ == Token::BrokenText) {
                FailOnToken();
                return nullptr;
            } else {
                Fail("param expected.");
                return nullptr;
            }
            NextToken();
            if (token_ == Token::Comma) {
                NextToken();
                continue;
            }
            if (token_ != Token::RightParen) {
                Fail("RParen or comma expected.");
                return nullptr;
            }
            NextToken();
            break;
        }
    }
    const SelFunctionDef* function = call->GetFunction();
    // The count is compared only when GetFunction finds a definition; with null the call is
    // returned unchecked.
    if (function != nullptr && call->GetParams().size() != function->params.size()) {
        status_ = ParseStatus::Stopped;
        // Formatted here because Fail supplies just the error window as argument. fmt takes the
        // argument types from the call, so sizes print correctly under %d.
        ShowSelectorParseError(fmt::sprintf("Error around %s: %s takes %d parameters, not %d.", ErrorWindow(),
                                            name, function->params.size(), call->GetParams().size()));
        return nullptr;
    }
    return call;
}

bool ActSelector::CheckDepth(int depth)
{
    // Limits the recursion, not the tree. A plain run of 300 comparisons joined by "and" reaches
    // depth 299 and passes here, but is refused by CheckHeight on the way back, when Join gets to
    // height 257.
    if (depth <= kMaxParseDepth)
        return true;
    Fail(kNestedTooDeeply);
    return false;
}

bool ActSelector::CheckHeight(int height)
{
    if (height <= kMaxDepth)
        return true;
    Fail(kNestedTooDeeply);
    return false;
}

void ActSelector::NextToken()
{
    struct Spelling {
        std::string_view text;
        Token token;
    };
    // Recognised as a prefix without regard to case, so a name beginning
    // with "and" or "or" reads as the keyword and the rest.
    static constexpr std::array<Spelling, 4> kKeywords {{
        {"and", Token::And},
        {"or", Token::Or},
        {"true", Token::True},
        {"false", Token::False},
    }};
    // The first match wins, so "<>", "<=" and ">=" must stand before "<" and ">"; otherwise "<="
    // would read as "<" followed by "=".
    static constexpr std::array<Spelling, 9> kOperators {{
        {"=", Token::Equal},
        {"<>", Token::NotEqual},
        {"<=", Token::LessEqual},
        {">=", Token::GreaterEqual},
        {"(", Token::LeftParen},
        {")", Token::RightParen},
        {",", Token::Comma},
        {"<", Token::Less},
        {">", Token::Greater},
    }};

    const std::string_view text = source_;
    std::size_t pos = tokenEnd_;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    pos_ = pos;
    tokenEnd_ = pos;
    // tokenEnd_ stays at the end of the text, so further calls keep giving End.
    if (pos == text.size()) {
        token_ = Token::End;
        return;
    }
    const std::string_view rest = text.substr(pos);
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
    std::size_t end = pos + 1;
    std::size_t length = 0;
    if (text[pos] == '\'') {
        // To the next quote or the end of the source.
        const std::size_t close = text.find('\'', end);
        const std::size_t stop = close == std::string_view::npos ? text.size() : close;
        token_ = text.substr(end, stop - end).find_first_of("\r\n") == std::string_view::npos ? Token::Text
                                                                                            : Token::BrokenText;
        // Counts the bytes between the quotes only, so a literal of 127 bytes plus its quotes is
        // still accepted. A missing closing quote ends the literal at the end of the source.
        length = stop - end;
        end = close == std::string_view::npos ? text.size() : close + 1;
    } else if (!IsDigit(text[pos]) && text[pos] != '-' && text[pos] != '+') {
        token_ = Token::Name;
        // The first character of a name may be anything not matched above, even punctuation, and
        // is taken whole; the scan therefore always advances.
        end = NextCharacter(text, pos);
        while (end < text.size() && IsNameByte(text[end]))
            ++end;
        length = end - pos;
    } else {
        token_ = Token::Number;
        // The first byte, a digit or a sign, is already taken, and it counts towards the length.
        // There is no decimal point: "2.5" gives the number 2, then a name starting at the point.
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        length = end - pos;
    }
    tokenEnd_ = end;
    // A line break takes precedence over excess length, so FailOnToken reports the break for a
    // literal that has both.
    if (length > kMaxTokenLength && token_ != Token::BrokenText)
        token_ = Token::TooLong;
}

std::string_view ActSelector::TokenText() const
{
    // A view into source_, valid until the next Parse replaces the text.
    return std::string_view(source_).substr(pos_, tokenEnd_ - pos_);
}

void ActSelector::FailOnToken()
{
    if (token_ == Token::BrokenText)
        Fail("Error around %s: A text may not hold a line break.");
    else
        Fail("Error around %s: A name, text or number is longer than 127 characters.");
}

void ActSelector::Fail(const char* message)
{
    // Without a message the compile stops silently, but the status still changes. The message
    // serves as the format string, while the source excerpt is only an argument, so a "%" in the
    // selector text prints as it stands.
    status_ = ParseStatus::Stopped;
    if (message != nullptr)
        ShowSelectorParseError(fmt::sprintf(message, ErrorWindow()));
}

std::string ActSelector::ErrorWindow() const
{
    return ParseErrorWindow(source_, pos_);
}

}  // namespace korvex
