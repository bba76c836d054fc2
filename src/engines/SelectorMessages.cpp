/*
 * Keeps the process-wide state behind the selector language's messages: two texts that callers
 * fill and empty through references, and a record of what was already shown. The two reporting
 * functions consult that record before raising a box, and ResetSelectorMessages returns everything
 * to its starting state.
 */
#include "engines/SelectorMessages.h"

#include "base/ErrorLog.h"

#include <set>

namespace korvex {

namespace {

bool parseErrorShown = false;

std::set<std::string, std::less<>>& MissingFunctionsShown()
{
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

std::string& SelectorEvalTrace()
{
    static std::string text;
    return text;
}

std::string& SelectorLoadErrors()
{
    static std::string text;
    return text;
}

void ShowSelectorParseError(const std::string& text)
{
    if (parseErrorShown)
        return;
    parseErrorShown = true;
    ShowMessageF("%s", text);
}

void ReportMissingSelectorFunction(std::string_view name)
{
    // The insertion both tests and records the name: its second part is true only for a name not
    // yet in the set.
    if (MissingFunctionsShown().insert(std::string(name)).second)
        ShowMessageF("Error, cannot find function %s", name);
    else
        LogError("Error, cannot find function %s", name);
}

void ResetSelectorMessages()
{
    parseErrorShown = false;
    MissingFunctionsShown().clear();
    SelectorEvalTrace().clear();
    SelectorLoadErrors().clear();
}

}  // namespace korvex
