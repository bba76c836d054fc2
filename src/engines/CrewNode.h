#pragma once

#include "engines/Fn1ParamNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// crew(code): how many people ahead of this one, in the order that rotates
// with the cycle, hold the code on the day (CKXDoc::CountCrewBefore).
class CrewNode : public Fn1ParamNode {
public:
    explicit CrewNode(std::string_view code) : code_(code) {}

    std::int32_t Evaluate(const CustomisationContext& context) const override;

private:
    std::string code_;
};

}  // namespace korvex
