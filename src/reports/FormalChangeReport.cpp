/*
 * Writes the tracked changes of a period as an RTF report. BuildReport chooses the people by scope
 * and passes them to a ChangeWriter, which walks their days, collects the lines in a string and
 * adds up the hours on the way. Only after this walk is the document put together, because the
 * total stands above the lines it sums. An empty body therefore means that no change was found.
 */
#include "reports/FormalChangeReport.h"

#include "model/CKXDoc.h"
#include "model/CTrackedChangeNote.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "reports/ReportText.h"
#include "reports/RtfWriter.h"

#include <fmt/printf.h>

namespace korvex {

namespace {

constexpr int kRuleLength = 60;

// What the body adds up while it is written.
struct ChangeSums {
    // Reductions are added with their sign, so minus is zero or negative and total equals plus +
    // minus: changes of 120 and -30 give 120, -30 and 90.
    std::int64_t plus = 0;
    std::int64_t minus = 0;
    std::int64_t total = 0;
};

// Serves one report: the body and the grand total run on over all people, while each person gets
// fresh ChangeSums. It keeps a reference to the document, which must outlive it.
class ChangeWriter {
public:
    ChangeWriter(const CKXDoc& document, const DateC& first, const DateC& last)
        : document_(document), first_(first), last_(last)
    {
    }

    void WriteGroup(const RstrGroupC& group)
    {
        headings_.StartGroup();
        for (const RstrPersonC* person : group.GetPeople())
            WritePerson(*person, group);
    }

    void WritePerson(const RstrPersonC& person, const RstrGroupC& group)
    {
        headings_.StartPerson();
        ChangeSums sums;
        const DateC rosterStart = document_.GetStartDate();
        // The period becomes day indexes counted from the roster's start, with the end index
        // itself excluded.
        const PeriodDays days = DaysInPeriod(person, rosterStart, first_, last_);
        for (std::int32_t day = days.first; day < days.end; ++day) {
            // A day that is not counted is passed over with its notes, so they reach neither the
            // lines nor the sums.
            if (person.GetDayCode(day).IsNotCounted())
                continue;
            for (const CNote* note : person.GetNotes().GetCovering(rosterStart.AddDays(day), NoteKind::TrackedChange)) {
                // Requested at the change and not before the loop, so a person without changes
                // gets no heading.
                headings_.Write(body_, group, person);
                // The cast has no check at run time; it holds because GetCovering was asked for
                // tracked changes only. Keep the kind and the cast in step.
                WriteChange(static_cast<const CTrackedChangeNote&>(*note), sums);
            }
        }
        // The written heading is the sign that at least one change was listed; everyone else gets
        // no block of zero sums.
        if (headings_.PersonWritten())
            WritePersonSums(sums);
    }

    const std::string& Body() const { return body_; }
    std::int64_t GrandTotal() const { return grandTotal_; }

private:
    void WriteChange(const CTrackedChangeNote& change, ChangeSums& sums)
    {
        const std::int32_t hours = change.GetHoursChange();
        const std::string date = change.GetDate().GetText();
        // Fitted first and escaped second: escaping can add characters that do not show on the
        // page, which would upset the width of 6 or be cut in half.
        const std::string oldCodes = RtfEscape(FitToWidth(change.GetOldActivities(), 6));
        const std::string newCodes = RtfEscape(FitToWidth(change.GetNewActivities(), 6));
        const char* marker = change.GetFiledValue() != 0 ? "*" : "";
        const std::string comment = RtfEscape(change.GetComment());
        // A change of 0 goes to the column of additions. Both formats fill 17 characters between
        // the new codes and the marker (1 + 7 + 9 here, 8 + 7 + 2 below), so the comments line up;
        // a change to one format needs the same width in the other.
        if (hours < 0) {
            body_ += RtfParagraph(RtfText(fmt::sprintf("   %s   %s %s %7.2f         %s%s", date, oldCodes, newCodes,
                                                       Hours(hours), marker, comment)));
            sums.minus += hours;
        } else {
            body_ += RtfParagraph(RtfText(fmt::sprintf("   %s   %s %s        %7.2f  %s%s\r\n", date, oldCodes,
                                                       newCodes, Hours(hours), marker, comment)));
            sums.plus += hours;
        }
        sums.total += hours;
        grandTotal_ += hours;
    }

