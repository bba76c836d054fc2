#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The checks shared by the names that the environment file keeps (grades,
// skills): what a name may not be, so that it survives a save and a reload
// unchanged and stays distinct from the other names of its list.
struct NameRules {
    std::string_view what;             // "grade", "skill": used in the texts
    std::string_view forbidden;        // characters the name may not hold
    std::string_view forbiddenFirst;   // characters it may not begin with
};

// The first rule the name breaks, as a text for the user, or empty. Refused:
// an empty name, a blank (space or tab) at either end, a carriage return or
// line feed, a forbidden character, a forbidden first character, and a name
// equal to one of `others` when letter case is ignored.
std::string CheckName(std::string_view name, const NameRules& rules,
                      const std::vector<std::string>& others);

}  // namespace korvex
