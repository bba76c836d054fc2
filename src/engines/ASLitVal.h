#pragma once

#include "engines/ASValNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// A literal of a relief selector: a 32-bit number or a text.
class ASLitVal : public ASValNode {
public:
    explicit ASLitVal(std::int32_t number);
    // Every single quote at either end of the text is dropped.
    explicit ASLitVal(std::string_view text);

    SelValue Evaluate(const SelectorContext& context) const override;
    // "%d", or the text in single quotes.
    std::string ToText() const override;
    // "%d", or the text without quotes.
    std::string ToDisplayText() const override;
    std::string Describe() const override { return ToText(); }

    std::int32_t GetNumber() const { return number_; }
    const std::string& GetText() const { return text_; }
    bool IsText() const { return GetValueType() == SelValueType::Text; }

private:
    std::int32_t number_ = 0;
    std::string text_;
};

}  // namespace korvex
