/*
 * Draws the strip of dates above the roster grid and, on the screen, the heading over the line
 * totals. PaintHeader sets the header font and the background, then passes the days to
 * DateAreaPainter: straight away for a printed page, through PaintScreenDateArea on the screen.
 * The latter clips and translates the painter first, so that DateAreaPainter can draw from x = 0
 * at the area's left edge. The long cycle to mark is read from the document at each paint and so
 * follows the selected person. All rows are placed by multiples of the cell height.
 */
#include "view/HeaderPainter.h"

#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/ColourSetC.h"
#include "model/FontSetC.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "view/LineTotalsPainter.h"
#include "view/PaneText.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"

#include <fmt/printf.h>

#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace korvex {

namespace {

// Indexed by month - 1, since the months of GetYmd count from 1.
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by the weekday number, Sunday = 0 to Saturday = 6, the numbering that IsRedDay and
// kWednesday rely on too.
constexpr std::array<const char*, 7> kWeekdayLetters = {"S", "M", "T", "W", "T", "F", "S"};
constexpr int kWednesday = 3;
// A month that began this few days before the first painted day is still named.
constexpr int kMonthLabelReachBack = 5;
constexpr int kMidMonthDay = 15;

// Fixed colours for day numbers and weekday letters, on the screen and on paper alike; the
// header's other text and its rules take kHeaderFG from the colour set.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// The long cycle the marks follow: the selected person's group pattern, or
// the roster's long cycle from day 0. A length of 0 shows no marks.
struct LongCycle {
    int length = 0;
    int offset = 0;
};

LongCycle CycleToMark(const CKXDoc& document)
{
    LongCycle cycle;
    if (const RstrPersonC* person = document.GetSelectedPerson()) {
        const std::int32_t group = document.GetGroups().IndexOf(person->GetGroup());
        document.GetGroupStart(group, cycle.offset, cycle.length);
    } else {
        cycle.length = document.GetMajorCycleLength();
    }
    return cycle;
}

// Puts the number in place of each '#' of the configured pattern: "Week #" with 3 gives "Week 3".
// A pattern without '#' gives the same label for every cycle.
std::string CycleLabel(int number)
{
    std::string label;
    for (const char c : GetPresentationSettings().cycleLabel) {
        if (c == '#')
            label += fmt::sprintf("%d", number);
        else
            label += c;
    }
    return label;
}

// Weekends count as red without asking the holiday table; only Monday to Friday are looked up
// there.
bool IsRedDay(const DateC& date)
{
    const int weekday = date.GetDayOfWeek();
    return weekday == 0 || weekday == 6 || HolidayTable().IsHoliday(date, "");
}

// One paint of the date area: the days, where they are drawn and with what.
class DateAreaPainter {
public:
    // Keeps references to the painter, context and layout, so an object must not outlive the paint
    // call that makes it. Both callers use a temporary.
    DateAreaPainter(QPainter& painter, const PaneContext& context, const HeaderLayout& layout, DayIndexRange days)
        : painter_(painter),
          context_(context),
          layout_(layout),
          geometry_(context.geometry),
          days_(days),
          headerFG_(ToQColor(context.colours.GetColour(ColourSetC::kHeaderFG))),
          start_(context.document.GetStartDate())
    {
    }

    // With a cell height of 16 the tops are: month labels 16, day numbers 32, upper rule 56,
    // weekday letters 60, lower rule 80, and the cycle marks below that rule from 80 to 96.
    void Paint()
    {
        const int w = geometry_.CellWidth();
        const int h = geometry_.CellHeight();
        const LongCycle cycle = CycleToMark(context_.document);
        for (int day = days_.first; day < days_.end; ++day) {
            MonthLabels(day);
            DayNumber(day);
            // CycleMark divides by the length, so a length of 0 must not reach it.
            if (cycle.length > 0)
                CycleMark(day, cycle);
        }
        const int left = X(days_.first) - w / 2;
        const int right = X(days_.end);
        DrawRule(painter_, left, right, 4 * h - h / 2, headerFG_);
        for (int day = days_.first; day < days_.end; ++day)
            WeekdayLetter(day);
        DrawRule(painter_, left, right, 5 * h, headerFG_);
    }

private:
    int X(int day) const { return HeaderDayToX(geometry_, layout_, day, context_.printing); }
    // How far the header's days lie left of the grid's surface positions.
    int Shift() const { return geometry_.DayToX(0) - X(0); }
    // The x just past the last day, since `end` is exclusive. It limits labels only when printing;
    // on the screen the clip cuts them.
    int PageEnd() const { return X(days_.end); }

