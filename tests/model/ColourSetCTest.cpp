/*
 * Exercises a set of named display colours, each entry holding a colour and a mark that tells a
 * default from a chosen value. Reset builds the set from the fixed names, the activity types and
 * the grades and then reads stored values from an ini section; Save writes the entries back, with
 * an empty value for a default. Lighter and darker variants are computed through HSL and cached,
 * so many tests ask for a variant, change the entry and ask again. The type and grade tables are
 * shared, and the fixture resets them around each of its tests.
 */
#include "model/ColourSetC.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/GradeTable.h"
#include "model/HslColour.h"
#include "platform/Profile.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kSection = "DisplayColors";

class ColourSetCTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override { test::ResetSharedState(); }

    // The keys of the section in the order the file holds them.
    Names KeysInFile() const
    {
        // The file is read as plain text because the order of the keys matters here, and looking
        // up single values would not show it.
        std::istringstream text(test::ReadBytes(folder.File("env.env")));
        Names keys;
        bool inSection = false;
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.front() == '[') {
                // A header switches collecting on or off, so keys of a section that follows are
                // left out.
                inSection = line == std::string("[") + kSection + "]";
                continue;
            }
            if (inSection)
                keys.push_back(line.substr(0, line.find('=')));
        }
        return keys;
    }

    test::TempFolder folder;
    CIniFile file {folder.File("env.env").string()};
};

TEST_F(ColourSetCTest, FreshSetHoldsTheTenFixedEntriesWithTheirDefaults)
{
    struct Fixed {
        std::string_view name;
        ColourValue stored;
    };
    const std::vector<Fixed> fixed = {
        {"NormalTextFG", 0},         {"WindowBG", 16777215},  {"EvenMonthBG", 14483455},
        {"OddMonthBG", 16777215},    {"WeekendBG", 12632256}, {"HeaderFG", 0},
        {"OddCycleBG", 0},           {"EvenCycleBG", 0},      {"HolidayBG", 13816530},
        {"OutageBG", 12829635},
    };
    const ColourSetC set;
    EXPECT_EQ(set.GetEntries().size(), fixed.size());
    for (const Fixed& entry : fixed) {
        // Presence is checked first because GetEntry answers an unknown name with the normal text
        // entry, which would hide a missing one. Together with the size check this proves that the
        // set holds these ten names and no others.
        ASSERT_TRUE(set.GetEntries().count(entry.name)) << entry.name;
        EXPECT_EQ(set.GetEntry(entry.name).GetColour(), entry.stored) << entry.name;
        EXPECT_TRUE(set.GetEntry(entry.name).IsDefault()) << entry.name;
    }
    EXPECT_EQ(set.GetSectionName(), "");
}

TEST_F(ColourSetCTest, StoredValuesReadAsTheirLow24BitsAndEmptyOrMissingKeysChangeNothing)
{
    struct Case {
        std::string key;
        const char* value;  // nullptr: the key is not in the file
        ColourValue colour;
        bool isDefault;
    };
    const std::vector<Case> cases = {
        {"WindowBG", "", 16777215, true},           // "key=": the default stays
        {"NormalTextFG", "0", 0, false},            // "key=0": black chosen by the user
        {"HolidayBG", nullptr, 13816530, true},     // missing: the default stays
        {"HeaderFG", "255", 255, false},            // red is the low byte
        {"OddMonthBG", "16711680", 0xFF0000, false},  // blue
        {"EvenMonthBG", "16777471", 255, false},    // 0x010000FF: the top byte dropped
        {"OutageBG", "-1", 0xFFFFFF, false},        // all bits: white
        {"WeekendBG", "grey", 0, false},            // not a number: black, set
        {"OddCycleBG", "  65280  ", 0x00FF00, false},
    };
    for (const Case& c : cases) {
        // A null value leaves the key out of the file, which is a different case from writing it
        // with an empty value.
        if (c.value)
            file.WriteString(kSection, c.key, c.value);
    }
    ColourSetC set;
    // Reset first gives the entries their defaults and then applies the section. A stored 0 must
    // therefore clear the default mark even where the default is black as well, as it is for
    // NormalTextFG.
    set.Reset(kSection, file);
    for (const Case& c : cases) {
        EXPECT_EQ(set.GetEntry(c.key).GetColour(), c.colour) << c.key;
        EXPECT_EQ(set.GetEntry(c.key).IsDefault(), c.isDefault) << c.key;
    }
    // Red sits in the low byte, then green, then blue, so 255 is pure red and 16711680, or
    // 0xFF0000, is pure blue.
    const RgbChannels red = ChannelsOf(set.GetEntry("HeaderFG").GetColour());
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.green, 0);
    EXPECT_EQ(red.blue, 0);
}

