/*
 * Evaluates one two-operand node of a compiled customisation. The constructor does the slow work
 * once: it sorts the operands by class and value type, links and/or chains, and picks the mode
 * that Evaluate later branches on. ApplyRule is the way a rule changes the context; Evaluate on a
 * rule only tests its condition. Several string views kept here point into literals owned by the
 * operand nodes, so they last exactly as long as the tree does.
 */
#include "engines/ExprNode.h"

#include "engines/LitVal.h"
#include "engines/SpecVal.h"

#include <utility>

namespace korvex {

namespace {

bool IsArithmetic(ExprNode::Kind kind)
{
    // Relies on the order of Kind: kMinus is the first arithmetic kind, so whatever is numbered
    // from it on yields a number.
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
    // 65536 * 65536 is 4294967296 in 64 bits and comes out as 0; 2147483647 + 1 comes out as
    // -2147483648.
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Neither operand may be null. OperandsFor reads them before the moves, and the two Operand
// members bind to the nodes after left_ and right_ own them; the order of the members in the
// class, not of this list, guarantees both.
ExprNode::ExprNode(Kind kind, std::unique_ptr<ValNode> left, std::unique_ptr<ValNode> right)
    : ValNode(IsArithmetic(kind) ? ValueType::Number : ValueType::Text),
      kind_(kind),
      operands_(OperandsFor(*left, *right)),
      left_(std::move(left)),
      right_(std::move(right)),
      leftOperand_(*left_),
      rightOperand_(*right_)
{
    if (IsChain(kind_)) {
        const auto* next = dynamic_cast<const ExprNode*>(right_.get());
        // Only a link of the same kind continues the chain. In and(a, or(b, c)) the or stays an
        // ordinary right operand, evaluated by a call of its own.
        if (next != nullptr && next->kind_ == kind_) {
            chainNext_ = next;
        }
    }
    // The order matters: PrepareLiteralTest may replace the general mode that ModeFor gives, and
    // would be overwritten if it ran first.
    mode_ = ModeFor();
    PrepareLiteralTest();
    PrepareRequiredSymbol();
}

bool ExprNode::IsSymbolEquals(std::string_view& literal) const
{
    // Reads the mode set by the node's own constructor, so a parent may ask this of an operand
    // while it is itself being built. On false, `literal` is left as it was.
    if (mode_ != Mode::SymbolLiteral || !wantsEqual_) {
        return false;
    }
    literal = literalText_;
    return true;
}

// For a condition and(%dow = Mon, %sym = D) the required symbol is D. The first such link found is
// enough, since an and chain fails when one link fails. An or condition gives none, as another
// branch could still hold.
void ExprNode::PrepareRequiredSymbol()
{
    if (kind_ != kRule || leftOperand_.expr == nullptr) {
        return;
    }
    const ExprNode* condition = leftOperand_.expr;
    if (condition->IsSymbolEquals(requiredSymbol_)) {
        hasRequiredSymbol_ = true;
        return;
    }
    if (condition->kind_ != kAnd) {
        return;
    }
    for (const ExprNode* link = condition; link != nullptr; link = link->chainNext_) {
        const ExprNode* left = link->leftOperand_.expr;
        // Before the last link the right operand is the next link itself, which the loop visits
        // anyway.
        const ExprNode* last = link->chainNext_ == nullptr ? link->rightOperand_.expr : nullptr;
        if ((left != nullptr && left->IsSymbolEquals(requiredSymbol_)) ||
            (last != nullptr && last->IsSymbolEquals(requiredSymbol_))) {
            hasRequiredSymbol_ = true;
            return;
        }
    }
}

ExprNode::Mode ExprNode::ModeFor() const
{
    if (kind_ == kRule) {
        return Mode::Rule;
    }
    if (IsChain(kind_)) {
        return Mode::Chain;
    }
    switch (operands_) {
    case Operands::Texts:
        return Mode::Texts;
    case Operands::DateText:
        return Mode::DateText;
    case Operands::TextDate:
        return Mode::TextDate;
    case Operands::Numbers:
        break;
    }
    return Mode::Numbers;
}

void ExprNode::PrepareLiteralTest()
{
    if ((kind_ != kEqual && kind_ != kNotEqual) || operands_ != Operands::Texts) {
        return;
    }
    // Equality does not care which side the literal is on.
    const Operand& symbolSide = leftOperand_.symbol != nullptr ? leftOperand_ : rightOperand_;
    const Operand& literalSide = leftOperand_.symbol != nullptr ? rightOperand_ : leftOperand_;
    // Anything but a symbol against a literal keeps the general text comparison, as do symbols
    // other than Sym and Dow in the switch below.
    if (symbolSide.symbol == nullptr || literalSide.literal == nullptr) {
        return;
    }
    literalText_ = literalSide.literal->GetLiteral();
    wantsEqual_ = kind_ == kEqual;
    switch (symbolSide.symbol->GetKind()) {
    case SpecVal::Kind::Sym:
        mode_ = Mode::SymbolLiteral;
        break;
    case SpecVal::Kind::Dow:
        mode_ = Mode::WeekdayLiteral;
        literalWeekday_ = SpecVal::WeekdayOf(literalText_);
        break;
    default:
        break;
    }
}

// The casts are made once here. At most one of the three pointers is set; for the other node
// classes all are null and calls go through the virtual functions of `node`.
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
    // Each link gives up its right operand before it is destroyed, so its own destructor finds
    // nothing to walk. For and(a, and(b, c)) the inner link goes first with b, then c; left
    // operands are still destroyed by nested calls.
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
    if (left.GetValueType() == ValueType::Date && rightText) {
        return Operands::DateText;
    }
    if (leftText && right.GetValueType() == ValueType::Date) {
        return Operands::TextDate;
    }
    // A number against a text also ends here: the text is then read as a decimal integer.
    return Operands::Numbers;
}

std::int32_t ExprNode::Evaluate(const CustomisationContext& context) const
{
    switch (mode_) {
    case Mode::Rule:
        return leftOperand_.Evaluate(context) != 0 ? 1 : 0;
    case Mode::Chain:
        return EvaluateChain(context);
    case Mode::SymbolLiteral:
        return SameText(context.symbol, literalText_) == wantsEqual_ ? 1 : 0;
    case Mode::WeekdayLiteral:
        // A literal that names no weekday matches no day: with "=" the answer is 0 on every date,
        // with "<>" it is 1.
        return (literalWeekday_ >= 0 && context.date.GetDayOfWeek() == literalWeekday_) == wantsEqual_ ? 1 : 0;
    case Mode::Texts:
    case Mode::DateText:
    case Mode::TextDate:
    case Mode::Numbers:
        break;
    }
    return EvaluatePair(context);
}

bool ExprNode::ApplyRule(CustomisationContext& context) const
{
    // A shortcut only: the condition would come out false anyway. It has to compare the symbol as
    // it is now, since an earlier rule may have replaced it.
    if (hasRequiredSymbol_ && !SameText(context.symbol, requiredSymbol_)) {
        return false;
    }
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
    // Walks the links in a loop, so a long chain costs no stack. With and(a, and(b, c)), a true
    // and b false, the second step returns 0 and c is not evaluated.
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
        // The date side's own value is its day number, so only the text side has to be converted
        // through GetDayNumber.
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
    // Two texts have no order and no arithmetic here, so "<" or "+" between them gives 0, even
    // when both are digits.
    if (kind_ != kEqual && kind_ != kNotEqual) {
        return 0;
    }
    const bool equal = SameText(leftOperand_.GetText(context), rightOperand_.GetText(context));
    return equal == (kind_ == kEqual) ? 1 : 0;
}

std::int32_t ExprNode::Combine(std::int32_t a, std::int32_t b) const
{
    // Widened before the arithmetic, because signed overflow in 32 bits is undefined; -2147483648
    // divided by -1 would be such a case.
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
        // -7 divided by 2 gives -3, and -7 mod 2 gives -1.
        return b == 0 ? 0 : Wrap(x / y);
    case kMod:
        return b == 0 ? 0 : Wrap(x % y);
    default:
        return 0;
    }
}

}  // namespace korvex