    // On the screen a month is named at its first day and again, in the small font, at its middle.
    // If the first painted day is the 2nd to the 4th, the label is also drawn where the 1st would
    // be: when day 40 is the 3rd, it goes to day 38, and the clip leaves the part that reaches
    // into view.
    void MonthLabels(int day)
    {
        const DateC date = start_.AddDays(day);
        int year = 0;
        int month = 0;
        int dayOfMonth = 0;
        date.GetYmd(&year, &month, &dayOfMonth);
        const QString label = ToQString(fmt::sprintf("%s %4d", kMonthNames[month - 1], year));
        const int h = geometry_.CellHeight();
        // The day before lies in another month only when this day is the first of its month.
        if (date.SubtractDays(1).GetMonth() != month) {
            // On a page a label that would reach the end of the days is left out whole.
            if (!context_.printing || X(day) + TextWidth(painter_, label) < PageEnd())
                DrawTextAt(painter_, X(day), h, label, headerFG_);
        }
        if (context_.printing)
            return;
        if (dayOfMonth == kMidMonthDay) {
            // The font in use is kept and set again after the label, because the day number drawn
            // next needs the header font.
            std::optional<QFont> header = painter_.font();
            SelectFont(painter_, context_.fonts, FontSlot::HeaderFontSmall, header);
            DrawTextAt(painter_, X(day), h, label, headerFG_);
            painter_.setFont(*header);
        }
        // The first of the month is named above already.
        if (day == days_.first && dayOfMonth > 1 && dayOfMonth < kMonthLabelReachBack)
            DrawTextAt(painter_, X(day - (dayOfMonth - 1)), h, label, headerFG_);
    }

    void DayNumber(int day)
    {
        const DateC date = start_.AddDays(day);
        const QString text = ToQString(fmt::sprintf("%d", date.GetDay()));
        // CentredTextX answers in the grid's positions. Shift() brings that to the header's: it
        // equals gridOffset on the screen and 0 on a page.
        const int x = geometry_.CentredTextX(day, TextWidth(painter_, text)) - Shift();
        DrawTextAt(painter_, x, 2 * geometry_.CellHeight(), text, IsRedDay(date) ? kRed : kBlack);
    }

    void CycleMark(int day, const LongCycle& cycle)
    {
        const int h = geometry_.CellHeight();
        // Rounding down matters for days before the offset. With offset 3 and length 28, day 0
        // falls in cycle -1, which starts at day -25, and day 31 starts cycle 1.
        const int number = FloorDiv(day - cycle.offset, cycle.length);
        const int cycleStart = cycle.offset + number * cycle.length;
        const bool startsHere = cycleStart == day;
        if (startsHere)
            painter_.fillRect(X(day), 5 * h, 1, h, headerFG_);
        // The first painted day draws its cycle's label even if the cycle began earlier; otherwise
        // a cycle whose start is scrolled away would have no name.
        if (!startsHere && day != days_.first)
            return;
        // The setting is the number shown for the cycle that starts at the offset: with 1, cycle 0
        // reads 1 and the cycle before it reads 0.
        const int shown = number + GetPresentationSettings().cycleStart;
        QString label = ToQString(CycleLabel(shown));
        // A label wider than its whole cycle would run into the next one, so the bare number takes
        // its place.
        if (TextWidth(painter_, label) > cycle.length * geometry_.DayWidth())
            label = ToQString(fmt::sprintf("%d", shown));
        // Centred over the full cycle, including days outside the painted range, so the label
        // keeps its place among the days while scrolling.
        const int x =
            geometry_.CentredOverDaysX(cycleStart, cycle.length, TextWidth(painter_, label)) - Shift();
        if (context_.printing && x > PageEnd())
            return;
        DrawTextAt(painter_, x, 5 * h, label, headerFG_);
    }

