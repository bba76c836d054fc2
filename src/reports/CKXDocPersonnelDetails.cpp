/*
 * Writes the personal details of the roster's people and the names of its groups to a text file,
 * and reads such a file back. Lines are matched by position, not by name: person lines go to the
 * people in roster order, and the names after the marker line go to the groups in theirs. The
 * import first gathers people's fields and group names and checks that names stay distinct. Then
 * it applies the fields, renames the people in the change log, and renames the groups last.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/CCustomDetailsNote.h"
#include "model/CustomLabels.h"
#include "model/GradeRef.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/TextUtil.h"
#include "platform/WholeFile.h"
#include "reports/DetailsText.h"
#include "reports/TextFileLines.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvex {

namespace {

// The export writes the marker in a comment line. The import looks for it anywhere in a line and
// ends the person part there.
constexpr std::string_view kGroupNamesMarker = "@GroupNames";
constexpr std::string_view kLineEnd = "\r\n";

// A person line's fields; those after the last are ignored.
enum DetailsField : std::size_t {
    // The order of these values is the order of the columns in the file. PersonLine must list its
    // values in the same order, and a new field belongs before kFieldCount.
    kName,
    kGrade,
    kFullName,
    kCompanyId,
    kAddress,
    kHomePhone,
    kMobilePhone,
    kCustom1,
    kCustom2,
    kState,
    kWorkPrefs,
    kSkills,
    // Has the value 12; it sizes the array in PersonLine and limits how many fields are read from
    // a line.
    kFieldCount
};

// A line with fewer fields than this does not use up its person.
constexpr std::size_t kLeastFieldsPerPerson = 3;

// The person's first custom details note; null when there is none.
CCustomDetailsNote* CustomDetailsOf(RstrPersonC& person)
{
    // The cast relies on notes of this kind being CCustomDetailsNote objects; a null pointer stays
    // null through it.
    return static_cast<CCustomDetailsNote*>(person.GetNotes().FindFirst(NoteKind::CustomDetails));
}

// A missing note, a missing key and an empty value all give an empty string, so the file does not
// tell them apart.
std::string CustomValue(RstrPersonC& person, const std::string& key)
{
    const CCustomDetailsNote* note = CustomDetailsOf(person);
    if (note == nullptr)
        return {};
    const auto found = note->GetValues().find(key);
    return found != note->GetValues().end() ? found->second : std::string();
}

std::string Quoted(std::string_view text)
{
    return "\"" + EscapeText(text) + "\"";
}

std::string PersonLine(RstrPersonC& person)
{
    // The array is indexed as DetailsField. Empty values are kept as empty quoted fields, so the
    // later columns do not move.
    const std::array<std::string, kFieldCount> fields = {
        person.GetName(),
        person.GetGrade().GetName(),
        person.GetFullName(),
        person.GetCompanyId(),
        person.GetAddress(),
        person.GetHomePhone(),
        person.GetMobilePhone(),
        CustomValue(person, "custom1"),
        CustomValue(person, "custom2"),
        person.GetHolidayCalendar(),
        person.GetWorkPrefsString(),
        person.GetSkillsString(),
    };
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += Quoted(fields[i]);
    }
    return line;
}

std::string WithoutLeadingWhiteSpace(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start]))
        ++start;
    return text.substr(start);
}

// The fields of a person line, at most twelve, each without its leading
// white space and unescaped.
std::vector<std::string> PersonFields(std::string_view line)
{
    std::vector<std::string> fields;
    DetailsTokenizer tokenizer(line);
    // Stops at the end of the line or after twelve fields. The size of the result tells the import
    // whether the line uses up its person.
    while (fields.size() < kFieldCount) {
        std::optional<std::string> field = tokenizer.NextDetailsField();
        if (!field)
            break;
        // White space is cut before unescaping, so any that comes out of an escape stays part of
        // the value.
        fields.push_back(UnescapeText(WithoutLeadingWhiteSpace(*field)));
    }
    return fields;
}

// Adds the skills of the text that the person does not hold yet.
void AddNewSkills(RstrPersonC& person, std::string_view text)
{
    // A temporary person parses the text, so it is split by the same rules as a person's own
    // skills. Skills missing from the text are not removed.
    RstrPersonC read;
    read.SetSkillsFromString(text);
    for (std::string& skill : read.GetSkills()) {
        if (!person.HasSkill(skill))
            person.AddSkill(std::move(skill));
    }
}

// Every detail the file carries, of every active person and group: what
// an import may change.
std::string DetailsSnapshot(const PtrArrayC<RstrGroupC>& groups)
{
    // Uses PersonLine, so a field added to the file is also compared when the import looks for
    // changes.
    std::string snapshot = GetCustom1Label() + '\n' + GetCustom2Label() + '\n';
    for (const RstrGroupC* group : groups) {
        snapshot += Quoted(group->GetName()) + '\n';
        for (RstrPersonC* person : group->GetPeople())
            snapshot += PersonLine(*person) + '\n';
    }
    return snapshot;
}

// Whether the names the lines give leave every group with distinct names;
// else says which name would be doubled.
bool NamesStayUnique(const std::vector<std::pair<RstrPersonC*, std::vector<std::string>>>& personLines,
                     const PtrArrayC<RstrGroupC>& groups)
{
    // A person's last line that names it decides.
    std::map<const RstrPersonC*, std::string> newNames;
    // Later lines overwrite earlier ones, as they do when the fields are applied. An empty name is
    // no renaming.
    for (const auto& [person, fields] : personLines) {
        if (!fields.empty() && !fields[kName].empty())
            newNames[person] = fields[kName];
    }
    for (const RstrGroupC* group : groups) {
        // A new set for each group: the same name may occur in two groups. The final names are
        // compared, so people A and B may swap names, but naming A "B" while B keeps its name is
        // refused.
        std::set<std::string> names;
        for (const RstrPersonC* person : group->GetPeople()) {
            const auto renamed = newNames.find(person);
            const std::string& name = renamed != newNames.end() ? renamed->second : person->GetName();
            if (!names.insert(name).second) {
                ShowMessageF("The personnel details would give two people of group %s the name %s; "
                             "nothing was read.",
                             group->GetName(), name);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool CKXDoc::ExportPersonnelDetails(const std::filesystem::path& path)
{
    // Names, addresses and phone numbers leave the roster only for a user
    // who may export data.
    if (!HasUserRight(UserRight::ExportData)) {
        ShowMessageF("Current user cannot export data.");
        return false;
    }
    if (path.empty()) {
        ShowMessageF("No file specified.");
        return false;
    }
    std::string text;
    text += "# CustomLabel1, CustomLabel2";
    text += kLineEnd;
    text += fmt::sprintf("\"%s\",\"%s\"", GetCustom1Label(), GetCustom2Label());
    text += kLineEnd;
    text += "# Name, Desc, FullName, Cmpny Id, Addr, Phone1, Phone2, Cust1, Cust2, State";
    text += kLineEnd;
    // The import gives out its lines in this same order of groups and people, so the order is part
    // of the file's format.
    for (RstrGroupC* group : groups_) {
        for (RstrPersonC* person : group->GetPeople()) {
            text += PersonLine(*person);
            text += kLineEnd;
        }
    }
    // The "# " makes this a comment line, which the import tests for the marker before it skips
    // it.
    text += fmt::sprintf("# %s", kGroupNamesMarker);
    text += kLineEnd;
    for (const RstrGroupC* group : groups_) {
        text += Quoted(group->GetName());
        text += kLineEnd;
    }
    // The text is complete before the file is begun. An exception while writing or committing
    // becomes the message and the answer false.
    try {
        AtomicFile file(path);
        // Personal details: a new file is for its owner only.
        file.SetNewFileMode(0600);
        file.Write(text);
        file.Commit();
    } catch (const std::exception&) {
        ShowMessageF("Cannot create personnel detail file: %s.", path.string());
        return false;
    }
    return true;
}

bool CKXDoc::ImportPersonnelDetails(const std::filesystem::path& path)
{
    if (path.empty()) {
        ShowMessageF("No file specified.");
        return false;
    }
    int error = 0;
    const std::optional<std::string> bytes = ReadWholeFile(path, error);
    if (!bytes) {
        ShowMessageF("Cannot open personnel detail file: %s.", path.string());
        return false;
    }
    const std::vector<std::string> lines = SplitTextLines(*bytes);
    std::size_t next = 0;

    // The labels line: the first line that is no comment.
    while (next < lines.size() && IsCommentLine(lines[next]))
        ++next;
    if (next == lines.size()) {
        ShowMessageF("No data");
        return false;
    }
    {
        // Labels are taken as they stand, without UnescapeText, just as the export writes them
        // without EscapeText. A missing or empty label leaves the current one.
        DetailsTokenizer labels(lines[next++], false);
        if (std::optional<std::string> first = labels.NextDetailsField(); first && !first->empty())
            SetCustom1Label(*first);
        if (std::optional<std::string> second = labels.NextDetailsField(); second && !second->empty())
            SetCustom2Label(*second);
    }

    // The whole file is read first, so that it is taken in one step or,
    // when it would give two people of a group one name, not at all.
    std::vector<std::pair<RstrPersonC*, std::vector<std::string>>> personLines;
    std::vector<std::pair<RstrGroupC*, std::string>> groupNames;
    // Set when the lines run out or the marker comes before each person has used up a line; the
    // user is told at the end.
    bool endedEarly = false;
    bool markerSeen = false;
    bool prefsRefused = false;
    for (RstrGroupC* group : groups_) {
        for (RstrPersonC* person : group->GetPeople()) {
            bool usedUp = false;
            // Reads on until a line has at least three fields. Shorter lines are stored for the
            // same person: a line with one field followed by one with twelve gives the person two
            // entries, applied in that order. Comments and empty lines use up nobody.
            while (!usedUp && !endedEarly) {
                if (next == lines.size()) {
                    endedEarly = true;
                    break;
                }
                const std::string& line = lines[next++];
                if (IsCommentLine(line)) {
                    if (line.find(kGroupNamesMarker) != std::string::npos) {
                        markerSeen = true;
                        endedEarly = true;
                    }
                    continue;
                }
                if (line.empty())
                    continue;
                std::vector<std::string> fields = PersonFields(line);
                usedUp = fields.size() >= kLeastFieldsPerPerson;
                personLines.emplace_back(person, std::move(fields));
            }
            if (endedEarly)
                break;
        }
        if (endedEarly)
            break;
    }

    bool groupPhaseCut = false;
    // Without further lines and without the marker there are no group names to read, and the
    // groups keep theirs. If the marker was the last line, the loop still runs, so that the
    // missing names are noticed.
    if (next < lines.size() || markerSeen) {
        for (RstrGroupC* group : groups_) {
            std::optional<std::string> name;
            while (!name && next < lines.size()) {
                const std::string& line = lines[next++];
                if (!markerSeen) {
                    // Lines before the marker are passed over, such as those of a file that lists
                    // more people than the roster has. The marker line itself is used up here too.
                    markerSeen = line.find(kGroupNamesMarker) != std::string::npos;
                    continue;
                }
                if (IsCommentLine(line))
                    continue;
                // A line that yields no field leaves name unset, so the loop tries the next line
                // for the same group.
                DetailsTokenizer tokenizer(line);
                name = tokenizer.NextDetailsField();
            }
            if (!name) {
                // Counts as cut short only after the marker. A file that has no marker simply
                // carries no group names, which is not reported.
                groupPhaseCut = markerSeen;
                break;
            }
            // An empty name uses up its group's turn but changes nothing, so the next name still
            // goes to the next group.
            std::string groupName = UnescapeText(WithoutLeadingWhiteSpace(*name));
            if (!groupName.empty())
                groupNames.emplace_back(group, std::move(groupName));
        }
    }

    // Must stay ahead of the first change to a person or group, because nothing here takes applied
    // fields back.
    if (!NamesStayUnique(personLines, groups_))
        return false;
    const std::string before = DetailsSnapshot(groups_);
    // People are renamed in the change log in one step, from the names they
    // had to the names they end with, under their groups' old names; then
    // the groups. Names that swap keep their histories apart.
    std::vector<std::pair<RstrPersonC*, std::string>> oldNames;
    // The old names come from the roster and not from personLines, where a person can stand twice.
    // This way each person gives at most one renaming, from the first name to the final one.
    for (const RstrGroupC* group : groups_) {
        for (RstrPersonC* person : group->GetPeople())
            oldNames.emplace_back(person, person->GetName());
    }
    for (const auto& [person, fields] : personLines) {
        if (!ApplyDetailsFields(*person, fields))
            prefsRefused = true;
    }
    std::vector<ReliefLogC::PersonRename> personRenames;
    for (const auto& [person, oldName] : oldNames) {
        // GetGroup()->GetName() still gives the group's old name here, because the groups are
        // renamed further down.
        if (person->GetName() != oldName)
            personRenames.push_back({person->GetGroup()->GetName(), oldName, person->GetName()});
    }
    GetReliefLog().RenamePeople(personRenames);
    std::vector<ReliefLogC::GroupRename> groupRenames;
    for (auto& [group, name] : groupNames) {
        // The old and new names are recorded before SetName replaces the one and takes over the
        // other.
        if (name != group->GetName())
            groupRenames.push_back({group->GetName(), name});
        group->SetName(std::move(name));
    }
    GetReliefLog().RenameGroups(groupRenames);
    // Compares the contents, so a file that repeats what the people and groups already hold does
    // not set the flag here.
    if (DetailsSnapshot(groups_) != before)
        SetModifiedFlag();
    if (endedEarly || groupPhaseCut)
        ShowMessageF("One or more names or groups could not be loaded.");
    RebuildUnavailability();
    if (prefsRefused)
        ShowWarning("Some work preferences could not be read; those people keep the preferences they had.");
    return true;
}

// Applies one line's fields to the person. Answers false only when the work preferences could not
// be read; the other fields are applied all the same.
bool CKXDoc::ApplyDetailsFields(RstrPersonC& person, const std::vector<std::string>& fields)
{
    // Gives null for a field that is missing or empty, so the person keeps that detail. A line
    // with three fields can change the name, grade and full name and leaves the rest alone.
    const auto field = [&fields](std::size_t index) -> const std::string* {
        return index < fields.size() && !fields[index].empty() ? &fields[index] : nullptr;
    };
    // The change log is renamed by the import, all names in one step.
    if (const std::string* name = field(kName))
        person.SetName(*name);
    if (const std::string* grade = field(kGrade))
        person.SetGrade(GradeRef(*grade));
    if (const std::string* text = field(kFullName))
        person.SetFullName(*text);
    if (const std::string* text = field(kCompanyId))
        person.SetCompanyId(*text);
    if (const std::string* text = field(kAddress))
        person.SetAddress(*text);
    if (const std::string* text = field(kHomePhone))
        person.SetHomePhone(*text);
    if (const std::string* text = field(kMobilePhone))
        person.SetMobilePhone(*text);
    // The custom details are taken even when empty.
    for (const auto& [index, key] : {std::pair {kCustom1, "custom1"}, std::pair {kCustom2, "custom2"}}) {
        // A field the line does not reach leaves the value as it is, while an empty one within the
        // line clears it.
        if (index >= fields.size())
            continue;
        // Looked up anew for each key, so that the second finds the note the first may have
        // created. The plain pointer is taken before ownership moves to the person's notes.
        CCustomDetailsNote* note = CustomDetailsOf(person);
        if (note == nullptr) {
            auto created = std::make_unique<CCustomDetailsNote>();
            note = created.get();
            person.GetNotes().Add(std::move(created));
        }
        note->SetValue(key, fields[index]);
    }
    if (const std::string* text = field(kState))
        person.SetHolidayCalendar(*text);
    bool prefsRead = true;
    if (const std::string* text = field(kWorkPrefs)) {
        std::string bad;
        // On failure bad receives the text that is no date, for the log; the user sees one general
        // warning after the import.
        prefsRead = person.SetWorkPrefsFromString(*text, &bad);
        if (!prefsRead)
            LogError("Work preferences of %s not read: \"%s\" is not a date.\r\n", person.GetName(), bad);
    }
    if (const std::string* text = field(kSkills))
        AddNewSkills(person, *text);
    return prefsRead;
}

}  // namespace korvex
