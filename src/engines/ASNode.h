#pragma once

#include <cstdint>
#include <string>

namespace korvex {

class ASExprNode;
struct SelectorContext;

// What the value of a relief selector node is.
enum class SelValueType {
    None = 0,  // no value: a call of a name that is not a built-in function
    Number = 1,
    Text = 2,
    YesNo = 3,
};

// What one node of a relief selector yields: a number, a text or a yes/no.
struct SelValue {
    SelValueType type = SelValueType::None;
    std::int32_t number = 0;
    bool yes = false;
    std::string text;

    static SelValue Number(std::int32_t value)
    {
        SelValue result;
        result.type = SelValueType::Number;
        result.number = value;
        return result;
    }
    static SelValue Text(std::string value)
    {
        SelValue result;
        result.type = SelValueType::Text;
        result.text = std::move(value);
        return result;
    }
    static SelValue YesNo(bool value)
    {
        SelValue result;
        result.type = SelValueType::YesNo;
        result.yes = value;
        return result;
    }
};

// One node of a compiled relief selector. Every node knows the operator
// node it is an operand of (none for the root and for a call's parameters)
// and owns its own operands. Nodes are neither copied nor moved.
class ASNode {
public:
    virtual ~ASNode() = default;
    ASNode(const ASNode&) = delete;
    ASNode& operator=(const ASNode&) = delete;

    // The node's value for one candidate.
    virtual SelValue Evaluate(const SelectorContext& context) const = 0;
    // The source form, which the parser reads back to the same tree.
    virtual std::string ToText() const = 0;
    // The form shown in an edit box.
    virtual std::string ToDisplayText() const { return ToText(); }
    // The English phrase of the outline.
    virtual std::string Describe() const { return {}; }
    virtual bool IsExpression() const { return false; }

    ASExprNode* GetParent() const { return parent_; }
    void SetParent(ASExprNode* parent) { parent_ = parent; }

protected:
    ASNode() = default;

private:
    ASExprNode* parent_ = nullptr;
};

}  // namespace korvex
