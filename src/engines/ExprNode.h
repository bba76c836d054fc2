#pragma once

#include "engines/ValNode.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace korvex {

class LitVal;
class SpecVal;

// A node with two operands: a rule (condition, put value), and, or, a
// relational operator or an arithmetic operator. Arithmetic nodes are
// numbers, the others texts (they never serve as operands).
class ExprNode final : public ValNode {
public:
    enum Kind : int {
        kRule = 1,
        kAnd = 2,
        kOr = 3,
        kEqual = 4,
        kNotEqual = 5,
        kLess = 6,
        kGreater = 7,
        kLessEqual = 8,
        kGreaterEqual = 9,
        kMinus = 10,
        kPlus = 11,
        kTimes = 12,
        kDivide = 13,
        kMod = 14,
    };

    ExprNode(Kind kind, std::unique_ptr<ValNode> left, std::unique_ptr<ValNode> right);
    // Long and/or chains are taken apart one link at a time, so that their
    // length never deepens the call stack.
    ~ExprNode() override;

    Kind GetKind() const { return kind_; }
    const ValNode& GetLeft() const { return *left_; }
    const ValNode& GetRight() const { return *right_; }

    // Rule: the condition; and, or, relational: 1 or 0; arithmetic: the result.
    std::int32_t Evaluate(const CustomisationContext& context) const override;

    // A rule: when its condition holds, puts its value into the context's
    // symbol and answers true.
    bool ApplyRule(CustomisationContext& context) const;
    // Whether the node is "%sym = literal" (either way round); its literal
    // into `literal`.
    bool IsSymbolEquals(std::string_view& literal) const;

private:
    // Which integers a relational or arithmetic node works on, decided once
    // from the operands' value types.
    enum class Operands {
        Numbers,    // each operand's own value (a text read as a decimal integer)
        Texts,      // two texts: only "=" and "<>" mean anything
        DateText,   // the left day number, the right text read as a date
        TextDate,   // the left text read as a date, the right day number
    };

    // How Evaluate works out this node, decided once when it is built, so
    // that a day's evaluation takes one branch per node. Text comparisons of
    // %sym or %dow with a literal, the usual conditions, are decided
    // directly: the symbol's text against the literal's, or the day's
    // weekday against the literal's weekday (-1: no weekday's name).
    enum class Mode {
        Rule,
        Chain,
        SymbolLiteral,
        WeekdayLiteral,
        Texts,
        DateText,
        TextDate,
        Numbers,
    };
    Mode ModeFor() const;
    void PrepareLiteralTest();
    static Operands OperandsFor(const ValNode& left, const ValNode& right);
    std::int32_t EvaluateChain(const CustomisationContext& context) const;
    std::int32_t EvaluatePair(const CustomisationContext& context) const;
    std::int32_t Combine(std::int32_t a, std::int32_t b) const;
    std::int32_t CompareTexts(const CustomisationContext& context) const;
    // An operand with the node classes it may be, so that the common ones
    // are called directly rather than through the virtual functions.
    struct Operand {
        explicit Operand(const ValNode& node);
        std::int32_t Evaluate(const CustomisationContext& context) const;
        std::string_view GetText(const CustomisationContext& context) const;

        const ValNode& node;
        const ExprNode* expr;
        const SpecVal* symbol;
        const LitVal* literal;
    };

    Kind kind_;
    // Worked out from the operands before they are taken over: declared first.
    Operands operands_;
    std::unique_ptr<ValNode> left_;
    std::unique_ptr<ValNode> right_;
    // The right operand when it continues this and/or chain, else null.
    const ExprNode* chainNext_ = nullptr;
    Operand leftOperand_;
    Operand rightOperand_;
    // Finds, for a rule, a symbol its condition cannot hold without: the
    // condition is "%sym = literal" or an and chain with such a link.
    void PrepareRequiredSymbol();

    Mode mode_ = Mode::Numbers;
    // A rule whose condition needs the symbol to be this literal is passed
    // over at once on any other symbol; conditions only read the roster, so
    // nothing is missed by not evaluating them.
    bool hasRequiredSymbol_ = false;
    std::string_view requiredSymbol_;
    // The literal of a %sym or %dow comparison, and whether it asks for
    // equality ("=") rather than its opposite ("<>").
    std::string_view literalText_;
    int literalWeekday_ = -1;
    bool wantsEqual_ = true;
};

}  // namespace korvex
