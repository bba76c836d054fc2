// Renaming a person of a roster of 2,000 people (80 groups of 25) and
// repainting the names pane: the rename through the document (change log,
// hint 3, the pane's highlight forgotten) and a full repaint of a pane as
// tall as a 1080-pixel screen, rendered into an image.

#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "support/SharedTables.h"
#include "view/CKXNames.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <string>

namespace korvex {
namespace {

constexpr int kGroups = 80;
constexpr int kPeoplePerGroup = 25;
constexpr int kDays = 28;

void BM_RenameAndRepaintNames(benchmark::State& state)
{
    test::ResetSharedState();
    CKXDoc doc;
    doc.SetStartDate(DateC(2026, 1, 5));
    doc.SetDayCount(kDays);
    doc.SetUserRights(RightBits(UserRight::ChangeActivities));
    for (int g = 0; g < kGroups; ++g) {
        RstrGroupC* group = doc.AddGroup("Group " + std::to_string(g + 1));
        for (int p = 0; p < kPeoplePerGroup; ++p)
            group->AddPerson(std::make_unique<RstrPersonC>(group, "Person " + std::to_string(p + 1),
                                                           doc.GetStartDate(), kDays));
    }
    doc.NumberLines();
    CKXNames names(doc);
    names.resize(300, 1080);
    QImage screen(names.size(), QImage::Format_ARGB32_Premultiplied);
    RstrPersonC& person = *doc.GetGroups().GetAt(0)->GetPeople().GetAt(3);
    doc.SelectPerson(&person);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        doc.RenamePerson(person, flip ? "Renamed person" : "Person 4");
        names.render(&screen);
    }
    state.counters["people"] = kGroups * kPeoplePerGroup;
}
BENCHMARK(BM_RenameAndRepaintNames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
