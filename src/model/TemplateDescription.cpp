#include "model/TemplateDescription.h"

#include "model/ActivityTypeTable.h"
#include "model/PatternTexts.h"
#include "model/RstrDaysC.h"
#include "model/RstrTemplateC.h"

#include <fmt/printf.h>

#include <array>

namespace korvex {

namespace {

constexpr std::array<const char*, 5> kReliefTexts = {
    "within group.\r\n", "withing roster.\r\n", "from external group.\r\n", "externally.\r\n", "by activity.\r\n",
};

std::string StartDayText(std::int32_t day)
{
    return day >= 1 && day <= 7 ? DayNameOfIndex(day) : std::string("any day");
}

void DescribePattern(std::string& text, std::int32_t number, const RstrPatternC& pattern)
{
    text += fmt::sprintf("\r\nGroup %d:\r\n", number);
    text += fmt::sprintf("\r\n  Pattern\r\n    %s\r\n    length: %d days\r\n", pattern.pattern,
                         RstrDaysC(pattern.pattern).GetDayCount());
    text += fmt::sprintf("\r\n    Start day: %s\r\n", StartDayText(pattern.korvexStartDay));
    text += fmt::sprintf("\r\n    Offset is: %d days\r\n", pattern.korvexSkew);
    text += fmt::sprintf("\r\n    Customisations: \r\n%s\r\n",
                         pattern.customise.empty() ? std::string("      None") : FormatCustomisationText(pattern.customise));
    if (pattern.specialCustomisation != 0)
        text += fmt::sprintf("    Built-in customisation: %s, parameters: %s\r\n", "enabled",
                             pattern.specialCustomisationParams);
    text += "\r\n    When generating a roster:\r\n";
    if (pattern.korvexSkip)
        text += fmt::sprintf("      Exclude pattern, starting at line %d\r\n"
                             "        Block-by-block step for omitting subsequent pattern: %d\r\n",
                             pattern.korvexSkipStart + 1, pattern.korvexSkipStep);
    else
        text += "      Include pattern for all lines.\r\n";
    if (pattern.standbySkip)
        text += fmt::sprintf("      Exclude standby, starting at line %d\r\n"
                             "        Block-by-block step for omitting subsequent standby: %d\r\n",
                             pattern.standbySkipStart + 1, pattern.standbySkipStep);
    else
        text += "      Include standby for all lines.\r\n";
}

}  // namespace

std::string FormatCustomisationText(const std::string& text)
{
    std::string formatted = "    ";
    for (const char c : text) {
        formatted += c;
        if (c == ';')
            formatted += "\r\n    ";
    }
    return formatted;
}

std::string DescribeTemplate(const RstrTemplateC& record)
{
    const bool external = record.GetReplaceStrategy() == RstrTemplateC::kExternalGroup;
    const std::int32_t groups = record.GetNumGroups() - (external ? 1 : 0);
    std::string text = fmt::sprintf("\r\nNumber of groups (excluding external) is %d\r\n", groups);
    text += fmt::sprintf("\r\nLong cycle length is %d days.\r\n", record.GetMajorCycleLength());
    text += record.IsMultiPattern() ? "\r\nEach group has a unique pattern.\r\n" : "\r\nAll patterns are uniform.\r\n";
    const std::int32_t described = record.IsMultiPattern() ? groups : 1;
    for (std::int32_t i = 0; i < described; ++i) {
        if (const RstrPatternC* pattern = record.GetPattern(i))
            DescribePattern(text, i + 1, *pattern);
    }
    const std::int32_t strategy = record.GetReplaceStrategy();
    text += "\r\n  Reliefs are handled ";
    if (strategy >= 0 && strategy < static_cast<std::int32_t>(kReliefTexts.size()))
        text += kReliefTexts[static_cast<std::size_t>(strategy)];
    text += fmt::sprintf("\r\n  %s \"unavailable\" for leave on days off.\r\n",
                         record.GetUseUnavailable() ? "Use" : "Do not use");
    text += "\r\n  Totals Targets: \r\n";
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        const std::int32_t target = record.GetTargets().GetTarget(id);
        if (target != 0)
            text += fmt::sprintf("    %s: %d\r\n", type.name, target);
    }
    text += fmt::sprintf("\r\n    Targets are %sscaled by group size.\r\n", record.GetScaleTarget() ? "" : "not ");
    return text;
}

}  // namespace korvex
