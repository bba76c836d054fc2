#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The process-wide texts and once-only messages of the relief selector
// language.

// Emptied at the start of every evaluation of a selector; one line per
// comparison evaluated.
std::string& SelectorEvalTrace();
// Calls of names that are not built-in functions, one "Invalid function
// %s.\r\n" line each, collected while selectors are compiled; the selector
// table shows them after loading.
std::string& SelectorLoadErrors();

// Shows a compile or comparison error in the parse-error box; only the first
// one of the program's run is shown, later ones are dropped.
void ShowSelectorParseError(const std::string& text);
// Reports a call of a name that is not a built-in function at evaluation:
// "Error, cannot find function %s" is shown the first time for each name in
// the program's run and only written to the error log afterwards, so a run
// over many candidates raises one box, not hundreds.
void ReportMissingSelectorFunction(std::string_view name);
// Forgets which messages were shown, and empties both texts (for tests).
void ResetSelectorMessages();

}  // namespace korvex
