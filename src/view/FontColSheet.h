#pragma once

#include "model/ColourSetC.h"
#include "model/FontSetC.h"

#include <QDialog>

namespace korvex {

class CFontColD;
class CRepFCPage;

// The "Fonts and Colours" sheet (Edit > Fonts/Colors): the fonts and colours
// page on copies of the display and print font and colour sets, and the
// report text sizes page. OK stores the report sizes; the sets are handed
// back for the caller to take.
class FontColSheet : public QDialog {
    Q_OBJECT

public:
    FontColSheet(const FontSetC& displayFonts, const ColourSetC& displayColours, const FontSetC& printFonts,
                 const ColourSetC& printColours, QWidget* parent = nullptr);

    CFontColD& FontsPage() const { return *fontsPage_; }
    CRepFCPage& ReportsPage() const { return *reportsPage_; }
    const FontSetC& DisplayFontsChosen() const { return displayFonts_; }
    const ColourSetC& DisplayColoursChosen() const { return displayColours_; }
    const FontSetC& PrintFontsChosen() const { return printFonts_; }
    const ColourSetC& PrintColoursChosen() const { return printColours_; }

    void accept() override;

private:
    FontSetC displayFonts_;
    ColourSetC displayColours_;
    FontSetC printFonts_;
    ColourSetC printColours_;
    CFontColD* fontsPage_ = nullptr;
    CRepFCPage* reportsPage_ = nullptr;
};

// Edit > Fonts/Colors: the sheet on copies of the process's four sets; on OK
// the sets take the copies and the report sizes their fields. True on OK:
// the caller lays the panes out, tells the views (update hint 12) and marks
// the roster modified.
bool EditFontsAndColours(QWidget* parent);

}  // namespace korvex
