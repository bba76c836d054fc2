#pragma once

#include "model/AbsenceRequest.h"
#include "model/CTargets.h"
#include "model/DateC.h"
#include "model/DayEdit.h"
#include "model/PersonDay.h"
#include "model/PtrArrayC.h"
#include "model/ReliefSession.h"
#include "model/RstrDaysC.h"
#include "model/RosterSettings.h"
#include "model/RstrGroupC.h"
#include "model/SelectionState.h"
#include "model/SessionUser.h"
#include "model/ShiftOffsetC.h"
#include "model/TimebaseC.h"
#include "model/UpdateHint.h"
#include "model/ViewState.h"
#include "model/WorkCountCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvex {

class CUpdates;  // the cells changed by one relief, defined with the totals
struct RosterPropertiesForm;
class ReliefLogC;
class RosterApplication;
class relLogHdrC;
struct SkillsForm;
struct PersonDetailsForm;
struct WorkPrefForm;
class CWorkPrefs;
class RstrPatternRec;
class RstrTemplateC;
class Archive;

// The roster document: the one open roster and the owner of everything in it
// (settings, active and retired groups with their people, the totals period,
// the selection, the view state and the cut-and-paste block). Views register
// as observers and learn of every change through numbered update hints,
// delivered synchronously inside the operation that causes them.
class CKXDoc {
public:
    using ObserverId = int;
    // Called with the hint and, for hints 0 and 2, the changed cells when the
    // sender knows them (else null: everything may have changed).
    using UpdateObserver = std::function<void(UpdateHint hint, const CUpdates* changed)>;
    // Called with (person, no group), (no person, group), or with the selected
    // person after its days changed.
    using SelectionCallback = std::function<void(RstrPersonC* person, RstrGroupC* group)>;
    // Called with the first and last day after the totals period changed.
    using TotalsPeriodCallback = std::function<void(const DateC& first, const DateC& last)>;
    // Sets the default printer to landscape (true) or portrait (false).
    using PrinterOrientationHook = std::function<void(bool landscape)>;

    static constexpr std::uint16_t kFileVersion = RosterSettings::kFileVersion;

    // View flags.
    static constexpr std::uint32_t kShowActive = ViewState::kShowActive;
    static constexpr std::uint32_t kShowRetired = ViewState::kShowRetired;
    static constexpr std::uint32_t kPersonalTotals = ViewState::kPersonalTotals;

    // The right that lets a user see days before the history limit.
    static constexpr std::uint32_t kRightViewRestrictedData = RightBits(UserRight::ViewRestrictedData);
    // The rights the day edits test: changing restricted periods after a
    // question, and the mandatory roster and leave notes.
    static constexpr std::uint32_t kRightChangeRestrictedPeriods = RightBits(UserRight::ChangeRestrictedPeriods);
    static constexpr std::uint32_t kRightMandatoryRosterNote = RightBits(UserRight::MandatoryRosterNote);
    static constexpr std::uint32_t kRightMandatoryLeaveNote = RightBits(UserRight::MandatoryLeaveNote);

    // Number of the unnamed filed values C1..C6.
    static constexpr std::size_t kValueCCount = RosterSettings::kValueCCount;

    CKXDoc();
    ~CKXDoc();
    CKXDoc(const CKXDoc&) = delete;
    CKXDoc& operator=(const CKXDoc&) = delete;

    // --- Lifecycle -------------------------------------------------------
    // The values of a new or emptied roster: the settings' defaults
    // (RosterSettings::SetDefaults), the view and selection of a new
    // document, no work preferences being applied.
    void SetDefaults();
    // Empties the roster (shift offsets, both group lists with their people,
    // every reference to them, the pattern records and the %work cache),
    // sets the defaults and sends hint 8. The
    // cut-and-paste block survives.
    void ResetRoster();
    // The framework's emptying step: ResetRoster.
    void DeleteContents();
    // Takes over the roster another document holds (read from a file into a
    // fresh document): its settings, groups and people, patterns, change
    // log, view, selection, path and modified mark. This document's roster
    // goes as with ResetRoster; its observers, callbacks, hooks, user,
    // application and cut-and-paste block stay. Sends hint 8, shows the
    // totals period through the totals-pane hook and sends hint 4, as
    // emptying and reading would. The other document is left empty.
    void TakeRoster(CKXDoc& other);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // --- Update hints and callbacks --------------------------------------
    ObserverId AddObserver(UpdateObserver observer);
    // An observer removed while hints are being delivered gets no further call.
    void RemoveObserver(ObserverId id);
    // Tells every observer, in the order they were added.
    void UpdateAllViews(UpdateHint hint, const CUpdates* changed = nullptr);

    // An empty function clears a slot. A window that sets a slot may name
    // itself as its owner, and clear it on closing only while it is still its
    // own: a later window may have taken the slot over.
    void SetSelectionCallback(SelectionCallback callback, const void* owner = nullptr)
    {
        selectionCallback_ = std::move(callback);
        selectionCallbackOwner_ = owner;
    }
    void SetTotalsPeriodCallback(TotalsPeriodCallback callback, const void* owner = nullptr)
    {
        totalsPeriodCallback_ = std::move(callback);
        totalsPeriodCallbackOwner_ = owner;
    }
    void ClearSelectionCallback(const void* owner)
    {
        if (selectionCallbackOwner_ == owner)
            SetSelectionCallback(nullptr);
    }
    void ClearTotalsPeriodCallback(const void* owner)
    {
        if (totalsPeriodCallbackOwner_ == owner)
            SetTotalsPeriodCallback(nullptr);
    }
    void SetPrinterOrientationHook(PrinterOrientationHook hook) { printerOrientationHook_ = std::move(hook); }

    // The logged-in user whose rights and login group the document's
    // operations test, read at every test; the caller keeps it alive. Null
    // goes back to the fixed rights and group below.
    void SetUser(const SessionUser* user) { user_ = user; }
    const SessionUser* GetUser() const { return user_; }
    // The rights word and login group of a document without a user (a
    // stand-alone tool or a test); no rights and no group until given.
    void SetUserRights(std::uint32_t rights) { userRights_ = rights; }
    void SetUserLoginGroup(std::string group) { userLoginGroup_ = std::move(group); }
    // The rights and login group in force: the user's when there is one.
    std::uint32_t GetUserRights() const { return user_ != nullptr ? user_->GetCurrentRights() : userRights_; }
    const std::string& GetUserLoginGroup() const
    {
        return user_ != nullptr ? user_->GetLoginGroupName() : userLoginGroup_;
    }
    bool HasUserRight(UserRight right) const { return (GetUserRights() & RightBits(right)) != 0; }

    // --- Roster settings (filed) -----------------------------------------
    // All of them as one value, with the template's values and the totals period.
    const RosterSettings& GetSettings() const { return settings_; }
    std::uint16_t GetFileVersion() const { return settings_.fileVersion; }
    void SetFileVersion(std::uint16_t version) { settings_.fileVersion = version; }
    const std::string& GetTemplateName() const { return settings_.templateName; }
    void SetTemplateName(std::string name) { settings_.templateName = std::move(name); }
    // The roster's name, also the document title.
    const std::string& GetTitle() const { return settings_.title; }
    void SetTitle(std::string title) { settings_.title = std::move(title); }
    DateC GetStartDate() const { return settings_.startDate; }
    void SetStartDate(const DateC& date) { settings_.startDate = date; }
    std::uint16_t GetDayCount() const { return settings_.dayCount; }
    void SetDayCount(std::uint16_t count) { settings_.dayCount = count; }
    std::uint16_t GetValueA() const { return settings_.valueA; }
    void SetValueA(std::uint16_t value) { settings_.valueA = value; }
    std::uint16_t GetPeoplePerGroup() const { return settings_.peoplePerGroup; }
    void SetPeoplePerGroup(std::uint16_t count) { settings_.peoplePerGroup = count; }
    std::uint16_t GetPeoplePerExternalGroup() const { return settings_.peoplePerExternalGroup; }
    void SetPeoplePerExternalGroup(std::uint16_t count) { settings_.peoplePerExternalGroup = count; }
    std::uint16_t GetValueB() const { return settings_.valueB; }
    void SetValueB(std::uint16_t value) { settings_.valueB = value; }
    const std::array<std::uint16_t, kValueCCount>& GetValuesC() const { return settings_.valuesC; }
    void SetValuesC(const std::array<std::uint16_t, kValueCCount>& values) { settings_.valuesC = values; }
    std::uint16_t GetSettingD() const { return settings_.settingD; }
    void SetSettingD(std::uint16_t value) { settings_.settingD = value; }
    PtrArrayC<ShiftOffsetC>& GetShiftOffsets() { return settings_.shiftOffsets; }
    const PtrArrayC<ShiftOffsetC>& GetShiftOffsets() const { return settings_.shiftOffsets; }
    // The bounds of the period users without the restricted-period right may change.
    TimebaseC& GetEntryPeriodFirst() { return settings_.entryPeriodFirst; }
    const TimebaseC& GetEntryPeriodFirst() const { return settings_.entryPeriodFirst; }
    TimebaseC& GetEntryPeriodLast() { return settings_.entryPeriodLast; }
    const TimebaseC& GetEntryPeriodLast() const { return settings_.entryPeriodLast; }
    std::uint32_t GetLockDownFlag() const { return settings_.lockDownFlag; }
    void SetLockDownFlag(std::uint32_t flag) { settings_.lockDownFlag = flag; }
    DateC GetLockDownFirst() const { return settings_.lockDownFirst; }
    DateC GetLockDownLast() const { return settings_.lockDownLast; }
    void SetLockDownDates(const DateC& first, const DateC& last)
    {
        settings_.lockDownFirst = first;
        settings_.lockDownLast = last;
    }
    // Weeks of history before today that need the view-restricted right; -1: no limit.
    std::int32_t GetHistoryWeeks() const { return settings_.historyWeeks; }
    void SetHistoryWeeks(std::int32_t weeks) { settings_.historyWeeks = weeks; }

