/*
 * Holds a literal of a customisation and its readings as text, number and date. The number is
 * fixed at construction; the date is read on first use, because it depends on the user's date
 * style.
 */
#include "engines/LitVal.h"

#include "model/DateC.h"

namespace korvex {

namespace {

// The parts of a date text: the runs of characters between slashes.
int CountDateParts(std::string_view text)
{
    // "7/3" and "7//3" both count two parts, "7/3/2020" three.
    int parts = 0;
    bool inPart = false;
    for (const char c : text) {
        const bool slash = c == '/';
        if (!slash && !inPart) {
            ++parts;
        }
        inPart = !slash;
    }
    return parts;
}

}  // namespace

LitVal::LitVal(std::string_view text)
    : ValNode(ValueType::Text), text_(text), number_(ReadDecimal(text)), takesCurrentYear_(CountDateParts(text) == 2)
{
}

std::int32_t LitVal::Evaluate(const CustomisationContext& /*context*/) const
{
    return number_;
}

std::string_view LitVal::GetText(const CustomisationContext& /*context*/) const
{
    return text_;
}

std::int32_t LitVal::GetDayNumber(const CustomisationContext& /*context*/) const
{
    const int style = UserDateStyle();
    // Read anew each time, since a cached day would go stale when the year changes.
    if (takesCurrentYear_) {
        return DateC(text_, style).GetDayNumber();
    }
    if (!dateCached_ || cachedStyle_ != style) {
        cachedDay_ = DateC(text_, style).GetDayNumber();
        cachedStyle_ = style;
        dateCached_ = true;
    }
    return cachedDay_;
}

}  // namespace korvex
