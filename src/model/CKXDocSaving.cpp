/*
 * Saves the roster, copies the saved files to a dated backup folder, and builds the groups, people
 * and days of a roster from its template. Rosters made through the properties dialog, changes of
 * size and regeneration share one path: FitGroupsToTemplate settles the people, GenerateRange
 * fills their days and FinishRosterRebuild numbers the lines and finishes the edit. That order
 * matters, since days can only be generated for people who are there. The document can live
 * without an application, so application_ is tested for null before use.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "model/EnvironmentPort.h"
#include "model/RosterApplication.h"
#include "model/RosterFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "model/UserRight.h"
#include "platform/FileCopy.h"
#include "platform/TextCase.h"

#include <fmt/printf.h>

#include <array>
#include <fstream>
#include <system_error>

namespace korvex {

namespace fs = std::filesystem;

namespace {

// Backup numbers run from 0 to 999, which fits the three digits of the file name.
constexpr std::int32_t kBackupNumbers = 1000;
constexpr std::int32_t kLettersInAlphabet = 26;

constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr const char* kExternalGroupName = "External";
constexpr const char* kRetiredGroupName = "Retired";

// The date folder's name: "%Y-%b-%d" with the English month abbreviation,
// whatever the locale.
std::string DateFolderName(const DateC& date)
{
    // Months count from 1 and the table from 0. The fifth of March gives a name ending in
    // "-Mar-05"; the padded day keeps the folders of a month in order.
    return fmt::sprintf("%04d-%s-%02d", date.GetYear(), kMonthAbbreviations[static_cast<std::size_t>(date.GetMonth() - 1)],
                        date.GetDay());
}

// Looks at the entry itself without following a link, so a link to a missing file still takes up
// its name. A path that cannot be examined counts as free.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Number 7 for the base "week" and extension "ros" gives "week_007.ros".
fs::path NumberedBackup(const fs::path& base, std::int32_t number, const char* extension)
{
    return fs::path(fmt::sprintf("%s_%03d.%s", base.string(), number, extension));
}

}  // namespace

// --- Saving ------------------------------------------------------------------

bool CKXDoc::CanSave() const
{
    // Any one of the save rights is enough.
    return (GetUserRights() & kSaveRights) != 0;
}

bool CKXDoc::OnSaveDocument(const fs::path& path)
{
    if (!CanSave()) {
        ShowMessageF("Current user cannot save documents.");
        return false;
    }
    if (path.empty()) {
        ShowMessageF("Cannot save - No roster name is specified.");
        return false;
    }
    if (!SaveRosterFile(*this, path))
        return false;
    // Comes after the save because it copies the files just written. The result is ignored on
    // purpose: MakeBackup shows its own message, and the roster is saved even if the backup fails.
    if (application_ != nullptr && application_->IsAutoBackupOn())
        MakeBackup(path);
    return true;
}

bool CKXDoc::SaveModified()
{
    // A user who may not save is never asked to.
    if (!CanSave())
        SetModifiedFlag(false);
    // The result tells whether the caller may go on: true when there is nothing to save, the save
    // succeeded or the user gave up the changes; false when the user cancelled or the save failed.
    if (!IsModified())
        return true;
    switch (MessageUi().AskYesNoCancel(fmt::sprintf("Save changes to %s?", GetTitle()))) {
    case Answer::Yes:
        return OnSaveDocument(GetPathName());
    case Answer::No:
        return true;
    default:
        return false;
    }
}

bool CKXDoc::MakeBackup(const fs::path& savedPath)
{
    fs::path backupFolder = application_ != nullptr ? application_->GetBackupFolder() : fs::path();
    std::error_code error;
    // A configured folder must be there: a mistyped or unmounted one is not
    // made, or backups would fill the local disk unnoticed.
    if (!backupFolder.empty() && !fs::is_directory(backupFolder, error)) {
        ShowMessageF("The backup folder \"%s\" does not exist, not saving backup.", backupFolder.string());
        return false;
    }
    // Without a backup folder the dated folder goes beside the roster.
    if (backupFolder.empty())
        backupFolder = savedPath.parent_path().empty() ? fs::path(".") : savedPath.parent_path();
    DateC today;
    today.SetToday();
    const fs::path folder = backupFolder / DateFolderName(today);

    const fs::file_status status = fs::status(folder, error);
    // A plain file of that name blocks the backup, while a folder is used again, so all backups of
    // one day share it.
    if (fs::exists(status) && !fs::is_directory(status)) {
        ShowMessageF("Cannot create backup directory, file \"%s\" alrady exists.", folder.string());
        return false;
    }
    if (!fs::exists(status)) {
        fs::create_directory(folder, error);
        // The error is tested and not the return value, which is also false when the folder has
        // appeared in the meantime; that case can go on.
        if (error) {
            ShowMessageF("Unable to create backup directory \"%s\", not saving backup.", folder.string());
            return false;
        }
    }

    const fs::path base = folder / savedPath.stem();
    std::int32_t number = 0;
    // The number must be free for both extensions, so that a roster and its environment share it.
    // With "_000.ros" and "_001.rnv" present, the next pair gets 002.
    while (number < kBackupNumbers &&
           (Exists(NumberedBackup(base, number, "ros")) || Exists(NumberedBackup(base, number, "rnv"))))
        ++number;
    if (number == kBackupNumbers) {
        ShowMessageF("Unable to create unique backup file name.");
        return false;
    }

    // The environment file the save wrote beside the roster.
    const fs::path environment = CompanionEnvironmentPath(savedPath, kFileVersion);
    bool copied = true;
    const std::array<std::pair<fs::path, fs::path>, 2> copies = {{
        {savedPath, NumberedBackup(base, number, "ros")},
        {environment, NumberedBackup(base, number, "rnv")},
    }};
    // The second copy is tried even if the first fails, and the result is true only when both
    // succeed.
    for (const auto& [source, target] : copies) {
        // Whole or not at all, and never over an existing file: backups are
        // never replaced.
        if (CopyToNewFile(source, target) != 0) {
            ShowMessageF("Unable to create backup of \"%s\".", source.string());
            copied = false;
        }
    }
    return copied;
}

// --- New rosters and properties ----------------------------------------------

bool CKXDoc::OnNewDocument()
{
    DeleteContents();
    SetPathName({});
    SetModifiedFlag(false);
    // Tested before the right to create rosters, so a first document taken over by the application
    // does not need that right.
    if (application_ != nullptr && application_->TakeFirstDocument(*this))
        return true;
    if (!HasUserRight(UserRight::CreateNewRosters))
        return false;
    if (application_ != nullptr)
        application_->RestoreStandAloneEnvironment();
    if (application_ != nullptr && application_->RunsNewRosterDialog()) {
        // When the dialog is cancelled or its values are refused, control falls through to
        // ResetRoster and the new document still succeeds.
        if (EditProperties(true)) {
            application_->AdoptEnvironmentForRoster(GetTemplateName());
            return true;
        }
    }
    ResetRoster();
    return true;
}

bool CKXDoc::MayTakeProperties(const RosterPropertiesForm& form, bool newRoster) const
{
    // The dialog refuses these too; the document does not rely on it, since
    // a shorter roster or smaller groups delete days and people.
    if (newRoster)
        return true;
    // No right lifts this limit: going from 28 days to 21 is refused for everyone, while 21 to 28
    // passes. Fewer people per group, tested next, is open to users who may create templates.
    if (form.dayCount < GetDayCount()) {
        ShowMessageF("The duration of the roster cannot be reduced, as this may cause a loss of information.");
        return false;
    }
    const bool fewerPeople = form.peoplePerGroup < GetPeoplePerGroup() ||
                             form.peoplePerExternalGroup < GetPeoplePerExternalGroup();
    if (fewerPeople && !HasUserRight(UserRight::CreateTemplates)) {
        ShowMessageF("The number of people per line cannot be reduced. This may cause a loss of information.");
        return false;
    }
    return true;
}

bool CKXDoc::EditProperties(bool newRoster)
{
    // OnNewDocument has already tested this right without a message; the test here covers direct
    // calls and tells the user.
    if (newRoster && !HasUserRight(UserRight::CreateNewRosters)) {
        ShowMessageF("Current user cannot create new rosters.");
        return false;
    }
    RosterPropertiesForm form;
    form.propertiesMode = !newRoster;
    form.title = GetTitle();
    form.startDate = GetStartDate();
    form.dayCount = GetDayCount();
    form.peoplePerGroup = GetPeoplePerGroup();
    form.peoplePerExternalGroup = GetPeoplePerExternalGroup();
    form.settingD = GetSettingD();
    form.entryPeriodFirst = GetEntryPeriodFirst();
    form.entryPeriodLast = GetEntryPeriodLast();
    form.lockDown = GetLockDownFlag() != 0;
    form.lockDownFirst = GetLockDownFirst();
    form.lockDownLast = GetLockDownLast();
    form.historyWeeks = GetHistoryWeeks();
    const std::string oldDetailsPath = PersonalDetailsPath();
    form.personalDetailsPath = oldDetailsPath;
    if (!GetTemplateName().empty())
        GetTemplate(GetTemplateName(), form.rosterTemplate);
    if (!newRoster)
        StoreTemplate(form.rosterTemplate);
    if (!EnvironmentUi().EditRosterProperties(form))
        return false;
    // Must stay ahead of the setters below, so that refused values leave the settings as they
    // were.
    if (!MayTakeProperties(form, newRoster))
        return false;

    // Any filed setting the dialog changed must not be lost without the
    // save question.
    const bool lockDownChanged = form.lockDown != (GetLockDownFlag() != 0) ||
                                 (form.lockDown && (form.lockDownFirst != GetLockDownFirst() ||
                                                    form.lockDownLast != GetLockDownLast()));
    // Worked out before the setters run, since afterwards each comparison would find equal values.
    // Changed lock-down dates count only while the form has lock-down on, because they are not
    // stored otherwise.
    const bool settingsChanged = form.title != GetTitle() || form.settingD != GetSettingD() ||
                                 !(form.entryPeriodFirst == GetEntryPeriodFirst()) ||
                                 !(form.entryPeriodLast == GetEntryPeriodLast()) ||
                                 form.historyWeeks != GetHistoryWeeks() || lockDownChanged ||
                                 form.rosterTemplate.GetName() != GetTemplateName();
    ApplyTemplate(form.rosterTemplate);
    SetTemplateName(form.rosterTemplate.GetName());
    SetTitle(form.title);
    SetSettingD(form.settingD);
    GetEntryPeriodFirst() = form.entryPeriodFirst;
    GetEntryPeriodLast() = form.entryPeriodLast;
    SetHistoryWeeks(form.historyWeeks);
    // Compared without regard to case, so retyping the same path in other letters does not bring
    // on a new import.
    const bool detailsPathChanged = LowerCaseText(form.personalDetailsPath) != LowerCaseText(oldDetailsPath);
    if (application_ != nullptr)
        application_->SetPersonDetailsPath(form.personalDetailsPath);
    SetLockDownFlag(form.lockDown ? 1 : 0);
    if (form.lockDown)
        SetLockDownDates(form.lockDownFirst, form.lockDownLast);

    // The first day to generate further down. Extending a roster from 28 to 42 days generates 14
    // days from day 28 and leaves the earlier ones alone.
    std::int32_t previousDays = GetDayCount();
    bool sizesChanged = form.peoplePerGroup != GetPeoplePerGroup() ||
                        form.peoplePerExternalGroup != GetPeoplePerExternalGroup();
    if (newRoster) {
        SetStartDate(form.startDate);
        SetPeoplePerGroup(form.peoplePerGroup);
        SetPeoplePerExternalGroup(form.peoplePerExternalGroup);
        SetDayCount(form.dayCount);
        // The period includes its last day, hence the 1 taken off: 28 days end 27 days after the
        // start.
        SetTotalsPeriod(GetStartDate(), GetStartDate().AddDays(GetDayCount() - 1));
        EmptyGroupLists();
        CreateDefaultGroups();
        SetModifiedFlag();
        // In a new roster nobody has a day line yet, so generation starts from day 0 and the
        // groups must be filled.
        previousDays = 0;
        sizesChanged = true;
    } else {
        const bool daysChanged = form.dayCount != GetDayCount();
        SetDayCount(form.dayCount);
        SetPeoplePerGroup(form.peoplePerGroup);
        SetPeoplePerExternalGroup(form.peoplePerExternalGroup);
        // With the same days and sizes no line needs to be made again, so the rebuild is skipped.
        // The details import, otherwise done by FitGroupsToTemplate, is then made here if the path
        // changed.
        if (!daysChanged && !sizesChanged) {
            if (settingsChanged)
                SetModifiedFlag();
            if (detailsPathChanged) {
                ImportPersonnelDetails(form.personalDetailsPath);
                UpdateAllViews(UpdateHint::DetailsChanged);
            }
            return true;
        }
    }

    // Fitting the groups may delete the selected person, so the selection is cleared first.
    SelectPerson(nullptr);
    FitGroupsToTemplate(form.personalDetailsPath, sizesChanged);
    GenerateRange(previousDays, GetDayCount() - previousDays);
    FinishRosterRebuild();
    if (application_ != nullptr)
        application_->RebuildMenus();
    return true;
}

bool CKXDoc::RegenerateFromTemplate()
{
    // Every person and day is made again: it takes the right to change the
    // template and the right to change activities.
    if (!HasUserRight(UserRight::CreateTemplates)) {
        ShowMessageF("Current user cannot change templates.");
        return false;
    }
    if (!MayChangeActivities())
        return false;
    SelectPerson(nullptr);
    EmptyGroupLists();
    RstrTemplateC rosterTemplate;
    // Applied before the groups are made, since their count and the external group are read from
    // the document's settings. If the template is not found, the present settings stay in force.
    if (GetTemplate(GetTemplateName(), rosterTemplate))
        ApplyTemplate(rosterTemplate);
    CreateDefaultGroups();
    FitGroupsToTemplate(PersonalDetailsPath(), true);
    GenerateRange(0, GetDayCount());
    FinishRosterRebuild();
    return true;
}

// Expects groups, people and days to be in place; the unavailability is worked out before the edit
// is finished, so the views are told last.
void CKXDoc::FinishRosterRebuild()
{
    NumberLines();
    RebuildUnavailability();
    FinishEdit(DayEdit::Everybody().WithHints({UpdateHint::RosterRebuilt}));
    if (application_ != nullptr)
        application_->UpdateTotalsPane();
}

void CKXDoc::EmptyGroupLists()
{
    // The references go first, so nothing points at a deleted person.
    ForgetAllReferences();
    groups_.RemoveAll(true);
    retiredGroups_.RemoveAll(true);
}

std::string CKXDoc::DefaultGroupName(std::int32_t index)
{
    // A, B, ... Z, AA, AB, ... ZZ, AAA, ...: the letters count from A for 0
    // in every place.
    std::string name;
    // Index 25 gives "Z". For 27, the remainder 1 gives "B", then 27 / 26 - 1 = 0 puts "A" in
    // front, and the next rest of -1 ends the loop with "AB". Without the 1 taken off, 26 would
    // give "BA" instead of "AA". The index must not be negative.
    std::int32_t rest = index;
    for (;;) {
        name.insert(name.begin(), static_cast<char>('A' + rest % kLettersInAlphabet));
        rest = rest / kLettersInAlphabet - 1;
        if (rest < 0)
            return name;
    }
}

// Adds to the lists without clearing them, so both callers run EmptyGroupLists first.
void CKXDoc::CreateDefaultGroups()
{
    const std::int32_t count = GetGroupCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // With the external-group strategy the last group takes the fixed name: four groups become
        // A, B, C and External.
        const bool external = GetReliefStrategy() == RstrTemplateC::kExternalGroup && i == count - 1;
        AddGroup(external ? std::string(kExternalGroupName) : DefaultGroupName(i));
    }
    retiredGroups_.Add(std::make_unique<RstrGroupC>(kRetiredGroupName));
}

void CKXDoc::FitGroupsToTemplate(const std::string& detailsPath, bool fill)
{
    bool readDetails = !detailsPath.empty();
    if (readDetails) {
        std::error_code error;
        const std::ifstream probe(detailsPath, std::ios::binary);
        // Opening a directory as a stream can succeed on some platforms, so it is tested apart. An
        // unreadable details file does not stop the build; the people keep their default names.
        if (!probe || fs::is_directory(detailsPath, error)) {
            ShowMessageF("Cannot open personal file details, continuing with defaults.");
            readDetails = false;
        }
    }
    // Without `fill` the lists keep their people, as when only the number of days has changed.
    if (fill) {
        for (std::int32_t g = 0; g < groups_.GetCount(); ++g) {
            RstrGroupC& group = *groups_.GetAt(g);
            const std::int32_t size = GetGroupSize(g);
            PtrArrayC<RstrPersonC>& people = group.GetPeople();
            while (people.GetCount() < size) {
                // Numbers go on from the present count: group "A" with 3 people and a size of 5
                // gains "A-4" and "A-5".
                const std::string name = fmt::sprintf("%s-%d", group.GetName(), people.GetCount() + 1);
                group.AddPerson(std::make_unique<RstrPersonC>(&group, name, GetStartDate(), 0));
            }
            // A negative size is taken as 0, or the loop would go on after the list is empty.
            while (people.GetCount() > std::max(size, 0)) {
                RstrPersonC* last = people.GetAt(people.GetCount() - 1);
                // RemovePerson hands back ownership and the result is dropped, which deletes the
                // person, so the document's references must go before it.
                ForgetPerson(last);
                group.RemovePerson(last);
            }
        }
    }
    // Comes after the filling, so that the people the details are meant for are already on the
    // lists.
    if (readDetails)
        ImportPersonnelDetails(detailsPath);
}

std::string CKXDoc::PersonalDetailsPath() const
{
    // Without an application the path is empty, which FitGroupsToTemplate takes as no details file
    // to read.
    return application_ != nullptr ? application_->GetPersonDetailsPath() : std::string();
}

}  // namespace korvex