    // --- Taken from the template -----------------------------------------
    std::uint16_t GetGroupCount() const { return settings_.groupCount; }
    void SetGroupCount(std::uint16_t count) { settings_.groupCount = count; }
    std::uint16_t GetMultiPattern() const { return settings_.multiPattern; }
    void SetMultiPattern(std::uint16_t flag) { settings_.multiPattern = flag; }
    std::uint16_t GetMajorCycleLength() const { return settings_.majorCycleLength; }
    void SetMajorCycleLength(std::uint16_t length) { settings_.majorCycleLength = length; }
    // 0 to 4.
    std::int32_t GetReliefStrategy() const { return settings_.reliefStrategy; }
    void SetReliefStrategy(std::int32_t strategy) { settings_.reliefStrategy = strategy; }
    bool GetUseUnavailable() const { return settings_.useUnavailable; }
    void SetUseUnavailable(bool use) { settings_.useUnavailable = use; }
    std::int32_t GetFormalChangeTrigger() const { return settings_.formalChangeTrigger; }
    void SetFormalChangeTrigger(std::int32_t trigger) { settings_.formalChangeTrigger = trigger; }
    std::uint16_t GetScaleTargets() const { return settings_.scaleTargets; }
    void SetScaleTargets(std::uint16_t flag) { settings_.scaleTargets = flag; }
    CTargets& GetTargets() { return settings_.targets; }
    const CTargets& GetTargets() const { return settings_.targets; }

    // --- People ----------------------------------------------------------
    // The active and retired groups, to read: groups, people and days change
    // only through the document's operations.
    const PtrArrayC<RstrGroupC>& GetGroups() const { return groups_; }
    const PtrArrayC<RstrGroupC>& GetRetiredGroups() const { return retiredGroups_; }

    // --- People management (CKXDocPeople.cpp) ----------------------------
    // Lookups see the active groups in list order and compare names exactly.
    // Structural changes number the lines again, mark the roster modified
    // and send hint 3. Every change (adding, removing, moving, retiring,
    // reinstating, renaming) needs the right to change activities: without
    // it MayChangeActivities refuses, and nothing changes.

    // The first person of that name; null when none.
    RstrPersonC* FindPersonByName(std::string_view name) const;
    // The person of that name in the group of that name; null when either is missing.
    RstrPersonC* FindPerson(std::string_view groupName, std::string_view personName) const;
    // Empties the list, then gives the groups' names.
    void GetGroupNames(std::vector<std::string>& names) const;
    std::vector<std::string> GetPersonNames() const;
    // The names of the people holding the skill.
    std::vector<std::string> GetPeopleWithSkill(std::string_view skill) const;
    // The names of the people of that grade joined by ", "; true when there is one.
    bool ListPeopleWithGrade(std::int32_t grade, std::string& names) const;
    // Appends an empty group of that name.
    RstrGroupC* AddGroup(std::string name);
    // Puts the person into the group after `after` (first when null); the
    // group becomes the person's.
    RstrPersonC* InsertPersonAfter(std::unique_ptr<RstrPersonC> person, RstrGroupC& group,
                                   const RstrPersonC* after);
    // A new person of the group, not yet in it: "New-%d" with the smallest
    // number from 1 to 99 no member bears, starting today with an empty day
    // line. Null, with "Error: Cannot allocate unique name for new member.",
    // when all are taken.
    std::unique_ptr<RstrPersonC> NewPersonInGroup(RstrGroupC& group) const;
    // Appends the person to the group and generates its days from the later
    // of its start and the roster's start up to its end date (the roster's
    // end when unset), with customisation; "Apply Customisations?" (Yes)
    // applies the group's matrix to them. Totals computed. Null, with "Error:
    // Cannot add person after roster end.", for a person starting after the
    // roster's end; the person is then discarded.
    RstrPersonC* AddPerson(RstrGroupC& group, std::unique_ptr<RstrPersonC> person);
    // Takes the person out of its group and hands it back; every reference
    // the document holds to it (selection, find, relief lists and queue, the
    // previous reliever) is dropped. Null when the person is in no group.
    std::unique_ptr<RstrPersonC> RemovePerson(RstrPersonC& person);
    // Moves the person into the target group after `after` (first when null)
    // from the date (the roster's start when earlier). Into another group the
    // days from then on come from the new group's pattern at the new place,
    // except the days the user or a relief changed (where the person's day
    // differs from what the old group's pattern gives at the old place):
    // those are carried over, and "Special activities were carried over
    // during the move, please check these." tells so once. Within the group
    // only the order changes. False, with nothing changed, for a person in
    // no active group, a target that is no active group (only retiring
    // moves someone to the retired list) or a move after itself.
    bool MovePerson(RstrPersonC& person, RstrGroupC& target, const RstrPersonC* after, const DateC& date);
    // Moves an active person to the first retired group (a group "Retired"
    // is made when there is none) as "<old group>:<name>", its days from the
    // date (the roster's start when earlier) not counted. False for a person
    // outside the active groups.
    bool RetirePerson(RstrPersonC& person, const DateC& date);
    // Moves a retired person to the end of the active target group, its days
    // from the date (the roster's start when earlier) counted again. The
    // name is the caller's to restore. False for a person outside the
    // retired groups or a target that is no active group.
    bool ReinstatePerson(RstrPersonC& person, RstrGroupC& target, const DateC& date);
    // The new name, also in the change log; modified; hint 3. A name
    // CheckPersonName or CheckGroupName refuses is refused with its message.
    bool RenamePerson(RstrPersonC& person, std::string newName);
    bool RenameGroup(RstrGroupC& group, std::string newName);
    // Called by the grade dialog before it changes the grade table, for
    // active and retired people: the grade's people become ungraded and the
    // grades above it move down by one; the grade swaps with the one above
    // (not for grade 0) or below it.
    void OnGradeDeleted(std::int32_t grade);
    void OnGradeMovedUp(std::int32_t grade);
    void OnGradeMovedDown(std::int32_t grade);
    // RstrPersonC::RenameSkill for every active and retired person.
    void RenameSkill(std::string_view oldName, const std::string& newName);

