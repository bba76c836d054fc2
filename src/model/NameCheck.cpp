/*
 * Tests a proposed name against its rules in a fixed order and returns the text for the first one
 * broken. Letter case matters for the forbidden characters but not for the comparison with other
 * names.
 */
#include "model/NameCheck.h"

#include "platform/TextCase.h"
#include "platform/TextUtil.h"

#include <fmt/printf.h>

namespace korvex {

namespace {

std::string Shown(char c)
{
    return std::string(1, c);
}

}  // namespace

std::string CheckName(std::string_view name, const NameRules& rules,
                      const std::vector<std::string>& others)
{
    if (name.empty())
        return fmt::sprintf("A %s name cannot be empty.", rules.what);
    // front() and back() need the check for an empty name above.
    if (IsBlank(name.front()) || IsBlank(name.back()))
        return fmt::sprintf("A %s name cannot begin or end with a blank.", rules.what);
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return fmt::sprintf("A %s name cannot contain a line break.", rules.what);
    const std::size_t bad = name.find_first_of(rules.forbidden);
    if (bad != std::string_view::npos)
        return fmt::sprintf("A %s name cannot contain \"%s\".", rules.what, Shown(name[bad]));
    if (rules.forbiddenFirst.find(name.front()) != std::string_view::npos)
        return fmt::sprintf("A %s name cannot begin with \"%s\".", rules.what, Shown(name.front()));
    const std::string folded = LowerCaseText(name);
    // When an existing item is renamed, `others` must leave out its own name, or keeping that name
    // would be refused as a duplicate.
    for (const std::string& other : others) {
        if (LowerCaseText(other) == folded)
            return fmt::sprintf("The name \"%s\" is already used by the %s \"%s\".", std::string(name),
                                rules.what, other);
    }
    return {};
}

}  // namespace korvex
