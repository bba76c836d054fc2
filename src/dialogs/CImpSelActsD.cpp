/*
 * Takes the name of an activities file, typed into the field or put there by the file chooser, and
 * gives it back without surrounding blanks.
 */
#include "dialogs/CImpSelActsD.h"

#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvex {

CImpSelActsD::CImpSelActsD(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Import Selected Activities"));
    const FileNameRow file = MakeFileNameRow(QString(), this);
    fileName_ = file.edit;
    connect(file.browse, &QPushButton::clicked, this, &CImpSelActsD::OnBrowse);
    auto* fields = new QFormLayout;
    fields->addRow(tr("&File:"), file.row);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
}

std::string CImpSelActsD::GetFileName() const
{
    return fileName_->text().trimmed().toStdString();
}

void CImpSelActsD::OnBrowse()
{
    // The chooser is handed the name now in the field. An empty path from it leaves a typed name
    // in place instead of wiping it.
    const QString path = chooser_(this, {false, tr("Import Activities"), fileName_->text(),
                                         tr("CSV Files (*.csv *.CSV);;All Files (*)"), QStringLiteral("csv"), false});
    if (!path.isEmpty())
        fileName_->setText(path);
}

}  // namespace korvex
