#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DayDialogPort.h"
#endif

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace korvex {

class CKXDoc;

// "Change Activity" or "Revert Activity": a person (picked from the tree of
// the active groups), a first and a last date (typed, or picked from the
// calendar of their "..." buttons), an activity type and whether reliefs are
// applied automatically. It checks nothing: the opener does.
class RstrLDlg : public QDialog {
    Q_OBJECT

public:
    RstrLDlg(const ActivityChangeForm& form, const CKXDoc& document, QWidget* parent = nullptr);

    // The form as the fields give it; the type only when picked from the list.
    ActivityChangeForm Form() const;

    QTreeWidget& PeopleTree() const { return *tree_; }
    QLineEdit& StartField() const { return *start_; }
    QLineEdit& EndField() const { return *end_; }
    QComboBox& TypeBox() const { return *type_; }
    QCheckBox& ReliefBox() const { return *relief_; }

private:
    void FillTree(const CKXDoc& document);
    void OnTreeSelection();
    void PickDate(QLineEdit& field);

    ActivityChangeForm form_;
    QTreeWidget* tree_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QComboBox* type_ = nullptr;
    QCheckBox* relief_ = nullptr;
};

}  // namespace korvex
