/*
 * Puts the fonts page and the report sizes page under one set of buttons. The fonts page is built
 * on the sheet's own copies of the four sets, which EditFontsAndColours assigns to the process's
 * sets after OK. The report sizes take another path: loaded into their page in the constructor and
 * stored by accept.
 */
#include "view/FontColSheet.h"

#include "model/FontsAndColours.h"
#include "reports/CRepFCPage.h"
#include "shell/HelpPage.h"
#include "view/CFontColD.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace korvex {

FontColSheet::FontColSheet(const FontSetC& displayFonts, const ColourSetC& displayColours,
                           const FontSetC& printFonts, const ColourSetC& printColours, QWidget* parent)
    : QDialog(parent),
      displayFonts_(displayFonts),
      displayColours_(displayColours),
      printFonts_(printFonts),
      printColours_(printColours)
{
    setWindowTitle(tr("Fonts and Colours"));
    auto* tabs = new QTabWidget(this);
    fontsPage_ = new CFontColD(displayFonts_, displayColours_, printFonts_, printColours_, tabs);
    reportsPage_ = new CRepFCPage(tabs);
    reportsPage_->LoadValues();
    tabs->addTab(fontsPage_, fontsPage_->windowTitle());
    tabs->addTab(reportsPage_, reportsPage_->windowTitle());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    // The accept slot is virtual, so OK reaches the override below and stores the report sizes;
    // Cancel goes to reject and skips that.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [] { OpenHelpPage("settings.htm"); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

void FontColSheet::accept()
{
    reportsPage_->StoreValues();
    QDialog::accept();
}

bool EditFontsAndColours(QWidget* parent)
{
    FontColSheet sheet(DisplayFonts(), DisplayColours(), PrintFonts(), PrintColours(), parent);
    if (sheet.exec() != QDialog::Accepted)
        return false;
    // The report sizes are already stored by now. The accessors return references into the sheet,
    // so the copies are taken while it still exists.
    DisplayFonts() = sheet.DisplayFontsChosen();
    DisplayColours() = sheet.DisplayColoursChosen();
    PrintFonts() = sheet.PrintFontsChosen();
    PrintColours() = sheet.PrintColoursChosen();
    return true;
}

}  // namespace korvex
