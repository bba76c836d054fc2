/*
 * Keeps named relief selectors in compiled form, files them as text in a section of the
 * environment file, and applies one to find who can cover an absent person. Filing and copying
 * both go through the text, which is compiled again on the way in. A name is also a key in the
 * section, so CheckName guards the ways into the table. Applying takes two passes: the selector
 * tests the eligible people, then the optional final selector tests those who passed, who by then
 * stand in the context as its candidates. The free functions work on one shared table and one
 * shared trace text.
 */
#include "engines/ReliefSelectorTable.h"

#include "engines/SelectorContext.h"
#include "engines/SelectorMessages.h"
#include "engines/SelectorFunctionTable.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/EnvironmentFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "base/MessagePort.h"
#include "platform/ProfileBatch.h"
#include "platform/TextCase.h"
#include "base/ErrorLog.h"

#include <utility>

namespace korvex {

namespace {

constexpr std::string_view kSection = "ReliefSelectors";
constexpr std::string_view kNamesKey = "Names";
constexpr std::string_view kFinalSuffix = ".selector";

// A selector "Night" has its text under "Night" and its final text under "Night.selector".
std::string FinalKey(std::string_view name)
{
    return std::string(name) + std::string(kFinalSuffix);
}

// A new selector compiled from the text; null when it does not compile.
std::unique_ptr<ActSelector> Compile(std::string_view text)
{
    auto selector = std::make_unique<ActSelector>();
    if (selector->Parse(text) != ParseStatus::Compiled)
        return nullptr;
    return selector;
}

bool IsBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

void RefuseName(std::string_view name, const char* reason)
{
    ShowMessageF("The relief selector name \"%s\" cannot be used: %s.", name, reason);
}

// One selector as the section holds it.
struct FiledSelector {
    std::string name;
    std::string text;
    std::string finalText;
};

// The section's selectors in the order "Names" lists them, each name once.
std::vector<FiledSelector> ReadSection(const CIniFile& file)
{
    std::vector<FiledSelector> filed;
    const std::string names = file.GetString(kSection, kNamesKey, "");
    std::size_t start = 0;
    // With "A,,B,A" the pieces are A, an empty one, B and A, and the result is A, B. The bound is
    // <= because start may equal the size after a trailing comma; substr then gives an empty
    // piece, which is skipped, and the next start lies past the end.
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        if (comma == std::string::npos)
            comma = names.size();
        const std::string name = names.substr(start, comma - start);
        start = comma + 1;
        if (name.empty())
            continue;
        bool seen = false;
        // The comparison is exact. Names that differ only in letter case both get through here,
        // and CheckName refuses the later one while Load fills the table.
        for (const FiledSelector& earlier : filed)
            seen = seen || earlier.name == name;
        if (seen)
            continue;
        filed.push_back({name, file.GetString(kSection, name, ""), file.GetString(kSection, FinalKey(name), "")});
    }
    return filed;
}

// The relief trace of one application.
void AppendTest(std::string& trace, std::string_view group, std::string_view person, bool passed)
{
    trace += "Testing: ";
    trace += group;
    trace += ":";
    trace += person;
    trace += passed ? " ==> SUCCESS\r\n" : " ==> FAIL\r\n";
}

// The environment file's part: read and written through the table.
[[maybe_unused]] const bool kSectionInstalled = (InstallReliefSelectorSection(LoadReliefSelectors, SaveReliefSelectors), true);

}  // namespace

bool ReliefSelectorTable::CheckName(std::string_view name, std::string_view replacing) const
{
    // This test has to come first: front() and back() below need at least one character.
    if (name.empty()) {
        RefuseName(name, "it is empty");
        return false;
    }
    if (IsBlankByte(name.front()) || IsBlankByte(name.back())) {
        RefuseName(name, "it begins or ends with a blank");
        return false;
    }
    // A comma would split the name in the "Names" list: "A,B" would be read back as two selectors.
    // The other characters have a meaning of their own in an INI file.
    if (name.find_first_of(",=[]\r\n") != std::string_view::npos || name.front() == ';' || name.front() == '#') {
        RefuseName(name, "it contains \",\", \"=\", \"[\", \"]\" or a line break, or begins with \";\" or \"#\"");
        return false;
    }
    const std::string folded = LowerCaseText(name);
    // The suffix is written in lower case, so it can be compared with the folded name directly. A
    // selector called "Night.selector" would share its key with the final text of "Night".
    if (folded == LowerCaseText(kNamesKey) || folded.ends_with(kFinalSuffix)) {
        RefuseName(name, "\"Names\" and names ending in \".selector\" are reserved");
        return false;
    }
    for (const auto& [other, entry] : entries_) {
        // An exact match is no clash here, since Add, Copy and Rename test Exists themselves. The
        // name being replaced is left out too, which lets "night" be renamed to "Night".
        if (other != name && other != replacing && LowerCaseText(other) == folded) {
            RefuseName(name, "it differs from another selector's name only in letter case");
            return false;
        }
    }
    return true;
}

