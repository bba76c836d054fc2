#pragma once

#include "engines/ASExprNode.h"
#include "engines/ASNode.h"
#include "engines/ParseStatus.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

struct SelectorContext;

// The most operators (and, or, comparisons) on one path down from the node;
// 0 for a value or none.
int TreeHeight(const ASNode* node);

// One compiled relief selector: a yes/no expression over the built-in
// functions that decides whether a person may relieve an absent person on
// a day, for example ((DaysOffBefore() >= 2) and (IsOff() = 1)).
//
//   expression = and-term { "or" and-term }     a or b or c is or(a, or(b, c))
//   and-term   = factor { "and" factor }        and binds more tightly than or
//   factor     = "(" expression ")" | value relational-operator value
//   value      = 'text' | number | name "(" [ param { "," param } ] ")"
//
// Text after the first complete expression is not read. A compile error is
// shown in the parse-error box, which only the first error of the program's
// run opens.
class ActSelector {
public:
    // Deepest nesting of the tree: the most operators (and, or and
    // comparisons) on one path from the root, and the most brackets a text
    // may open inside each other. The text form brackets every operator
    // once, so every tree that compiles prints to a text that compiles.
    static constexpr int kMaxDepth = 256;
    // The compiler's own nesting (brackets and the steps of and/or runs),
    // which the text form of a tree of kMaxDepth stays within.
    static constexpr int kMaxParseDepth = 2 * kMaxDepth;
    // Longest name, text literal or number, in bytes.
    static constexpr std::size_t kMaxTokenLength = 127;

    // An empty selector (compiled, no root); makes the built-in function
    // table when it does not exist yet.
    ActSelector();
    ~ActSelector();
    ActSelector(const ActSelector&) = delete;
    ActSelector& operator=(const ActSelector&) = delete;

    // Keeps a copy of the text and compiles it into the root; answers how it
    // ended (no root when it stopped).
    ParseStatus Parse(std::string_view text);
    // Parse with a yes/no answer.
    bool IsValid(std::string_view text) { return Parse(text) == ParseStatus::Compiled; }
    ParseStatus GetStatus() const { return status_; }
    const std::string& GetSource() const { return source_; }

    // Empties SelectorEvalTrace and evaluates the root for the context's
    // candidate; no for a selector without a root.
    bool Evaluate(const SelectorContext& context) const;
    // The text form, which Parse reads back to the same tree; "" without a root.
    std::string ToText() const;
    // The outline of the tree, for a dialog's tree control (see
    // ASExprNode::AddToTree); empty without a root.
    std::vector<SelectorOutlineItem> GetOutline() const;

    ASNode* GetRoot() const { return root_.get(); }
    // Replaces the whole tree.
    void SetRoot(std::unique_ptr<ASNode> root);

    // Combines a node of this tree with a new condition: a new "or" (with
    // `orOperator`) or "and" node takes the node as left and the condition
    // as right operand, in the node's place. Answers the new node; null,
    // with nothing changed, for a node that is not in this tree or when the
    // tree would nest deeper than kMaxDepth.
    ASExprNode* InsertOperator(bool orOperator, ASNode* node, std::unique_ptr<ASNode> condition);
    // Removes a node of this tree with its operator: the operator is
    // replaced by the node's sibling. The root is removed (leaving no
    // root) only with `mayEmpty`. False, with nothing changed, when the
    // node is the root without `mayEmpty` or is not in this tree.
    bool RemoveNode(ASNode* node, bool mayEmpty);

private:
    enum class Token {
        End,
        And,
        Or,
        True,
        False,
        Equal,
        NotEqual,
        LessEqual,
        GreaterEqual,
        Less,
        Greater,
        Text,
        LeftParen,
        RightParen,
        Comma,
        Name,
        Number,
        TooLong,     // a name, text or number longer than kMaxTokenLength
        BrokenText,  // a text literal holding a line break, which no file can keep
    };

    // A compiled part with its height: the most operators on one path.
    struct Parsed {
        std::unique_ptr<ASNode> node;
        int height = 0;
    };

    Parsed ParseExpression(int depth);
    Parsed ParseAndTerm(int depth);
    Parsed ParseFactor(int depth);
    std::unique_ptr<ASNode> ParseValue();
    std::unique_ptr<ASNode> ParseCall();
    // The operator over both parts; nothing when it would nest too deeply.
    Parsed Join(int kind, Parsed left, Parsed right);
    bool CheckDepth(int depth);
    bool CheckHeight(int height);
    // The error of a token that cannot be read (TooLong, BrokenText).
    void FailOnToken();

    void NextToken();
    std::string_view TokenText() const;
    // Clears the status and, with a message, shows it with the error window
    // in its %s.
    void Fail(const char* message = nullptr);
    std::string ErrorWindow() const;
    // Whether the node hangs from this selector's root.
    bool Owns(const ASNode* node) const;

    std::string source_;
    ParseStatus status_ = ParseStatus::Compiled;
    std::unique_ptr<ASNode> root_;

    // Compilation state: the token looked at, where it starts (the scan
    // position) and where it ends.
    Token token_ = Token::End;
    std::size_t pos_ = 0;
    std::size_t tokenEnd_ = 0;
    int openBrackets_ = 0;
};

}  // namespace korvex