TEST_F(ColourSetCTest, KeysNamingNoEntryAreIgnored)
{
    file.WriteString(kSection, "Nobody", "255");
    ColourSetC set;
    set.Reset(kSection, file);
    // The entries are searched directly, since GetEntry would return the fallback and could not
    // show that the name is absent.
    EXPECT_FALSE(set.GetEntries().count("Nobody"));
}

TEST_F(ColourSetCTest, SaveAndLoadRoundTripInByteOrderWithDefaultsEmpty)
{
    test::AddTestActivityType(1, "day", "D");
    test::AddTestActivityType(2, "Zebra", "Z");
    ASSERT_TRUE(Grades().Add("Chief", false));

    ColourSetC set;
    // A CIniFile without a path supplies no stored values, so the entries for the two types and
    // the grade start as defaults.
    set.Reset(kSection, CIniFile());
    set.SetColour("day", ColourFromRgb(10, 20, 30));
    set.SetColour("WindowBG", ColourFromRgb(255, 255, 255));  // its default, but chosen
    set.Save(file);

    // Byte order: upper-case letters before lower-case ones.
    EXPECT_EQ(KeysInFile(), (Names {"Chief", "EvenCycleBG", "EvenMonthBG", "HeaderFG", "HolidayBG",
                                    "NormalTextFG", "OddCycleBG", "OddMonthBG", "OutageBG", "WeekendBG",
                                    "WindowBG", "Zebra", "day"}));
    // The value is 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(file.GetString(kSection, "day"), "1971210");
    // White is also the default of WindowBG, yet the number is written: whether an entry is a
    // default depends on its mark, not on comparing colours.
    EXPECT_EQ(file.GetString(kSection, "WindowBG"), "16777215");
    EXPECT_EQ(file.GetString(kSection, "Zebra"), "");
    EXPECT_EQ(file.GetString(kSection, "OutageBG"), "");

    ColourSetC loaded;
    // The names of types and grades come from the shared tables, not from the file, so this works
    // only while both tables are unchanged since the save.
    loaded.Reset(kSection, file);
    ASSERT_EQ(loaded.GetEntries().size(), set.GetEntries().size());
    for (const auto& [name, entry] : set.GetEntries()) {
        EXPECT_EQ(loaded.GetEntry(name).GetColour(), entry.GetColour()) << name;
        EXPECT_EQ(loaded.GetEntry(name).IsDefault(), entry.IsDefault()) << name;
    }
}

TEST_F(ColourSetCTest, FreshSetSavedWritesTheFixedKeysEmptyAndLoadsBackUnchanged)
{
    ColourSetC set(kSection);
    set.Save(file);
    EXPECT_EQ(KeysInFile().size(), 10u);
    // The fallback "missing" tells a key with an empty value from one that was never written.
    EXPECT_EQ(file.GetString(kSection, "WeekendBG", "missing"), "");

    ColourSetC loaded;
    loaded.Reset(kSection, file);
    for (const auto& [name, entry] : set.GetEntries()) {
        EXPECT_EQ(loaded.GetEntry(name).GetColour(), entry.GetColour()) << name;
        EXPECT_TRUE(loaded.GetEntry(name).IsDefault()) << name;
    }
}

