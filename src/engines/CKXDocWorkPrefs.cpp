// Work preferences: every person's unavailable dates worked out from the
// work-preference notes, and applying them to the roster with their log.

#include "engines/CWorkPrefsApplier.h"
#include "engines/RepeatDates.h"
#include "model/CKXDoc.h"
#include "model/CWorkPrefs.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UnavailableDays.h"
#include "platform/Clock.h"

#include <fmt/printf.h>

#include <optional>
#include <set>

namespace korvex {

namespace {

// The unavailable dates one preference note gives within the roster's days
// [rosterStart, rosterEnd).
void AddPreferenceDates(UnavailableDays& dates, const CWorkPrefs& pref, const RstrPersonC& person,
                        const DateC& rosterStart, const DateC& rosterEnd, std::int32_t dayCount)
{
    switch (pref.GetPrefKind()) {
    case CWorkPrefs::kRepeatingDay: {
        // The last date is the last unavailable day, so the bound is the
        // day after it; the roster's end bounds the repeats either way.
        DateC end = rosterEnd;
        if (pref.HasLastDate() && pref.GetLastDate() < rosterEnd)
            end = pref.GetLastDate().AddDays(1);
        GetRepeatDates(dates, pref.GetFirstDate(), end, pref.GetIntervalWeeks(), rosterStart);
        break;
    }
    case CWorkPrefs::kStateHolidays:
        if (!person.GetHolidayCalendar().empty()) {
            std::set<DateC> holidays;
            HolidayTable().GetHolidaysInPeriod(holidays, person.GetHolidayCalendar(), rosterStart, dayCount);
            for (const DateC& date : holidays)
                dates.Insert(date);
        }
        break;
    default:
        break;
    }
}

std::string NowText()
{
    LocalDateTime now;
    if (!CurrentClock().Now(now))
        return std::string();
    return fmt::sprintf("%02d:%02d", now.hour, now.minute);
}

}  // namespace

void CKXDoc::RebuildUnavailability()
{
    for (RstrGroupC* group : groups_) {
        for (RstrPersonC* person : group->GetPeople())
            RebuildUnavailability(*person);
    }
}

void CKXDoc::RebuildUnavailability(RstrPersonC& person) const
{
    UnavailableDays& dates = person.GetUnavailableDays();
    dates.Reset(settings_.startDate, settings_.dayCount);
    if (!settings_.startDate.IsSet())
        return;
    const DateC rosterEnd = settings_.startDate.AddDays(settings_.dayCount);
    const CNotes& notes = person.GetNotes();
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        const CNote* note = notes.GetAt(i);
        if (note->GetKind() == NoteKind::WorkPrefs)
            AddPreferenceDates(dates, static_cast<const CWorkPrefs&>(*note), person, settings_.startDate, rosterEnd,
                               settings_.dayCount);
    }
}

void CKXDoc::ApplyWorkPreferences(std::int32_t from, std::int32_t count, RstrPersonC* person)
{
    if (!MayChangeActivities())
        return;
    RebuildUnavailability();
    const CWorkPrefsApplier applier;
    const CWorkPrefsApplier::TakenDays taken =
        applier.CollectTakenDays(*this, settings_.startDate.AddDays(from), count, person);
    // The days the run would change are checked against the lock-down and
    // the allowed period once, as one edit from the first to the last.
    std::optional<DateC> firstTaken;
    std::optional<DateC> lastTaken;
    for (const auto& [member, dates] : taken) {
        if (!firstTaken || *dates.begin() < *firstTaken)
            firstTaken = *dates.begin();
        if (!lastTaken || *lastTaken < *dates.rbegin())
            lastTaken = *dates.rbegin();
    }
    if (firstTaken && !CanChangeRoster(*firstTaken, lastTaken->DaysSince(*firstTaken) + 1))
        return;
    BeginWorkPreferencesRun();
    applier.TakeDays(*this, taken);
    EndWorkPreferencesRun();
}

void CKXDoc::RunWorkPreferences(std::int32_t from, std::int32_t count)
{
    BeginWorkPreferencesRun();
    CWorkPrefsApplier().ApplyAll(*this, settings_.startDate.AddDays(from), count, nullptr);
    EndWorkPreferencesRun();
}

void CKXDoc::BeginWorkPreferencesRun()
{
    ClearWorkPrefsLog();
    SetApplyingPreferences(true);
    DateC today;
    today.SetToday();
    reliefSession_.prefsLogText += fmt::sprintf(
        "\r\nWork preferences applied on %s at %s\r\n\r\n     Date             Code    From    To\r\n\r\n",
        today.GetText(), NowText());
    SetNoFormalChangePrompt(true);
}

void CKXDoc::EndWorkPreferencesRun()
{
    // A relief run left paused keeps both flags until it ends, so that the
    // reliefs chosen later still reach the log and ask no formal change.
    if (HasPendingRelief())
        return;
    SetNoFormalChangePrompt(false);
    SetApplyingPreferences(false);
    reliefSession_.prefsLastText = reliefSession_.prefsLogText;
}

void CKXDoc::ClearWorkPrefsLog()
{
    reliefSession_.prefsLogText.clear();
}

}  // namespace korvex