    void WritePersonSums(const ChangeSums& sums)
    {
        body_ += RtfParagraph(RtfBold(RtfRule(kRuleLength)));
        body_ += RtfParagraph(RtfBold(fmt::sprintf("       Plus :                        %7.2f", Hours(sums.plus))));
        body_ += RtfParagraph(RtfBold(fmt::sprintf("       Minus:                 %7.2f", Hours(sums.minus))));
        body_ += RtfParagraph(
            RtfBold(fmt::sprintf("       Total:                                 %7.2f", Hours(sums.total))));
        body_ += RtfParagraph(RtfBold(RtfRule(kRuleLength)));
    }

    const CKXDoc& document_;
    DateC first_;
    DateC last_;
    NameHeadings headings_ {RtfText};
    std::string body_;
    std::int64_t grandTotal_ = 0;
};

// A selected group comes before the group of the selected person; null when neither gives one. The
// scope line and the body both ask here, so they name and list the same group.
const RstrGroupC* SelectedGroup(const CKXDoc& document)
{
    if (const RstrGroupC* group = document.GetSelectedGroup())
        return group;
    const RstrPersonC* person = document.GetSelectedPerson();
    return person != nullptr ? person->GetGroup() : nullptr;
}

std::string ScopeLine(const CKXDoc& document, FormalChangeReport::Scope scope)
{
    switch (scope) {
    case FormalChangeReport::Scope::Roster:
        return "Report scope: Roster";
    case FormalChangeReport::Scope::Group: {
        const RstrGroupC* group = SelectedGroup(document);
        // With nothing selected the name is left blank, and the report is still built.
        return "Report scope: Group " + (group != nullptr ? RtfEscape(group->GetName()) : std::string());
    }
    default: {
        const RstrPersonC* person = document.GetSelectedPerson();
        return "Report scope: Person " + (person != nullptr ? RtfEscape(person->GetName()) : std::string());
    }
    }
}

}  // namespace

std::string FormalChangeReport::BuildReport(const CKXDoc& document, Scope scope, const DateC& first,
                                            const DateC& last)
{
    ChangeWriter writer(document, first, last);
    if (scope == Scope::Roster) {
        for (const RstrGroupC* group : document.GetGroups())
            writer.WriteGroup(*group);
    } else if (scope == Scope::Group) {
        if (const RstrGroupC* group = SelectedGroup(document))
            writer.WriteGroup(*group);
    } else if (const RstrPersonC* person = document.GetSelectedPerson(); person != nullptr) {
        // A person outside any group is passed over, because WritePerson needs a group for the
        // heading; the report then has no items.
        if (person->GetGroup() != nullptr)
            writer.WritePerson(*person, *person->GetGroup());
    }

    std::string rtf = RtfDocumentHeader();
    rtf += RtfHeading1("Formal Change Report");
    rtf += RtfParagraph(RtfBold(ScopeLine(document, scope)));
    rtf += ReportPeriodLines(first, last, "Report date:");
    rtf += RtfParagraph("");
    // The grand total is known only after the body: it is written whole,
    // however many characters it takes.
    rtf += RtfParagraph(RtfBold(fmt::sprintf("     Total: %7.2f", Hours(writer.GrandTotal()))));
    rtf += RtfParagraph("");
    rtf += writer.Body();
    // Covers a missing selection as well as a period without changes.
    if (writer.Body().empty())
        rtf += RtfBold("*** No items to report ***");
    rtf += RtfReportFooter(document.GetTitle());
    return rtf;
}

}  // namespace korvex