bool ReliefSelectorTable::Add(const std::string& name, std::unique_ptr<ActSelector> selector,
                              std::unique_ptr<ActSelector> final)
{
    // CheckName comes last because it shows a message; the other refusals are silent. The null
    // tests must precede the calls through the same pointers.
    if (Exists(name) || selector == nullptr || selector->GetStatus() != ParseStatus::Compiled || selector->GetRoot() == nullptr ||
        (final != nullptr && final->GetStatus() != ParseStatus::Compiled) || !CheckName(name))
        return false;
    // A final selector without a condition is none.
    if (final != nullptr && final->GetRoot() == nullptr)
        final.reset();
    entries_.emplace(name, ReliefSelectorEntry {std::move(selector), std::move(final)});
    return true;
}

bool ReliefSelectorTable::Copy(const std::string& name, const std::string& newName)
{
    const ReliefSelectorEntry* source = Find(name);
    if (source == nullptr || Exists(newName) || !CheckName(newName))
        return false;
    // Each entry is the sole owner of its selectors, so a copy is made by writing the source as
    // text and compiling that. Nothing enters the table until both parts have compiled, and a
    // failure in the final part leaves no half copy behind.
    const std::string text = source->selector->ToText();
    std::unique_ptr<ActSelector> selector = Compile(text);
    if (selector == nullptr) {
        ShowMessageF("Error in selector string, unable to clone: %s", text);
        return false;
    }
    std::unique_ptr<ActSelector> final;
    if (source->final != nullptr) {
        const std::string finalText = source->final->ToText();
        final = Compile(finalText);
        if (final == nullptr) {
            ShowMessageF("Error in selector string, unable to clone: %s", finalText);
            return false;
        }
    }
    entries_.emplace(newName, ReliefSelectorEntry {std::move(selector), std::move(final)});
    return true;
}

bool ReliefSelectorTable::Rename(const std::string& name, const std::string& newName)
{
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    // Must come before the Exists test, which would refuse the unchanged name.
    if (newName == name)
        return true;
    if (Exists(newName) || !CheckName(newName, name))
        return false;
    // The entry is moved out before the erase destroys it. The compiled selectors are carried over
    // as they are, without compiling again.
    ReliefSelectorEntry entry = std::move(found->second);
    entries_.erase(found);
    entries_.emplace(newName, std::move(entry));
    return true;
}

bool ReliefSelectorTable::Delete(const std::string& name)
{
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    return true;
}

bool ReliefSelectorTable::Exists(std::string_view name) const
{
    return entries_.find(name) != entries_.end();
}

