/*
 * Holds the process-wide templates and exchanges them with the environment file through one key
 * that lists their names, separated by blanks. ReadTemplates follows that list and loads each
 * accepted name from its own sections; WriteTemplates writes the records and then the list of
 * names. Lookups return pointers to records the list owns, while GetTemplate and PutTemplate work
 * by copying.
 */
#include "model/TemplateList.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "model/NameCheck.h"
#include "platform/ProfileText.h"
#include "platform/TextCase.h"
#include "platform/TextUtil.h"

#include <memory>
#include <set>
#include <string>

namespace korvex {

namespace {

constexpr std::string_view kListSection = "Korvexs";
constexpr std::string_view kListKey = "TemplateList";

}  // namespace

TemplateListC& Templates()
{
    static TemplateListC list;
    return list;
}

RstrTemplateC* FindTemplate(std::string_view name)
{
    // The index is passed on untested, so a name that is not found depends on GetAt giving null
    // for it.
    return Templates().GetAt(Templates().FindByName(name));
}

bool GetTemplate(std::string_view name, RstrTemplateC& record)
{
    const RstrTemplateC* found = FindTemplate(name);
    if (found == nullptr) {
        return false;
    }
    // The caller gets a copy, so its edits reach the list only through PutTemplate.
    record = *found;
    return true;
}

std::vector<std::string> GetTemplateNames()
{
    std::vector<std::string> names;
    for (const RstrTemplateC* record : Templates()) {
        names.push_back(record->GetName());
    }
    return names;
}

void PutTemplate(const RstrTemplateC& record)
{
    // Assigning into the existing record keeps its address and its place in the list; pointers to
    // its patterns do not survive.
    if (RstrTemplateC* found = FindTemplate(record.GetName())) {
        *found = record;
        return;
    }
    Templates().Add(std::make_unique<RstrTemplateC>(record));
}

bool DeleteTemplate(std::string_view name)
{
    return Templates().RemoveAt(Templates().FindByName(name)) != nullptr;
}

void ClearTemplates()
{
    Templates().RemoveAll(true);
}

void KeepOnlyTemplate(std::string_view name)
{
    // Without this return, an empty name would match no named template and the loop would remove
    // them all.
    if (name.empty()) {
        return;
    }
    TemplateListC& list = Templates();
    // Runs from the end because a removal moves the later entries down, and a forward loop would
    // skip one. When no name matches, the list ends up empty.
    for (std::int32_t i = list.GetCount() - 1; i >= 0; --i) {
        if (list.GetAt(i)->GetName() != name) {
            list.RemoveAt(i);
        }
    }
}

void ReadTemplates(const CIniFile& file)
{
    ClearTemplates();
    const std::string list = file.GetString(kListSection, kListKey);
    // Sections compare without letter case, so names that differ only in
    // case would share their sections: each is read once.
    std::set<std::string> read;
    for (const std::string_view name : SplitWords(list, " ")) {
        if (const std::string problem = ProfileText::SectionNameProblem(name); !problem.empty()) {
            ShowMessageF("Template \"%s\" was not read: its name cannot be kept in an environment "
                         "file. %s",
                         std::string(name), problem);
            continue;
        }
        // The insertion fails for a lowered name already seen, so of "Day" and "DAY" the first
        // listed is kept.
        if (!read.insert(LowerCaseText(name)).second) {
            ShowMessageF("Template \"%s\" is listed more than once in the environment file; it "
                         "was read once.",
                         std::string(name));
            continue;
        }
        auto record = std::make_unique<RstrTemplateC>();
        record->Read(file, name);
        Templates().Add(std::move(record));
    }
}

void WriteTemplates(CIniFile& file)
{
    std::string list;
    for (const RstrTemplateC* record : Templates()) {
        record->Write(file);
        // The blank goes before each record but the first, so "A" and "B" give "A B".
        if (record != Templates().GetAt(0)) {
            list += ' ';
        }
        list += record->GetName();
    }
    file.WriteString(kListSection, kListKey, list);
}

std::string ValidateTemplateName(std::string_view name)
{
    if (name.empty()) {
        return "Please enter a name for the template.";
    }
    // Blanks separate the names of TemplateList; ":" would let a template's
    // section meet another template's pattern section ("A:1").
    static constexpr NameRules kRules {"template", " \t:=[]", ""};
    std::vector<std::string> others;
    for (const RstrTemplateC* record : Templates()) {
        // An exact match is left out so that a template can keep its own name; one that differs
        // only in case stays in the comparison.
        if (record->GetName() != name) {
            others.push_back(record->GetName());
        }
    }
    return CheckName(name, kRules, others);
}

}  // namespace korvex
