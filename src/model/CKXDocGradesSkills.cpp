// The environment's grades and skills edited with the roster's people kept
// in step: each operation tests the right to change the environment itself.

#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "model/ColourEntryC.h"
#include "model/ColourSetC.h"
#include "model/FontsAndColours.h"
#include "model/GradeRef.h"
#include "model/GradeTable.h"
#include "model/SkillList.h"
#include "model/SkillsForm.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>

namespace korvex {

namespace {

// A grade's display colour until the user picks one.
const ColourEntryC kNewGradeColour {ColourValue {0}};

// The separator depends on whether the text is still empty, so no comma leads: "Ann" and "Bob"
// give "Ann, Bob", and an empty list gives an empty text.
std::string JoinHolders(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// A refusal is shown to the user here, so callers return false without adding a message. The index
// checks come before this call, so an index out of range is refused silently.
bool CKXDoc::MayChangeEnvironmentNames() const
{
    if (HasUserRight(UserRight::CreateTemplates))
        return true;
    ShowMessageF("Current user is not permitted to alter environment.");
    return false;
}

bool CKXDoc::AddGradeEntry(const std::string& name, bool stepUp)
{
    if (!MayChangeEnvironmentNames())
        return false;
    if (const std::string problem = ValidateGradeName(name); !problem.empty()) {
        ShowMessageF("%s", problem);
        return false;
    }
    if (!AddGrade(name, stepUp)) {
        ShowMessageF("There can be no more than %d grades.", GradeTable::kMaxGrades);
        return false;
    }
    // Filed only once AddGrade has succeeded, so a refused grade leaves no colour entry behind.
    DisplayColours().AddEntry(name, kNewGradeColour);
    SetModifiedFlag();
    return true;
}

bool CKXDoc::ChangeGradeEntry(std::int32_t index, const std::string& name, bool stepUp)
{
    if (index < 0 || index >= GetNumGrades() || !MayChangeEnvironmentNames())
        return false;
    if (const std::string problem = ValidateGradeName(name, index); !problem.empty()) {
        ShowMessageF("%s", problem);
        return false;
    }
    // Copied before RenameGrade, because display colours are filed by grade name and the old entry
    // can only be removed under the old name. A change of the step-up setting alone leaves the
    // colours untouched.
    const std::string oldName = GetGradeName(index);
    RenameGrade(index, name);
    SetGradeStepUp(index, stepUp);
    if (oldName != name) {
        DisplayColours().RemoveEntry(oldName);
        DisplayColours().AddEntry(name, kNewGradeColour);
    }
    SetModifiedFlag();
    return true;
}

bool CKXDoc::DeleteGradeEntry(std::int32_t index)
{
    if (index < 0 || index >= GetNumGrades() || !MayChangeEnvironmentNames())
        return false;
    std::string holders;
    // Looks through the active groups only. Retired holders are not named in the question,
    // although OnGradeDeleted changes them too.
    if (ListPeopleWithGrade(index, holders)) {
        const std::string question = fmt::sprintf(
            "Grade %s is used by %s. Removing the grade will also rmeove the grade from these people. "
            "Proceed anyway?",
            GetGradeName(index), holders);
        if (MessageUi().AskYesNo(question) != Answer::Yes)
            return false;
    }
    // People refer to grades by index, so their references and the table must change together; one
    // step without the other would leave people pointing at the wrong grade.
    OnGradeDeleted(index);
    DeleteGrade(index);
    SetModifiedFlag();
    return true;
}

bool CKXDoc::MoveGradeEntry(std::int32_t index, bool up)
{
    // Both places must exist, so the first grade cannot move up nor the last one down: with 3
    // grades, moving index 2 down gives 3 and is refused.
    const std::int32_t other = up ? index - 1 : index + 1;
    if (index < 0 || index >= GetNumGrades() || other < 0 || other >= GetNumGrades() ||
        !MayChangeEnvironmentNames())
        return false;
    if (up) {
        OnGradeMovedUp(index);
        MoveGradeUp(index);
    } else {
        OnGradeMovedDown(index);
        MoveGradeDown(index);
    }
    SetModifiedFlag();
    return true;
}

// Every check runs before the first change, so a refused form leaves both the skills and the
// people as they were.
bool CKXDoc::ApplySkills(const SkillsForm& form)
{
    if (!MayChangeEnvironmentNames())
        return false;
    // Holds the names accepted so far, so each row is checked against the rows above it.
    std::vector<std::string> names;
    for (const SkillsForm::Row& row : form.rows) {
        if (const std::string problem = ValidateSkillName(row.name, names); !problem.empty()) {
            ShowMessageF("%s", problem);
            return false;
        }
        names.push_back(row.name);
    }
    // A skill counts as kept when a row was opened as it, even if that row now bears another name.
    // A skill that no row was opened as is being deleted, which is refused while somebody in an
    // active group holds it.
    for (const std::string& skill : GetSkillNames()) {
        const bool kept = std::any_of(form.rows.begin(), form.rows.end(),
                                      [&skill](const SkillsForm::Row& row) { return row.openedAs == skill; });
        if (kept)
            continue;
        if (const std::vector<std::string> holders = GetPeopleWithSkill(skill); !holders.empty()) {
            ShowMessageF("Cannot delete %s, used by %s", skill, JoinHolders(holders));
            return false;
        }
    }
    // Renames go through a name no skill can hold ("{" is refused in a
    // name), so that two skills may trade names without meeting.
    std::vector<std::pair<std::string, std::string>> renames;
    // A row with an empty openedAs is a new skill, so nobody holds it under an older name.
    for (const SkillsForm::Row& row : form.rows) {
        if (!row.openedAs.empty() && row.openedAs != row.name)
            renames.emplace_back(row.openedAs, row.name);
    }
    // For "A" and "B" trading names, this pass leaves "{renaming 0}" and "{renaming 1}", and the
    // next turns them into "B" and "A". Renaming "A" straight to "B" would mix its holders with
    // those of the old "B".
    for (std::size_t i = 0; i < renames.size(); ++i)
        RenameSkill(renames[i].first, fmt::format("{{renaming {}}}", i));
    for (std::size_t i = 0; i < renames.size(); ++i)
        RenameSkill(fmt::format("{{renaming {}}}", i), renames[i].second);
    // The list is made anew in the order of the rows; the people already hold the new names by
    // now.
    ClearSkills();
    for (const SkillsForm::Row& row : form.rows)
        AddSkill(row.name, row.description);
    SetModifiedFlag();
    UpdateAllViews(UpdateHint::DetailsChanged);
    return true;
}

}  // namespace korvex
