#pragma once

#include "model/CTargets.h"
#include "model/DateC.h"
#include "model/PtrArrayC.h"
#include "model/RstrDaysC.h"
#include "model/RstrGroupC.h"
#include "model/ShiftOffsetC.h"
#include "model/TimebaseC.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvex {

class CUpdates;  // the cells changed by one relief, defined with the totals

// The update hints: what changed, told to every view.
namespace hint {
inline constexpr int kDaysChanged = 0;         // days, notes or activity types
inline constexpr int kDisplayChanged = 1;      // display font size or column totals shown
inline constexpr int kReliefApplied = 2;       // one relief; carries the changed cells
inline constexpr int kPeopleChanged = 3;       // people moved, retired, reinstated, added, removed
inline constexpr int kViewChanged = 4;         // view flags, group filter, presentation, roster read
inline constexpr int kTotalsPeriod = 5;        // totals period chosen
inline constexpr int kDetailsChanged = 6;      // grades or personal details
inline constexpr int kSelection = 7;           // selection changed
inline constexpr int kRosterRebuilt = 8;       // roster emptied or rebuilt
inline constexpr int kNameFound = 9;           // scroll to the selected person
inline constexpr int kLayoutChanged = 10;      // line-totals column or grid size
inline constexpr int kTotalsItems = 11;        // totals items or targets
inline constexpr int kCalendarOrLook = 12;     // holidays, outages, fonts or colours
inline constexpr int kReliefListsChanged = 13; // relief-run candidate and handled lists
}  // namespace hint

// The roster document: the one open roster and the owner of everything in it
// (settings, active and retired groups with their people, the totals period,
// the selection, the view state and the cut-and-paste block). Views register
// as observers and learn of every change through numbered update hints,
// delivered synchronously inside the operation that causes them.
class CKXDoc {
public:
    using ObserverId = int;
    // Called with the hint and, for hint 2 only, the changed cells (else null).
    using UpdateObserver = std::function<void(int hint, const CUpdates* changed)>;
    // Called with (person, no group), (no person, group), or with the selected
    // person after its days changed.
    using SelectionCallback = std::function<void(RstrPersonC* person, RstrGroupC* group)>;
    // Called with the first and last day after the totals period changed.
    using TotalsPeriodCallback = std::function<void(const DateC& first, const DateC& last)>;
    // Sets the default printer to landscape (true) or portrait (false).
    using PrinterOrientationHook = std::function<void(bool landscape)>;

    static constexpr std::uint16_t kFileVersion = 0x310;

    // View flags.
    static constexpr std::uint32_t kShowActive = 0x1;
    static constexpr std::uint32_t kShowRetired = 0x2;
    static constexpr std::uint32_t kPersonalTotals = 0x4;

    // The right that lets a user see days before the history limit.
    static constexpr std::uint32_t kRightViewRestrictedData = 0x4000;

    // Number of the unnamed filed values C1..C6.
    static constexpr std::size_t kValueCCount = 6;

    CKXDoc();
    ~CKXDoc();
    CKXDoc(const CKXDoc&) = delete;
    CKXDoc& operator=(const CKXDoc&) = delete;

    // --- Lifecycle -------------------------------------------------------
    // The values of a new or emptied roster, with the four default shift
    // offsets (offsets 9 and 6 with the Day code, 7 and 4 with the Night code;
    // the void code for a role no activity type bears).
    void SetDefaults();
    // Empties the roster (shift offsets, both group lists with their people,
    // every reference to them), sets the defaults and sends hint 8. The
    // cut-and-paste block survives.
    void ResetRoster();
    // The framework's emptying step: ResetRoster.
    void DeleteContents();

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // --- Update hints and callbacks --------------------------------------
    ObserverId AddObserver(UpdateObserver observer);
    // An observer removed while hints are being delivered gets no further call.
    void RemoveObserver(ObserverId id);
    // Tells every observer, in the order they were added.
    void UpdateAllViews(int hint, const CUpdates* changed = nullptr);

