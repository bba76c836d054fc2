/*
 * Evaluates and prints the inner nodes of a selector's expression tree, each joining a left and a
 * right operand by a logical or relational operator. Evaluate recurses into the operands;
 * relational nodes pass both values to Compare and log the outcome in the shared trace, while
 * and/or nodes use only the yes/no part. A node owns its operands and is their parent, and
 * AddToTree relies on these parent links to merge chains of the same operator in the outline.
 */
#include "engines/ASExprNode.h"

#include "engines/SelectorMessages.h"
#include "engines/ValNode.h"

#include <array>
#include <utility>

namespace korvex {

namespace {

struct KindSpelling {
    const char* text;      // between the operands of the text form
    const char* describe;  // in the outline
};

// By kind, from kAnd.
constexpr std::array<KindSpelling, 8> kSpellings {{
    {" and ", "AND"},
    {" or ", "OR"},
    {" = ", "is"},
    {" <> ", "is not"},
    {" < ", "is less than"},
    {" > ", "is more than"},
    {" <= ", "is not more than"},
    {" >= ", "is not less than"},
}};

const KindSpelling& SpellingOf(int kind)
{
    // The table is indexed by distance from kAnd, so its rows must follow the order of the kind
    // constants. SetKind keeps kind_ within that range.
    return kSpellings[static_cast<std::size_t>(kind - ASExprNode::kAnd)];
}

// A value read as a number: a text as its leading decimal integer.
std::int32_t AsNumber(const SelValue& value)
{
    return value.type == SelValueType::Text ? ValNode::ReadDecimal(value.text) : value.number;
}

std::string TextOf(const ASNode* node)
{
    return node == nullptr ? std::string() : node->ToText();
}

std::string DescribeOperand(const ASNode* node)
{
    return node == nullptr ? std::string() : node->Describe();
}

}  // namespace

ASExprNode::ASExprNode(int kind)
{
    SetKind(kind);
}

ASExprNode::ASExprNode(int kind, std::unique_ptr<ASNode> left, std::unique_ptr<ASNode> right)
{
    SetKind(kind);
    SetLeft(std::move(left));
    SetRight(std::move(right));
}

ASExprNode::~ASExprNode() = default;

void ASExprNode::SetKind(int kind)
{
    // An unknown kind becomes kEqual, so the spelling lookup cannot run past the table.
    kind_ = kind >= kAnd && kind <= kGreaterEqual ? kind : kEqual;
    groupKind_ = kind_ == kAnd ? kAndGroup : kind_ == kOr ? kOrGroup : kRelationalGroup;
}

void ASExprNode::SetLeft(std::unique_ptr<ASNode> operand)
{
    if (operand != nullptr)
        operand->SetParent(this);
    // The operand held before is destroyed here; ReplaceOperand is the way to get it back.
    left_ = std::move(operand);
}

void ASExprNode::SetRight(std::unique_ptr<ASNode> operand)
{
    if (operand != nullptr)
        operand->SetParent(this);
    right_ = std::move(operand);
}

// Swaps a direct operand and passes ownership of the old one, now without a parent, to the caller.
// If the given node is not an operand here, the result is null, the tree is unchanged and the
// replacement is destroyed on return. A null replacement leaves the slot empty.
std::unique_ptr<ASNode> ASExprNode::ReplaceOperand(const ASNode* operand, std::unique_ptr<ASNode> replacement)
{
    std::unique_ptr<ASNode>* slot = nullptr;
    if (operand != nullptr && left_.get() == operand)
        slot = &left_;
    else if (operand != nullptr && right_.get() == operand)
        slot = &right_;
    if (slot == nullptr)
        return nullptr;
    std::unique_ptr<ASNode> old = std::move(*slot);
    old->SetParent(nullptr);
    if (replacement != nullptr)
        replacement->SetParent(this);
    *slot = std::move(replacement);
    return old;
}

ASNode* ASExprNode::GetSibling(const ASNode* operand) const
{
    if (operand == nullptr)
        return nullptr;
    if (left_.get() == operand)
        return right_.get();
    if (right_.get() == operand)
        return left_.get();
    return nullptr;
}

SelValue ASExprNode::Evaluate(const SelectorContext& context) const
{
    const auto holds = [&context](const ASNode* node) {
        return node != nullptr && node->Evaluate(context).yes;
    };
    // A false left side skips the right one, so comparisons in there add nothing to the trace. A
    // missing operand counts as false.
    if (kind_ == kAnd)
        return SelValue::YesNo(holds(left_.get()) && holds(right_.get()));
    if (kind_ == kOr)
        return SelValue::YesNo(holds(left_.get()) || holds(right_.get()));
    const SelValue left = left_ != nullptr ? left_->Evaluate(context) : SelValue {};
    const SelValue right = right_ != nullptr ? right_->Evaluate(context) : SelValue {};
    const bool result = Compare(kind_, left, right);
    std::string& trace = SelectorEvalTrace();
    trace += "\r\n";
    trace += ToText();
    trace += result ? " ... TRUE" : " ... FALSE";
    return SelValue::YesNo(result);
}

bool ASExprNode::Compare(int kind, const SelValue& left, const SelValue& right)
{
    const bool equality = kind == kEqual || kind == kNotEqual;
    if (left.type == SelValueType::YesNo || right.type == SelValueType::YesNo) {
        // Only = and <> compare a yes/no; less or more than a yes/no is false.
        if (!equality)
            return false;
        // The yes/no may stand on either side; equality is symmetric, so swapping the two is
        // harmless.
        const SelValue& flag = left.type == SelValueType::YesNo ? left : right;
        const SelValue& other = left.type == SelValueType::YesNo ? right : left;
        bool equal = false;
        switch (other.type) {
        case SelValueType::YesNo:
            equal = left.yes == right.yes;
            break;
        case SelValueType::Number:
        case SelValueType::Text:
            // A number counts as yes unless it is 0: yes = 5 compares true with (5 != 0) and
            // holds, while yes <> 5 does not.
            equal = flag.yes == (AsNumber(other) != 0);
            break;
        default:
            // A value of type None also ends here, ahead of the None test below, and both = and <>
            // then give false.
            ShowSelectorParseError("Trying to equate bool with incompatible type");
            return false;
        }
        return kind == kEqual ? equal : !equal;
    }
    // A call of an unknown name has no value to compare.
    if (left.type == SelValueType::None || right.type == SelValueType::None)
        return false;
    // Two texts are compared character for character and have no order, so "9" < "10" is false
    // even though both look numeric.
    if (left.type == SelValueType::Text && right.type == SelValueType::Text) {
        if (kind == kEqual)
            return left.text == right.text;
        if (kind == kNotEqual)
            return left.text != right.text;
        return false;
    }
    // At most one side is a text by now, and it is read as a number: 10 > "9" compares 10 with 9
    // and holds.
    const std::int32_t a = AsNumber(left);
    const std::int32_t b = AsNumber(right);
    switch (kind) {
    case kEqual:
        return a == b;
    case kNotEqual:
        return a != b;
    case kLess:
        return a < b;
    case kGreater:
        return a > b;
    case kLessEqual:
        return a <= b;
    case kGreaterEqual:
        return a >= b;
    default:
        return false;
    }
}

std::string ASExprNode::ToText() const
{
    // The parentheses around every node keep the nesting explicit, so no operator precedence is
    // needed to read the text. A missing operand prints as nothing.
    return "(" + TextOf(left_.get()) + SpellingOf(kind_).text + TextOf(right_.get()) + ")";
}

std::string ASExprNode::Describe() const
{
    return SpellingOf(kind_).describe;
}

// Appends this subtree to the outline in reading order. For (a = 1 and b = 2) and c = 3, the outer
// node adds "AND" at depth 0, the inner one adds no heading, and all three comparisons land at
// depth 1.
void ASExprNode::AddToTree(std::vector<SelectorOutlineItem>& items, int depth)
{
    if (groupKind_ == kRelationalGroup) {
        items.push_back({DescribeOperand(left_.get()) + " " + Describe() + " " + DescribeOperand(right_.get()),
                         depth, this});
        return;
    }
    int operandDepth = depth;
    // Only the topmost node of a chain with the same operator writes the heading; the nodes below
    // it reuse the depth it passed down.
    if (GetParent() == nullptr || GetParent()->GetGroupKind() != groupKind_) {
        items.push_back({Describe(), depth, this});
        operandDepth = depth + 1;
    }
    for (ASNode* operand : {left_.get(), right_.get()}) {
        if (operand == nullptr)
            continue;
        if (operand->IsExpression())
            static_cast<ASExprNode*>(operand)->AddToTree(items, operandDepth);
        else
            items.push_back({operand->Describe(), operandDepth, operand});
    }
}

}  // namespace korvex
