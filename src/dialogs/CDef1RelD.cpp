#include "dialogs/CDef1RelD.h"

#include "base/ErrorLog.h"
#include "model/ActivityTypeTable.h"
#include "model/ReliefMap.h"
#include "shell/FieldDialogLayout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace korvex {

namespace {

QComboBox* PickOrType(const char* name, QWidget* parent)
{
    auto* field = new QComboBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEditable(true);
    return field;
}

}  // namespace

CDef1RelD::CDef1RelD(const NamePairC& pair, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Set Relief"));
    activity_ = PickOrType("activity", this);
    relief_ = PickOrType("relief", this);
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        activity_->addItem(QString::fromStdString(type.name));
        relief_->addItem(QString::fromStdString(type.code));
    }
    activity_->setCurrentText(QString::fromStdString(pair.GetFirst()));
    relief_->setCurrentText(QString::fromStdString(pair.GetSecond()));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Activity: "), activity_);
    fields->addRow(QStringLiteral("Relief:"), relief_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

NamePairC CDef1RelD::Pair() const
{
    return NamePairC(activity_->currentText().toStdString(), relief_->currentText().toStdString());
}

void CDef1RelD::accept()
{
    const NamePairC pair = Pair();
    if (const std::string problem = ValidateReliefMapEntry(pair.GetFirst(), pair.GetSecond()); !problem.empty()) {
        ShowMessageF("%s", problem);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex
