// Printing a year's roster of 500 people (125 crews of four, the sample
// environment) to a PDF file, and the print preview of the same pages.
//
// BM_PrintRosterToPdf is the whole job after the print dialog: the print
// fonts realised on the printer, the pages worked out and every page drawn
// into the PDF. BM_PreviewFirstPage is what the preview does before it shows
// its first page: the same preparation and the pages drawn for the preview.

#include "CrewRoster.h"
#include "model/CKXDoc.h"
#include "model/CPrintRange.h"
#include "shell/CKXApp.h"
#include "support/TempFolder.h"
#include "view/CKXView.h"
#include "view/RosterPrintJob.h"

#include <benchmark/benchmark.h>

#include <QPrintPreviewWidget>
#include <QPrinter>

#include <memory>
#include <stdexcept>

namespace korvex {
namespace {

constexpr int kCrews = 125;

// The roster, a grid on it printing every day by dates, and the
// application's printer writing a PDF file.
struct PrintSetup {
    PrintSetup() : document(bench::MakeCrewRoster(kCrews)), grid(*document)
    {
        document->SetTitle("Bench");
        CPrintRange range = CPrintRange::New();
        range.fromDate = document->GetStartDate();
        range.toDate = document->GetStartDate().AddDays(document->GetDayCount() - 1);
        grid.SetPrintRange(range);
        QPrinter& printer = app.GetPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder.File("roster.pdf").string()));
    }

    std::unique_ptr<RosterPrintJob> Prepare()
    {
        std::unique_ptr<RosterPrintJob> job = grid.PreparePrinting(app);
        if (job == nullptr)
            throw std::runtime_error("the roster was not paginated");
        return job;
    }

    test::TempFolder folder;
    std::unique_ptr<CKXDoc> document;
    CKXApp app;
    CKXView grid;
};

void BM_PrintRosterToPdf(benchmark::State& state)
{
    PrintSetup setup;
    int pages = 0;
    for (auto _ : state) {
        const std::unique_ptr<RosterPrintJob> job = setup.Prepare();
        pages = setup.grid.PrintJob(setup.app, *job);
    }
    state.counters["pages"] = pages;
    state.counters["people"] = setup.document->GetLineCount();
}
BENCHMARK(BM_PrintRosterToPdf)->Unit(benchmark::kMillisecond);

void BM_PreviewFirstPage(benchmark::State& state)
{
    PrintSetup setup;
    int pages = 0;
    for (auto _ : state) {
        const std::unique_ptr<RosterPrintJob> job = setup.Prepare();
        QPrintPreviewWidget preview(&setup.app.GetPrinter());
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                         [&job](QPrinter* printer) { job->Print(*printer); });
        preview.updatePreview();
        pages = preview.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
