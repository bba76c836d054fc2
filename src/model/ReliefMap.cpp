/*
 * Keeps the relief map in one process-wide list and converts it to and from a single INI text.
 * Reading clears the list, splits the text into pairs, hands each code to the activity type of
 * that name and appends the pair; writing joins the pairs again in list order. Adding checks the
 * entry count alone, while the text rules sit in ValidateReliefMapEntry, which callers run
 * themselves.
 */
#include "model/ReliefMap.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/NameCheck.h"
#include "platform/TextUtil.h"
#include "platform/Utf8.h"

#include <fmt/printf.h>

namespace korvex {

namespace {

constexpr std::string_view kSection = "Reliefs";
constexpr std::string_view kMapKey = "Map";

std::vector<NamePairC>& Entries()
{
    static std::vector<NamePairC> entries;
    return entries;
}

NamePairC SplitPair(std::string_view part)
{
    const std::size_t colon = part.find(':');
    if (colon == std::string_view::npos) {
        return NamePairC(std::string(part), std::string());
    }
    const std::string_view rest = part.substr(colon + 1);
    // A second colon ends the code: "Leave:RL:x" gives "Leave" and "RL". Without one, find gives
    // npos and substr keeps all of the rest.
    return NamePairC(std::string(part.substr(0, colon)), std::string(rest.substr(0, rest.find(':'))));
}

std::string CheckReliefText(std::string_view text)
{
    if (utf8::CountCharacters(text) > kMaxReliefMapText) {
        return fmt::sprintf("A relief-map entry cannot be longer than %d characters.",
                            static_cast<int>(kMaxReliefMapText));
    }
    // Comma and colon separate the stored text: a name "A,B" with code "X" would read back as "A"
    // without a code and "B" with "X".
    static constexpr NameRules kRules {"relief-map entry", ",:=[]\t", ""};
    return CheckName(text, kRules, {});
}

}  // namespace

void ClearReliefMap()
{
    Entries().clear();
}

bool AddReliefMapEntry(std::string name, std::string code)
{
    if (Entries().size() >= kMaxReliefMapEntries) {
        return false;
    }
    Entries().emplace_back(std::move(name), std::move(code));
    return true;
}

const std::vector<NamePairC>& GetReliefMap()
{
    return Entries();
}

std::int32_t GetReliefMapCount()
{
    return static_cast<std::int32_t>(Entries().size());
}

void ReadReliefMap(const CIniFile& file)
{
    ClearReliefMap();
    const std::string text = file.GetString(kSection, kMapKey);
    for (const std::string_view part : SplitWords(text, ",")) {
        NamePairC pair = SplitPair(part);
        if (ActivityType* type = FindActivityTypeByName(pair.GetFirst())) {
            type->reliefActivityCode = pair.GetSecond();
        }
        AddReliefMapEntry(pair.GetFirst(), pair.GetSecond());
    }
}

void WriteReliefMap(CIniFile& file)
{
    std::string text;
    for (const NamePairC& entry : Entries()) {
        // Comparing addresses, not values, finds the first entry even when equal pairs occur
        // twice.
        if (&entry != &Entries().front()) {
            text += ',';
        }
        text += entry.GetFirst() + ':' + entry.GetSecond();
    }
    file.WriteString(kSection, kMapKey, text);
}

std::string ValidateReliefMapEntry(std::string_view name, std::string_view code)
{
    std::string problem = CheckReliefText(name);
    if (problem.empty() && !code.empty()) {
        problem = CheckReliefText(code);
    }
    return problem;
}

}  // namespace korvex