    // --- Person details and work preferences (CKXDocPersonDetails.cpp) ---
    // The names a person or group may bear: the message that refuses the
    // name, or empty. Blanks round a name do not count. A person's name may
    // not be blank ("This field cannot be left blank") nor that of another
    // member of its group ("Name is already used for another person,please
    // use another name."); a group's not blank, without ":" (retired people
    // are filed as "group:name") and not that of another active group
    // ("Name is already used for another group,please use another name.").
    std::string CheckPersonName(const RstrPersonC& person, std::string_view name) const;
    std::string CheckGroupName(const RstrGroupC& group, std::string_view name) const;
    // Takes the person details form: the name (checked, renamed in the
    // change log too), grade, contact data, holiday calendar, the two custom
    // fields (a custom-details note is made when there is none) and the
    // skills; the start and end dates only for a new member, not yet on its
    // group's list. For a person on the roster: unavailable days rebuilt,
    // modified, hint 4 when the grade changed, else hint 6. Needs the right
    // to change activities; false, with nothing changed, when refused.
    bool StorePersonDetails(RstrPersonC& person, const PersonDetailsForm& form);
    // The person's work preferences, changed at once: each needs the right
    // to change activities, refuses a form CheckWorkPrefForm refuses with
    // its message, rebuilds the person's unavailable days and marks a
    // person on the roster modified. Adding gives the new note (null when
    // refused); the state-holidays preference is added only once (null when
    // the person has one).
    CWorkPrefs* AddWorkPreference(RstrPersonC& person, const WorkPrefForm& form);
    CWorkPrefs* AddStateHolidaysPreference(RstrPersonC& person);
    // Only a repeating preference of the person changes.
    bool ChangeWorkPreference(RstrPersonC& person, CWorkPrefs& pref, const WorkPrefForm& form);
    bool RemoveWorkPreference(RstrPersonC& person, const CWorkPrefs& pref);
    // The label of custom field 1 or 2 (process-wide, kept in the
    // environment); needs the right to change activities; modified; hint 6.
    bool SetCustomLabel(int field, std::string label);

    // --- Grades and skills (CKXDocGradesSkills.cpp) -----------------------
    // Each needs the right to change the environment ("Current user is not
    // permitted to alter environment."), takes effect at once on the
    // environment and the people, and marks the roster modified; false,
    // with nothing changed, when refused.
    // A grade appended with its flag and a black display colour; a name the
    // grade table cannot keep is refused with its message, a 33rd grade
    // with "There can be no more than 32 grades.".
    bool AddGradeEntry(const std::string& name, bool stepUp);
    // The grade's name and flag; a new name gets a black display colour in
    // place of the old name's. People keep their grade index.
    bool ChangeGradeEntry(std::int32_t index, const std::string& name, bool stepUp);
    // With people on the grade: "Grade %s is used by %s. ... Proceed
    // anyway?" (No keeps it). Its people become ungraded, lower grades
    // move up one; the grade's colour stays.
    bool DeleteGradeEntry(std::int32_t index);
    // Swaps the grade with the one above (`up`) or below it, its people
    // with it; false for a grade that cannot move.
    bool MoveGradeEntry(std::int32_t index, bool up);
    // Takes the "Skill Definitions" form: every skill renamed in the form is
    // renamed in every person (two skills may trade names), then the
    // environment's skills become the form's rows in their order; hint 6.
    // Refused with its message when a name cannot be kept or repeats, or a
    // skill left out is held by active people ("Cannot delete %s, used by
    // %s").
    bool ApplySkills(const SkillsForm& form);

    // --- Saving, backups and roster properties (CKXDocSaving.cpp) --------
    // The application's settings and steps these use (backups, the
    // personnel details file, the environment, the main frame); the caller
    // keeps it alive. Without one no backup is made, no details file read
    // and the environment and main frame are left alone.
    void SetApplication(RosterApplication* application) { application_ = application; }
    RosterApplication* GetApplication() const { return application_; }
    // Whether the user holds either save right (0x10 or 0x2000).
    bool CanSave() const;
    // Saves the roster and its environment file to the path (SaveRosterFile),
    // then, with automatic backups on, makes the dated backup. Refused, with
    // nothing written, without a save right ("Current user cannot save
    // documents.") or without a path ("Cannot save - No roster name is
    // specified."). A failed backup never fails the save.
    bool OnSaveDocument(const std::filesystem::path& path);
    // Before the roster is left (New, Open, Close, exit): a user without a
    // save right is never asked and loses the modified mark; otherwise a
    // modified roster asks "Save changes to %s?" (Yes saves to its path, No
    // goes on, Cancel answers false).
    bool SaveModified();
    // Copies the saved roster and its environment file into the folder named
    // by today's date ("%Y-%b-%d", English month) in the backup folder, or in
    // the roster's own folder without one, as "<name>_NNN.ros" and
    // "<name>_NNN.rnv" with the first number from 000 to 999 for which
    // neither exists. Existing files are never replaced, and a copy that
    // fails part-way leaves no file under a backup name. A configured backup
    // folder that does not exist is reported, not made (the dated folder in
    // it is). False, with a message, when the folder is missing or cannot be
    // made, no number is free or a copy failed (the other copy is still
    // made).
    bool MakeBackup(const std::filesystem::path& savedPath);
    // File > New: empties the roster; the first document at start-up goes to
    // the application and nothing more happens. Without the create-rosters
    // right the answer is false. Else the stand-alone environment is put
    // back and, when the application asks for it, the new-roster dialog runs
    // (accepted: the environment becomes the roster's own); otherwise the
    // roster is reset.
    bool OnNewDocument();
    // The new-roster (`newRoster`) or roster properties dialog, then its
    // values taken. A new roster gets its start, sizes and day count, the
    // whole roster as totals period, default groups, members and every day
    // generated; properties that change the day count or a group size fit
    // the groups and generate the new days only; a changed personnel
    // details path alone reads that file (hint 6). A changed title (or any
    // other filed setting) marks the roster modified. False after Cancel,
    // with nothing changed. What the dialog refuses the document refuses
    // too, whatever form comes back: properties with a shorter duration, or
    // fewer people per group or external group without the right to create
    // templates, say why and change nothing; a new roster needs the right
    // to create rosters.
    bool EditProperties(bool newRoster);
    // Empties both group lists, applies the environment's template of the
    // roster's template name again, makes the default groups with their
    // members and the personnel details, generates every day; hint 8;
    // modified. Refused, with nothing changed, without the right to create
    // templates ("Current user cannot change templates.") or to change
    // activities.
    bool RegenerateFromTemplate();
    // One active group per template group, named A..Z, AA..ZZ, AAA... (or
    // "External" for the last under relief strategy 2), and a retired group
    // "Retired".
    void CreateDefaultGroups();
    // The name of the default group of that index: A for 0, Z for 25, AA
    // for 26, ZZ for 701, AAA for 702.
    static std::string DefaultGroupName(std::int32_t index);
    // With `fill`, every active group gets exactly its template size of
    // members: "<group>-<n>" appended from the roster's start with empty
    // day lines, the ones beyond it removed. Then the personnel details file
    // is read when one is named ("Cannot open personal file details,
    // continuing with defaults." when it cannot be).
    void FitGroupsToTemplate(const std::string& detailsPath, bool fill);

    // --- Personnel details file (reports/CKXDocPersonnelDetails.cpp) -----
    // A text file of every active person's details (name, grade, full name,
    // company ID, address, two phones, the two custom details, holiday
    // state, work preferences, skills) with the two custom detail labels and
    // the group names. Fields are escaped (reports/DetailsText.h), lines may
    // be of any length and end with CR LF.

    // Writes the file through a temporary file and rename; a new file is
    // readable by its owner only (0600), an existing one keeps its mode.
    // False, with "Current user cannot export data." without the right to
    // export data, "No file specified." or "Cannot create personnel detail
    // file: %s.".
    bool ExportPersonnelDetails(const std::filesystem::path& path);
    // Reads the file into the roster by position: the n-th person line to
    // the n-th active person, then the group names after the "@GroupNames"
    // line. Empty fields leave a detail as it is (the custom details are
    // taken even empty); a line of fewer than three fields does not use up
    // its person; a skill already held is not added again. When the people
    // or the group names end early: "One or more names or groups could not
    // be loaded.". A person whose work preferences hold a date that is not a
    // date keeps the preferences they had; each is logged and one warning
    // ends the read. Everybody's unavailable days are rebuilt. False, with
    // "No file specified.", "Cannot open personnel detail file: %s." or "No
    // data" (no labels line), and nothing read; false too, with one message
    // and nothing read, for a file that would give two people of a group the
    // same name. The change log follows the new names of people and groups
    // in one step, so names that swap keep their own histories. The roster
    // is marked modified when anything changed.
    bool ImportPersonnelDetails(const std::filesystem::path& path);

    // --- Activity totals and activities files (reports/CKXDocActivityTotals.cpp,
    // reports/CKXDocActivitiesFile.cpp) -------------------------------------
    // Text files with CR LF line ends, written through a temporary file and
    // rename. People are found by name (FindPersonByName), activity types by
    // name. An import reads the whole file before it changes anything: a bad
    // line changes nothing and is named in its message.

