#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/PersonDetailsForm.h"
#endif

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace korvex {

class CKXDoc;
class RstrPersonC;

// "Details": one person's name, identification and contact data, grade,
// start date, the two custom fields with their labels, holiday state,
// skills and (through "Preferences") work preferences. Modal to add a new
// member (the start date can then be chosen); modeless for a person on the
// roster, as the one shared instance that follows the names pane's
// selection (Refresh). Read-only for a user who may not change activities.
// OK and Apply hand the form to the document, which takes it in one step
// (OK keeps the dialog open when it is refused); the "+" and "-" of the
// skills and the label buttons change only the dialog until then, except
// that a label is the environment's and changes at once.
class CPersDets : public QDialog {
    Q_OBJECT

public:
    CPersDets(CKXDoc& document, RstrPersonC* person, bool modal, bool readOnly, QWidget* parent = nullptr);
    ~CPersDets() override;

    // The open modeless instance, or null.
    static CPersDets* Shared();

    // Makes the person (null: none, every field emptied) the one shown.
    void Refresh(RstrPersonC* person);
    RstrPersonC* Person() const { return person_; }
    // The end date the opener gives a new member (hidden in the dialog).
    void SetEndDate(const DateC& date);
    PersonDetailsForm Form() const;

    void OnAddSkill();
    void OnRemoveSkill();
    void OnPreferences();
    void OnEditLabel(int field);
    bool OnApply();
    void accept() override;
    void reject() override;

private:
    void LoadPerson();
    void FillPreferences();
    void ShowLabels();

    CKXDoc& document_;
    RstrPersonC* person_;
    bool modal_;
    bool readOnly_;
    DateC endDate_;
    QLineEdit* name_ = nullptr;
    QLineEdit* companyId_ = nullptr;
    QComboBox* grade_ = nullptr;
    QLineEdit* fullName_ = nullptr;
    QLineEdit* homePhone_ = nullptr;
    QLineEdit* mobilePhone_ = nullptr;
    QPlainTextEdit* address_ = nullptr;
    QDateEdit* start_ = nullptr;
    QLineEdit* custom1_ = nullptr;
    QLineEdit* custom2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QComboBox* state_ = nullptr;
    QListWidget* skills_ = nullptr;
    QListWidget* preferences_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace korvex
