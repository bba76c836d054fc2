#pragma once

#include "engines/ValNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// A literal: always a text, even when it is all digits. Its decimal reading
// is worked out once.
class LitVal : public ValNode {
public:
    explicit LitVal(std::string_view text);

    std::int32_t Evaluate(const CustomisationContext& context) const override;
    std::string_view GetText(const CustomisationContext& context) const override;

private:
    std::string text_;
    std::int32_t number_;
};

}  // namespace korvex