    void WeekdayLetter(int day)
    {
        const DateC date = start_.AddDays(day);
        const int weekday = date.GetDayOfWeek();
        const QString letter = QString::fromLatin1(kWeekdayLetters[static_cast<std::size_t>(weekday)]);
        int x = geometry_.CentredTextX(day, TextWidth(painter_, letter)) - Shift();
        if (weekday == kWednesday)
            --x;
        const int h = geometry_.CellHeight();
        DrawTextAt(painter_, x, 4 * h - h / 4, letter, IsRedDay(date) ? kRed : kBlack);
    }

    QPainter& painter_;
    const PaneContext& context_;
    const HeaderLayout& layout_;
    const RosterGeometry& geometry_;
    DayIndexRange days_;
    QColor headerFG_;
    DateC start_;
};

void PaintScreenDateArea(QPainter& painter, const PaneContext& context, const HeaderLayout& layout)
{
    const GridRect& clip = context.clip;
    const int left = std::max(clip.left, layout.dateAreaLeft);
    const int right = std::min(clip.right, layout.dateAreaRight);
    if (right <= left)
        return;
    // The days under the clip, where the grid shows them.
    const int areaLeft = left - layout.dateAreaLeft + layout.gridOffset;
    // Both edges go from header to grid coordinates: with the date area at 100 and a grid offset
    // of 40, header x 150 is grid x 90.
    const int areaRight = right - layout.dateAreaLeft + layout.gridOffset;
    const DayIndexRange days = context.geometry.DaysToPaint(areaLeft, areaRight, context.document.GetDayCount());

    painter.save();
    // The clip is set before the translation because its edges are header coordinates.
    // IntersectClip keeps any clip the caller has set.
    painter.setClipRect(left, clip.top, right - left, clip.bottom - clip.top, Qt::IntersectClip);
    painter.translate(layout.dateAreaLeft, 0);
    DateAreaPainter(painter, context, layout, days).Paint();
    painter.restore();
}

void PaintLineTotalsHeading(QPainter& painter, const PaneContext& context, const HeaderLayout& layout)
{
    const GridRect& clip = context.clip;
    const int left = std::max(clip.left, layout.lineTotalsLeft);
    const int right = std::min(clip.right, layout.lineTotalsRight);
    if (right <= left)
        return;
    painter.save();
    painter.setClipRect(left, clip.top, right - left, clip.bottom - clip.top, Qt::IntersectClip);
    painter.translate(layout.lineTotalsLeft, 0);
    PaneContext area = context;
    // The painter's origin now lies at the area's left edge, so the clip has to move by the same
    // amount. The copied context still refers to the same document, geometry and sets.
    area.clip = {left - layout.lineTotalsLeft, clip.top, right - layout.lineTotalsLeft, clip.bottom};
    DrawLineTotalsHeader(painter, area, layout.lineTotalsOffset);
    painter.restore();
}

}  // namespace

int HeaderDayToX(const RosterGeometry& geometry, const HeaderLayout& layout, int day, bool printing)
{
    // If the grid puts day 5 at 130 and is scrolled by 40, the screen header has it at 90 and the
    // page at 130.
    return printing ? geometry.DayToX(day) : geometry.DayToX(day) - layout.gridOffset;
}

DateC HeaderDateAt(const CKXDoc& document, const RosterGeometry& geometry, const HeaderLayout& layout, int x)
{
    // Undoes the area's translation and the scroll offset, in that order of terms, before asking
    // the grid for the day. An x left of day 0 gives a date before the roster's start.
    return document.GetStartDate().AddDays(geometry.DayAtX(x - layout.dateAreaLeft + layout.gridOffset));
}

void PaintHeader(QPainter& painter, const PaneContext& context, const HeaderLayout& layout)
{
    if (context.clip.IsEmpty())
        return;
    // The matching restore brings back the font as well as clip and translation.
    painter.save();
    std::optional<QFont> saved;
    SelectFont(painter, context.fonts, FontSlot::HeaderFont, saved);
    // Filled before the check for lines, so a roster without lines leaves a blank header on the
    // screen.
    FillPaneBackground(painter, context, 10, 10);
    if (context.document.HasLines()) {
        if (context.printing) {
            // Within holds the page's days to the roster's day count.
            DateAreaPainter(painter, context, layout, layout.pageDays.Within(context.document.GetDayCount())).Paint();
        } else {
            PaintScreenDateArea(painter, context, layout);
            if (layout.lineTotalsShown)
                PaintLineTotalsHeading(painter, context, layout);
        }
    }
    painter.restore();
}

}  // namespace korvex
