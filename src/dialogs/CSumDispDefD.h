#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/ReportPort.h"
#endif

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace korvex {

class CShowItems;

// "Totals to Display": chooses and orders the items of one totals display.
// The buttons change the items at once; Cancel puts back the items shown,
// in their order, as they were when the dialog opened.
class CSumDispDefD : public QDialog {
    Q_OBJECT

public:
    CSumDispDefD(CShowItems& items, TotalsDisplay display, QWidget* parent = nullptr);

    QListWidget& DisplayedList() { return *displayed_; }
    QListWidget& AvailableList() { return *available_; }

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    void reject() override;

private:
    void FillLists();
    void SetShown(const QListWidget& list, bool shown, bool all);
    void ShowHelp();

    CShowItems& items_;
    std::vector<std::string> shownAtOpen_;
    QListWidget* displayed_ = nullptr;
    QListWidget* available_ = nullptr;
};

// The dialog's title for a display: "Line Totals", "Column Totals" or
// "Roster Totals".
QString TotalsDisplayTitle(TotalsDisplay display);

}  // namespace korvex
