/*
 * Draws the roster grid for the screen and for print. PaintGrid narrows the painter to the clip
 * and runs one GridPaint, which first works out the days to draw, then prepares the background
 * strips and relief markers, and goes on to the people's rows and the column totals. The selection
 * and frames come last, by inverting what is already there. Day numbers count from the roster's
 * start date, and day ranges exclude their end. Looks and split-day answers are cached by code
 * byte for the length of one paint.
 */
#include "view/GridPainter.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CShowItems.h"
#include "model/ColourSetC.h"
#include "model/FontSetC.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "view/PaneText.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"
#include "view/RosterRows.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvex {

namespace {

// Days before the first date the user may see.
const QColor kHiddenDayGrey(127, 127, 127);
// One entry for each value a byte can hold, so a code byte can index the caches without a range
// check.
constexpr int kCodeBytes = 256;
// An id masked with kIdMask is at most kIdMask, so it fits a row of this many counters.
constexpr int kActivityIds = DayCodeC::kIdMask + 1;

// The mark of a day with notes: a small red corner, opaque where it is drawn.
QImage MakeNoteMark()
{
    constexpr int side = RosterGeometry::kNoteMarkSize;
    QImage mark(side, side, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        // Row y starts at x = y, which leaves a triangle in the top right corner: with a side of
        // 4, the first row has four red pixels and the last has one.
        for (int x = y; x < side; ++x)
            mark.setPixel(x, y, qRgb(255, 0, 0));
    }
    return mark;
}

const QImage& NoteMark()
{
    // Built at the first use and shared by later paints.
    static const QImage mark = MakeNoteMark();
    return mark;
}

// How a day code byte is drawn: its text, laid out once per paint, the
// text's width for centring and its colour.
struct CodeLook {
    bool ready = false;
    QStaticText text;
    int width = 0;
    QColor colour;
};

// Inverts the part of the rectangle inside the clip. Filling only what
// shows matters: the frames reach far beyond any surface.
void InvertRect(QPainter& painter, const QRect& rect, const QRect& clip)
{
    // Relies on the Difference mode set by PaintMarks, where white turns a channel value of 200
    // into 55 and a second pass brings back 200. In the normal mode this would paint plain white.
    const QRect shown = rect.intersected(clip);
    if (!shown.isEmpty())
        painter.fillRect(shown, Qt::white);
}

// Inverts a one-pixel frame just inside the rectangle; each pixel once, so
// drawing it twice removes it.
void InvertFrame(QPainter& painter, const QRect& rect, const QRect& clip)
{
    if (rect.isEmpty())
        return;
    // QRect's right and bottom are the last pixels inside. The sides run between the top and
    // bottom lines so that no corner is inverted twice: a 3 by 3 rectangle gets 3 + 3 + 1 + 1 = 8
    // pixels. The tests keep a rectangle one pixel high or wide from having the same line drawn
    // twice.
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    InvertRect(painter, QRect(QPoint(l, t), QPoint(r, t)), clip);
    if (b > t)
        InvertRect(painter, QRect(QPoint(l, b), QPoint(r, b)), clip);
    if (b - t > 1) {
        InvertRect(painter, QRect(QPoint(l, t + 1), QPoint(l, b - 1)), clip);
        if (r > l)
            InvertRect(painter, QRect(QPoint(r, t + 1), QPoint(r, b - 1)), clip);
    }
}

// One paint of the grid: what every step shares.
class GridPaint {
public:
    // A first visible date before the roster's start gives 0, so no day is hidden and loops
    // starting from it never use a negative index.
    GridPaint(QPainter& painter, const PaneContext& context, const GridPaintOptions& options)
        : painter_(painter),
          context_(context),
          options_(options),
          doc_(context.document),
          geometry_(context.geometry),
          start_(doc_.GetStartDate()),
          firstVisibleDay_(std::max(doc_.GetFirstVisibleDate().DaysSince(start_), 0))
    {
    }

