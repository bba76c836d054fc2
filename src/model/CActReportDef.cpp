/*
 * Moves the activity report definition between its section of the environment file and memory, and
 * holds the one current definition behind free functions. Loading fills a fresh definition before
 * making it current, so a read that throws leaves the earlier one in place. Saving without a
 * current definition writes nothing.
 */
#include "model/CActReportDef.h"

#include "model/CIniFile.h"
#include "platform/TextUtil.h"

#include <optional>

namespace korvex {

namespace {

constexpr const char* kSection = "ActivityReport";

std::vector<std::string> SplitList(std::string_view text)
{
    std::vector<std::string> items;
    for (const std::string_view item : SplitAt(text, ';')) {
        // "A;;B;" gives A and B, and an empty value gives an empty list.
        if (!item.empty())
            items.emplace_back(item);
    }
    return items;
}

// Reverses SplitList for items that are not empty and contain no ";", the only separator there is.
std::string JoinList(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ';';
        text += items[i];
    }
    return text;
}

DateC ReadDate(const CIniFile& file, const char* key)
{
    const std::string text = file.GetString(kSection, key);
    DateC date;
    // Text that does not parse counts as unset, just like an empty value, so the rest of the
    // section is still loaded.
    if (!text.empty() && !date.Parse(text, UserDateStyle()))
        return DateC();
    return date;
}

std::string DateText(const DateC& date)
{
    return date.IsSet() ? date.GetText() : std::string();
}

// A function-local static exists from its first use, whatever the order in which other statics are
// set up.
std::optional<CActReportDef>& Current()
{
    static std::optional<CActReportDef> definition;
    return definition;
}

}  // namespace

void CActReportDef::Load(const CIniFile& file)
{
    people = SplitList(file.GetString(kSection, "Names"));
    activities = SplitList(file.GetString(kSection, "Activities"));
    startDate = ReadDate(file, "StartDate");
    endDate = ReadDate(file, "EndDate");
    // A missing key gives the "T" column, unlike a newly constructed definition, which has no
    // columns.
    totals = file.GetInt(kSection, "Totals", kTotal);
    includeBaseline = file.GetInt(kSection, "IncludeBaseline", 0) != 0;
    includeOnlyBaseline = file.GetInt(kSection, "IncludeOnlyBaseline", 0) != 0;
}

void CActReportDef::Save(CIniFile& file) const
{
    file.WriteString(kSection, "Names", JoinList(people));
    file.WriteString(kSection, "Activities", JoinList(activities));
    file.WriteString(kSection, "StartDate", DateText(startDate));
    file.WriteString(kSection, "EndDate", DateText(endDate));
    file.WriteInt(kSection, "Totals", totals);
    file.WriteInt(kSection, "IncludeBaseline", includeBaseline ? 1 : 0);
    file.WriteInt(kSection, "IncludeOnlyBaseline", includeOnlyBaseline ? 1 : 0);
}

const CActReportDef* GetReportDefinition()
{
    // The pointer leads into the stored object: a later SetReportDefinition changes what it shows,
    // and ResetReportDefinition leaves it dangling.
    return Current() ? &*Current() : nullptr;
}

void SetReportDefinition(const CActReportDef& definition)
{
    Current() = definition;
}

void ResetReportDefinition()
{
    Current().reset();
}

void LoadActivityReportSection(const CIniFile& file)
{
    CActReportDef definition("default");
    definition.Load(file);
    SetReportDefinition(definition);
}

void SaveActivityReportSection(CIniFile& file)
{
    if (const CActReportDef* definition = GetReportDefinition())
        definition->Save(file);
}

}  // namespace korvex
