/*
 * Lists template names and shows a description of the selected one, with buttons that depend on
 * context_.mode. The editing itself is done by the callbacks in context_; afterwards the list is
 * read again and a row is chosen. selected_ is the name that the description and the callbacks
 * work from. User clicks set it through the list's signal, while changes made by code go through
 * SelectRow with signals blocked, so both routes end in DescribeSelection.
 */
#include "dialogs/CShowTmpltD.h"

#include "model/TemplateDescription.h"
#include "model/TemplateList.h"
#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvex {

CShowTmpltD::CShowTmpltD(TemplateListContext context, QWidget* parent) : QDialog(parent), context_(std::move(context))
{
    setWindowTitle(QStringLiteral("Template Details"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("description"));
    description_->setReadOnly(true);
    description_->setMinimumSize(420, 320);
    add_ = NamedButton(QStringLiteral("&Add"), "add", this);
    modify_ = NamedButton(QStringLiteral("&Modify"), "modify", this);
    delete_ = NamedButton(QStringLiteral("&Delete"), "delete", this);
    QPushButton* ok = NamedButton(QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    // Mode 2 shows all three buttons, mode 1 would show only Modify, and mode 0 shows none of
    // them.
    add_->setVisible(context_.mode == 2);
    delete_->setVisible(context_.mode == 2);
    modify_->setVisible(context_.mode != 0);
    connect(add_, &QPushButton::clicked, this, &CShowTmpltD::OnAdd);
    connect(modify_, &QPushButton::clicked, this, &CShowTmpltD::OnModify);
    connect(delete_, &QPushButton::clicked, this, &CShowTmpltD::OnDelete);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        selected_ = row >= 0 ? list_->item(row)->text().toStdString() : std::string();
        DescribeSelection();
    });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ok, add_, modify_, delete_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(description_, 1);
    layout->addLayout(buttons);

    FillTemplateList();
    SelectRow(list_->count() > 0 ? 0 : -1);
}

// Leaves selected_ untouched, because clearing the list emits nothing while blocked. Follow it
// with SelectRow or SelectName, or selected_ may name a template that is gone.
void CShowTmpltD::FillTemplateList()
{
    const QSignalBlocker blocker(list_);
    list_->clear();
    std::vector<std::string> names = GetTemplateNames();
    // Plain byte order, so "Zoo" comes before "apple".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        list_->addItem(QString::fromStdString(name));
}

// Accepts -1 or a row past the end as no selection, which empties selected_ and the description.
void CShowTmpltD::SelectRow(int row)
{
    {
        const QSignalBlocker blocker(list_);
        list_->setCurrentRow(row);
    }
    selected_ = row >= 0 && row < list_->count() ? list_->item(row)->text().toStdString() : std::string();
    DescribeSelection();
}

void CShowTmpltD::SelectName(const std::string& name)
{
    const QList<QListWidgetItem*> found = list_->findItems(QString::fromStdString(name), Qt::MatchExactly);
    SelectRow(found.isEmpty() ? -1 : list_->row(found.front()));
}

void CShowTmpltD::DescribeSelection()
{
    // In the other modes the enabled state is left alone, and OnModify itself returns when nothing
    // is selected.
    if (context_.mode == 2) {
        delete_->setEnabled(!selected_.empty());
        modify_->setEnabled(!selected_.empty());
    }
    const RstrTemplateC* record = selected_.empty() ? nullptr : FindTemplate(selected_);
    QString text = record != nullptr ? QString::fromStdString(DescribeTemplate(*record)) : QString();
    description_->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CShowTmpltD::OnModify()
{
    if (selected_.empty() || !context_.editTemplate)
        return;
    // A copy, because selected_ is reassigned while the row is being chosen again.
    const std::string name = selected_;
    if (!context_.editTemplate(name))
        return;
    FillTemplateList();
    SelectName(name);
}

void CShowTmpltD::OnAdd()
{
    if (context_.mode != 2 || !context_.editTemplate)
        return;
    // An empty name asks the callback for a new template; an empty optional means nothing was
    // saved.
    const std::optional<std::string> name = context_.editTemplate(std::string());
    if (!name)
        return;
    FillTemplateList();
    SelectName(*name);
}

void CShowTmpltD::OnDelete()
{
    if (context_.mode != 2 || selected_.empty() || !context_.removeTemplate)
        return;
    // Read before the refill, which resets the current row to -1. Deleting row 3 of 4 then selects
    // min(3, 2) = 2, the new last row.
    const int row = list_->currentRow();
    if (!context_.removeTemplate(selected_))
        return;
    FillTemplateList();
    SelectRow(list_->count() == 0 ? -1 : std::min(row, list_->count() - 1));
}

}  // namespace korvex
