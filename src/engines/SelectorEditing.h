#pragma once

#include "engines/ASExprNode.h"
#include "engines/SelFunctionDef.h"

#include <memory>
#include <string>
#include <vector>

namespace korvex {

// One condition of a relief selector as the "Condition Attributes" dialog
// holds it: the built-in function called, the operator chosen (its index in
// SelectorOperators), the parameters' texts in order and the result's text.
struct SelectorConditionForm {
    std::string function;  // the function's name; empty for none
    int operatorIndex = -1;
    std::vector<std::string> params;
    std::string result;
};

// The operators offered for a function: "is true" and "is not true" for a
// yes/no function; else "equals", "does not equal" and, for an ordered
// function, "is less than", "is greater than", "is not greater than", "is
// not less than". Operator index i stands for the comparison kind i + 4.
std::vector<std::string> SelectorOperators(const SelFunctionDef& function);

// The form of an existing condition (a comparison whose left operand calls
// a built-in function); a form without a function when it calls none.
SelectorConditionForm ConditionFormOf(const ASExprNode& condition);

// The condition the form describes, built aside: the call with its literal
// parameters compared with the result (1 for a yes/no function). Null, with
// the message in `problem`, when the form is incomplete ("No action has
// been specified", "No operation has been selected.", "Missing value for
// parameter: %s", "Result value not supplied.") or holds a value the
// selector text could not keep: a number that is not a whole number, a text
// with a quote or a line break, or one longer than a token may be.
std::unique_ptr<ASExprNode> BuildSelectorCondition(const SelectorConditionForm& form, std::string& problem);

// Renames a selector of the table and every activity type that names it;
// false (nothing changed) when the table refuses the rename.
bool RenameReliefSelectorAndTypes(const std::string& name, const std::string& newName);
// Deletes a selector of the table; the activity types that named it name
// none from then on. False when the name is not registered.
bool DeleteReliefSelectorAndTypes(const std::string& name);

}  // namespace korvex
