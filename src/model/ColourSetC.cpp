/*
 * Keeps named colours in step with one section of the environment file and derives lighter and
 * darker forms for painting. Reset fills the table with fixed, activity type and grade entries,
 * and Load then overlays the stored values, so a name must have an entry before Load can read its
 * key. GetColour looks up the base colour and caches each derived form; the methods that change an
 * entry's colour drop the forms cached under its name.
 */
#include "model/ColourSetC.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/GradeTable.h"
#include "model/HslColour.h"
#include "platform/ProfileText.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <array>

namespace korvex {

namespace {

constexpr ColourValue kWhite = 0x00FFFFFF;
constexpr ColourValue kBlack = 0;

struct FixedEntry {
    std::string_view name;
    ColourValue colour;
};

const std::array<FixedEntry, 10>& FixedEntries()
{
    static const std::array<FixedEntry, 10> entries = {{
        {ColourSetC::kNormalTextFG, ColourFromRgb(0, 0, 0)},
        {ColourSetC::kWindowBG, ColourFromRgb(255, 255, 255)},
        {ColourSetC::kEvenMonthBG, ColourFromRgb(255, 255, 220)},
        {ColourSetC::kOddMonthBG, ColourFromRgb(255, 255, 255)},
        {ColourSetC::kWeekendBG, ColourFromRgb(192, 192, 192)},
        {ColourSetC::kHeaderFG, ColourFromRgb(0, 0, 0)},
        {ColourSetC::kOddCycleBG, ColourFromRgb(0, 0, 0)},
        {ColourSetC::kEvenCycleBG, ColourFromRgb(0, 0, 0)},
        {ColourSetC::kHolidayBG, ColourFromRgb(210, 210, 210)},
        {ColourSetC::kOutageBG, ColourFromRgb(195, 195, 195)},
    }};
    return entries;
}

}  // namespace

ColourSetC::ColourSetC()
{
    SetDefaults();
}

ColourSetC::ColourSetC(std::string sectionName) : sectionName_(std::move(sectionName))
{
    SetDefaults();
}

// The cached variants are not copied either; the copy computes its own on request.
ColourSetC::ColourSetC(const ColourSetC& other) : entries_(other.entries_) {}

ColourSetC& ColourSetC::operator=(const ColourSetC& other)
{
    if (this != &other) {
        entries_ = other.entries_;
        variants_.clear();
    }
    return *this;
}

void ColourSetC::SetDefaults()
{
    for (const FixedEntry& fixed : FixedEntries()) {
        // Replacing the whole entry sets its default flag again, which SetColour would clear.
        entries_.insert_or_assign(std::string(fixed.name), ColourEntryC(fixed.colour));
        DropVariants(fixed.name);
    }
}

void ColourSetC::Reset(std::string sectionName, const CIniFile& file)
{
    entries_.clear();
    variants_.clear();
    // The fixed entries go in first, and AddEntry never replaces one: an activity type named
    // "WeekendBG" shares the fixed entry and its grey.
    SetDefaults();
    AddActivityTypes();
    const GradeTable& grades = Grades();
    for (std::int32_t index = 0; index < grades.GetCount(); ++index)
        AddEntry(grades.GetName(index), ColourEntryC());
    // Load reads from sectionName_, so the new section must be in place before the call.
    sectionName_ = std::move(sectionName);
    Load(file);
}

void ColourSetC::Load(const CIniFile& file)
{
    for (auto& [name, entry] : entries_) {
        const std::string value = file.GetString(sectionName_, name);
        // Save writes an empty value for a default entry; skipping it here keeps the default flag
        // across a save and a load.
        if (TrimBlanks(value).empty())
            continue;
        // The number is decimal: "12632256" is 0xC0C0C0, with red, green and blue at 192 each.
        entry.SetColour(ColourFromStored(ParseLeadingInt(value)));
        DropVariants(name);
    }
}

void ColourSetC::Save(CIniFile& file) const
{
    for (const auto& [name, entry] : entries_) {
        // An activity type or grade may bear a name no key can hold (an
        // empty one, one with "="): its colour stays in memory only, so that
        // the environment can still be saved. No key is ever read for it.
        if (!ProfileText::KeyNameProblem(sectionName_, name).empty())
            continue;
        if (entry.IsDefault())
            file.WriteString(sectionName_, name, "");
        else
            file.WriteInt(sectionName_, name, static_cast<std::int32_t>(entry.GetColour()));
    }
}

void ColourSetC::AddActivityTypes()
{
    for (const auto& [id, type] : ActivityTypes().GetAll())
        AddEntry(type.name, ColourEntryC());
}

void ColourSetC::AddEntry(const std::string& name, const ColourEntryC& entry)
{
    entries_.try_emplace(name, entry);
}

void ColourSetC::RemoveEntry(std::string_view name)
{
    const auto found = entries_.find(name);
    if (found != entries_.end())
        entries_.erase(found);
    DropVariants(name);
}

const ColourEntryC& ColourSetC::Lookup(std::string_view name) const
{
    auto found = entries_.find(name);
    if (found == entries_.end())
        found = entries_.find(kNormalTextFG);
    // RemoveEntry can take out "NormalTextFG" too; the static entry then gives the returned
    // reference something lasting to refer to.
    if (found == entries_.end()) {
        static const ColourEntryC black;
        return black;
    }
    return found->second;
}

void ColourSetC::SetColour(std::string_view name, ColourValue colour)
{
    auto found = entries_.find(name);
    if (found == entries_.end())
        found = entries_.emplace(std::string(name), ColourEntryC()).first;
    found->second.SetColour(colour);
    DropVariants(name);
}

ColourValue ColourSetC::GetColour(std::string_view name, ColourVariant variant)
{
    const ColourValue base = Lookup(name).GetColour();
    if (variant == ColourVariant::Plain)
        return base;
    // Plain has returned above, so the cache holds only the two forms that DropVariants erases.
    VariantKey key {std::string(name), variant};
    const auto cached = variants_.find(key);
    if (cached != variants_.end())
        return cached->second;
    const ColourValue colour = ComputeVariant(base, variant);
    variants_.emplace(std::move(key), colour);
    return colour;
}

void ColourSetC::DropVariants(std::string_view name)
{
    for (const ColourVariant variant : {ColourVariant::Lighter, ColourVariant::Darker})
        variants_.erase(VariantKey {std::string(name), variant});
}

ColourValue ColourSetC::ComputeVariant(ColourValue base, ColourVariant variant)
{
    HslColour hsl = RgbToHsl(base);
    // Lightness 0.5 becomes 0.52 or 0.48, and 0.98 stops at 1.0 instead of reaching 1.0192. White
    // has no lighter form and black no darker one, so their lightness stays as it is.
    if (variant == ColourVariant::Lighter && base != kWhite)
        hsl.lightness = std::min(hsl.lightness * 1.04, 1.0);
    else if (variant == ColourVariant::Darker && base != kBlack)
        hsl.lightness *= 0.96;
    return HslToRgb(hsl);
}

}  // namespace korvex
