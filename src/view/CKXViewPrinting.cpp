// The grid's printing: File > Print, Print Preview and Page Setup. The
// names pane and the date header have no printing of their own: the main
// frame's commands print the roster from whichever pane has the focus.
#include "view/CKXView.h"

#include "base/ErrorLog.h"
#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/FontDevice.h"
#include "model/FontSetC.h"
#include "model/FontsAndColours.h"
#include "model/RosterPagination.h"
#include "shell/CKXApp.h"
#include "view/CKxPrintD.h"
#include "view/CPrOptsD.h"
#include "view/RosterPrintJob.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <filesystem>

namespace korvex {

namespace {

// Where no file was chosen yet, the PDF goes beside the roster, named
// after it.
void ProposePdfFile(QPrinter& printer, const CKXDoc& document)
{
    // A file name the printer already holds is kept, and a printer set to native output gets no
    // proposal.
    if (!printer.outputFileName().isEmpty() || printer.outputFormat() != QPrinter::PdfFormat)
        return;
    std::filesystem::path file = document.GetPathName();
    if (file.empty())
        file = std::filesystem::current_path() / (document.GetTitle().empty() ? "roster" : document.GetTitle());
    // A roster saved as "plan.dat" proposes "plan.pdf" in the same folder. One without a path
    // takes its title, or "roster" when that is empty too, in the current directory.
    file.replace_extension(".pdf");
    printer.setOutputFileName(QString::fromStdString(file.string()));
}

// The print fonts' cell scaled to the width, their proportions kept.
CellSize ScaledCell(const CellSize& cell, int width)
{
    // A cell 8 wide and 16 high scaled to width 6 gets height 16 * 6 / 8 = 12. The division drops
    // fractions, hence the minimum of 1 below. A cell of width 0 keeps its height, as there is no
    // ratio to scale by.
    const int height = cell.width > 0 ? cell.height * width / cell.width : cell.height;
    return {width, std::max(height, 1)};
}

}  // namespace

void CKXView::LoadPrintSettings(const CIniFile& profile)
{
    printSettings_.Load(profile);
}

void CKXView::OnPageSetup(CIniFile& profile)
{
    EditPrintSettings(this, GetDocument(), printSettings_, profile);
}

void CKXView::OnFilePrint(CKXApp& app, bool preview)
{
    if (!GetDocument().HasLines())
        return;
    QPrinter& printer = app.GetPrinter();
    // Must come before the dialog is built, which copies the printer's file name into its field.
    ProposePdfFile(printer, GetDocument());
    CKxPrintD dialog(printer, printRange_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored only after acceptance, so a cancelled dialog leaves the last range. PreparePrinting
    // reads the member, so it has to be set by then.
    printRange_ = dialog.Range();
    const std::unique_ptr<RosterPrintJob> job = PreparePrinting(app);
    if (job == nullptr)
        return;
    if (!preview) {
        PrintJob(app, *job);
        return;
    }
    QPrintPreviewDialog previewDialog(&printer, this);
    // Capturing job by reference works because exec() blocks until the preview closes, while the
    // pointer is still in scope.
    connect(&previewDialog, &QPrintPreviewDialog::paintRequested, this,
            [&job](QPrinter* shown) { job->Print(*shown); });
    previewDialog.exec();
}

// The fonts are realized first because their cell width feeds the pagination, which may in turn
// ask for another width. Null means there is nothing to print; the caller then just stops.
std::unique_ptr<RosterPrintJob> CKXView::PreparePrinting(CKXApp& app)
{
    const CKXDoc& document = GetDocument();
    if (!document.HasLines())
        return nullptr;
    const FontDevice* device = app.CreatePrinterDC();
    if (device == nullptr) {
        ShowMessageF("No printers found.");
        return nullptr;
    }
    FontSetC& fonts = PrintFonts();
    fonts.Realize(*device);
    QPrinter& printer = app.GetPrinter();
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const int charsPerDay = GetPresentationSettings().charsPerDay;
    const std::optional<RosterPages> pages =
        PaginateRoster(document, printSettings_, printRange_, {page.width(), fonts.GetCellSize().width, charsPerDay});
    // A scaled width above 0 asks for the fonts again at that size. This needs the device, so it
    // precedes DeletePrinterDC, which runs whether or not there are pages.
    if (pages && pages->scaledCellWidth > 0)
        fonts.RealizeForCell(*device, ScaledCell(fonts.GetCellSize(), pages->scaledCellWidth));
    app.DeletePrinterDC();
    if (!pages)
        return nullptr;
    return std::make_unique<RosterPrintJob>(document, printSettings_, *pages, fonts, PrintColours(), page, charsPerDay);
}

int CKXView::PrintJob(CKXApp& app, const RosterPrintJob& job)
{
    // A negative result means printing did not start; any other value is passed on to the caller.
    const int printed = job.Print(app.GetPrinter());
    if (printed < 0)
        ShowMessageF("Printer wouldn't initalize");
    return printed;
}

}  // namespace korvex
