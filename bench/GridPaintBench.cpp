// A full repaint of a 1920 x 1080 roster grid into an offscreen image, with
// the fonts, colours, totals items and template of the sample environment.
//
// BM_PaintSampleGrid paints the sample roster (three crews of four over 364
// days, as tools/make-sample-folder.sh makes it), scrolled to its middle,
// with the column totals and the marks. BM_PaintFullScreenGrid paints a
// roster with enough crews to fill every row of the screen.

#include "CrewRoster.h"
#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/FontsAndColours.h"
#include "view/GridMarks.h"
#include "view/GridPainter.h"
#include "view/RosterGeometry.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <string>

namespace korvex {
namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kDays = bench::kCrewRosterDays;

void PaintScreen(benchmark::State& state, int crews)
{
    const std::unique_ptr<CKXDoc> doc = bench::MakeCrewRoster(crews);
    const RosterGeometry geometry = RosterGeometry::From(DisplayFonts(), GetPresentationSettings());
    QImage screen(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);

    // Scrolled to the roster's middle, Person 2 of the first crew selected
    // over a week, the current date framed.
    const int scrollX = geometry.DayToX(kDays / 2);
    const GridRect clip {scrollX, 0, scrollX + kScreenWidth, kScreenHeight};
    GridMarks marks;
    marks.selection = geometry.SelectionRect(kDays / 2 + 3, 7, RosterGeometry::LineToRow(2), 1);
    marks.rowHighlight = geometry.RowHighlightRect(RosterGeometry::LineToRow(2));
    marks.dateColumn = geometry.DateColumnRect(kDays / 2 + 5, 1);

    const PaneContext context {*doc, geometry, DisplayFonts(), DisplayColours(), clip};
    GridPaintOptions options;
    options.marks = &marks;
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.translate(-scrollX, 0);
        PaintGrid(painter, context, options);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    const DayIndexRange days = geometry.DaysToPaint(clip.left, clip.right, kDays);
    state.counters["days"] = days.end - days.first;
    state.counters["lines"] = doc->GetLineCount();
}

void BM_PaintSampleGrid(benchmark::State& state)
{
    PaintScreen(state, 3);
}
BENCHMARK(BM_PaintSampleGrid)->Unit(benchmark::kMillisecond);

void BM_PaintFullScreenGrid(benchmark::State& state)
{
    PaintScreen(state, 16);
}
BENCHMARK(BM_PaintFullScreenGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