TEST_F(ColourSetCTest, VariantsFollowTheHslArithmeticAtTheExtremes)
{
    struct Case {
        RgbChannels base;
        ColourVariant variant;
        RgbChannels expected;
    };
    // The expected values fit a lightness multiplied by 1.04 for Lighter and by 0.96 for Darker,
    // capped at white and cut to whole numbers. Grey 192 gives 199.68 and 184.32, hence 199 and
    // 184. Black stays black when lightened because its lightness is 0. Pure blue has lightness
    // 0.5, which becomes 0.52, so red and green rise to 10 while blue stays at 255.
    const std::vector<Case> cases = {
        {{255, 255, 255}, ColourVariant::Lighter, {255, 255, 255}},
        {{0, 0, 0}, ColourVariant::Darker, {0, 0, 0}},
        {{0, 0, 0}, ColourVariant::Lighter, {0, 0, 0}},
        {{255, 255, 255}, ColourVariant::Darker, {244, 244, 244}},  // truncated, not rounded
        {{250, 250, 250}, ColourVariant::Lighter, {255, 255, 255}},  // capped at white
        {{192, 192, 192}, ColourVariant::Lighter, {199, 199, 199}},
        {{192, 192, 192}, ColourVariant::Darker, {184, 184, 184}},
        {{255, 255, 220}, ColourVariant::Darker, {254, 254, 201}},
        {{0, 0, 255}, ColourVariant::Lighter, {10, 10, 255}},
        {{10, 200, 30}, ColourVariant::Darker, {9, 192, 28}},
        // Reds come out of RgbToHsl with hue 1.0; they stay red, not grey.
        {{255, 0, 0}, ColourVariant::Lighter, {255, 10, 10}},
        {{200, 100, 100}, ColourVariant::Lighter, {203, 108, 108}},
        {{200, 0, 0}, ColourVariant::Darker, {192, 0, 0}},
    };
    for (const Case& c : cases) {
        ColourSetC set;
        // "Base" is no fixed name, so SetColour has to create the entry; otherwise GetColour would
        // work on the normal text colour.
        set.SetColour("Base", ColourFromRgb(c.base.red, c.base.green, c.base.blue));
        const RgbChannels got = ChannelsOf(set.GetColour("Base", c.variant));
        EXPECT_EQ(got.red, c.expected.red) << c.base.red << "," << c.base.green << "," << c.base.blue;
        EXPECT_EQ(got.green, c.expected.green) << c.base.red << "," << c.base.green << "," << c.base.blue;
        EXPECT_EQ(got.blue, c.expected.blue) << c.base.red << "," << c.base.green << "," << c.base.blue;
    }
}

