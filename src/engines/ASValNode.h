#pragma once

#include "engines/ASNode.h"

namespace korvex {

// A node that stands for a value: a literal or a function call. Its value
// type is None for a call of an unknown name.
class ASValNode : public ASNode {
public:
    SelValueType GetValueType() const { return valueType_; }

protected:
    explicit ASValNode(SelValueType valueType) : valueType_(valueType) {}

private:
    SelValueType valueType_;
};

}  // namespace korvex
