/*
 * Lists one person's work preferences by text and sends edits to the document. A row carries
 * nothing but its text, so changing or deleting starts with SelectedPref, which searches the
 * person's notes for that text. Once the document reports success, the handlers rebuild the list
 * with Fill and select a row again, because rebuilding drops the selection. When a dialog is
 * cancelled or the document refuses, the list stays as it was.
 */
#include "dialogs/CPersPrefsD.h"

#include "dialogs/CDef1PersPrefD.h"
#include "model/CKXDoc.h"
#include "model/CWorkPrefs.h"
#include "model/RstrPersonC.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

CPersPrefsD::CPersPrefsD(CKXDoc& document, RstrPersonC& person, QWidget* parent)
    : QDialog(parent), document_(document), person_(person)
{
    setWindowTitle(QStringLiteral("Work Preferences"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("preferences"));
    // Sorting makes the row order differ from the order of the notes, so a row number must not be
    // used as a note index.
    list_->setSortingEnabled(true);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CPersPrefsD::OnChange);
    auto* side = new QVBoxLayout;
    const auto button = [&](const QString& text, void (CPersPrefsD::*handler)()) {
        auto* pushButton = new QPushButton(text, this);
        connect(pushButton, &QPushButton::clicked, this, handler);
        side->addWidget(pushButton);
    };
    button(QStringLiteral("&Recurring dates..."), &CPersPrefsD::OnRecurringDates);
    button(QStringLiteral("&Change"), &CPersPrefsD::OnChange);
    button(QStringLiteral("&Delete"), &CPersPrefsD::OnDelete);
    button(QStringLiteral("&State holidays"), &CPersPrefsD::OnStateHolidays);
    side->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(side);
    Fill();
}

void CPersPrefsD::Fill()
{
    list_->clear();
    const CNotes& notes = person_.GetNotes();
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        // The kind check is what makes the downcast valid, since the notes can be of other kinds
        // too.
        if (notes.GetAt(i)->GetKind() == NoteKind::WorkPrefs)
            list_->addItem(QString::fromStdString(static_cast<const CWorkPrefs&>(*notes.GetAt(i)).GetText()));
    }
}

void CPersPrefsD::SelectText(const std::string& text)
{
    // Equal texts can give several rows; the first is taken. Without a match the current row is
    // left alone.
    const QList<QListWidgetItem*> found = list_->findItems(QString::fromStdString(text), Qt::MatchExactly);
    if (!found.isEmpty())
        list_->setCurrentItem(found.front());
}

// Two preferences with equal text cannot be told apart here: whichever row is selected, the
// earlier note is returned.
CWorkPrefs* CPersPrefsD::SelectedPref() const
{
    const QListWidgetItem* row = list_->currentItem();
    if (row == nullptr)
        return nullptr;
    const std::string text = row->text().toStdString();
    const CNotes& notes = person_.GetNotes();
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        auto* note = notes.GetAt(i);
        if (note->GetKind() == NoteKind::WorkPrefs && static_cast<CWorkPrefs*>(note)->GetText() == text)
            return static_cast<CWorkPrefs*>(note);
    }
    return nullptr;
}

void CPersPrefsD::OnRecurringDates()
{
    // This object just seeds the dialog with the repeating kind; the preference that is kept is
    // created by the document from the form.
    const CWorkPrefs fresh(CWorkPrefs::kRepeatingDay);
    CDef1PersPrefD define(fresh, this);
    if (define.exec() != QDialog::Accepted)
        return;
    if (const CWorkPrefs* added = document_.AddWorkPreference(person_, define.Form())) {
        Fill();
        SelectText(added->GetText());
    }
}

void CPersPrefsD::OnChange()
{
    CWorkPrefs* pref = SelectedPref();
    // Other kinds, such as the one for state holidays, are ignored without a message, also on a
    // double click.
    if (pref == nullptr || pref->GetPrefKind() != CWorkPrefs::kRepeatingDay)
        return;
    CDef1PersPrefD define(*pref, this);
    if (define.exec() == QDialog::Accepted && document_.ChangeWorkPreference(person_, *pref, define.Form())) {
        Fill();
        // The text is read after the change, so the row is found under its new wording.
        SelectText(pref->GetText());
    }
}

void CPersPrefsD::OnDelete()
{
    const CWorkPrefs* pref = SelectedPref();
    if (pref == nullptr)
        return;
    // The row is noted before Fill clears it. Deleting row 4 of five leaves four rows, and min(4,
    // 3) selects row 3, the new last one.
    const int row = list_->currentRow();
    if (!document_.RemoveWorkPreference(person_, *pref))
        return;
    Fill();
    if (list_->count() > 0)
        list_->setCurrentRow(std::min(row, list_->count() - 1));
}

void CPersPrefsD::OnStateHolidays()
{
    // The check is made on the displayed texts, so it depends on how the preference words itself;
    // a change of that wording must be repeated here.
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->text().startsWith(QStringLiteral("Unavailable: State Holidays"), Qt::CaseInsensitive))
            return;
    }
    if (const CWorkPrefs* added = document_.AddStateHolidaysPreference(person_)) {
        Fill();
        SelectText(added->GetText());
    }
}

}  // namespace korvex