    void Run()
    {
        days_ = DaysToDraw();
        // Print gets no window background; the fill is for the screen.
        if (!context_.printing) {
            painter_.fillRect(ToQRect(context_.clip), GetBrush(context_.colours, ColourSetC::kWindowBG));
        }
        std::optional<QFont> savedFont;
        SelectFont(painter_, context_.fonts, FontSlot::DataFont, savedFont);
        // Taken after the font is selected, since the widths and ascent depend on it. The member
        // points at this local and is cleared before Run returns.
        const QFontMetrics metrics = painter_.fontMetrics();
        metrics_ = &metrics;
        // With no days to draw, strips, rows and totals are skipped, but the marks below are still
        // painted. The strips and markers must be ready before PaintPeople uses them.
        if (!days_.IsEmpty()) {
            BuildStrips();
            CollectMarkers();
            PaintPeople();
            if (ColumnTotalsShown())
                PaintColumnTotals();
        }
        // The marks go over everything: the selection, the frames.
        if (!context_.printing && options_.marks != nullptr)
            PaintMarks(*options_.marks);
        metrics_ = nullptr;
    }

private:
    // On paper the page's own days decide what is drawn; on the screen the left and right edges of
    // the clip do.
    DayIndexRange DaysToDraw() const
    {
        const int dayCount = doc_.GetDayCount();
        if (context_.printing) {
            return options_.pageDays.Within(dayCount);
        }
        return geometry_.DaysToPaint(context_.clip.left, context_.clip.right, dayCount);
    }

    bool IsHiddenDay(int day) const { return day < firstVisibleDay_; }

    bool RowNearClip(int row) const { return geometry_.IsRowNearClip(row, context_.clip); }

    // --- Backgrounds ------------------------------------------------------

    bool CycleColoursApply() const
    {
        // Cycle colours apply when the roster has a long cycle and both colours are set to
        // something other than the default and black. One unset colour turns off both, and the
        // days fall back to month colours.
        if (doc_.GetMajorCycleLength() <= 0)
            return false;
        const ColourSetC& colours = context_.colours;
        for (const std::string_view key : {ColourSetC::kOddCycleBG, ColourSetC::kEvenCycleBG}) {
            const ColourEntryC& entry = colours.Lookup(key);
            if (entry.IsDefault() || entry.GetColour() == ColourFromRgb(0, 0, 0))
                return false;
        }
        return true;
    }

    // The colour key of a visible day's background, by precedence.
    std::string_view BackgroundKey(int day, bool cycleColours) const
    {
        const DateC date = start_.AddDays(day);
        int year = 0, month = 0, dayOfMonth = 0, weekday = 0;
        date.GetYmd(&year, &month, &dayOfMonth, &weekday);
        // The first match wins: holiday, outage, weekend, then cycle or month. A holiday on a
        // weekend therefore shows as a holiday.
        const int kind = HolidayTable().GetDayKind(year, month, dayOfMonth);
        if (kind == 1)
            return ColourSetC::kHolidayBG;
        if (kind == 2 || kind == 3)
            return ColourSetC::kOutageBG;
        if (weekday == 0 || weekday == 6)
            return ColourSetC::kWeekendBG;
        // The flag is false when the cycle length is zero or less, which protects the division.
        // With a length of 28, days 0 to 27 give cycle 0 and the odd colour, days 28 to 55 the
        // even one.
        if (cycleColours) {
            // The roster's first long cycle is the odd one.
            const int cycle = day / doc_.GetMajorCycleLength();
            return cycle % 2 == 1 ? ColourSetC::kEvenCycleBG : ColourSetC::kOddCycleBG;
        }
        return month % 2 == 0 ? ColourSetC::kEvenMonthBG : ColourSetC::kOddMonthBG;
    }

    // One row of day backgrounds in each variant, computed once and copied
    // to every person row.
    void BuildStrips()
    {
        // The rectangle of the drawn days in row 0; its left edge is the origin that turns grid
        // coordinates into strip pixels.
        stripRect_ = ToQRect(geometry_.SelectionRect(days_.first, days_.end - days_.first, 0, 1));
        const int origin = stripRect_.left();
        const bool cycleColours = CycleColoursApply();
        ColourSetC& colours = context_.colours;
        // The order matters: PaintPersonRow picks the strip by row % 2, so even rows are lighter
        // and odd rows darker.
        const ColourVariant variants[2] = {ColourVariant::Lighter, ColourVariant::Darker};
        for (int s = 0; s < 2; ++s) {
            QImage& strip = strips_[s];
            strip = QImage(stripRect_.width(), stripRect_.height(), QImage::Format_RGB32);
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(0));
            for (int day = days_.first; day < days_.end; ++day) {
                const QRgb colour = IsHiddenDay(day)
                    ? kHiddenDayGrey.rgb()
                    : ToQColor(colours.GetColour(BackgroundKey(day, cycleColours), variants[s])).rgb();
                // Both ends are held inside the strip so the fill cannot run past the line. With
                // an origin of 300, a box from 340 to 360 fills pixels 40 to 59.
                const int left = std::max(geometry_.DayBoxLeft(day) - origin, 0);
                const int right = std::min(geometry_.DayBoxRight(day) - origin, strip.width());
                std::fill(line + left, line + right, colour);
            }
            // Only the first line is computed; the others are copies of it, since a day's colour
            // does not change down the row.
            const auto bytes = static_cast<std::size_t>(strip.bytesPerLine());
            for (int y = 1; y < strip.height(); ++y)
                std::memcpy(strip.scanLine(y), line, bytes);
        }
    }