    // An empty function clears a slot.
    void SetSelectionCallback(SelectionCallback callback) { selectionCallback_ = std::move(callback); }
    void SetTotalsPeriodCallback(TotalsPeriodCallback callback) { totalsPeriodCallback_ = std::move(callback); }
    void SetPrinterOrientationHook(PrinterOrientationHook hook) { printerOrientationHook_ = std::move(hook); }

    // The current user's rights word (no rights until one is given).
    void SetUserRights(std::uint32_t rights) { userRights_ = rights; }
    std::uint32_t GetUserRights() const { return userRights_; }

    // --- Roster settings (filed) -----------------------------------------
    std::uint16_t GetFileVersion() const { return fileVersion_; }
    void SetFileVersion(std::uint16_t version) { fileVersion_ = version; }
    const std::string& GetTemplateName() const { return templateName_; }
    void SetTemplateName(std::string name) { templateName_ = std::move(name); }
    // The roster's name, also the document title.
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    DateC GetStartDate() const { return startDate_; }
    void SetStartDate(const DateC& date) { startDate_ = date; }
    std::uint16_t GetDayCount() const { return dayCount_; }
    void SetDayCount(std::uint16_t count) { dayCount_ = count; }
    std::uint16_t GetValueA() const { return valueA_; }
    void SetValueA(std::uint16_t value) { valueA_ = value; }
    std::uint16_t GetPeoplePerGroup() const { return peoplePerGroup_; }
    void SetPeoplePerGroup(std::uint16_t count) { peoplePerGroup_ = count; }
    std::uint16_t GetPeoplePerExternalGroup() const { return peoplePerExternalGroup_; }
    void SetPeoplePerExternalGroup(std::uint16_t count) { peoplePerExternalGroup_ = count; }
    std::uint16_t GetValueB() const { return valueB_; }
    void SetValueB(std::uint16_t value) { valueB_ = value; }
    const std::array<std::uint16_t, kValueCCount>& GetValuesC() const { return valuesC_; }
    void SetValuesC(const std::array<std::uint16_t, kValueCCount>& values) { valuesC_ = values; }
    std::uint16_t GetSettingD() const { return settingD_; }
    void SetSettingD(std::uint16_t value) { settingD_ = value; }
    PtrArrayC<ShiftOffsetC>& GetShiftOffsets() { return shiftOffsets_; }
    const PtrArrayC<ShiftOffsetC>& GetShiftOffsets() const { return shiftOffsets_; }
    // The bounds of the period users without the restricted-period right may change.
    TimebaseC& GetEntryPeriodFirst() { return entryPeriodFirst_; }
    const TimebaseC& GetEntryPeriodFirst() const { return entryPeriodFirst_; }
    TimebaseC& GetEntryPeriodLast() { return entryPeriodLast_; }
    const TimebaseC& GetEntryPeriodLast() const { return entryPeriodLast_; }
    std::uint32_t GetLockDownFlag() const { return lockDownFlag_; }
    void SetLockDownFlag(std::uint32_t flag) { lockDownFlag_ = flag; }
    DateC GetLockDownFirst() const { return lockDownFirst_; }
    DateC GetLockDownLast() const { return lockDownLast_; }
    void SetLockDownDates(const DateC& first, const DateC& last)
    {
        lockDownFirst_ = first;
        lockDownLast_ = last;
    }
    // Weeks of history before today that need the view-restricted right; -1: no limit.
    std::int32_t GetHistoryWeeks() const { return historyWeeks_; }
    void SetHistoryWeeks(std::int32_t weeks) { historyWeeks_ = weeks; }

