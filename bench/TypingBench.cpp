// Typing one code into a 500-person, 1,095-day roster until every pane of
// the roster window has repainted what changed: the code goes through the
// document (CKXDoc::SetDayActivity: rights, period, customisation, change
// log, the person's totals), the views hear of the changed cell, and the
// offscreen window paints the dirty regions of the grid (the cell and its
// column totals) and of the line-totals pane (the person's row).
//
// The window is 1920 x 1080 with the line totals shown, scrolled to the
// roster's middle; the fonts, colours, totals items and presentation come
// from the sample environment. The counter painted_px is the area the
// panes repainted per code, against the window's 2 million pixels.

#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/DayCodeC.h"
#include "model/EnvironmentFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/ActivityTypeTable.h"
#include "model/TimebaseC.h"
#include "model/UserRight.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"
#include "view/CKXView.h"
#include "view/RosterWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>

#include <memory>
#include <stdexcept>
#include <string>

namespace korvex {
namespace {

constexpr int kGroups = 20;
constexpr int kPeoplePerGroup = 25;
constexpr int kDays = 1095;

// The area of every paint event the window's panes receive.
class PaintedArea : public QObject {
public:
    long long area = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                area += static_cast<long long>(rect.width()) * rect.height();
        }
        return false;
    }
};

DayCodeC CodeOf(const char* name)
{
    const ActivityType* type = FindActivityTypeByName(name);
    if (type == nullptr)
        throw std::runtime_error(std::string("the sample environment has no activity ") + name);
    return DayCodeC::FromActivity(type);
}

std::unique_ptr<CKXDoc> MakeRoster()
{
    test::ResetSharedState();
    LoadEnvironment(CIniFile(KORVEX_TEST_DATA_DIR "/sample.env"));
    auto doc = std::make_unique<CKXDoc>();
    const DateC first(2026, 1, 5);
    doc->SetStartDate(first);
    doc->SetDayCount(kDays);
    doc->SetUserRights(RightBits(UserRight::ChangeActivities));
    doc->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    doc->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
    const DayCodeC pattern[] = {CodeOf("Day"), CodeOf("Day"), CodeOf("Night"), CodeOf("Night"), CodeOf("Off"),
                                CodeOf("Off"), CodeOf("Off")};
    for (int g = 0; g < kGroups; ++g) {
        RstrGroupC* group = doc->AddGroup("Crew " + std::to_string(g + 1));
        for (int p = 0; p < kPeoplePerGroup; ++p) {
            RstrPersonC* person =
                group->AddPerson(std::make_unique<RstrPersonC>(group, "Person " + std::to_string(p + 1), first, kDays));
            for (int day = 0; day < kDays; ++day)
                PersonDaysTestAccess::SetDayCode(*person, pattern[(day + g + p) % 7], day);
        }
    }
    doc->SetTotalsPeriod(first, first.AddDays(kDays - 1));
    doc->NumberLines();
    doc->SetShowColumnTotals(true);
    return doc;
}

void BM_TypeOneCode(benchmark::State& state)
{
    const std::unique_ptr<CKXDoc> doc = MakeRoster();
    RosterWindow window(*doc);
    window.resize(1920, 1080);
    window.SetLineTotalsShown(true);
    window.show();
    doc->UpdateAllViews(UpdateHint::ViewChanged);
    QApplication::processEvents();

    // A person in the middle of the screen, on a day in the roster's middle.
    CKXView& grid = window.Grid();
    const int day = kDays / 2;
    RstrPersonC& person = *doc->GetGroups().GetAt(1)->GetPeople().GetAt(5);
    grid.GoToDate(doc->GetStartDate().AddDays(day - 10), false);
    grid.EnsureRowVisible(person);
    QApplication::processEvents();

    PaintedArea painted;
    for (QWidget* pane : window.findChildren<QWidget*>())
        pane->installEventFilter(&painted);
    const DayCodeC codes[] = {CodeOf("Standby"), CodeOf("Day")};
    const DateC date = doc->GetStartDate().AddDays(day);
    long long codesTyped = 0;
    for (auto _ : state) {
        if (!doc->SetDayActivity(person, date, 1, codes[codesTyped % 2]))
            throw std::runtime_error("the code was not set");
        QApplication::processEvents();
        ++codesTyped;
    }
    state.counters["painted_px"] =
        benchmark::Counter(static_cast<double>(painted.area) / static_cast<double>(codesTyped));
    state.counters["people"] = kGroups * kPeoplePerGroup;
    state.counters["days"] = kDays;
}
BENCHMARK(BM_TypeOneCode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvex
