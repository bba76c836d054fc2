#include "dialogs/CExpSelActsD.h"

#include "model/ActivityTypeTable.h"
#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace korvex {

CExpSelActsD::CExpSelActsD(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Export Selected Activities"));
    const FileNameRow file = MakeFileNameRow(QString(), this);
    fileName_ = file.edit;
    connect(file.browse, &QPushButton::clicked, this, &CExpSelActsD::OnBrowse);
    activities_ = new QListWidget(this);
    activities_->setObjectName(QStringLiteral("activities"));
    activities_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        auto* item = new QListWidgetItem(QString::fromStdString(type.name));
        item->setData(Qt::UserRole, id);
        activities_->addItem(item);
    }
    activities_->sortItems();

    auto* fields = new QFormLayout;
    fields->addRow(tr("&File:"), file.row);
    fields->addRow(activities_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
}

std::string CExpSelActsD::GetFileName() const
{
    return fileName_->text().trimmed().toStdString();
}

std::vector<std::int32_t> CExpSelActsD::GetChosenIds() const
{
    std::vector<std::int32_t> ids;
    for (int row = 0; row < activities_->count(); ++row) {
        const QListWidgetItem* item = activities_->item(row);
        if (item->isSelected())
            ids.push_back(item->data(Qt::UserRole).toInt());
    }
    return ids;
}

void CExpSelActsD::OnBrowse()
{
    const QString path = chooser_(this, {true, tr("Export Selected Activities"), fileName_->text(),
                                         tr("CSV Files (*.csv *.CSV);;All Files (*)"), QStringLiteral("csv"), true});
    if (!path.isEmpty())
        fileName_->setText(path);
}

}  // namespace korvex