    // --- Taken from the template -----------------------------------------
    std::uint16_t GetGroupCount() const { return groupCount_; }
    void SetGroupCount(std::uint16_t count) { groupCount_ = count; }
    std::uint16_t GetMultiPattern() const { return multiPattern_; }
    void SetMultiPattern(std::uint16_t flag) { multiPattern_ = flag; }
    std::uint16_t GetMajorCycleLength() const { return majorCycleLength_; }
    void SetMajorCycleLength(std::uint16_t length) { majorCycleLength_ = length; }
    // 0 to 4.
    std::int32_t GetReliefStrategy() const { return reliefStrategy_; }
    void SetReliefStrategy(std::int32_t strategy) { reliefStrategy_ = strategy; }
    bool GetUseUnavailable() const { return useUnavailable_; }
    void SetUseUnavailable(bool use) { useUnavailable_ = use; }
    std::int32_t GetFormalChangeTrigger() const { return formalChangeTrigger_; }
    void SetFormalChangeTrigger(std::int32_t trigger) { formalChangeTrigger_ = trigger; }
    std::uint16_t GetScaleTargets() const { return scaleTargets_; }
    void SetScaleTargets(std::uint16_t flag) { scaleTargets_ = flag; }
    CTargets& GetTargets() { return targets_; }
    const CTargets& GetTargets() const { return targets_; }

    // --- People ----------------------------------------------------------
    PtrArrayC<RstrGroupC>& GetGroups() { return groups_; }
    const PtrArrayC<RstrGroupC>& GetGroups() const { return groups_; }
    PtrArrayC<RstrGroupC>& GetRetiredGroups() { return retiredGroups_; }
    const PtrArrayC<RstrGroupC>& GetRetiredGroups() const { return retiredGroups_; }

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

    // --- Totals period ---------------------------------------------------
    // First day of the totals period; -1 means the cycle that contains today.
    DateC GetTotalsStartDate() const { return totalsStart_; }
    std::uint16_t GetTotalsLength() const { return totalsLength_; }

    // --- View state ------------------------------------------------------
    // Stores the flags, sets the default printer to landscape (portrait in
    // personal-totals mode) and sends hint 4.
    void SetViewFlags(std::uint32_t flags);
    std::uint32_t GetViewFlags() const { return viewFlags_; }
    // Shows only the active group of that index (-1 all), numbers the lines
    // again and sends hint 4.
    void SetGroupFilter(std::int32_t index);
    std::int32_t GetGroupFilter() const { return groupFilter_; }

    // --- Selection -------------------------------------------------------
    // Nothing when the person is already selected; else selects the person
    // (null for none) and no group, drops the day range, sends hint 7 and
    // calls the selection callback with (person, no group).
    void SelectPerson(RstrPersonC* person);
    // Selects the group and calls the selection callback with (no person,
    // group); no hint.
    void SelectGroup(RstrGroupC* group);
    RstrPersonC* GetSelectedPerson() const { return selectedPerson_; }
    RstrGroupC* GetSelectedGroup() const { return selectedGroup_; }
    // The selected days: the first date, the day count (0: no day range) and
    // the people count (consecutive members of the selected person's group).
    DateC GetSelectionDate() const { return selectionDate_; }
    void SetSelectionDate(const DateC& date) { selectionDate_ = date; }
    std::int32_t GetSelectionDays() const { return selectionDays_; }
    void SetSelectionDays(std::int32_t count) { selectionDays_ = count; }
    std::int32_t GetSelectionPeople() const { return selectionPeople_; }
    void SetSelectionPeople(std::int32_t count) { selectionPeople_ = count; }
    // The current date, one day framed across the grid, and whether it is shown.
    DateC GetCurrentDate() const { return currentDate_; }
    void SetCurrentDate(const DateC& date) { currentDate_ = date; }
    bool IsCurrentDateShown() const { return currentDateShown_; }
    void SetCurrentDateShown(bool shown) { currentDateShown_ = shown; }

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
    const std::string& GetFindText() const { return findText_; }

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
    bool HasLines() const { return lineCount_ > 0; }
    std::int32_t GetLineCount() const { return lineCount_; }
    std::int32_t GetRetiredLineCount() const { return retiredLineCount_; }
    // The last person of the last active group that has people; null when none.
    RstrPersonC* GetLastPerson() const;