    // Writes every active person's day counts over `dayCount` days from
    // `first` (with the current carry-over counts added when
    // `includeCarryOver` is set), each person's line naming the person even
    // without counts. False, with "No file specified." or "Cannot create
    // baseline totals file: %s.".
    bool ExportActivityTotals(const std::filesystem::path& path, bool includeCarryOver, const DateC& first,
                              std::int32_t dayCount);
    // Reads the file's counts as the carry-over counts of the people it
    // names (each named person's counts replaced). Needs the right to change
    // activities and the roster open for change; marks the roster modified
    // and recalculates everybody's totals (hint 0) when anything changed.
    // Unknown activity types and people are named once each.
    bool ImportActivityTotals(const std::filesystem::path& path);
    // Writes one line per active person and day whose whole day code is one
    // of `codes`: group, person, day index and activity type name. The first
    // day and day count only fill the header. False, with "No file
    // specified." or "Cannot create activities file: %s.".
    bool ExportActivities(const std::filesystem::path& path, const DateC& first, std::int32_t dayCount,
                          const std::vector<DayCodeC>& codes) const;
    // The (day index, code) pairs of the person's days whose whole code is
    // one of `codes`, in day order.
    std::vector<std::pair<std::int32_t, DayCodeC>> GetSelectedDayCodes(const RstrPersonC& person,
                                                                      const std::vector<DayCodeC>& codes) const;
    // Sets the days the file lists, counted from this roster's first day,
    // under the right to change activities and CanChangeRoster over the days
    // written (asked once); one change-log header per run of days of one
    // person, the modified mark and hint 0. Days beyond the roster are left
    // out; people not in the roster are named once, the others imported.
    bool ImportActivitiesFile(const std::filesystem::path& path);

    // --- Crew counts of the customisation language (CKXDocCrew.cpp) ------
    // The people ahead of (group, line) (0-based) holding the activity code
    // on the date, walking the active groups from group (cycle mod group
    // count), or group 0 for cycle -1, wrapping after the last, each group's
    // people in order. When (group, line) is not among the active groups the
    // walk ends after one round. The second counts only people whose grade
    // name equals the grade exactly.
    std::int32_t CountCrewBefore(std::string_view code, const DateC& date, std::int32_t group,
                                 std::int32_t line, std::int32_t cycle) const;
    std::int32_t CountCrewWithGradeBefore(std::string_view code, std::string_view grade,
                                          const DateC& date, std::int32_t group,
                                          std::int32_t line, std::int32_t cycle) const;

    // --- Generation from the template (CKXDocGeneration.cpp) -------------
    // Groups are named by their index among the active groups (0-based) and
    // days by their index from the start date. A group's pattern record is
    // its own under the multi-pattern flag, else record 0; a group without a
    // record (beyond the records) or with a pattern of length 0 has no
    // pattern: its days are Off, its cycle -1, position 0 and length 0.
    // Under relief strategy 2 the last active group is the external group,
    // whose days are always Off.

    // Takes the template over: its settings and one pattern record per
    // pattern of the count rule (pattern lines parsed, an invalid code
    // reported; customisation texts compiled). Value A becomes 12; the relief
    // strategy changes only to a value 0..4. Empties the %work cache.
    void ApplyTemplate(const RstrTemplateC& rosterTemplate);
    // Writes the roster's settings and pattern records back into the
    // template (the patterns' customisation texts stay as they were).
    void StoreTemplate(RstrTemplateC& rosterTemplate) const;
    // The %work counts of the lines the patterns give (a cache filled by the
    // customisation, emptied by the template, generation and emptying).
    WorkCountCache& GetWorkCounts() const { return workCounts_; }
    // Applies the environment's template of the roster's template name again,
    // without touching the days; false when the environment has none.
    bool ReapplyTemplate();
    // After the environment's activity types were replaced: everybody's
    // totals recalculated, the roster marked modified, hint 0.
    void ActivityTypesChanged();
    // After the template definition dialog saved the roster's own template:
    // the roster's days regenerated from it as one revertible change. For a
    // user with the right to change templates, when the period may be
    // changed: the template is applied again; while the roster still has the
    // template's groups, every active person keeps their place and notes and
    // their days are generated afresh, the days that changed filed in the
    // change log (one change per person) so that they can be reverted; a
    // template with another number of groups rebuilds the roster from the
    // template (RegenerateFromTemplate). When the customisation stops with a
    // message every day is put back as it was. Hint 8; modified. False when
    // refused or stopped.
    bool RegenerateDaysFromTemplate();
    // After the template definition dialog saved only the roster template's
    // settings: the template applied again without touching the days, the
    // totals recalculated (targets may have changed), hints 4 and 11;
    // modified. False when the environment has no such template.
    bool ReapplyEditedTemplate();
    // Fills days [from, to) of the person's line (lengthened to `to` days)
    // from the pattern of the person's group, at the person's place in it or
    // at `line` (0-based) when that is not -1; with `customise`, every
    // patterned day passes through the pattern's customisation (a result
    // that is no code gives the void code). A person outside the active
    // groups gets Off days. Always true.
    bool GenerateLine(RstrPersonC* person, std::int32_t from, std::int32_t to, std::int32_t line,
                      bool customise) const;
    // The same for the group of that index, whatever group the person is in,
    // so that a scratch person can be generated without touching the roster.
    bool GenerateLine(RstrPersonC* person, std::int32_t group, std::int32_t from, std::int32_t to,
                      std::int32_t line, bool customise) const;
    // Regenerates days [from, from + count) of every active person (a person
    // whose line is shorter than `from` from the end of the line), runs the
    // range customisers and then every person's customisation; false when a
    // customisation stopped with a message. Empties the %work cache first.
    bool GenerateRange(std::int32_t from, std::int32_t count);
    // The customisers that work across people, over days [from, from +
    // count): the matrix patterns, then (one pattern for all groups) the
    // overflow customiser when pattern record 0 asks for it and everybody's
    // work preferences.
    void CustomiseRange(std::int32_t from, std::int32_t count);
    // Passes days [from, from + count) of the person through the pattern's
    // customisation (not-counted days, split days and days naming no type
    // are left alone). An empty result or one that is no type's code shows
    // a message and answers false; the days before it keep their results.
    bool ApplyCustomisation(RstrPersonC* person, std::int32_t from, std::int32_t count,
                            std::int32_t line);
    // The pattern cycle (-1 before the group's pattern starts) and the
    // 0-based position in the pattern of the person's group on the date,
    // without the line offset.
    void GetPatternPosition(const RstrPersonC* person, const DateC& date, std::int32_t& cycle,
                            std::int32_t& position) const;
    // The days after which the group's pattern meets the same weekdays
    // again: the least common multiple of 7 and the pattern length; 0
    // without a pattern.
    std::int32_t GetGroupCycleLength(std::int32_t group) const;
    // The day index at which the group's pattern begins (group offset plus
    // start-weekday offset) and GetGroupCycleLength, also for a pattern of
    // length 0 (cycle length 0); 0 and 0 for a group without a pattern record.
    void GetGroupStart(std::int32_t group, std::int32_t& offset, std::int32_t& cycleLength) const;
    // Lines of the group: the external group's size for the external group;
    // else the people per group, replaced by the pattern's non-zero group
    // size except under relief strategy 2.
    std::int32_t GetGroupSize(std::int32_t group) const;
    // Whether the group of that index is the external group.
    bool IsExternalGroup(std::int32_t group) const;
    // The pattern records taken from the template.
    std::int32_t GetPatternRecordCount() const { return static_cast<std::int32_t>(patternRecords_.size()); }
    // The record at the index, or null outside the records.
    const RstrPatternRec* GetPatternRecord(std::int32_t index) const;
    // The record of the group of that index, or null when it has none.
    const RstrPatternRec* GetPatternRecordForGroup(std::int32_t group) const;

    // --- Matrix customisation (CKXDocMatrix.cpp) -------------------------
    // Sets days off by the matrix of each active group's pattern over days
    // [from, end) of the group's people; rows of unequal lengths show a
    // message and end it there (false).
    bool ApplyMatrixPatternAll(std::int32_t from, std::int32_t end);
    // The matrix of the person's group over days [from, end) of the person;
    // false when the matrix could not be applied.
    bool ApplyMatrixPattern(RstrPersonC* person, std::int32_t from, std::int32_t end);

