#include "dialogs/CViewSpecialD.h"

#include "engines/SpecialActivities.h"
#include "model/CKXDoc.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

namespace {

CViewSpecialD* openInstance = nullptr;

// The first ten characters of a row: its first date, year first.
constexpr int kDateChars = 10;

}  // namespace

CViewSpecialD::CViewSpecialD(CKXDoc& document, RstrPersonC* person, GoToDate goTo, QWidget* parent)
    : QDialog(parent), document_(document), person_(person), goTo_(std::move(goTo))
{
    setWindowTitle(QStringLiteral("Special Activities"));
    setAttribute(Qt::WA_DeleteOnClose);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("activities"));
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { GoToRow(list_->row(item)); });
    auto* side = new QVBoxLayout;
    const auto button = [&](const QString& text, void (CViewSpecialD::*handler)()) {
        auto* pushButton = new QPushButton(text, this);
        connect(pushButton, &QPushButton::clicked, this, handler);
        side->addWidget(pushButton);
    };
    button(QStringLiteral("&Goto Date"), &CViewSpecialD::OnGoto);
    button(QStringLiteral("Next &>>"), &CViewSpecialD::OnNext);
    button(QStringLiteral("&<< Prev"), &CViewSpecialD::OnPrev);
    side->addStretch();
    auto* done = new QPushButton(QStringLiteral("&Done"), this);
    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(done);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(side);

    if (openInstance != nullptr)
        openInstance->close();
    openInstance = this;
    document_.SetSelectionCallback(
        [this](RstrPersonC* selected, RstrGroupC* group) { OnSelectionChanged(selected, group); }, this);
    FillList();
}

CViewSpecialD::~CViewSpecialD()
{
    document_.ClearSelectionCallback(this);
    if (openInstance == this)
        openInstance = nullptr;
}

CViewSpecialD* CViewSpecialD::Instance()
{
    return openInstance;
}

void CViewSpecialD::OnSelectionChanged(RstrPersonC* person, RstrGroupC* group)
{
    person_ = group == nullptr ? person : nullptr;
    FillList();
}

void CViewSpecialD::FillList()
{
    list_->clear();
    if (person_ == nullptr)
        return;
    for (const SpecialActivityRow& row : ListSpecialActivities(document_, *person_))
        list_->addItem(QString::fromStdString(row.Text()));
}

void CViewSpecialD::GoToRow(int row)
{
    const QListWidgetItem* item = list_->item(row);
    if (item == nullptr)
        return;
    list_->setCurrentRow(row);
    date_ = DateC(item->text().left(kDateChars).toStdString(), kDateStyleYearMonthDay);
    if (goTo_ && date_.IsSet())
        goTo_(date_);
}

void CViewSpecialD::OnGoto()
{
    GoToRow(list_->currentRow() < 0 ? 0 : list_->currentRow());
}

void CViewSpecialD::OnNext()
{
    const int row = list_->currentRow();
    GoToRow(row < 0 ? 0 : std::min(row + 1, list_->count() - 1));
}

void CViewSpecialD::OnPrev()
{
    const int row = list_->currentRow();
    GoToRow(row < 0 ? 0 : std::max(row - 1, 0));
}

}  // namespace korvex
