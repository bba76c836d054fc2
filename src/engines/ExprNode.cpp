#include "engines/ExprNode.h"

#include "engines/LitVal.h"
#include "engines/SpecVal.h"

#include <utility>

namespace korvex {

namespace {

bool IsArithmetic(ExprNode::Kind kind)
{
    return kind >= ExprNode::kMinus;
}

bool IsChain(ExprNode::Kind kind)
{
    return kind == ExprNode::kAnd || kind == ExprNode::kOr;
}

// Byte-wise equality: the texts compared are activity codes and weekday
// names, a few bytes long, for which a library call costs more than the loop.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Integer arithmetic in 64 bits, wrapped to 32 as the roster's integers are.
std::int32_t Wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(value);
}

}  // namespace

ExprNode::ExprNode(Kind kind, std::unique_ptr<ValNode> left, std::unique_ptr<ValNode> right)
    : ValNode(IsArithmetic(kind) ? kNumber : kText),
      kind_(kind),
      operands_(OperandsFor(*left, *right)),
      left_(std::move(left)),
      right_(std::move(right)),
      leftOperand_(*left_),
      rightOperand_(*right_)
{
    if (IsChain(kind_)) {
        const auto* next = dynamic_cast<const ExprNode*>(right_.get());
        if (next != nullptr && next->kind_ == kind_) {
            chainNext_ = next;
        }
    }
}

ExprNode::Operand::Operand(const ValNode& node_)
    : node(node_),
      expr(dynamic_cast<const ExprNode*>(&node_)),
      symbol(dynamic_cast<const SpecVal*>(&node_)),
      literal(dynamic_cast<const LitVal*>(&node_))
{
}

std::int32_t ExprNode::Operand::Evaluate(const CustomisationContext& context) const
{
    if (expr != nullptr) {
        return expr->Evaluate(context);
    }
    if (symbol != nullptr) {
        return symbol->Evaluate(context);
    }
    if (literal != nullptr) {
        return literal->Evaluate(context);
    }
    return node.Evaluate(context);
}

std::string_view ExprNode::Operand::GetText(const CustomisationContext& context) const
{
    if (literal != nullptr) {
        return literal->GetLiteral();
    }
    if (symbol != nullptr) {
        return symbol->GetText(context);
    }
    return node.GetText(context);
}

ExprNode::~ExprNode()
{
    std::unique_ptr<ValNode> next = std::move(right_);
    while (next != nullptr) {
        auto* link = dynamic_cast<ExprNode*>(next.get());
        if (link == nullptr || !IsChain(link->kind_)) {
            break;
        }
        std::unique_ptr<ValNode> after = std::move(link->right_);
        next = std::move(after);  // the old link goes, without its right operand
    }
}

ExprNode::Operands ExprNode::OperandsFor(const ValNode& left, const ValNode& right)
{
    const bool leftText = left.IsTextLike();
    const bool rightText = right.IsTextLike();
    if (leftText && rightText) {
        return Operands::Texts;
    }
    if (left.GetValueType() == kDate && rightText) {
        return Operands::DateText;
    }
    if (leftText && right.GetValueType() == kDate) {
        return Operands::TextDate;
    }
    return Operands::Numbers;
}

std::int32_t ExprNode::Evaluate(const CustomisationContext& context) const
{
    switch (kind_) {
    case kRule:
        return leftOperand_.Evaluate(context) != 0 ? 1 : 0;
    case kAnd:
    case kOr:
        return EvaluateChain(context);
    default:
        return EvaluatePair(context);
    }
}

bool ExprNode::ApplyRule(CustomisationContext& context) const
{
    if (leftOperand_.Evaluate(context) == 0) {
        return false;
    }
    right_->PutInto(context);
    return true;
}

std::int32_t ExprNode::EvaluateChain(const CustomisationContext& context) const
{
    // and(a, and(b, c)): the first false operand decides; or likewise with
    // the first true one. Operands are taken left to right, only as needed.
    const bool decidingValue = kind_ == kOr;
    const ExprNode* link = this;
    while (true) {
        if ((link->leftOperand_.Evaluate(context) != 0) == decidingValue) {
            return decidingValue ? 1 : 0;
        }
        if (link->chainNext_ == nullptr) {
            return link->rightOperand_.Evaluate(context) != 0 ? 1 : 0;
        }
        link = link->chainNext_;
    }
}

std::int32_t ExprNode::EvaluatePair(const CustomisationContext& context) const
{
    switch (operands_) {
    case Operands::Texts:
        return CompareTexts(context);
    case Operands::DateText:
        return Combine(leftOperand_.Evaluate(context), right_->GetDayNumber(context));
    case Operands::TextDate:
        return Combine(left_->GetDayNumber(context), rightOperand_.Evaluate(context));
    case Operands::Numbers:
        break;
    }
    return Combine(leftOperand_.Evaluate(context), rightOperand_.Evaluate(context));
}

std::int32_t ExprNode::CompareTexts(const CustomisationContext& context) const
{
    if (kind_ != kEqual && kind_ != kNotEqual) {
        return 0;
    }
    const bool equal = SameText(leftOperand_.GetText(context), rightOperand_.GetText(context));
    return equal == (kind_ == kEqual) ? 1 : 0;
}

std::int32_t ExprNode::Combine(std::int32_t a, std::int32_t b) const
{
    const std::int64_t x = a;
    const std::int64_t y = b;
    switch (kind_) {
    case kEqual:
        return a == b ? 1 : 0;
    case kNotEqual:
        return a != b ? 1 : 0;
    case kLess:
        return a < b ? 1 : 0;
    case kGreater:
        return a > b ? 1 : 0;
    case kLessEqual:
        return a <= b ? 1 : 0;
    case kGreaterEqual:
        return a >= b ? 1 : 0;
    case kMinus:
        return Wrap(x - y);
    case kPlus:
        return Wrap(x + y);
    case kTimes:
        return Wrap(x * y);
    // Division truncates and mod takes the sign of the left operand; by zero
    // both give 0.
    case kDivide:
        return b == 0 ? 0 : Wrap(x / y);
    case kMod:
        return b == 0 ? 0 : Wrap(x % y);
    default:
        return 0;
    }
}

}  // namespace korvex
