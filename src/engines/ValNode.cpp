/*
 * Supplies the conversions that value nodes share: a node's value into the context's symbol, and a
 * text into a number or a day number. PutInto chooses between the virtual GetText and Evaluate by
 * the value type alone, so a derived class must pass its constructor the type that matches what it
 * overrides.
 */
#include "engines/ValNode.h"

#include <fmt/format.h>

#include <limits>

namespace korvex {

std::string_view ValNode::GetText(const CustomisationContext& /*context*/) const
{
    return {};
}

std::int32_t ValNode::GetDayNumber(const CustomisationContext& context) const
{
    return DateC(GetText(context)).GetDayNumber();
}

void ValNode::PutInto(CustomisationContext& context) const
{
    switch (valueType_) {
    case ValueType::Text: {
        const std::string_view text = GetText(context);
        // %sym puts the symbol back onto itself: nothing to do.
        if (text.data() != context.symbol.data() || text.size() != context.symbol.size()) {
            context.symbol.assign(text);
        }
        break;
    }
    case ValueType::Number: {
        const fmt::format_int digits(Evaluate(context));
        context.symbol.assign(digits.data(), digits.size());
        break;
    }
    case ValueType::Date:
        context.symbol = DateC(Evaluate(context)).GetText();
        break;
    default:
        context.symbol.clear();
        break;
    }
}

std::int32_t ValNode::ReadDecimal(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // One above the highest 32-bit value, so that the size of the lowest one, 2147483648, still
    // fits. Holding the value here at each digit keeps the next multiplication within 64 bits,
    // however long the text is.
    constexpr std::int64_t kLimit = std::int64_t {std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        if (value > kLimit) {
            value = kLimit;
        }
    }
    if (negative) {
        value = -value;
    }
    // Only a positive value can still be too large: "2147483648" becomes 2147483647, while
    // "-2147483648" is kept exactly.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        value = std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace korvex
