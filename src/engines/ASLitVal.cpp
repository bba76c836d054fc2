/*
 * Holds a selector literal, a number or a text, and yields it as a value, in source form or for
 * display.
 */
#include "engines/ASLitVal.h"

#include <fmt/format.h>

namespace korvex {

ASLitVal::ASLitVal(std::int32_t number) : ASValNode(SelValueType::Number), number_(number) {}

ASLitVal::ASLitVal(std::string_view text) : ASValNode(SelValueType::Text)
{
    // Inner quotes stay: 'O'N'' is kept as O'N, and a text of quotes alone becomes empty.
    while (!text.empty() && text.front() == '\'')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '\'')
        text.remove_suffix(1);
    text_.assign(text);
}

SelValue ASLitVal::Evaluate(const SelectorContext&) const
{
    return IsText() ? SelValue::Text(text_) : SelValue::Number(number_);
}

std::string ASLitVal::ToText() const
{
    return IsText() ? "'" + text_ + "'" : fmt::format("{}", number_);
}

std::string ASLitVal::ToDisplayText() const
{
    return IsText() ? text_ : fmt::format("{}", number_);
}

}  // namespace korvex