    // --- People -----------------------------------------------------------

    void PaintPeople()
    {
        ForEachRosterRow(doc_, [this](const RosterRow& row) {
            if (row.person != nullptr && RowNearClip(row.row))
                PaintPersonRow(*row.person, row.row);
        });
    }

    // A code byte that names no activity type with bit 7 clear: a split day.
    static bool IsSplitByte(std::uint8_t byte)
    {
        return (byte & DayCodeC::kNotCountedBit) == 0 && GetActivityType(byte) == nullptr;
    }

    // Returns the cached look of a code byte, filling it at the first need. The first person and
    // day met with a byte supply the text and colour for later cells with that byte, so the cache
    // must not outlive the paint.
    const CodeLook& LookOf(const RstrPersonC& person, int day, DayCodeC code)
    {
        CodeLook& look = looks_[code.GetByte()];
        if (look.ready)
            return look;
        QString text;
        // This test comes before the Off test, so an Off day that is not counted shows a dot and
        // not a dash.
        if (code.IsNotCounted())
            text = QStringLiteral(".");
        else if (code.GetId() == offId_)
            text = QStringLiteral("-");
        else
            text = QString::fromStdString(person.GetDayCodeText(day, !doc_.ShowsRosterCodes()));
        look.text.setText(text);
        look.text.setTextFormat(Qt::PlainText);
        // Laid out for the painter's current transform and font, so the data font must already be
        // selected.
        look.text.prepare(painter_.transform(), painter_.font());
        look.width = metrics_->horizontalAdvance(text);
        look.colour = ToQColor(context_.colours.GetColour(person.GetDayActivityName(day)));
        look.ready = true;
        return look;
    }

    // --- Relief markers -----------------------------------------------------

    // The markers by person, the screen only.
    void CollectMarkers()
    {
        if (context_.printing || options_.markers == nullptr)
            return;
        // The map holds pointers into the caller's list, which must stay unchanged until the paint
        // ends.
        for (const GridMarker& marker : *options_.markers)
            markers_[marker.person].push_back(&marker);
    }

    // A marked day box is filled without outline, inside the cell's lines:
    // green for a handled day, red for a candidate.
    void PaintMarkers(const RstrPersonC& person, int top, int bottom)
    {
        const auto found = markers_.find(&person);
        if (found == markers_.end())
            return;
        for (const GridMarker* marker : found->second) {
            const int day = marker->date.DaysSince(start_);
            // A marker is placed by its first day; one starting on a hidden day or outside the
            // drawn days is passed over.
            if (day < std::max(days_.first, firstVisibleDay_) || day >= days_.end)
                continue;
            const QColor colour = marker->kind == GridMarker::Kind::Handled ? QColor(0, 255, 0) : QColor(255, 0, 0);
            // Both corners are inside the box. If the day's left edge is 40 and that of the day
            // after the marker is 60, columns 41 to 59 are filled and the lines at the edges stay.
            const QRect box(QPoint(geometry_.DayBoxLeft(day) + 1, top + 1),
                            QPoint(geometry_.DayBoxLeft(day + marker->dayCount) - 1, bottom - 1));
            painter_.fillRect(box, colour);
        }
    }

