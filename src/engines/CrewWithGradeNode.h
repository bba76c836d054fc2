#pragma once

#include "engines/Fn2ParamNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// gcrew(code, grade): crew counting only the people of exactly that grade
// (CKXDoc::CountCrewWithGradeBefore).
class CrewWithGradeNode : public Fn2ParamNode {
public:
    CrewWithGradeNode(std::string_view code, std::string_view grade) : code_(code), grade_(grade) {}

    std::int32_t Evaluate(const CustomisationContext& context) const override;

private:
    std::string code_;
    std::string grade_;
};

}  // namespace korvex
