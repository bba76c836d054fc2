#include "dialogs/CExpLevD.h"

#include "dialogs/CExpLev1DefD.h"
#include "model/CKXDoc.h"
#include "model/GradeTable.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace korvex {

namespace {

constexpr int kGradeColumnWidth = 120;
constexpr int kStepUpColumnWidth = 85;

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

}  // namespace

CExpLevD::CExpLevD(CKXDoc& document, QWidget* parent) : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("Grades"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("grades"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Grade"), QStringLiteral("Step-Up")});
    list_->setColumnWidth(0, kGradeColumnWidth);
    list_->setColumnWidth(1, kStepUpColumnWidth);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* side = new QVBoxLayout;
    const auto button = [&](const QString& text, void (CExpLevD::*handler)()) {
        auto* pushButton = new QPushButton(text, this);
        connect(pushButton, &QPushButton::clicked, this, handler);
        side->addWidget(pushButton);
    };
    button(QStringLiteral("&Add..."), &CExpLevD::OnAdd);
    button(QStringLiteral("&Change.."), &CExpLevD::OnChange);
    button(QStringLiteral("&Delete..."), &CExpLevD::OnDelete);
    button(QStringLiteral("Move &Up"), &CExpLevD::OnMoveUp);
    button(QStringLiteral("Move Do&wn"), &CExpLevD::OnMoveDown);
    side->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    side->addWidget(buttons);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CExpLevD::OnChange);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(side);
    Fill();
}

void CExpLevD::Fill()
{
    list_->clear();
    for (std::int32_t index = 0; index < GradeTable::kMaxGrades; ++index) {
        const std::string name = GetGradeName(index);
        if (name.empty())
            break;
        list_->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(name), YesNo(IsGradeStepUp(index))}));
    }
}

void CExpLevD::Select(int row)
{
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        list_->setCurrentItem(item);
        list_->setFocus(Qt::OtherFocusReason);
    }
}

std::optional<std::pair<std::string, bool>> CExpLevD::EditGrade(const std::string& name, bool stepUp,
                                                                std::int32_t ownIndex)
{
    CExpLev1DefD dialog(name, stepUp, ownIndex, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair {dialog.Name(), dialog.StepUp()};
}

void CExpLevD::OnAdd()
{
    const auto grade = EditGrade({}, false, -1);
    if (grade && document_.AddGradeEntry(grade->first, grade->second)) {
        Fill();
        Select(list_->topLevelItemCount() - 1);
    }
}

void CExpLevD::OnChange()
{
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0)
        return;
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    const bool stepUp = item->text(1).compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0;
    const auto grade = EditGrade(item->text(0).toStdString(), stepUp, row);
    if (grade && document_.ChangeGradeEntry(row, grade->first, grade->second)) {
        Fill();
        Select(row);
    }
}

void CExpLevD::OnDelete()
{
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row >= 0 && document_.DeleteGradeEntry(row)) {
        Fill();
        Select(std::min(row, list_->topLevelItemCount() - 1));
    }
}

void CExpLevD::OnMoveUp()
{
    Move(true);
}

void CExpLevD::OnMoveDown()
{
    Move(false);
}

void CExpLevD::Move(bool up)
{
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row >= 0 && document_.MoveGradeEntry(row, up)) {
        Fill();
        Select(up ? row - 1 : row + 1);
    }
}

}  // namespace korvex
