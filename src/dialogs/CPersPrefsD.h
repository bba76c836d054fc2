#pragma once

#include <QDialog>

class QListWidget;

namespace korvex {

class CKXDoc;
class CWorkPrefs;
class RstrPersonC;

// "Work Preferences": the person's work preferences by their texts, sorted.
// "Recurring dates..." adds a repeating preference, "Change" (or a double
// click) edits the selected one, "Delete" removes it and "State holidays"
// adds the holidays preference once. Each goes to the document at once; OK
// and Cancel only close the dialog.
class CPersPrefsD : public QDialog {
    Q_OBJECT

public:
    CPersPrefsD(CKXDoc& document, RstrPersonC& person, QWidget* parent = nullptr);

    QListWidget& List() { return *list_; }

    void OnRecurringDates();
    void OnChange();
    void OnDelete();
    void OnStateHolidays();

private:
    // The first work preference of the person whose text is the selected
    // row's; null without a selected row.
    CWorkPrefs* SelectedPref() const;
    void Fill();
    void SelectText(const std::string& text);

    CKXDoc& document_;
    RstrPersonC& person_;
    QListWidget* list_ = nullptr;
};

}  // namespace korvex
