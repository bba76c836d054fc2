#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/CTargets.h"
#endif

#include <QDialog>

#include <vector>

class QCheckBox;

namespace korvex {

class CTable;

// "ColumnTargets": the column target of every activity type, in a table of
// two columns (the type's name, read-only, and its target) and the "Scale by
// group size" box. The caller gives a copy of the targets and the scale flag
// and takes both back after OK. Without the right to change activities the
// whole dialog is read-only and OK changes nothing.
class CTotTgtD : public QDialog {
    Q_OBJECT

public:
    CTotTgtD(const CTargets& targets, bool scale, bool mayChange, QWidget* parent = nullptr);

    const CTargets& GetTargets() const { return targets_; }
    bool GetScale() const { return scale_; }
    // Whether OK stored what the dialog shows.
    bool Stored() const { return stored_; }

    CTable& Table() { return *table_; }
    QCheckBox& ScaleBox() { return *scaleBox_; }

    // A running cell edit is taken first; when its text is refused the
    // dialog stays open on it.
    void accept() override;

private:
    void FillTable();
    void FillTargets();
    void StoreTargets();

    CTargets targets_;
    bool scale_ = false;
    bool mayChange_ = false;
    bool stored_ = false;
    std::vector<std::int32_t> rowIds_;  // the activity type of each row
    CTable* table_ = nullptr;
    QCheckBox* scaleBox_ = nullptr;
};

}  // namespace korvex
