#pragma once

#include "reports/CReportDialogBase.h"

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/CKXDoc.h"
#include "reports/RosterTotalsReport.h"
#endif

#include <QRect>

class QPushButton;
class QTextEdit;

namespace korvex {

// The modeless "Roster Totals" window: the roster totals report of the whole
// roster, a group or a person over the totals period. It follows the
// roster's selection and totals period through the document's callbacks
// (the window opened last holds them) and keeps no pointer to a person or
// group over a change of the roster: after the roster is emptied or rebuilt
// it shows the whole roster, and after people changed it keeps its scope
// only while that is still in the roster. It deletes itself when closed.
class CPersTotsD : public CReportDialogBase {
    Q_OBJECT

public:
    static constexpr int kModeSelection = 0;
    static constexpr int kModeWholeRoster = 1;

    // Mode kModeWholeRoster opens on the whole roster, kModeSelection on the
    // document's selected group or person. The opener shows the window.
    CPersTotsD(CKXDoc& document, int mode, QWidget* parent = nullptr);
    ~CPersTotsD() override;

    // The window opened last that is still open; null when none.
    static CPersTotsD* Instance();

    const RosterTotalsScope& GetScope() const { return scope_; }
    QTextEdit& ReportView() { return *view_; }
    const DateC& GetFirst() const { return first_; }
    const DateC& GetLast() const { return last_; }

    void OnPersonSelected(RstrPersonC* person);
    void OnGroupSelected(RstrGroupC* group);
    void OnPeriodChanged(const DateC& first, const DateC& last);
    void OnActivities();
    void OnPeriod();
    void BuildReport();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void OnUpdate(UpdateHint hint);
    void Unhook();

    CKXDoc& document_;
    RosterTotalsScope scope_;
    DateC first_;
    DateC last_;
    CKXDoc::ObserverId observer_ = 0;
    bool hooked_ = false;
    bool created_ = false;
    QTextEdit* view_ = nullptr;
};

}  // namespace korvex
