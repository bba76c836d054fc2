#include "reports/AbsenteeReport.h"

#include "model/CAbsentMarkerNote.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "reports/ReportText.h"
#include "reports/RtfWriter.h"

#include <fmt/printf.h>

namespace korvex {

std::string AbsenteeReport::BuildReport(const CKXDoc& document, const DateC& first, const DateC& last)
{
    std::string rtf = RtfDocumentHeader();
    rtf += RtfHeading1("Absentee Report");
    rtf += ReportPeriodLines(first, last, "Report date");
    rtf += RtfParagraph("");

    const DateC rosterStart = document.GetStartDate();
    NameHeadings headings(RtfBold);
    for (const RstrGroupC* group : document.GetGroups()) {
        headings.StartGroup();
        for (const RstrPersonC* person : group->GetPeople()) {
            headings.StartPerson();
            const PeriodDays days = DaysInPeriod(*person, rosterStart, first, last);
            for (std::int32_t day = days.first; day < days.end; ++day) {
                if (person->GetDayCode(day).IsNotCounted())
                    continue;
                const auto* marker = static_cast<const CAbsentMarkerNote*>(
                    person->GetNotes().FindCovering(rosterStart.AddDays(day), NoteKind::AbsentMarker));
                if (marker == nullptr)
                    continue;
                headings.Write(rtf, *group, *person);
                rtf += RtfParagraph(RtfText(fmt::sprintf("    %s  %s", marker->GetStartDate().GetText(), "Absent")));
            }
        }
    }
    if (!headings.AnyWritten())
        rtf += RtfBold("*** No items to report ***");
    rtf += RtfReportFooter(document.GetTitle());
    return rtf;
}

}  // namespace korvex