    // --- Change log (CKXDocReliefLog.cpp) --------------------------------
    // The roster's change log; the document owns it for its whole life and
    // ResetRoster empties it.
    ReliefLogC& GetReliefLog();
    const ReliefLogC& GetReliefLog() const;
    // Reverts the person's logged change of `count` days from `first`: the
    // newest header of the person covering those days gives each day's old
    // code back to the person and to the day's reliever (found by group and
    // name among the active groups), and leave notes starting on a reverted
    // day and formal changes on it are removed. Skipped days stay as they
    // are. A day outside the person's line is left alone and logged. A
    // reliever who cannot be found, or whose line does not hold the day, is
    // logged and left alone, and the person's own day is still restored.
    // The header is removed, even when only some of its days were asked
    // for. When a day was restored, the totals of the people changed are
    // recalculated, the document is marked modified and hints 13 and 0 are
    // sent. The error log is emptied first; when errors were logged a
    // warning names their count and the answer is false.
    bool ReinstateReliefs(RstrPersonC& person, const DateC& first, std::int32_t count);

    // --- Relief candidates (CKXDocRelief.cpp) ----------------------------
    // Who could take over an absent person's shift on one day, by the
    // roster's relief strategy, and the one to use. The search fills the
    // candidate list and changes no day.

    // Nothing when the absent person's activity on the date is no work
    // activity. Otherwise the strategy's candidates are found: by the
    // selector strategy (list-all) every candidate is appended to the
    // candidate list, and when there is none only hint 13 is sent; by the
    // other strategies the one picked relief is appended, and nothing
    // happens when there is none.
    void ReliefForAbsence(const RstrPersonC& absent, const DateC& date);
    // Replaces `candidates` by the people who could relieve the absent
    // person on the day and answers their number; `listAll` is cleared, and
    // set only by strategy 4. Strategies 0 (the absent person's group), 1
    // (the group the shift-offset list names) and 2 (the last active group)
    // take, in group order, every member whose day is Off or Standby and
    // who is a suitable relief; with none, the strategy's "Cannot find
    // relief" message is shown. Strategy 1 takes the place k (from 1) of the
    // first shift offset whose code is the absent person's code of the day
    // and for which (offset + 2k) mod (the first pattern's length) is the
    // day's position in the group's pattern; the group is the absent
    // person's group index plus k, modulo 5 when each group has its own
    // pattern, else modulo the number of active groups. No such offset, or
    // an index that names no active group, gives nobody and the message.
    // Strategy 3 (handled outside the roster), like any unknown strategy,
    // gives nobody and no message. Strategy 4 takes the relief selector of
    // the absent activity: none named gives nobody and no message; a named
    // one sets `listAll` and gives the people it lets through.
    std::int32_t FindReliefCandidates(const RstrPersonC& absent, std::int32_t day,
                                      std::vector<RstrPersonC*>& candidates, bool& listAll);
    // Whether reliefs are handled outside the roster: strategy 3, and any
    // value that is no strategy (a legacy file may hold one above 4).
    bool HandlesReliefsOutside() const;
    // Whether the person's activity on the day is the Off or the Standby type.
    bool IsOffOrStandby(const RstrPersonC& person, std::int32_t day) const;
    // Whether the candidate may cover the absent person's post: the skills
    // and grade test of RstrPersonC::CanBeCoveredBy.
    static bool IsSuitableRelief(const RstrPersonC& absent, const RstrPersonC& candidate);
    // Appends candidates for the day to the candidate list as (candidate,
    // start date + day). Without `pickOne`, every candidate in list order.
    // With it, only one: `previous` when it is among them, else the least
    // loaded, the earlier on a tie. The load is the sum of the candidate's
    // day counts of every work activity, plus once more those of Rday and
    // Rnight. Nothing for no candidates. A candidate whose line does not
    // reach the day is left out.
    void PickRelief(const std::vector<RstrPersonC*>& candidates, const RstrPersonC* previous,
                    std::int32_t day, bool pickOne);
    // The people offered as reliefs (a copy, in the order appended).
    std::vector<PersonDay> GetReliefCandidates() const { return reliefSession_.candidates; }
    void ClearReliefCandidates() { reliefSession_.candidates.clear(); }
    // The reliever last applied in the current relief run (null for none);
    // ReliefForAbsence prefers it. The run sets it when it applies a relief
    // and clears it when it starts.
    RstrPersonC* GetPreviousRelief() const { return reliefSession_.previousRelief; }
    void SetPreviousRelief(RstrPersonC* person) { reliefSession_.previousRelief = person; }

    // --- Relief run (CKXDocReliefRun.cpp) --------------------------------
    // Absences are queued and their days walked in order; each day's
    // relief is found (ReliefForAbsence) and applied, one change-log header
    // per run of consecutive days of one person. The run pauses on a day
    // with two or more candidates until ChooseRelief or
    // ClearPendingReliefs. Days outside the person's line are never changed.

    // Sets the code on `dayCount` days from `first` of the person (the part
    // within the person's line): checks the roster-note requirement, offers
    // automatic reliefs for leave (unless reliefs are handled outside the
    // roster), asks the leave form number when the user must give one, then
    // queues a relief run or changes the days directly under one header.
    // False when it stopped without a change.
    bool SetDayActivity(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code);
    // Queues the days of the range within the person's line and starts a
    // run; nothing when the user may not change activities.
    void QueueAbsence(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code);
    // Appends one request for the dates within the person's line; none for
    // no such date.
    void QueueAbsenceDays(RstrPersonC& person, const std::set<DateC>& dates, DayCodeC code);
    // Resets the ask state, the previous relief and the candidate list, and
    // walks the queue: a paused run from the day it waits on (its handled
    // list kept), else from the first request with an empty handled list.
    void StartReliefRun();
    // Walks the queue until it is empty (the open header is filed and the
    // work-preferences run ends) or a day needs the user's choice; hint 13.
    void ProcessReliefQueue();
    // Whether a run is pending: paused on a day (its last day included)
    // or with a further day to take.
    bool HasPendingRelief() const;
    // Moves the walk to the next day (the first after a restart); false when
    // there is none.
    bool NextPendingRelief();
    // The next walk starts at the first request.
    void RestartPendingReliefs() { reliefSession_.Restart(); }
    // The person of the request being handled; null after a restart or at
    // the end of the queue.
    RstrPersonC* GetPendingReliefPerson() const;
    // Applies the reliever chosen among the candidates of the paused day and
    // goes on with the run; false, with nothing changed, when no run is
    // paused, the reliever is not a candidate of the day or the user may
    // not change activities (the run stays paused).
    bool ChooseRelief(RstrPersonC& reliever);
    // Abandons a paused run: the queue and both lists are emptied, the days
    // applied so far stay logged under their header; a work-preferences run
    // ends with it (both of its flags cleared, its log kept as the last
    // log); hint 13.
    void ClearPendingReliefs();
    // Applies one absence day: with a reliever both days are set and
    // logged; without one "Confirm Replacement" decides (for a work day,
    // unless reliefs are handled outside the roster) whether the day is set,
    // logged as skipped or left alone. Hint 2 with the changed cells. The
    // day the run is on is logged in the run's open header; any other day
    // (outside a run, or of another person) under a header of its own.
    // True when the day changed; false when it was skipped, cancelled or
    // refused by the formal-change check, or when the user may not change
    // activities (MayChangeActivities).
    bool ApplyRelief(RstrPersonC& absent, RstrPersonC* reliever, DayCodeC code, const DateC& date);
    // Sets the code on the days of the range within the person's line
    // without reliefs, under one header; hint 0 after each day. False for
    // no such day, or when the user may not change activities.
    bool ApplyActivityRange(RstrPersonC& person, const DateC& first, std::int32_t dayCount,
                            DayCodeC code);
    // Whether (person, date) is a candidate; without `matchPerson` whether
    // the date is that of the first candidate.
    bool IsInReliefList(const RstrPersonC* person, const DateC& date, bool matchPerson) const;
    // The reliefs applied in the current run (a copy, in the order applied).
    std::vector<PersonDay> GetHandledReliefs() const { return reliefSession_.handled; }

    // --- Roster file (CKXDocSerialize.cpp) -------------------------------
    // Writes the whole roster in the current file version, or reads a roster
    // file of any version from 0x101 to 0x310 into an emptied document. On
    // reading, `rosterPath` names the file read: its companion environment
    // file (CompanionEnvironmentPath) is loaded and the roster's template
    // applied; at the end the version becomes current, no person is
    // selected, the totals are computed, the lines numbered and hint 4
    // sent. Every length, count and index read is
    // checked. Throws ArchiveError for a damaged file (including bytes left
    // after the roster), RosterRefusedError after showing why a file too new
    // or without its template cannot be opened, and ProfileError when the
    // environment file cannot be read. A failed read leaves the document
    // partly filled: OpenRosterFile therefore reads into a fresh document.
    void Serialize(Archive& archive, const std::filesystem::path& rosterPath = {});
    // The file the roster was last read from or saved to; empty for none.
    const std::filesystem::path& GetPathName() const { return pathName_; }
    void SetPathName(std::filesystem::path path) { pathName_ = std::move(path); }

