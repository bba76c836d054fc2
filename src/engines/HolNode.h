#pragma once

#include "engines/ValNode.h"

#include <cstdint>

namespace korvex {

// holiday(symbol): 1 when the context's date is a public holiday for the
// person's holiday calendar, else 0. The symbol written is not read.
class HolNode : public ValNode {
public:
    HolNode() : ValNode(ValueType::Number) {}

    std::int32_t Evaluate(const CustomisationContext& context) const override;
};

}  // namespace korvex
