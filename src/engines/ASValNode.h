#pragma once

#include "engines/ASNode.h"

namespace korvex {

// A node that stands for a value: a literal or a function call. Its value
// type is one of SelValue's types (kNone for a call of an unknown name).
class ASValNode : public ASNode {
public:
    int GetValueType() const { return valueType_; }

protected:
    explicit ASValNode(int valueType) : valueType_(valueType) {}

private:
    int valueType_;
};

}  // namespace korvex
