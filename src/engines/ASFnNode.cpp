/*
 * Builds, evaluates and prints a call of a built-in selector function. Construction looks the name
 * up once and keeps the table entry, and AddParam then collects the literals in call order.
 * Evaluate checks that list against the entry before running its body, while the two text forms
 * also work on a call that fails the check.
 */
#include "engines/ASFnNode.h"

#include "engines/SelectorContext.h"
#include "engines/SelectorFunctionTable.h"
#include "engines/SelectorMessages.h"

#include <fmt/printf.h>

#include <utility>

namespace korvex {

ASFnNode::ASFnNode(std::string_view name) : ASFnNode(name, FindSelectorFunction(name)) {}

// The base is built before function_, so its value type comes from the argument, not the member.
ASFnNode::ASFnNode(std::string_view name, const SelFunctionDef* function)
    : ASValNode(function != nullptr ? function->resultType : SelValueType::None), name_(name), function_(function)
{
    if (function_ == nullptr)
        SelectorLoadErrors() += fmt::sprintf("Invalid function %s.\r\n", name_);
}

void ASFnNode::AddParam(std::unique_ptr<ASLitVal> param)
{
    if (param != nullptr)
        params_.push_back(std::move(param));
}

SelValue ASFnNode::Evaluate(const SelectorContext& context) const
{
    if (function_ == nullptr) {
        ReportMissingSelectorFunction(name_);
        return {};
    }
    // A call built by hand with the wrong parameters never reaches a body,
    // which reads exactly the declared ones, nor does a context without the
    // people it asks about.
    if (params_.size() != function_->params.size() || context.document == nullptr ||
        context.candidate == nullptr || context.absent == nullptr)
        return {};
    return function_->body(context, params_);
}

std::string ASFnNode::ToText() const
{
    std::string text = name_ + "(";
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (i > 0)
            text += ",";
        text += params_[i]->ToText();
    }
    return text + ")";
}

std::string ASFnNode::Describe() const
{
    // An unknown name has no description, so the source form stands in.
    if (function_ == nullptr)
        return ToText();
    std::string text = function_->description;
    if (params_.empty())
        return text;
    text += "(";
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (i > 0)
            text += ",";
        // A surplus parameter has no declared name and shows as " = 5" instead of reading past the
        // declarations.
        const std::string declared = i < function_->params.size() ? function_->params[i].name : std::string();
        text += declared + " = " + params_[i]->ToText();
    }
    return text + ")";
}

}  // namespace korvex
