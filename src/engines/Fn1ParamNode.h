#pragma once

#include "engines/ValNode.h"

namespace korvex {

// The base of the built-in functions of one argument; they yield numbers.
class Fn1ParamNode : public ValNode {
protected:
    Fn1ParamNode() : ValNode(ValueType::Number) {}
};

}  // namespace korvex