    void PaintPersonRow(const RstrPersonC& person, int row)
    {
        const int top = geometry_.RowTop(row);
        // The strip is opaque and replaces what is below without blending. Normal blending must be
        // back before the note mark is drawn, or its transparent pixels would overwrite the cell.
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
        painter_.drawImage(QPoint(stripRect_.left(), top), strips_[row % 2]);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // After the background and before the codes, so the day's text stays readable on the fill.
        PaintMarkers(person, top, geometry_.RowTop(row + 1));

        const RstrDaysC& days = person.GetDays();
        const std::span<const std::uint8_t> stored = days.GetStoredCodes();
        const int lineDays = static_cast<int>(stored.size());
        for (int day = std::max(days_.first, firstVisibleDay_); day < days_.end; ++day) {
            // A person's stored codes may end before the drawn days do; the days beyond them are
            // treated as void.
            const std::uint8_t byte = day < lineDays ? stored[static_cast<std::size_t>(day)] : DayCodeC::kVoidByte;
            const bool split = SplitByte(byte);
            // A split byte names no activity by itself, so the code to show comes from the
            // person's days; other bytes are used directly.
            const DayCodeC code = split ? days.GetCode(day) : DayCodeC(byte);
            const CodeLook& look = LookOf(person, day, code);
            if (!look.text.text().isEmpty()) {
                painter_.setPen(look.colour);
                painter_.drawStaticText(QPoint(geometry_.CentredTextX(day, look.width), top), look.text);
            }
            // A day that is not counted gets its dot but no corner mark, even when a note covers
            // it.
            if (code.IsNotCounted())
                continue;
            // On the screen a split day is marked like a day with notes; in print the mark stands
            // for notes alone.
            const bool marked = person.HasNoteOnDay(start_.AddDays(day)) || (split && !context_.printing);
            if (marked)
                painter_.drawImage(QPoint(geometry_.NoteMarkX(day), top), NoteMark());
        }
    }

    bool SplitByte(std::uint8_t byte)
    {
        // Holds -1 until the byte is first asked about, then 0 or 1, so the activity table is
        // searched at most once per byte value here.
        std::int8_t& known = splitBytes_[byte];
        if (known < 0)
            known = IsSplitByte(byte) ? 1 : 0;
        return known == 1;
    }

    // --- Column totals ----------------------------------------------------

    bool ColumnTotalsShown() const
    {
        if ((doc_.GetViewFlags() & CKXDoc::kShowActive) == 0)
            return false;
        return context_.printing ? options_.printColumnTotals : doc_.ShowsColumnTotals();
    }

    // Per day of the range and activity-type id, the days of the shown
    // people (of the active list: column totals show only there): a split
    // day counts each of its activities.
    std::vector<int> CountDays() const
    {
        // Hidden days keep zero counts. The counters lie day by day: with days_.first at 10, day
        // 12 starts at 2 * kActivityIds. People outside the clip are counted too, since a total
        // must not depend on which rows are being repainted.
        const int first = std::max(days_.first, firstVisibleDay_);
        std::vector<int> counts(static_cast<std::size_t>(days_.end - days_.first) * kActivityIds, 0);
        ForEachRosterRow(doc_, [&](const RosterRow& row) {
            if (row.person == nullptr)
                return;
            const RstrDaysC& days = row.person->GetDays();
            const std::span<const std::uint8_t> stored = days.GetStoredCodes();
            const int end = std::min(days_.end, static_cast<int>(stored.size()));
            for (int day = first; day < end; ++day) {
                const std::uint8_t byte = stored[static_cast<std::size_t>(day)];
                if ((byte & DayCodeC::kNotCountedBit) != 0)
                    continue;
                int* dayCounts = &counts[static_cast<std::size_t>(day - days_.first) * kActivityIds];
                if (!IsSplitByte(byte)) {
                    ++dayCounts[byte & DayCodeC::kIdMask];
                    continue;
                }
                for (const ActivityType& activity : days.GetDayActivities(day))
                    ++dayCounts[activity.id & DayCodeC::kIdMask];
            }
        });
        return counts;
    }

