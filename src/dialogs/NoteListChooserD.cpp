/*
 * Shows note descriptions in a sorted list and reports the choice as an index into the caller's
 * unsorted vector. Each list item carries its original index, and Choose reads it back when the
 * dialog is accepted. Cancel bypasses Choose and leaves the choice as it was initialised.
 */
#include "dialogs/NoteListChooserD.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

NoteListChooserD::NoteListChooserD(const std::vector<std::string>& descriptions, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Choose Note"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("notes"));
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(descriptions[i]), list_);
        // Sorting moves rows, so the row number can't serve as the result. With "Sick" and "Late"
        // given, "Late" is shown in row 0 but still carries index 1.
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
    }
    list_->sortItems();
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Choose(true); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* addNew = buttons->addButton(tr("Add New"), QDialogButtonBox::ActionRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    ok->setObjectName(QStringLiteral("ok"));
    addNew->setObjectName(QStringLiteral("addNew"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, [this] { Choose(true); });
    connect(addNew, &QPushButton::clicked, this, [this] { Choose(false); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

// An accepted choice without an index means a new note. Add New passes false, so a row that
// happens to be selected is ignored; OK with no selection gives the same result.
void NoteListChooserD::Choose(bool selectedNote)
{
    choice_.accepted = true;
    choice_.index.reset();
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selectedNote && !selected.isEmpty())
        choice_.index = static_cast<std::size_t>(selected.front()->data(Qt::UserRole).toULongLong());
    accept();
}

}  // namespace korvex