    // --- Day editing (CKXDocEditing.cpp, CKXDocDayNotes.cpp) -------------
    // Days are day indices from the start date unless a date is taken. The
    // changing operations end through FinishEdit: the changed people's
    // totals over the totals period, the modified mark and hint 0, unless
    // said otherwise.

    // Crew modes of FindDayCrew.
    static constexpr std::int32_t kCrewShift = 0;  // working the person's shift
    static constexpr std::int32_t kCrewDay = 1;    // everybody working that day
    static constexpr std::int32_t kCrewGroup = 2;  // the person's group that day

    // Whether the user may change `dayCount` days from `first`. Refused with
    // "Roster is locked for change." during a lock-down that includes today,
    // unless the user's login group bears the reserved name; allowed within
    // the allowed data-entry period; outside it a user with the restricted-
    // period right is asked whether to go on, anybody else is told the
    // period and refused.
    bool CanChangeRoster(const DateC& first, std::int32_t dayCount);
    // Whether the user holds the right to change activities; refused with
    // "Current user cannot change activities.". Every operation that edits
    // days for the user (setting, moving, cutting, pasting, splitting,
    // reverting them, marking an absence) tests it before anything else.
    bool MayChangeActivities() const;
    // Moves `dayCount` days from `first` of the source to the target (the
    // source's days become blank) or, with `exchange`, swaps them; split days
    // move with their pieces. Days beyond the roster are left out. False,
    // with nothing changed, for the same person, no days, or when
    // CanChangeRoster refuses the days. No change-log entries.
    bool MoveDays(RstrPersonC& source, RstrPersonC& target, const DateC& first,
                  std::int32_t dayCount, bool exchange);
    // Appends to `crew` every person of the active groups (the person
    // included) whose day is counted and who, by the mode, works the
    // person's shift (the same code, a logged previous code equal to it, or
    // a working activity whose times overlap the person's), works at all,
    // or belongs to the person's group. Answers the number appended.
    std::int32_t FindDayCrew(std::int32_t mode, const RstrPersonC& person, std::int32_t day,
                             std::vector<RstrPersonC*>& crew) const;
    // Whether two shifts overlap: each ends its duration after its start on
    // the 24-hour clock, an end before its start being on the next day.
    static bool ShiftTimesOverlap(const TimeC& startA, const TimeC& durationA, const TimeC& startB,
                                  const TimeC& durationB);

    // The block buffer: one line per person of a copied block, each as long
    // as the copied range, split days with their pieces. It survives the
    // emptying of the roster.
    const std::vector<RstrDaysC>& GetBlock() const { return blockLines_; }
    // Copies `dayCount` days from `first` of `people` consecutive members of
    // the person's group, starting with the person, into the block buffer.
    // False, with "Internal error: copy  past end of group", when the group
    // has fewer members from the person on.
    bool CopyBlock(const RstrPersonC& person, std::int32_t people, const DateC& first,
                   std::int32_t dayCount);
    // Copies as CopyBlock ("Internal error: cut past end of group"), then
    // sets each person's days to Off, filing one change-log header per
    // person with each day's previous code.
    bool CutBlock(RstrPersonC& person, std::int32_t people, const DateC& first,
                  std::int32_t dayCount);
    // Writes the block buffer's lines from `first` on to the person and the
    // following members of the group ("Cannot paste past end of group" when
    // there are too few), one change-log header per person. A block running
    // past the roster's last day is cut there. False, with nothing changed,
    // for an empty buffer, a date outside the roster, or when
    // CanChangeRoster refuses the pasted days. The buffer is kept.
    bool PasteBlock(RstrPersonC& person, const DateC& first);

    // False with no selected person, or when a day of the selected range
    // bears the Unavailable type and that type is leave; else true.
    bool CheckRangeAvailable() const;
    // Adds an absence marker on the date when `add` is set and none covers
    // it, or removes the marker covering it; true (modified, hint 0) when
    // something changed.
    bool ToggleAbsentMarker(RstrPersonC& person, const DateC& date, bool add);
    // Asks for the roster note of `dayCount` days from `first`. Required:
    // until a note is added or the user gives up ("A Note must be
    // entered."); false only then. Else an existing note of exactly the
    // range, or one covering a day of it that the user chooses to edit, is
    // changed or deleted; otherwise a new note can be added. Hint 0 always.
    // Changing or deleting a note needs the right to change activities
    // (without it the note is only shown); filing a new one needs that
    // right or the right to add roster notes ("Current user cannot add
    // roster notes.", and no dialog). A required note is asked by a day
    // edit, which has tested its rights.
    bool AddNote(RstrPersonC& person, const DateC& first, std::int32_t dayCount, bool required);
    // True unless the code's activity type needs a note and the user must
    // give one; then AddNote (required) over `dayCount` days from the day.
    bool RequireRosterNote(DayCodeC code, RstrPersonC& person, std::int32_t day,
                           std::int32_t dayCount);
    // Asks for the leave form number of `dayCount` days from `first` until
    // one is entered (a leave note is filed: true) or the user gives up
    // ("A leave note must be entered.": false).
    bool AddLeaveNote(RstrPersonC& person, const DateC& first, std::int32_t dayCount);
    // The grid's leave-note command over `dayCount` days from `first`: the
    // leave note of exactly that range is changed or deleted; else one
    // covering the first day may be changed after a question; else a new
    // number can be filed over the range. Hint 0 always; true when a note
    // changed (modified).
    bool EditLeaveNote(RstrPersonC& person, const DateC& first, std::int32_t dayCount);
    // The grid's formal change command on the person's date: one of the
    // day's formal changes (the user picks among them) is changed or
    // deleted, or a new one, starting from the day's activities and their
    // hours, is filed. True (modified, hint 0) when a note changed; false
    // after Cancel.
    bool EditFormalChangeNote(RstrPersonC& person, const DateC& date);
    // Whether a change of the day from the old to the new activities may go
    // on. By the formal-change trigger (0 a tracked new activity, 1 a
    // tracked old one, 2 either, else never) the formal change dialog is
    // shown, which files a formal change, a roster note or nothing; false
    // only when it is cancelled. Always true while work preferences are
    // applied. No totals or hint.
    bool RecordFormalChange(RstrPersonC& person, std::int32_t day,
                            const std::vector<ActivityType>& oldActivities,
                            const std::vector<ActivityType>& newActivities);
    // Sets the day's code when RecordFormalChange allows it (true); no
    // totals, hint or modified mark. False, asking nothing, for a day outside
    // the person's line.
    bool ChangeDayCode(RstrPersonC& person, DayCodeC code, std::int32_t day);
    // Edits the timed pieces of the person's day in the split-day dialog;
    // after OK the day becomes Off (no pieces), a plain day (one piece equal
    // to the type of its name), or a split day, and the formal change is
    // recorded. False when the dialog or CanChangeRoster refused.
    bool SplitDayActivity(RstrPersonC& person, const DateC& date);
    // True, with "Used in Roster by %s (%s), day %s" in `message`, when a
    // day of an active or retired person (counted or not, or a piece of a
    // split day) bears the activity type.
    bool IsActivityTypeUsed(const ActivityType& type, std::string& message) const;

    // Set while work preferences are applied: no formal change is asked.
    void SetNoFormalChangePrompt(bool set) { reliefSession_.noFormalChangePrompt = set; }
    bool GetNoFormalChangePrompt() const { return reliefSession_.noFormalChangePrompt; }
    // Set while work preferences are applied: reliefs and days taken off
    // are written to the work-preferences log text, which the end of a
    // relief run copies to the last log text.
    void SetApplyingPreferences(bool set) { reliefSession_.applyingPreferences = set; }
    bool IsApplyingPreferences() const { return reliefSession_.applyingPreferences; }
    const std::string& GetWorkPrefsLogText() const { return reliefSession_.prefsLogText; }
    const std::string& GetWorkPrefsLastText() const { return reliefSession_.prefsLastText; }

