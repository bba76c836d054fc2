/*
 * Builds the crewing report as one RTF string: Build checks the date, asks the document for the
 * crew, then adds a heading, a line for each member and a footer. Group lines are inserted where
 * the group changes along the list, so the order in which FindDayCrew returns people decides the
 * layout. Text is escaped before it is wrapped in RTF formatting; the other way round, the
 * formatting codes would be escaped too.
 */
#include "reports/CrewingReport.h"

#include "model/CDatedText.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "reports/ReportText.h"
#include "reports/RtfWriter.h"

#include <fmt/printf.h>

#include <algorithm>
#include <vector>

namespace korvex {

namespace {

std::int32_t CrewMode(CrewingReport::Kind kind)
{
    switch (kind) {
    case CrewingReport::Kind::Shift:
        return CKXDoc::kCrewShift;
    case CrewingReport::Kind::Daily:
        return CKXDoc::kCrewDay;
    case CrewingReport::Kind::Group:
        return CKXDoc::kCrewGroup;
    }
    // Reached only when kind holds a value outside the enumerators.
    return CKXDoc::kCrewDay;
}

const char* TitleOf(CrewingReport::Kind kind)
{
    switch (kind) {
    case CrewingReport::Kind::Shift:
        return "Shift Crewing";
    case CrewingReport::Kind::Daily:
        return "Daily Crewing";
    case CrewingReport::Kind::Group:
        return "Group Crewing";
    }
    return "";
}

// The first roster note covering the date, on one line; empty for none.
std::string RosterNoteOn(const RstrPersonC& person, const DateC& date)
{
    const CNote* note = person.GetNotes().FindCovering(date, NoteKind::RosterNote);
    if (note == nullptr)
        return {};
    std::string text = static_cast<const CDatedText&>(*note).GetText();
    // A line break would split the person's line, so each CR or LF becomes a space; a CR LF pair
    // gives two.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string PersonLine(const RstrPersonC& person, std::int32_t day, const DateC& date)
{
    const std::string& name = person.GetFullName().empty() ? person.GetName() : person.GetFullName();
    const bool absent = person.GetNotes().FindCovering(date, NoteKind::AbsentMarker) != nullptr;
    // Fitting comes before escaping, so that the column width counts the characters of the name
    // and not the escape codes.
    std::string line = RtfBold(RtfEscape("    " + FitToWidth(name, 20)));
    line += RtfText(RtfEscape(" " + FitToWidth(person.GetGrade().GetName(), 15)));
    line += RtfText(RtfEscape(" " + FitToWidth(person.GetDayActivityName(day), 15)));
    // Both markers are three characters wide, which keeps the note column in place with or without
    // an absence.
    line += RtfText(RtfEscape(fmt::sprintf("   %s   ", absent ? "[A]" : " - ") +
                              FitToWidth(RosterNoteOn(person, date), 20)));
    return RtfParagraph(line);
}

}  // namespace

std::optional<CrewingReport> CrewingReport::Build(const CKXDoc& document, const RstrPersonC& person,
                                                  const DateC& date, Kind kind)
{
    const std::int32_t day = date.DaysSince(document.GetStartDate());
    // Days count from 0 at the roster's start: with 28 days, 0 to 27 pass and 28 is refused.
    if (!date.IsSet() || day < 0 || day >= document.GetDayCount())
        return std::nullopt;
    std::vector<RstrPersonC*> crew;
    if (document.FindDayCrew(CrewMode(kind), person, day, crew) == 0)
        return std::nullopt;

    CrewingReport report;
    report.title = TitleOf(kind);
    std::string& rtf = report.rtf;
    rtf = RtfDocumentHeader();
    const std::string dateText = date.GetText();
    rtf += kind == Kind::Shift
               ? RtfHeading1(RtfEscape(fmt::sprintf("Crew for shift: %s, date: %s",
                                                    person.GetDayActivityName(day), dateText)))
               : RtfHeading1(RtfEscape(fmt::sprintf("Crew for date: %s", dateText)));
    const RstrGroupC* previousGroup = nullptr;
    for (const RstrPersonC* member : crew) {
        // Compares by pointer with the member just before, so a group that comes back after
        // another one gets a second group line.
        if (member->GetGroup() != previousGroup) {
            previousGroup = member->GetGroup();
            const std::string groupName = previousGroup != nullptr ? previousGroup->GetName() : std::string();
            rtf += RtfParagraph(RtfBold(RtfEscape("Group " + groupName)));
        }
        rtf += PersonLine(*member, day, date);
    }
    rtf += RtfReportFooter(document.GetTitle());
    return report;
}

}  // namespace korvex
