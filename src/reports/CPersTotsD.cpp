/*
 * Shows the roster totals report in a window that stays in step with the document. Selection,
 * period and update notices from the document change the scope or the dates and mostly end in
 * BuildReport, which computes the report afresh and loads it into the view. The constructor
 * registers these callbacks and Unhook takes them back, which must happen before the window is
 * gone because they capture it. File-level variables hold the current window and the last
 * geometry.
 */
#include "reports/CPersTotsD.h"

#include "model/ReportPort.h"
#include "model/TotalsItemSets.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace korvex {

namespace {

CPersTotsD* instance = nullptr;
// Where and how large the last window was; the next one opens the same.
QRect rememberedGeometry;

}  // namespace

CPersTotsD::CPersTotsD(CKXDoc& document, int mode, QWidget* parent)
    : CReportDialogBase(parent), document_(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(tr("Roster Totals"));
    // A selected person takes precedence over a selected group; with neither selected the window
    // falls back to the whole roster.
    if (mode == kModeWholeRoster) {
        scope_.wholeRoster = true;
    } else if (RstrPersonC* person = document_.GetSelectedPerson(); person != nullptr) {
        scope_.person = person;
    } else if (RstrGroupC* group = document_.GetSelectedGroup(); group != nullptr) {
        scope_.group = group;
    } else {
        scope_.wholeRoster = true;
    }

    // Registered with this window as owner, which is how Unhook later clears its own callbacks and
    // not those of another window.
    document_.SetSelectionCallback(
        [this](RstrPersonC* person, RstrGroupC* group) {
            if (person != nullptr) {
                OnPersonSelected(person);
            } else if (group != nullptr) {
                OnGroupSelected(group);
            } else {
                // Shown at the next build.
                scope_ = RosterTotalsScope {};
                scope_.wholeRoster = true;
            }
        },
        this);
    document_.SetTotalsPeriodCallback([this](const DateC& first, const DateC& last) { OnPeriodChanged(first, last); },
                                      this);
    // The id is kept because RemoveObserver needs it in Unhook.
    observer_ = document_.AddObserver([this](UpdateHint hint, const CUpdates*) { OnUpdate(hint); });
    hooked_ = true;
    instance = this;

    view_ = new QTextEdit(this);
    view_->setReadOnly(true);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* activities = new QPushButton(tr("Activities"), this);
    auto* period = new QPushButton(tr("Period"), this);
    auto* print = new QPushButton(tr("Print"), this);
    auto* save = new QPushButton(tr("Save"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(activities, &QPushButton::clicked, this, &CPersTotsD::OnActivities);
    connect(period, &QPushButton::clicked, this, &CPersTotsD::OnPeriod);
    connect(print, &QPushButton::clicked, this, [this] { PrintReport(*view_); });
    connect(save, &QPushButton::clicked, this, [this] { SaveReport(*view_); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addSpacing(8);
    buttons->addWidget(activities);
    buttons->addWidget(period);
    buttons->addSpacing(8);
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    // Needs view_, so it comes after the widgets are made.
    BuildReport();
    if (rememberedGeometry.isValid())
        setGeometry(rememberedGeometry);
    else
        resize(760, 520);
    // Set last, so move and resize events during construction do not overwrite the remembered
    // geometry.
    created_ = true;
}

CPersTotsD::~CPersTotsD()
{
    // Covers a window destroyed without going through done, for instance by its parent; after done
    // it has no effect.
    Unhook();
}

CPersTotsD* CPersTotsD::Instance()
{
    return instance;
}

void CPersTotsD::Unhook()
{
    // Both done and the destructor come here, so the second call must do nothing.
    if (!hooked_)
        return;
    hooked_ = false;
    // Only the slots that are still this window's own: a later window may
    // hold them now.
    document_.ClearSelectionCallback(this);
    document_.ClearTotalsPeriodCallback(this);
    document_.RemoveObserver(observer_);
    // If window B was opened after A, closing A leaves the pointer on B.
    if (instance == this)
        instance = nullptr;
}

void CPersTotsD::done(int result)
{
    // Unhooked at once, as the object lives on until the event loop deletes it and document
    // changes must not reach a closed window meanwhile.
    Unhook();
    CReportDialogBase::done(result);
    deleteLater();
}

void CPersTotsD::OnUpdate(UpdateHint hint)
{
    if (hint == UpdateHint::RosterRebuilt) {
        // The scope may point to a group or person that the rebuild has removed, so it is dropped
        // before the report reads it.
        scope_.Drop();
        BuildReport();
    } else if (hint == UpdateHint::PeopleChanged) {
        // The scope is looked up in the document again before the report uses its pointers.
        scope_.Refind(document_);
        BuildReport();
    }
}

void CPersTotsD::OnPersonSelected(RstrPersonC* person)
{
    // Replaces the whole scope, which clears an earlier group or whole-roster choice.
    scope_ = RosterTotalsScope {false, nullptr, person};
    BuildReport();
}

void CPersTotsD::OnGroupSelected(RstrGroupC* group)
{
    scope_ = RosterTotalsScope {false, group, nullptr};
    BuildReport();
}

void CPersTotsD::OnPeriodChanged(const DateC& first, const DateC& last)
{
    first_ = first;
    last_ = last;
    BuildReport();
}

void CPersTotsD::OnActivities()
{
    // The report is rebuilt only when the choice is confirmed; a cancelled one leaves the view as
    // it is.
    if (ReportUi().ChooseTotalsItems(RosterTotalsItems(), TotalsDisplay::Roster) == Answer::Ok)
        BuildReport();
}

void CPersTotsD::OnPeriod()
{
    document_.ChooseTotalsPeriod();
    BuildReport();
}

void CPersTotsD::BuildReport()
{
    // Override cursors stack in Qt, so this call needs its matching restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RosterTotalsReport::Result report = RosterTotalsReport::BuildReport(document_, scope_);
    // The report decides the period, so the dates shown to callers are those it was built with,
    // even after OnPeriodChanged set them.
    first_ = report.first;
    last_ = report.last;
    // Stored before streaming, since StreamReportText fills the view from the stored text.
    SetReportText(report.rtf);
    StreamReportText(*view_);
    QApplication::restoreOverrideCursor();
}

void CPersTotsD::moveEvent(QMoveEvent* event)
{
    CReportDialogBase::moveEvent(event);
    if (created_)
        rememberedGeometry = geometry();
}

void CPersTotsD::resizeEvent(QResizeEvent* event)
{
    CReportDialogBase::resizeEvent(event);
    if (created_)
        rememberedGeometry = geometry();
}

}  // namespace korvex
