#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DateC.h"
#endif

#include <QDialog>

#include <functional>

class QListWidget;

namespace korvex {

class CKXDoc;
class RstrGroupC;
class RstrPersonC;

// "Special Activities": a modeless window listing where one person's days
// depart from the group's pattern (ListSpecialActivities). It takes the
// document's selection callback while open, so it always shows the
// selected person (nobody for a group); a row sent to the grid ("&Goto
// Date", a double click, "Next &>>", "&<< Prev") makes its first date the
// current date there. One instance at a time; it deletes itself when closed.
class CViewSpecialD : public QDialog {
    Q_OBJECT

public:
    using GoToDate = std::function<void(const DateC& date)>;

    CViewSpecialD(CKXDoc& document, RstrPersonC* person, GoToDate goTo, QWidget* parent = nullptr);
    ~CViewSpecialD() override;

    // The open window, or null.
    static CViewSpecialD* Instance();

    QListWidget& List() { return *list_; }
    RstrPersonC* Person() const { return person_; }
    // The date of the row sent to the grid last.
    DateC LastDate() const { return date_; }

    void OnSelectionChanged(RstrPersonC* person, RstrGroupC* group);
    void OnGoto();
    void OnNext();
    void OnPrev();

private:
    void FillList();
    void GoToRow(int row);

    CKXDoc& document_;
    RstrPersonC* person_;
    GoToDate goTo_;
    DateC date_;
    QListWidget* list_ = nullptr;
};

}  // namespace korvex