TEST_F(ColourSetCTest, HslOfPureColoursAndGreys)
{
    struct Case {
        ColourValue colour;
        double hue;
        double saturation;
        double lightness;
    };
    // Hue is a fraction of the full circle: green lies at 2/6, blue at 4/6 and red at 1.0 instead
    // of 0. Greys have no hue, so hue and saturation are both 0.
    const std::vector<Case> cases = {
        {ColourFromRgb(0, 0, 0), 0.0, 0.0, 0.0},
        {ColourFromRgb(128, 128, 128), 0.0, 0.0, 128 / 255.0},
        {ColourFromRgb(0, 255, 0), 2.0 / 6, 1.0, 0.5},
        {ColourFromRgb(0, 0, 255), 4.0 / 6, 1.0, 0.5},
        {ColourFromRgb(255, 0, 0), 1.0, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        const HslColour hsl = RgbToHsl(c.colour);
        EXPECT_DOUBLE_EQ(hsl.hue, c.hue) << c.colour;
        EXPECT_DOUBLE_EQ(hsl.saturation, c.saturation) << c.colour;
        EXPECT_DOUBLE_EQ(hsl.lightness, c.lightness) << c.colour;
        // The way back must give the exact colour, so the conversion to whole channels may not
        // lose a unit here.
        EXPECT_EQ(HslToRgb(hsl), c.colour) << c.colour;
    }
}

TEST_F(ColourSetCTest, VariantsAreCachedApartFromEntriesOfTheSameName)
{
    test::AddTestActivityType(1, "Early", "E");
    // The names end in signs on purpose: a cache that stored the variants of "Early" under the
    // name plus a sign would collide with these two types.
    test::AddTestActivityType(2, "Early+", "E+");
    test::AddTestActivityType(3, "Early-", "E-");
    ColourSetC set;
    set.Reset(kSection, CIniFile());
    set.SetColour("Early", ColourFromRgb(200, 0, 0));
    set.SetColour("Early+", ColourFromRgb(0, 0, 255));
    set.SetColour("Early-", ColourFromRgb(0, 255, 0));

    // Lighter "Early" must be the computed red, 200 * 1.04 = 208, and not the blue that was set
    // for "Early+".
    EXPECT_EQ(set.GetColour("Early", ColourVariant::Lighter), ColourFromRgb(208, 0, 0));
    EXPECT_EQ(set.GetColour("Early", ColourVariant::Darker), ColourFromRgb(192, 0, 0));
    EXPECT_EQ(set.GetColour("Early+"), ColourFromRgb(0, 0, 255));
    EXPECT_EQ(set.GetColour("Early-"), ColourFromRgb(0, 255, 0));

    // Recolouring "Early" keeps the other types' entries and colours.
    set.SetColour("Early", ColourFromRgb(0, 0, 200));
    EXPECT_EQ(set.GetEntry("Early+").GetColour(), ColourFromRgb(0, 0, 255));
    EXPECT_EQ(set.GetEntry("Early-").GetColour(), ColourFromRgb(0, 255, 0));
    // The red variant cached above must be gone by now; the new one is computed from blue 200.
    EXPECT_EQ(set.GetColour("Early", ColourVariant::Lighter), ColourFromRgb(0, 0, 208));

    // Variants are never written to the file.
    set.Save(file);
    EXPECT_EQ(KeysInFile(), (Names {"Early", "Early+", "Early-", "EvenCycleBG", "EvenMonthBG", "HeaderFG",
                                    "HolidayBG", "NormalTextFG", "OddCycleBG", "OddMonthBG", "OutageBG",
                                    "WeekendBG", "WindowBG"}));
}

TEST_F(ColourSetCTest, NewColourOrDefaultsGiveNewVariants)
{
    ColourSetC set;
    // This first call puts the variant of the default grey 192 into the cache. SetColour has to
    // drop it, or the next line would get 199 again instead of white.
    EXPECT_EQ(set.GetColour("WeekendBG", ColourVariant::Lighter), ColourFromRgb(199, 199, 199));
    set.SetColour("WeekendBG", ColourFromRgb(255, 255, 255));
    EXPECT_EQ(set.GetColour("WeekendBG", ColourVariant::Lighter), ColourFromRgb(255, 255, 255));
    EXPECT_EQ(set.GetColour("WeekendBG", ColourVariant::Darker), ColourFromRgb(244, 244, 244));
    // Going back to the defaults must discard the cached variants of white too, and set the
    // default mark again.
    set.SetDefaults();
    EXPECT_EQ(set.GetColour("WeekendBG", ColourVariant::Lighter), ColourFromRgb(199, 199, 199));
    EXPECT_EQ(set.GetColour("WeekendBG", ColourVariant::Darker), ColourFromRgb(184, 184, 184));
    EXPECT_TRUE(set.GetEntry("WeekendBG").IsDefault());
}

TEST_F(ColourSetCTest, UnknownNamesFallBackToNormalText)
{
    ColourSetC set;
    set.SetColour("NormalTextFG", ColourFromRgb(1, 2, 3));
    EXPECT_EQ(set.GetEntry("Nobody").GetColour(), ColourFromRgb(1, 2, 3));
    EXPECT_EQ(set.GetColour("Nobody"), ColourFromRgb(1, 2, 3));
    // The fallback holds for variants as well: they are derived from the normal text colour.
    // Asking for an unknown name adds no entry, as the count below shows.
    EXPECT_EQ(set.GetColour("Nobody", ColourVariant::Lighter),
              set.GetColour("NormalTextFG", ColourVariant::Lighter));
    EXPECT_FALSE(set.GetEntries().count("Nobody"));

    set.RemoveEntry("NormalTextFG");
    EXPECT_EQ(set.GetEntry("Nobody").GetColour(), 0u) << "black when even the fallback is gone";
}

TEST_F(ColourSetCTest, RenamedActivityTypeKeepsItsOldEntryAndTheNewNameStartsBlack)
{
    test::AddTestActivityType(1, "Day", "D");
    ColourSetC set;
    set.Reset(kSection, CIniFile());
    set.SetColour("Day", ColourFromRgb(0, 128, 0));

    // The set knows its entries by name only, so a rename in the table does not reach it.
    // AddActivityTypes then finds no entry called "Day shift" and adds a black default, leaving
    // the colour of "Day" where it was.
    ActivityTypes().Get(1)->name = "Day shift";
    set.AddActivityTypes();
    EXPECT_EQ(set.GetEntry("Day").GetColour(), ColourFromRgb(0, 128, 0));
    ASSERT_TRUE(set.GetEntries().count("Day shift"));
    EXPECT_EQ(set.GetEntry("Day shift").GetColour(), 0u);
    EXPECT_TRUE(set.GetEntry("Day shift").IsDefault());

    // AddEntry does not overwrite, unlike SetColour, which is why adding the activity types again
    // cannot wipe chosen colours.
    set.AddEntry("Day", ColourEntryC(ColourFromRgb(9, 9, 9)));
    EXPECT_EQ(set.GetEntry("Day").GetColour(), ColourFromRgb(0, 128, 0)) << "a present name keeps its entry";
}

TEST_F(ColourSetCTest, RemovedAndAddedAgainEntryDoesNotKeepTheOldVariant)
{
    ColourSetC set;
    set.SetColour("Grade A", ColourFromRgb(0, 0, 255));
    // Asking here caches the lighter blue. If RemoveEntry left it behind, the new white entry
    // would still answer (10, 10, 255) for Lighter.
    EXPECT_EQ(set.GetColour("Grade A", ColourVariant::Lighter), ColourFromRgb(10, 10, 255));
    set.RemoveEntry("Grade A");
    set.AddEntry("Grade A", ColourEntryC(ColourFromRgb(255, 255, 255)));
    EXPECT_EQ(set.GetColour("Grade A", ColourVariant::Darker), ColourFromRgb(244, 244, 244));
    EXPECT_EQ(set.GetColour("Grade A", ColourVariant::Lighter), ColourFromRgb(255, 255, 255));
}

TEST_F(ColourSetCTest, CopiesTakeTheEntriesButNotTheSection)
{
    ColourSetC original(kSection);
    original.SetColour("WindowBG", ColourFromRgb(1, 1, 1));
    // A copy starts with an empty section name, so it is not tied to the section of the original.
    const ColourSetC copy(original);
    EXPECT_EQ(copy.GetSectionName(), "");
    EXPECT_EQ(copy.GetEntry("WindowBG").GetColour(), ColourFromRgb(1, 1, 1));

    ColourSetC target("PrintColors");
    target.SetColour("Extra", ColourFromRgb(5, 5, 5));
    // Assignment replaces all entries, which removes "Extra", but the target keeps its own section
    // name. Colours can thus be taken from one section to another without redirecting where they
    // are saved.
    target = original;
    EXPECT_EQ(target.GetSectionName(), "PrintColors");
    EXPECT_FALSE(target.GetEntries().count("Extra"));
    EXPECT_EQ(target.GetEntry("WindowBG").GetColour(), ColourFromRgb(1, 1, 1));
}

TEST_F(ColourSetCTest, ResetAddsTypesAndGradesAndDropsEverythingElse)
{
    test::AddTestActivityType(4, "Night", "N");
    ASSERT_TRUE(Grades().Add("Officer", false));
    ColourSetC set;
    set.SetColour("Stale", ColourFromRgb(3, 3, 3));
    // Reset rebuilds the set instead of adding to it, so "Stale", which is neither a fixed name
    // nor a type nor a grade, disappears.
    set.Reset(kSection, CIniFile());
    EXPECT_EQ(set.GetSectionName(), kSection);
    EXPECT_FALSE(set.GetEntries().count("Stale"));
    EXPECT_TRUE(set.GetEntries().count("Night"));
    EXPECT_TRUE(set.GetEntries().count("Officer"));
    // Ten fixed entries, one activity type and one grade make 12.
    EXPECT_EQ(set.GetEntries().size(), 12u);
}

TEST(ColourEntryCTest, HtmlColourIsHashAndUpperCaseHexInRgbOrder)
{
    struct Case {
        RgbChannels channels;
        const char* html;
    };
    // HTML puts red first, the reverse of the stored number, where red is the low byte. Each
    // channel takes two digits, so 10 is written as 0A and keeps its leading zero.
    const std::vector<Case> cases = {
        {{255, 255, 255}, "#FFFFFF"},
        {{10, 0, 255}, "#0A00FF"},
        {{0, 128, 255}, "#0080FF"},
        {{0, 0, 0}, "#000000"},
    };
    for (const Case& c : cases) {
        const ColourEntryC entry(ColourFromRgb(c.channels.red, c.channels.green, c.channels.blue));
        EXPECT_EQ(entry.GetHtmlColour(), c.html);
    }
}

}  // namespace
}  // namespace korvex