// Null for an unknown name. The pointer leads into the table, so it must not be kept across a
// Delete, Rename or Load.
ReliefSelectorEntry* ReliefSelectorTable::Find(std::string_view name)
{
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string> ReliefSelectorTable::GetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

void ReliefSelectorTable::Save(CIniFile& file) const
{
    std::string names;
    for (const auto& [name, entry] : entries_) {
        file.WriteString(kSection, name, entry.selector->ToText());
        // A selector without a final one gets no line for it, but a text left from an earlier save
        // is blanked. Otherwise the next Load would give the selector its old final part back.
        const std::string finalKey = FinalKey(name);
        if (entry.final != nullptr)
            file.WriteString(kSection, finalKey, entry.final->ToText());
        else if (!file.GetString(kSection, finalKey, "").empty())
            file.WriteString(kSection, finalKey, "");
        if (!names.empty())
            names += ",";
        names += name;
    }
    // Load goes by this list alone, so texts still in the section under a name no longer listed
    // are not read. An empty table writes an empty list.
    file.WriteString(kSection, kNamesKey, names);
}

void ReliefSelectorTable::Load(const CIniFile& file)
{
    BuildSelectorFunctionTable();
    const std::vector<FiledSelector> filed = ReadSection(file);
    // The loaded selectors replace the table's content; they are not merged into it. The error
    // text is emptied as well, so that the message at the end tells only of this load.
    entries_.clear();
    SelectorLoadErrors().clear();
    for (const FiledSelector& item : filed) {
        // A refused name or a text that does not compile costs only that selector; the loop goes
        // on with the next.
        if (!CheckName(item.name))
            continue;
        std::unique_ptr<ActSelector> selector = Compile(item.text);
        if (selector == nullptr) {
            ShowMessageF("Error in selector string: %s", item.text);
            continue;
        }
        std::unique_ptr<ActSelector> final;
        if (!item.finalText.empty()) {
            final = Compile(item.finalText);
            // The whole selector is dropped, not just its final part: Apply treats a missing final
            // selector as passed, so keeping the rest would let more people through.
            if (final == nullptr) {
                ShowMessageF("Error in selector string: %s", item.finalText);
                continue;
            }
        }
        entries_.emplace(item.name, ReliefSelectorEntry {std::move(selector), std::move(final)});
    }
    if (!SelectorLoadErrors().empty())
        MessageUi().ShowErrorText(SelectorLoadErrors());
}

std::int32_t ReliefSelectorTable::Apply(SelectorContext& context, std::string_view name,
                                        std::vector<RstrPersonC*>& result)
{
    // Cleared before the lookup, so an unknown name leaves an empty result, not the one of an
    // earlier call. The answer 0 does not tell an unknown name from a selector that nobody passed.
    result.clear();
    const ReliefSelectorEntry* entry = Find(name);
    if (entry == nullptr)
        return 0;
    std::string& trace = ReliefTraceText();
    trace += "\r\n";
    trace += context.date.GetText();
    trace += ": Pass1: Applying: ";
    trace += name;
    trace += " \r\n\r\n";
    context.cycleWork.Forget();
    context.ClearCandidates();
    // Groups given in the context take precedence over the document's. With neither, or without an
    // absent person, nobody is tested and only the headings reach the trace.
    const PtrArrayC<RstrGroupC>* groups = context.groups;
    if (groups == nullptr && context.document != nullptr)
        groups = &context.document->GetGroups();

    // Gathered apart from the context, whose candidate list stays empty during the first pass and
    // is set once it is complete.
    std::vector<RstrPersonC*> survivors;
    if (groups != nullptr && context.absent != nullptr) {
        for (const RstrGroupC* group : *groups) {
            for (RstrPersonC* member : group->GetPeople()) {
                // People passed over here are not tested and leave no line in the trace.
                if (member == context.absent || member->GetUnavailableDays().Contains(context.date) ||
                    !context.absent->CanBeCoveredBy(*member))
                    continue;
                // Evaluate receives only the context, so the person under test has to be set there
                // before each call.
                context.candidate = member;
                const bool passed = entry->selector->Evaluate(context);
                if (passed)
                    survivors.push_back(member);
                AppendTest(trace, group->GetName(), member->GetName(), passed);
                trace += "\r\n";
                trace += SelectorEvalTrace();
                trace += "\r\n-----------------------------------------\r\n\r\n";
            }
        }
    }

    context.SetCandidates(std::move(survivors));
    trace += "Pass2:\n";
    for (RstrPersonC* survivor : context.GetCandidates()) {
        context.candidate = survivor;
        // Without a final selector each survivor passes. If 4 of 10 people pass the first test and
        // 1 of them the final one, the answer is 1; with no final selector it is 4.
        const bool passed = entry->final == nullptr || entry->final->Evaluate(context);
        if (passed)
            result.push_back(survivor);
        trace += "Testing: ";
        trace += survivor->GetName();
        trace += passed ? " ==> SUCCESS\r\n" : " ==> FAIL\r\n";
        trace += "\r\n";
        // With no final selector nothing was evaluated in this pass, so there is no evaluation to
        // add.
        if (entry->final != nullptr)
            trace += SelectorEvalTrace();
        trace += "\r\n============================ End ==========================\r\n\r\n";
    }
    // The context outlives this call and must not go on pointing at the last person tested. Its
    // candidate list stays set.
    context.candidate = nullptr;
    return static_cast<std::int32_t>(result.size());
}

ReliefSelectorTable& ReliefSelectors()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // sources are initialised.
    static ReliefSelectorTable table;
    return table;
}

// Apply only appends to this text, so it grows with each application until a caller empties it.
std::string& ReliefTraceText()
{
    static std::string text;
    return text;
}

void SaveReliefSelectors(CIniFile& file)
{
    ReliefSelectors().Save(file);
}

void LoadReliefSelectors(const CIniFile& file)
{
    ReliefSelectors().Load(file);
}

// Ownership passes to the table whatever the answer: when it refuses, both selectors are
// destroyed.
bool AddReliefSelector(const std::string& name, std::unique_ptr<ActSelector> selector,
                       std::unique_ptr<ActSelector> final)
{
    return ReliefSelectors().Add(name, std::move(selector), std::move(final));
}

bool CopyReliefSelector(const std::string& name, const std::string& newName)
{
    return ReliefSelectors().Copy(name, newName);
}

bool RenameReliefSelector(const std::string& name, const std::string& newName)
{
    return ReliefSelectors().Rename(name, newName);
}

bool DeleteReliefSelector(const std::string& name)
{
    return ReliefSelectors().Delete(name);
}

bool ReliefSelectorExists(std::string_view name)
{
    return ReliefSelectors().Exists(name);
}

std::int32_t ApplyReliefSelector(SelectorContext& context, std::string_view name, std::vector<RstrPersonC*>& result)
{
    return ReliefSelectors().Apply(context, name, result);
}

void ClearReliefSelectors()
{
    ReliefSelectors().Clear();
}

void WriteReliefSelectorFile(const std::filesystem::path& path)
{
    // The batch is opened before the first write and committed after the last; if saving throws,
    // Commit is not reached.
    ProfileBatch batch(path);
    CIniFile file(path.string());
    SaveReliefSelectors(file);
    batch.Commit();
}

void ReadReliefSelectorFile(const std::filesystem::path& path)
{
    // One reading of the file for the whole section.
    const ProfileBatch reading(path);
    // The batch above is not named again, but it has to stay in scope until the load has ended.
    LoadReliefSelectors(CIniFile(path.string()));
}

}  // namespace korvex