    // --- Work preferences (CKXDocWorkPrefs.cpp) ---------------------------
    // Rebuilds the unavailable dates of every person of the active groups
    // from their work-preference notes, in note order: a repeating day gives
    // its repeats from its first date, every `interval` weeks (its first
    // date alone for an interval of 0 or below), on or after the roster's
    // first day and up to its last date or the roster's last day; the
    // holidays preference gives the public holidays of the person's holiday
    // calendar within the roster (none without a calendar). Only the
    // roster's days are kept, a bit a day. Run after a read, after the
    // roster's days change and after a person's preferences change.
    void RebuildUnavailability();
    // The same for one person (of any list).
    void RebuildUnavailability(RstrPersonC& person) const;
    // Applies the work preferences of the person, or of everybody for null,
    // to days [from, from + count) (CWorkPrefsApplier), with a fresh log that
    // begins with the date and time of the run. While it runs no formal
    // change is asked and every day taken off or relieved is logged. When it
    // ends with a relief run paused, both flags stay set until that run ends
    // or is abandoned; otherwise they are cleared and the log becomes the
    // last log. Like every day edit it needs the right to change activities,
    // and the days it would take pass CanChangeRoster once, as one range
    // from the first to the last: a refusal (or No) changes nothing.
    void ApplyWorkPreferences(std::int32_t from, std::int32_t count, RstrPersonC* person);
    // Empties the work-preferences log (not the last log).
    void ClearWorkPrefsLog();

    // --- Totals period ---------------------------------------------------
    // First day of the totals period; -1 means the cycle that contains today.
    DateC GetTotalsStartDate() const { return settings_.totalsStart; }
    std::uint16_t GetTotalsLength() const { return settings_.totalsLength; }

    // --- Totals (CKXDocTotals.cpp) -------------------------------------
    // Shows the resolved totals period in the status bar's totals pane;
    // called by the operations that set the period or compute everybody's
    // totals over it (SetTotalsPeriod, RecalcAllTotals), never by a query.
    using TotalsPaneHook = std::function<void(const DateC& first, const DateC& last)>;
    void SetTotalsPaneHook(TotalsPaneHook hook) { totalsPaneHook_ = std::move(hook); }
    // The day counts of every person, the active groups first, then the
    // retired ones, over [first, first + count); day index 0 is the start date.
    void CalcAllTotals(const DateC& first, std::int32_t count);
    // The totals period as its first and last day: a stored first day with
    // its length (the first day alone for length 0), or for the marker -1
    // the roster cycle that contains today (GetCurrentCycle). A query: no
    // hook or callback is called.
    void GetTotalsPeriod(DateC& first, DateC& last) const;
    // The same for a group (CKXDocTotalsPeriod.cpp): for the marker -1 the
    // group's own cycle that contains today, its cycle length and pattern
    // offset deciding (the whole roster when it has no cycle); not shown in
    // the totals pane. A null group is the roster's period.
    void GetTotalsPeriod(DateC& first, DateC& last, const RstrGroupC* group) const;
    // Either date unset stores the marker -1 (the current cycle). Otherwise
    // the first day is kept within the roster's days, the last day between
    // the first and the roster's last day, and the period stored as the
    // first day and its length. Then the resolved period is shown through
    // the totals-pane hook, every person's totals are computed over it and
    // the totals-period callback is called with it.
    void SetTotalsPeriod(const DateC& first, const DateC& last);
    // Opens the "Roster Period" dialog on the stored period (both dates unset
    // for the marker) and the roster's first and last day; after OK sets the
    // chosen period and sends hint 5.
    void ChooseTotalsPeriod();
    // Empties the carry-over counts of every person of the active groups and
    // marks the roster modified.
    void ResetCarryOverTotals();
    // Open the "Totals to Display" dialog on the process's roster
    // (personal) totals items or line totals items; hint 11 after OK.
    void OnChoosePersonTotals();
    void OnChooseLineTotals();
    // The person's day counts over the resolved totals period, after a change
    // of the person's days.
    void RecalcPersonTotals(RstrPersonC& person);
    // After a change of the person's days: the totals again, and the
    // selection callback when the person is the selected one.
    void PersonDaysChanged(RstrPersonC& person);
    // Every person's day counts over the resolved totals period, after the
    // roster was read, created, extended or regenerated; the period is shown
    // through the totals-pane hook.
    void RecalcAllTotals();

    // --- View state ------------------------------------------------------
    // Stores the flags, sets the default printer to landscape (portrait in
    // personal-totals mode) and sends hint 4.
    void SetViewFlags(std::uint32_t flags);
    std::uint32_t GetViewFlags() const { return view_.viewFlags; }
    // Shows only the active group of that index (-1 all), numbers the lines
    // again and sends hint 4.
    void SetGroupFilter(std::int32_t index);
    std::int32_t GetGroupFilter() const { return view_.groupFilter; }
    // View > Column Totals and View > Roster Codes; the caller sends the hint.
    bool ShowsColumnTotals() const { return view_.columnTotals; }
    void SetShowColumnTotals(bool shown) { view_.columnTotals = shown; }
    bool ShowsRosterCodes() const { return view_.rosterCodes; }
    void SetShowRosterCodes(bool shown) { view_.rosterCodes = shown; }
    // The display lines of the list shown (active or retired).
    std::int32_t GetShownLineCount() const { return ShownLineCount(); }

    // --- Selection -------------------------------------------------------
    // Nothing when the person is already selected; else selects the person
    // (null for none) and no group, drops the day range, sends hint 7 and
    // calls the selection callback with (person, no group).
    void SelectPerson(RstrPersonC* person);
    // Selects the group and calls the selection callback with (no person,
    // group); no hint.
    void SelectGroup(RstrGroupC* group);
    RstrPersonC* GetSelectedPerson() const { return selection_.selectedPerson; }
    RstrGroupC* GetSelectedGroup() const { return selection_.selectedGroup; }
    // The selected days: the first date, the day count (0: no day range) and
    // the people count (consecutive members of the selected person's group).
    DateC GetSelectionDate() const { return selection_.selectionDate; }
    void SetSelectionDate(const DateC& date) { selection_.selectionDate = date; }
    std::int32_t GetSelectionDays() const { return selection_.selectionDays; }
    void SetSelectionDays(std::int32_t count) { selection_.selectionDays = count; }
    std::int32_t GetSelectionPeople() const { return selection_.selectionPeople; }
    void SetSelectionPeople(std::int32_t count) { selection_.selectionPeople = count; }
    // The current date, one day framed across the grid, and whether it is shown.
    DateC GetCurrentDate() const { return selection_.currentDate; }
    void SetCurrentDate(const DateC& date) { selection_.currentDate = date; }
    bool IsCurrentDateShown() const { return selection_.currentDateShown; }
    void SetCurrentDateShown(bool shown) { selection_.currentDateShown = shown; }

    // --- Find ------------------------------------------------------------
    // Stores the text lower-cased, forgets the last person found and looks
    // for the first match (FindNextName's answer).
    bool SetFindText(std::string_view text);
    // Looks through the shown list after the last person found for the next
    // person whose lower-cased name contains the text; selects that person,
    // sends hint 9 and answers true. False, with nothing changed, when no
    // further person matches: the search does not wrap. When the last person
    // found is no longer in the shown list the search starts at its first
    // person.
    bool FindNextName();
    const std::string& GetFindText() const { return selection_.findText; }

    // --- Lines -----------------------------------------------------------
    // Numbers the display lines of both lists: each shown active group (by
    // the filter, and only with people unless group headings are shown) gets
    // a heading line followed by one line per person; every retired group is
    // numbered by a second counter. Groups and people left out get line -1.
    void NumberLines();
    // The person on the line of the shown list; null for a heading line, a
    // line beyond the list or (active list) a group the filter hides.
    RstrPersonC* GetPersonAtLine(std::int32_t line) const;
    // The group whose heading is on the line, by the same rules.
    RstrGroupC* GetGroupAtLine(std::int32_t line) const;
    std::int32_t GetPersonLine(const RstrPersonC& person) const;
    bool HasLines() const { return view_.lineCount > 0; }
    std::int32_t GetLineCount() const { return view_.lineCount; }
    std::int32_t GetRetiredLineCount() const { return view_.retiredLineCount; }
    // The last person of the last active group that has people; null when none.
    RstrPersonC* GetLastPerson() const;

