#pragma once

#include "engines/ValNode.h"

namespace korvex {

// The base of the built-in functions of two arguments; they yield numbers.
class Fn2ParamNode : public ValNode {
protected:
    Fn2ParamNode() : ValNode(ValueType::Number) {}
};

}  // namespace korvex
