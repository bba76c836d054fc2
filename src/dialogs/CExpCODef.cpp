#include "dialogs/CExpCODef.h"

#include "model/ReportPort.h"
#include "shell/FieldDialogLayout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvex {

CExpCODef::CExpCODef(const DateC& rosterFirst, const DateC& rosterLast, QWidget* parent)
    : QDialog(parent), rosterFirst_(rosterFirst), rosterLast_(rosterLast), first_(rosterFirst), last_(rosterLast)
{
    setWindowTitle(tr("Export Carry-over totals Settings"));
    const FileNameRow file = MakeFileNameRow(QString(), this);
    fileName_ = file.edit;
    connect(file.browse, &QPushButton::clicked, this, &CExpCODef::OnBrowse);
    include_ = new QCheckBox(tr("Include current carry-over totals"), this);
    start_ = ReadOnlyField({}, "start", this);
    end_ = ReadOnlyField({}, "end", this);
    auto* change = new QPushButton(tr("Change..."), this);
    change->setObjectName(QStringLiteral("change"));
    connect(change, &QPushButton::clicked, this, &CExpCODef::OnChangeDates);

    auto* fields = new QFormLayout;
    fields->addRow(tr("&File Name:"), file.row);
    fields->addRow(include_);
    fields->addRow(tr("Start date:"), start_);
    fields->addRow(tr("End Date:"), end_);
    fields->addRow(change);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
    ShowDates();
}

std::string CExpCODef::GetFileName() const
{
    return fileName_->text().trimmed().toStdString();
}

bool CExpCODef::GetIncludeCarryOver() const
{
    return include_->isChecked();
}

std::int32_t CExpCODef::GetDayCount() const
{
    if (!first_.IsSet() || !last_.IsSet())
        return 0;
    return last_.DaysSince(first_) + 1;
}

void CExpCODef::ShowDates()
{
    start_->setText(QString::fromStdString(first_.IsSet() ? first_.GetText() : std::string()));
    end_->setText(QString::fromStdString(last_.IsSet() ? last_.GetText() : std::string()));
}

void CExpCODef::OnChangeDates()
{
    if (const auto period = ReportUi().ChooseRosterPeriod({first_, last_}, rosterFirst_, rosterLast_)) {
        first_ = period->from;
        last_ = period->to;
        ShowDates();
    }
}

void CExpCODef::OnBrowse()
{
    const QString path = chooser_(this, {true, tr("Export Activity Totals"), fileName_->text(),
                                         tr("CSV & TXT Files (*.csv *.txt *.CSV *.TXT);;All Files (*)"), QString(),
                                         true});
    if (!path.isEmpty())
        fileName_->setText(path);
}

}  // namespace korvex
