#pragma once

#include "model/ColourEntryC.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace korvex {

class CIniFile;

// The colour variants painters ask for: the entry itself, and a lighter and
// a darker form for alternating rows.
enum class ColourVariant { Plain = 0, Lighter = 1, Darker = 2 };

// A named table of colours in one environment section: the ten fixed entries
// of the roster window, one entry per activity type and one per grade.
// Entries are ordered by byte-wise comparison of their names. The lighter and
// darker variants are computed once and cached apart from the entries, so no
// entry's name (an activity type called "Early+", say) can meet a variant's.
class ColourSetC {
public:
    static constexpr std::string_view kNormalTextFG = "NormalTextFG";
    static constexpr std::string_view kWindowBG = "WindowBG";
    static constexpr std::string_view kEvenMonthBG = "EvenMonthBG";
    static constexpr std::string_view kOddMonthBG = "OddMonthBG";
    static constexpr std::string_view kWeekendBG = "WeekendBG";
    static constexpr std::string_view kHeaderFG = "HeaderFG";
    static constexpr std::string_view kOddCycleBG = "OddCycleBG";
    static constexpr std::string_view kEvenCycleBG = "EvenCycleBG";
    static constexpr std::string_view kHolidayBG = "HolidayBG";
    static constexpr std::string_view kOutageBG = "OutageBG";

    using Entries = std::map<std::string, ColourEntryC, std::less<>>;

    // No section yet, the ten fixed entries.
    ColourSetC();
    explicit ColourSetC(std::string sectionName);
    // Copies the entries; the copy has no section.
    ColourSetC(const ColourSetC& other);
    // Replaces every entry by the other set's; the section stays.
    ColourSetC& operator=(const ColourSetC& other);

    const std::string& GetSectionName() const { return sectionName_; }
    const Entries& GetEntries() const { return entries_; }

    // The ten fixed entries with their built-in colours again (their variants
    // dropped); other entries are untouched.
    void SetDefaults();
    // Empties the set, adds the fixed entries and a default entry for every
    // activity type and every grade, takes the section and loads.
    void Reset(std::string sectionName, const CIniFile& file);
    // Every entry whose key has a non-empty value takes that colour (only
    // its low 24 bits). Missing and empty keys change nothing.
    void Load(const CIniFile& file);
    // Every entry in order: empty for a default entry, else the number.
    // Entries whose names cannot be keys (an empty name, one holding "=" or
    // beginning with "[", ";" or "#") are left out.
    void Save(CIniFile& file) const;

    // A black default entry for every activity type without one.
    void AddActivityTypes();
    // Adds a copy under the name unless the name has an entry already.
    void AddEntry(const std::string& name, const ColourEntryC& entry);
    // Removes the entry and its cached variants.
    void RemoveEntry(std::string_view name);

    // The entry of the name; an unknown name gives "NormalTextFG".
    const ColourEntryC& Lookup(std::string_view name) const;
    const ColourEntryC& GetEntry(std::string_view name) const { return Lookup(name); }

    // The user's colour for the entry (added when the name has none); its
    // variants are computed again on the next request.
    void SetColour(std::string_view name, ColourValue colour);

    // The colour painters use: the entry's (by Lookup), or its lighter or
    // darker variant, computed on the first request and cached.
    ColourValue GetColour(std::string_view name, ColourVariant variant = ColourVariant::Plain);

private:
    using VariantKey = std::pair<std::string, ColourVariant>;

    void DropVariants(std::string_view name);
    static ColourValue ComputeVariant(ColourValue base, ColourVariant variant);

    std::string sectionName_;
    Entries entries_;
    std::map<VariantKey, ColourValue> variants_;
};

}  // namespace korvex
