#pragma once

#include "engines/ValNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// A literal: always a text, even when it is all digits. Its decimal reading
// is worked out once, and its reading as a date once per date style (unless
// it is a day and month alone, which take the current year).
class LitVal final : public ValNode {
public:
    explicit LitVal(std::string_view text);

    std::int32_t Evaluate(const CustomisationContext& context) const override;
    std::string_view GetText(const CustomisationContext& context) const override;
    std::int32_t GetDayNumber(const CustomisationContext& context) const override;
    // The literal's text, the same for every context.
    const std::string& GetLiteral() const { return text_; }

private:
    std::string text_;
    std::int32_t number_;
    bool takesCurrentYear_;
    // The last date reading and the style it was made in.
    mutable bool dateCached_ = false;
    mutable int cachedStyle_ = 0;
    mutable std::int32_t cachedDay_ = DateC::kUnset;
};

}  // namespace korvex