    // --- Dates -----------------------------------------------------------
    // The first day the grid shows: without the view-restricted right and
    // with a history limit, today less that many weeks but not before the
    // start date; otherwise the start date.
    DateC GetFirstVisibleDate() const;
    // The allowed data-entry period; `end` is the first day after it.
    void GetEditPeriod(DateC& first, DateC& end) const;
    // The major cycle that contains today, kept within the roster (the first
    // cycle before it starts, the last after it ends), its end not after the
    // roster's; the whole roster without a cycle. `end` is exclusive.
    void GetCurrentCycle(DateC& first, DateC& end) const;

private:
    friend class CKXDocTestAccess;

    struct ObserverEntry {
        ObserverId id;
        UpdateObserver observer;
    };

    // Drops every pointer the document keeps to a person or group.
    void ForgetAllReferences();
    // Drops the pointers to one person that leaves the roster: the selection
    // (with its day range) and the last person found.
    void ForgetPerson(const RstrPersonC* person);
    void AddDefaultShiftOffsets();
    void NotifySelection(RstrPersonC* person, RstrGroupC* group);
    bool IsObserver(ObserverId id) const;

    const PtrArrayC<RstrGroupC>& ShownList() const;
    bool IsActiveListShown() const { return (viewFlags_ & kShowActive) != 0; }
    bool PassesFilter(std::int32_t groupIndex) const;
    bool IsGroupShownAt(const PtrArrayC<RstrGroupC>& list, std::int32_t groupIndex) const;
    std::int32_t ShownLineCount() const;

    // Roster settings.
    std::uint16_t fileVersion_ = kFileVersion;
    std::string templateName_;
    std::string title_;
    DateC startDate_;
    std::uint16_t dayCount_ = 0;
    std::uint16_t valueA_ = 0;
    std::uint16_t peoplePerGroup_ = 0;
    std::uint16_t peoplePerExternalGroup_ = 0;
    std::uint16_t valueB_ = 0;
    std::array<std::uint16_t, kValueCCount> valuesC_ {};
    std::uint16_t settingD_ = 0;
    PtrArrayC<ShiftOffsetC> shiftOffsets_;
    TimebaseC entryPeriodFirst_;
    TimebaseC entryPeriodLast_;
    std::uint32_t lockDownFlag_ = 0;
    DateC lockDownFirst_;
    DateC lockDownLast_;
    std::int32_t historyWeeks_ = -1;

    // Taken from the template.
    std::uint16_t groupCount_ = 0;
    std::uint16_t multiPattern_ = 0;
    std::uint16_t majorCycleLength_ = 1;
    std::int32_t reliefStrategy_ = 0;
    bool useUnavailable_ = false;
    std::int32_t formalChangeTrigger_ = 0;
    std::uint16_t scaleTargets_ = 0;
    CTargets targets_;

    // People and the cut-and-paste block (not emptied with the roster).
    PtrArrayC<RstrGroupC> groups_;
    PtrArrayC<RstrGroupC> retiredGroups_;
    std::vector<RstrDaysC> blockLines_;

    // Totals period.
    DateC totalsStart_;
    std::uint16_t totalsLength_ = 0;

    // View state.
    std::uint32_t viewFlags_ = kShowActive;
    std::int32_t groupFilter_ = -1;
    std::int32_t lineCount_ = 0;
    std::int32_t retiredLineCount_ = 0;
    RstrPersonC* selectedPerson_ = nullptr;
    DateC selectionDate_;
    std::int32_t selectionDays_ = 0;
    std::int32_t selectionPeople_ = 1;
    RstrGroupC* selectedGroup_ = nullptr;
    DateC currentDate_;
    bool currentDateShown_ = false;
    std::string findText_;
    RstrPersonC* lastFound_ = nullptr;

    // Work preferences being applied.
    bool noFormalChangePrompt_ = false;
    bool workPrefsLog_ = false;
    std::string workPrefsLogText_;
    std::string workPrefsLastText_;

    // Document state and the hooks the program sets.
    bool modified_ = false;
    std::uint32_t userRights_ = 0;
    std::vector<ObserverEntry> observers_;
    ObserverId nextObserverId_ = 1;
    SelectionCallback selectionCallback_;
    TotalsPeriodCallback totalsPeriodCallback_;
    PrinterOrientationHook printerOrientationHook_;
};

}  // namespace korvex
