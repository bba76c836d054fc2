#pragma once

#include "engines/ASLitVal.h"
#include "engines/ASValNode.h"
#include "engines/SelFunctionDef.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvex {

// A call of a built-in selector function with its literal parameters. The
// value type is the function's result type; a name that is not a built-in
// function gives value type kNone and adds "Invalid function %s.\r\n" to
// SelectorLoadErrors.
class ASFnNode : public ASValNode {
public:
    explicit ASFnNode(std::string_view name);

    // Appends a parameter.
    void AddParam(std::unique_ptr<ASLitVal> param);

    // The function's result for the context's candidate; no value (after
    // "Error, cannot find function %s") for an unknown name or a call whose
    // parameters do not match the function's.
    SelValue Evaluate(const SelectorContext& context) const override;
    // name(param,param)
    std::string ToText() const override;
    // The function's description with its parameters' names and values:
    // "activity count in period(Activity = 'D',Start day offset = -7,...)".
    std::string Describe() const override;

    const std::string& GetName() const { return name_; }
    // The built-in function called, null for an unknown name.
    const SelFunctionDef* GetFunction() const { return function_; }
    const SelParams& GetParams() const { return params_; }

private:
    ASFnNode(std::string_view name, const SelFunctionDef* function);

    std::string name_;
    const SelFunctionDef* function_;
    SelParams params_;
};

}  // namespace korvex
