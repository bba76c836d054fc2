#pragma once

#include "engines/ASNode.h"

#include <memory>
#include <string>
#include <vector>

namespace korvex {

class ASExprNode;

// One item of a selector's outline, the plain data a dialog maps onto its
// tree: the text, the depth below the selector's name item (0 for the
// top), and the node the item stands for.
struct SelectorOutlineItem {
    std::string text;
    int depth = 0;
    ASNode* node = nullptr;
};

// An operator of a relief selector with its two operands: "and", "or", or a
// comparison of two values.
class ASExprNode : public ASNode {
public:
    static constexpr int kAnd = 2;
    static constexpr int kOr = 3;
    static constexpr int kEqual = 4;
    static constexpr int kNotEqual = 5;
    static constexpr int kLess = 6;
    static constexpr int kGreater = 7;
    static constexpr int kLessEqual = 8;
    static constexpr int kGreaterEqual = 9;

    // Group kinds: what a run of operators shows as one outline item.
    static constexpr int kOrGroup = 0;
    static constexpr int kAndGroup = 1;
    static constexpr int kRelationalGroup = 2;

    // A kind outside kAnd..kGreaterEqual is taken as kEqual.
    explicit ASExprNode(int kind);
    ASExprNode(int kind, std::unique_ptr<ASNode> left, std::unique_ptr<ASNode> right);
    ~ASExprNode() override;

    // and: the right operand only when the left is yes; or: only when the
    // left is no. A comparison adds "\r\n<text> ... TRUE" (or FALSE) to
    // SelectorEvalTrace.
    SelValue Evaluate(const SelectorContext& context) const override;
    // "(" left operator right ")"
    std::string ToText() const override;
    // "AND", "OR", "is", "is not", "is less than", ...
    std::string Describe() const override;
    bool IsExpression() const override { return true; }

    int GetKind() const { return kind_; }
    // Sets the kind and with it the group kind.
    void SetKind(int kind);
    int GetGroupKind() const { return groupKind_; }

    ASNode* GetLeft() const { return left_.get(); }
    ASNode* GetRight() const { return right_.get(); }
    // Set an operand and make this node its parent; the operand replaced is
    // deleted.
    void SetLeft(std::unique_ptr<ASNode> operand);
    void SetRight(std::unique_ptr<ASNode> operand);
    // Puts `replacement` where `operand` stands and hands `operand` back
    // (without a parent); null, with nothing changed, when it is neither.
    std::unique_ptr<ASNode> ReplaceOperand(const ASNode* operand, std::unique_ptr<ASNode> replacement);
    // The other operand; null when `operand` is neither.
    ASNode* GetSibling(const ASNode* operand) const;

    // Appends this node's items at `depth`: an and/or node one item with
    // its operands below it, unless its parent is of the same group kind,
    // whose item then holds the operands (a run of one operator is one
    // item); a comparison one item "left is right".
    void AddToTree(std::vector<SelectorOutlineItem>& items, int depth);

    // The comparison of two values by the kind (= to >=).
    static bool Compare(int kind, const SelValue& left, const SelValue& right);

private:
    int kind_ = kEqual;
    int groupKind_ = kRelationalGroup;
    std::unique_ptr<ASNode> left_;
    std::unique_ptr<ASNode> right_;
};

}  // namespace korvex