    void PaintColumnTotals()
    {
        CShowItems& items = ColumnTotalsItems();
        const int firstRow = RosterGeometry::ColumnTotalsFirstRow(doc_.GetLineCount());
        bool anyRow = false;
        for (int i = 0; i < items.GetShownCount(); ++i)
            anyRow = anyRow || RowNearClip(firstRow + i);
        // Counting walks every shown person, so it is left out when no totals row is near the
        // clip.
        if (!anyRow)
            return;
        const std::vector<int> counts = CountDays();
        // With scaling on, a target of 2 and 5 people per group gives 10; otherwise the target is
        // used as it is.
        const int scale = doc_.GetScaleTargets() != 0 ? doc_.GetPeoplePerGroup() : 1;
        for (int i = 0; i < items.GetShownCount(); ++i) {
            const int row = firstRow + i;
            if (!RowNearClip(row))
                continue;
            const CShowItem& item = *items.GetShownItem(i);
            const int target = doc_.GetTargets().GetTarget(item.GetActivityTypeId()) * scale;
            for (int day = std::max(days_.first, firstVisibleDay_); day < days_.end; ++day) {
                const int* dayCounts = &counts[static_cast<std::size_t>(day - days_.first) * kActivityIds];
                int total = 0;
                // An aggregate item sums the counts of its member types, while a plain item reads
                // its own type's count.
                if (item.IsAggregate()) {
                    for (const std::int32_t id : item.GetMemberIds())
                        total += dayCounts[id & DayCodeC::kIdMask];
                } else {
                    total = dayCounts[item.GetActivityTypeId() & DayCodeC::kIdMask];
                }
                const QString text = total == 0 ? QStringLiteral(".") : QString::number(total);
                SetTotalTextColour(painter_, total, target);
                const int x = geometry_.CentredTextX(day, metrics_->horizontalAdvance(text));
                // drawText takes the baseline, so the ascent is added to the row's top;
                // drawStaticText, used for the codes, takes the top left corner.
                painter_.drawText(QPoint(x, geometry_.RowTop(row) + metrics_->ascent()), text);
            }
        }
    }

    // --- Marks ------------------------------------------------------------

    void PaintMarks(const GridMarks& marks)
    {
        const QRect clip = ToQRect(context_.clip);
        // Difference makes the white fills invert. Where two marks cross, a pixel is inverted
        // twice and shows its first colour again.
        painter_.setCompositionMode(QPainter::CompositionMode_Difference);
        if (!marks.selection.IsEmpty())
            InvertRect(painter_, ToQRect(marks.selection), clip);
        if (!marks.rowHighlight.IsEmpty())
            InvertFrame(painter_, ToQRect(marks.rowHighlight), clip);
        if (!marks.dateColumn.IsEmpty())
            InvertFrame(painter_, ToQRect(marks.dateColumn), clip);
        if (!marks.dragFrame.IsEmpty())
            InvertFrame(painter_, ToQRect(marks.dragFrame), clip);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    QPainter& painter_;
    const PaneContext& context_;
    const GridPaintOptions& options_;
    const CKXDoc& doc_;
    const RosterGeometry& geometry_;
    // Members are initialised in declaration order, so start_ must stay after doc_ and before
    // firstVisibleDay_, which is computed from it.
    const DateC start_;
    const int firstVisibleDay_;
    // The Off type's id; -1 when the environment has none.
    const int offId_ = GetOffCode().IsVoid() ? -1 : GetOffCode().GetId();
    const QFontMetrics* metrics_ = nullptr;
    DayIndexRange days_;
    QRect stripRect_;
    std::array<QImage, 2> strips_;
    std::unordered_map<const RstrPersonC*, std::vector<const GridMarker*>> markers_;
    std::array<CodeLook, kCodeBytes> looks_;
    std::array<std::int8_t, kCodeBytes> splitBytes_ = MakeUnknown();

    static std::array<std::int8_t, kCodeBytes> MakeUnknown()
    {
        std::array<std::int8_t, kCodeBytes> unknown{};
        unknown.fill(-1);
        return unknown;
    }
};

}  // namespace

// Black stands for a total of zero, no target or an exact match. With a target of 5, a total of 3
// is red, 7 is blue, and 0 is black although it is short.
void SetTotalTextColour(QPainter& painter, int total, int target)
{
    if (total == 0 || target == 0 || total == target)
        painter.setPen(QColor(0, 0, 0));
    else if (total < target)
        painter.setPen(QColor(255, 0, 0));
    else
        painter.setPen(QColor(0, 0, 255));
}

void PaintGrid(QPainter& painter, const PaneContext& context, const GridPaintOptions& options)
{
    if (context.clip.IsEmpty())
        return;
    // The steps change font, pen, brush, clip and composition mode; the matching restore gives the
    // caller its painter state back. The clip is intersected, so one the caller has set still
    // holds.
    painter.save();
    painter.setClipRect(ToQRect(context.clip), Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    GridPaint(painter, context, options).Run();
    painter.restore();
}

}  // namespace korvex
