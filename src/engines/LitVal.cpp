#include "engines/LitVal.h"

namespace korvex {

LitVal::LitVal(std::string_view text) : ValNode(kText), text_(text), number_(ReadDecimal(text)) {}

std::int32_t LitVal::Evaluate(const CustomisationContext& /*context*/) const
{
    return number_;
}

std::string_view LitVal::GetText(const CustomisationContext& /*context*/) const
{
    return text_;
}

}  // namespace korvex
