#pragma once

#include "engines/ASNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {

class ASLitVal;

// The literals a selector passes to a built-in function, in order.
using SelParams = std::vector<std::unique_ptr<ASLitVal>>;

// One declared parameter of a built-in selector function.
struct SelParamDef {
    static constexpr int kNumber = 0;
    static constexpr int kText = 2;  // an activity code

    std::string name;
    int kind = kNumber;
};

// One built-in selector function: its name in selector text, the phrase the
// condition dialog and the outline show, its result type,
// its parameters, whether less/greater comparisons suit it, and its body.
// A body is only called with exactly the declared parameters.
struct SelFunctionDef {
    std::string name;
    std::string description;
    SelValueType resultType = SelValueType::YesNo;
    bool ordered = false;
    std::vector<SelParamDef> params;
    SelValue (*body)(const SelectorContext& context, const SelParams& params) = nullptr;
};

}  // namespace korvex
