#pragma once

#include "engines/CustomisationContext.h"
#include "engines/Node.h"

#include <cstdint>
#include <string_view>

namespace korvex {

// What the value of a customisation node is.
enum class ValueType {
    None = 0,  // no value: an unknown symbol, taken as a text
    Number = 1,
    Text = 2,
    Date = 3,
};

// A node that yields a value for one customisation context. What the 32-bit
// value of Evaluate means depends on the node's value type: a number, a day
// number for a date, the text read as a decimal integer for a text, 1 or 0
// for a condition.
class ValNode : public Node {
public:
    ValueType GetValueType() const { return valueType_; }
    bool IsTextLike() const { return valueType_ == ValueType::Text || valueType_ == ValueType::None; }

    virtual std::int32_t Evaluate(const CustomisationContext& context) const = 0;
    // The text of a text node; empty for every other node. The view stays
    // valid until the node or the context's symbol changes.
    virtual std::string_view GetText(const CustomisationContext& context) const;
    // The text read as a date in the user's date style: its day number, -1
    // when it is no date.
    virtual std::int32_t GetDayNumber(const CustomisationContext& context) const;

    // Makes this node's value the context's symbol: a text as it is, a number
    // as its decimal text, a date in the user's date style, nothing (empty)
    // for a node without a value.
    void PutInto(CustomisationContext& context) const;

    // The leading decimal integer of a text (after blanks, with an optional
    // sign), 0 when there is none; held to the 32-bit range.
    static std::int32_t ReadDecimal(std::string_view text);

protected:
    explicit ValNode(ValueType valueType) : valueType_(valueType) {}

private:
    ValueType valueType_;
};

}  // namespace korvex