    // --- Dates -----------------------------------------------------------
    // The first day the grid shows: without the view-restricted right and
    // with a history limit, today less that many weeks but not before the
    // start date; otherwise the start date.
    DateC GetFirstVisibleDate() const;
    // The allowed data-entry period; `end` is the first day after it. A last
    // bound of today (moved by its count) or of a fixed date names the last
    // allowed day, so that day is inside; the end of the roster is the day
    // after the roster's last day.
    void GetEditPeriod(DateC& first, DateC& end) const;
    // The major cycle that contains today, kept within the roster (the first
    // cycle before it starts, the last after it ends), its end not after the
    // roster's; the whole roster without a cycle. `end` is exclusive.
    void GetCurrentCycle(DateC& first, DateC& end) const;

private:
    friend class CKXDocTestAccess;
    // Work preferences set their days through SetActivityRange: the
    // operation that runs them has tested the rights once for the run.
    friend class CWorkPrefsApplier;

    struct ObserverEntry {
        ObserverId id;
        UpdateObserver observer;
    };

    // The one way every operation that changed days or day notes ends: the
    // day counts of the people it touched over the totals period (everybody's
    // when it says so), the selection callback when it asks and the selected
    // person was touched, the modified mark, then its hints in order. An
    // operation that changed nothing does not call it.
    void FinishEdit(const DayEdit& edit);

    // Drops every pointer the document keeps to a person or group.
    void ForgetAllReferences();
    // Drops the pointers to one person that leaves the roster: the selection
    // (with its day range) and the last person found.
    void ForgetPerson(const RstrPersonC* person);

    // Person details (CKXDocPersonDetails.cpp): a work preference changed.
    void FinishWorkPrefsChange(RstrPersonC& person);
    // Grades and skills (CKXDocGradesSkills.cpp): the right to change them.
    bool MayChangeEnvironmentNames() const;

    // People management (CKXDocPeople.cpp).
    // Takes the person out of its group, keeping every reference to it.
    std::unique_ptr<RstrPersonC> DetachPerson(RstrPersonC& person);
    // Sets or clears bit 7 on the person's days from the index (0 when
    // earlier) to the line's end.
    void SetCountedFrom(RstrPersonC& person, std::int32_t from, bool counted);
    void SwapGrades(std::int32_t a, std::int32_t b);
    void ForEachRosterPerson(const std::function<void(RstrPersonC&)>& change);
    // The day index of the date: days since the roster's start.
    std::int32_t DayIndex(const DateC& date) const;
    // Lines numbered, then the edit finished with hint 3: the totals of the
    // person whose days changed (none for null), modified.
    void FinishPeopleChange(RstrPersonC* daysChanged);

    // Saving and roster properties (CKXDocSaving.cpp).
    // Whether the form's properties may be taken (the dialog's own checks).
    bool MayTakeProperties(const RosterPropertiesForm& form, bool newRoster) const;
    // Both group lists emptied, every reference to their people dropped.
    void EmptyGroupLists();
    // Totals, lines, hint 8, modified and the totals pane after a rebuild.
    void FinishRosterRebuild();
    // Files the person's whole line with its codes before a regeneration
    // when the regeneration changed any of its days.
    void LogRegeneratedDays(const RstrPersonC& person, const RstrDaysC& before);
    // The application's personnel details path; empty without one.
    std::string PersonalDetailsPath() const;

    // Personnel details file (reports/CKXDocPersonnelDetails.cpp): the
    // fields of one person line, unescaped, given to the person. False when
    // the person's work preferences were refused (logged).
    bool ApplyDetailsFields(RstrPersonC& person, const std::vector<std::string>& fields);
    void NotifySelection(RstrPersonC* person, RstrGroupC* group);
    void ShowTotalsPeriod(const DateC& first, const DateC& last);
    bool IsObserver(ObserverId id) const;

    const PtrArrayC<RstrGroupC>& ShownList() const;
    bool IsGroupShownAt(const PtrArrayC<RstrGroupC>& list, std::int32_t groupIndex) const;
    std::int32_t ShownLineCount() const;

    // Relief candidates (CKXDocRelief.cpp).
    // Appends every member of the group whose day is Off or Standby and who
    // may cover the absent person; answers the number appended.
    std::int32_t AddFreeMembers(const RstrGroupC* group, const RstrPersonC& absent, std::int32_t day,
                                std::vector<RstrPersonC*>& candidates) const;
    std::int32_t FindWithinRosterCandidates(const RstrPersonC& absent, std::int32_t day,
                                            std::vector<RstrPersonC*>& candidates) const;
    // The people the named relief selector lets through for the absent
    // person's day, into `candidates`; answers their number.
    std::int32_t ApplyActivitySelector(const std::string& selector, const RstrPersonC& absent,
                                       std::int32_t day, std::vector<RstrPersonC*>& candidates) const;

    // Relief run (CKXDocReliefRun.cpp).
    // ApplyRelief and ApplyActivityRange after the rights test: the steps of
    // a run the document has already let go on (a relief run, work
    // preferences, generation).
    bool ApplyReliefDay(RstrPersonC& absent, RstrPersonC* reliever, DayCodeC code, const DateC& date);
    bool SetActivityRange(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code);
    // Files the open header when it holds entries and drops it.
    void FileOpenHeader();
    // Ends the run state when the roster is emptied: nothing is filed.
    void DropReliefRun();
    // Drops the person's requests and list entries; its open header is filed.
    void ForgetReliefPerson(const RstrPersonC* person);
    // One day of a direct change: sets the code (or the one the
    // customisation gives, when the user takes it), and Unavailable or Off
    // for leave over a day off. Answers the code chosen after the
    // customisation question; none when the formal-change check refused the
    // day, which is then unchanged.
    std::optional<DayCodeC> SetOneDay(RstrPersonC& person, std::int32_t day, DayCodeC code);
    // Leave set on a day that was Off or Standby leaves the day Unavailable
    // (when the roster uses it) or Off instead.
    void KeepDayOff(RstrPersonC& person, std::int32_t day, DayCodeC oldCode);
    // Both answer false when the day ended without a change to announce.
    bool ApplyReliever(RstrPersonC& absent, RstrPersonC& reliever, DayCodeC code, std::int32_t day,
                       relLogHdrC& header, CUpdates& changed);
    bool ApplyWithoutReliever(RstrPersonC& absent, DayCodeC code, std::int32_t day,
                              relLogHdrC& header, CUpdates& changed);

    // Work preferences (CKXDocWorkPrefs.cpp).
    // Everybody's preferences over days [from, from + count) as a step of
    // generation: no rights or period test, the days are being made.
    void RunWorkPreferences(std::int32_t from, std::int32_t count);
    // A fresh log with its heading, no formal change asked; the end keeps
    // both flags while a relief run is paused, else clears them and keeps
    // the log as the last log.
    void BeginWorkPreferencesRun();
    void EndWorkPreferencesRun();

    // Roster file (CKXDocSerialize.cpp).
    void WriteRoster(Archive& archive);
    void ReadRoster(Archive& archive, const std::filesystem::path& rosterPath);
    void ReadLegacyPatternBlock(Archive& archive);
    void FinishRead();

    // The roster's parts come first, down to the relief session: TakeRoster
    // hands each of them over, so a new part joins it there.

    // The roster's settings (filed, or taken from the template) and the
    // totals period; their defaults are RosterSettings'.
    RosterSettings settings_;
    // The pattern records taken from the template.
    std::vector<std::unique_ptr<RstrPatternRec>> patternRecords_;
    // The %work counts of the lines generated from the patterns; a cache,
    // so const queries fill it. Emptied whenever lines or patterns change.
    mutable WorkCountCache workCounts_;

    // People and the cut-and-paste block (not emptied with the roster).
    PtrArrayC<RstrGroupC> groups_;
    PtrArrayC<RstrGroupC> retiredGroups_;
    std::vector<RstrDaysC> blockLines_;

    // The change log (emptied with the roster).
    std::unique_ptr<ReliefLogC> reliefLog_;

    // How the roster is shown, and what is selected and found.
    ViewState view_;
    SelectionState selection_;

    // The relief run and the work preferences being applied.
    ReliefSession reliefSession_;

    // Document state and the hooks the program sets.
    bool modified_ = false;
    std::filesystem::path pathName_;
    const SessionUser* user_ = nullptr;
    RosterApplication* application_ = nullptr;
    std::uint32_t userRights_ = 0;
    std::string userLoginGroup_;
    std::vector<ObserverEntry> observers_;
    ObserverId nextObserverId_ = 1;
    SelectionCallback selectionCallback_;
    const void* selectionCallbackOwner_ = nullptr;
    TotalsPeriodCallback totalsPeriodCallback_;
    const void* totalsPeriodCallbackOwner_ = nullptr;
    PrinterOrientationHook printerOrientationHook_;
    TotalsPaneHook totalsPaneHook_;
};

}  // namespace korvex
