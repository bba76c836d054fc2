#include "dialogs/CEventImportD.h"

#include "shell/FieldDialogLayout.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace korvex {

namespace {

// Two radio buttons side by side as one exclusive choice, the first chosen.
QWidget* RadioPair(QRadioButton* first, QRadioButton* second, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(row);
    for (QRadioButton* button : {first, second}) {
        button->setParent(row);
        group->addButton(button);
        layout->addWidget(button);
    }
    first->setChecked(true);
    return row;
}

}  // namespace

CEventImportD::CEventImportD(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr(" Import Events"));
    holidays_ = new QRadioButton(tr("Public Holdays"));
    outages_ = new QRadioButton(tr("Outages"));
    replace_ = new QRadioButton(tr("Replace"));
    add_ = new QRadioButton(tr("Add"));
    const FileNameRow file = MakeFileNameRow(QString(), this);
    fileName_ = file.edit;
    connect(file.browse, &QPushButton::clicked, this, &CEventImportD::OnBrowse);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Type:"), RadioPair(holidays_, outages_, this));
    fields->addRow(tr("New data:"), RadioPair(replace_, add_, this));
    fields->addRow(tr("&File:"), file.row);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
}

bool CEventImportD::IsOutages() const
{
    return outages_->isChecked();
}

bool CEventImportD::IsReplace() const
{
    return replace_->isChecked();
}

std::string CEventImportD::GetFileName() const
{
    return fileName_->text().trimmed().toStdString();
}

void CEventImportD::OnBrowse()
{
    const QString path = chooser_(this, {false, tr("Import Events"), fileName_->text(),
                                         tr("CSV & TXT Files (*.csv *.txt *.CSV *.TXT);;All Files (*)"), QString(),
                                         false});
    if (!path.isEmpty())
        fileName_->setText(path);
}

}  // namespace korvex
