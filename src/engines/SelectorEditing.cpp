#include "engines/SelectorEditing.h"

#include "engines/ASFnNode.h"
#include "engines/ASLitVal.h"
#include "engines/ActSelector.h"
#include "engines/ReliefSelectorTable.h"
#include "engines/SelectorFunctionTable.h"
#include "model/ActivityTypeTable.h"

#include <fmt/printf.h>

#include <charconv>
#include <optional>

namespace korvex {

namespace {

constexpr int kFirstComparison = ASExprNode::kEqual;

// The literal of a parameter or result text of the kind; null, with the
// problem, when the selector text could not keep it.
std::unique_ptr<ASLitVal> Literal(const std::string& text, bool number, std::string& problem)
{
    if (number) {
        std::int32_t value = 0;
        const char* first = text.data();
        if (!text.empty() && text.front() == '+')
            ++first;
        const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
        if (error != std::errc {} || end != text.data() + text.size() || first == end) {
            problem = fmt::sprintf("\"%s\" is not a whole number.", text);
            return nullptr;
        }
        return std::make_unique<ASLitVal>(value);
    }
    if (text.find_first_of("'\r\n") != std::string::npos || text.size() > ActSelector::kMaxTokenLength) {
        problem = fmt::sprintf("\"%s\" cannot be kept in a selector: a text may hold no quote and no line "
                               "break, and at most %d characters.",
                               text, ActSelector::kMaxTokenLength);
        return nullptr;
    }
    return std::make_unique<ASLitVal>(std::string_view(text));
}

// Every activity type naming the selector `name` names `newName` instead.
void RenameInTypes(const std::string& name, const std::string& newName)
{
    std::vector<ActivityType> changed;
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        if (type.reliefSelector == name) {
            changed.push_back(type);
            changed.back().reliefSelector = newName;
        }
    }
    for (const ActivityType& type : changed)
        AddActivityType(type);
}

}  // namespace

std::vector<std::string> SelectorOperators(const SelFunctionDef& function)
{
    if (function.resultType == SelValueType::YesNo)
        return {"is true", "is not true"};
    std::vector<std::string> operators {"equals", "does not equal"};
    if (function.ordered) {
        for (const char* ordered : {"is less than", "is greater than", "is not greater than", "is not less than"})
            operators.emplace_back(ordered);
    }
    return operators;
}

SelectorConditionForm ConditionFormOf(const ASExprNode& condition)
{
    SelectorConditionForm form;
    const auto* call = dynamic_cast<const ASFnNode*>(condition.GetLeft());
    if (call == nullptr || call->GetFunction() == nullptr)
        return form;
    form.function = call->GetName();
    form.operatorIndex = condition.GetKind() - kFirstComparison;
    for (const std::unique_ptr<ASLitVal>& param : call->GetParams())
        form.params.push_back(param->ToDisplayText());
    if (condition.GetRight() != nullptr && call->GetFunction()->resultType != SelValueType::YesNo)
        form.result = condition.GetRight()->ToDisplayText();
    return form;
}

std::unique_ptr<ASExprNode> BuildSelectorCondition(const SelectorConditionForm& form, std::string& problem)
{
    problem.clear();
    const SelFunctionDef* function = FindSelectorFunction(form.function);
    if (function == nullptr) {
        problem = "No action has been specified";
        return nullptr;
    }
    const int operators = static_cast<int>(SelectorOperators(*function).size());
    if (form.operatorIndex < 0 || form.operatorIndex >= operators) {
        problem = "No operation has been selected.";
        return nullptr;
    }
    auto call = std::make_unique<ASFnNode>(function->name);
    for (std::size_t index = 0; index < function->params.size(); ++index) {
        const SelParamDef& param = function->params[index];
        const std::string text = index < form.params.size() ? form.params[index] : std::string();
        if (text.empty()) {
            problem = fmt::sprintf("Missing value for parameter: %s", param.name);
            return nullptr;
        }
        std::unique_ptr<ASLitVal> literal = Literal(text, param.kind == SelParamDef::kNumber, problem);
        if (literal == nullptr)
            return nullptr;
        call->AddParam(std::move(literal));
    }
    std::unique_ptr<ASLitVal> result;
    if (function->resultType == SelValueType::YesNo) {
        result = std::make_unique<ASLitVal>(1);
    } else if (form.result.empty()) {
        problem = "Result value not supplied.";
        return nullptr;
    } else {
        result = Literal(form.result, function->resultType == SelValueType::Number, problem);
        if (result == nullptr)
            return nullptr;
    }
    return std::make_unique<ASExprNode>(form.operatorIndex + kFirstComparison, std::move(call), std::move(result));
}

bool RenameReliefSelectorAndTypes(const std::string& name, const std::string& newName)
{
    if (!RenameReliefSelector(name, newName))
        return false;
    if (newName != name)
        RenameInTypes(name, newName);
    return true;
}

bool DeleteReliefSelectorAndTypes(const std::string& name)
{
    if (!DeleteReliefSelector(name))
        return false;
    RenameInTypes(name, std::string());
    return true;
}

}  // namespace korvex
