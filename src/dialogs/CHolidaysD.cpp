/*
 * Edits a copy of the event list, showing the entries of one kind at a time under the tab for that
 * kind. The vector holds both kinds; FillList shows those of the current kind and stores in each
 * row the entry's index, which EntryOf turns back into an entry for Change and Remove. Those
 * indexes hold only until the vector changes, so the methods that add, change or remove an entry
 * finish by filling the list again. Add and Change run the entry through the details dialog for
 * its kind and sort before filling.
 */
#include "dialogs/CHolidaysD.h"

#include "base/ErrorLog.h"
#include "dialogs/CAddHolD.h"
#include "dialogs/CAddOutageD.h"
#include "model/DateC.h"
#include "model/HolTab.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"
#include "shell/QtDate.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvex {

namespace {

constexpr int kEntryRole = Qt::UserRole;

// A new event of the kind on today's date.
HolEntry NewEntry(std::int32_t kind)
{
    const QDate today = ToQDate(DateC::Today());
    // The date is packed into one number that sorts by date: 5 March 2024 gives 2024 * 10000 + 3 *
    // 100 + 5 = 20240305.
    const std::int32_t key = today.year() * 10000 + today.month() * 100 + today.day();
    // A new outage starts with a duration of 1; a holiday carries 0.
    return HolEntry(kind, key, kind == HolEntry::kOutage ? 1 : 0, std::string(), std::string());
}

}  // namespace

CHolidaysD::CHolidaysD(std::vector<HolEntry> entries, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries))
{
    setWindowTitle(QStringLiteral("Events"));
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addTab(QStringLiteral("Public Holidays"));
    tabs_->addTab(QStringLiteral("Outages"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAllColumnsShowFocus(true);

    QPushButton* add = NamedButton(QStringLiteral("&Add"), "add", this);
    QPushButton* change = NamedButton(QStringLiteral("&Change"), "change", this);
    QPushButton* remove = NamedButton(QStringLiteral("&Remove"), "remove", this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(add, &QPushButton::clicked, this, &CHolidaysD::OnAdd);
    connect(change, &QPushButton::clicked, this, &CHolidaysD::OnChange);
    connect(remove, &QPushButton::clicked, this, &CHolidaysD::OnRemove);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnChange(); });
    connect(tabs_, &QTabBar::currentChanged, this, &CHolidaysD::OnTabChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpPage("events.htm"); });

    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(change);
    side->addWidget(remove);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(list_);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    resize(520, 360);
    // Rows are filled in the order of the vector, so the sort has to come first.
    SortEntries();
    FillList();
}

// Goes by shownTab_, not by the tab bar: inside OnTabChanged the bar already stands on the new tab
// while the date check still concerns the old one.
std::int32_t CHolidaysD::CurrentKind() const
{
    return shownTab_ == kOutagesTab ? HolEntry::kOutage : HolEntry::kHoliday;
}

// Qt reports the change after the bar has moved, so a refused change has to be undone by setting
// the bar back to shownTab_.
void CHolidaysD::OnTabChanged(int tab)
{
    if (tab == shownTab_)
        return;
    if (!CheckDates(CurrentKind())) {
        // Setting the tab back would emit currentChanged again; the blocker holds that signal off
        // until it goes out of scope.
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(shownTab_);
        return;
    }
    shownTab_ = tab;
    FillList();
}

bool CHolidaysD::CheckDates(std::int32_t kind) const
{
    for (const HolEntry& entry : entries_) {
        if (entry.kind == kind && !IsValidEventDate(entry.Year(), entry.Month(), entry.Day())) {
            ShowMessageF("%s is not a valid date", EventDateText(entry.dateKey));
            return false;
        }
    }
    return true;
}

void CHolidaysD::FillList()
{
    list_->clear();
    const bool outages = CurrentKind() == HolEntry::kOutage;
    if (outages) {
        list_->setHeaderLabels({QStringLiteral("Outage"), QStringLiteral("Start"), QStringLiteral("Duration"),
                                QStringLiteral("State")});
    } else {
        list_->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Date"), QStringLiteral("State")});
    }
    list_->header()->resizeSection(0, 120);
    for (int column = 1; column < list_->columnCount(); ++column)
        list_->header()->resizeSection(column, 85);
    // The index counts through the whole vector, not through the rows. With two holidays sorted
    // ahead of two outages, the outage rows carry 2 and 3.
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const HolEntry& entry = entries_[index];
        if (entry.kind != CurrentKind())
            continue;
        QStringList texts {QString::fromStdString(entry.name), QString::fromStdString(EventDateText(entry.dateKey))};
        if (outages)
            texts.push_back(QString::number(entry.duration));
        texts.push_back(QString::fromStdString(entry.state));
        auto* row = new QTreeWidgetItem(list_, texts);
        row->setData(0, kEntryRole, static_cast<qulonglong>(index));
    }
}

// The row is null when the list has no current item. The pointer returned leads into entries_, so
// it must not be kept once the vector has grown, shrunk or been sorted.
HolEntry* CHolidaysD::EntryOf(const QTreeWidgetItem* row)
{
    if (row == nullptr)
        return nullptr;
    const auto index = row->data(0, kEntryRole).toULongLong();
    return index < entries_.size() ? &entries_[index] : nullptr;
}

// Works in place: the entry is overwritten only when its dialog is accepted, so a cancelled edit
// leaves it as passed in.
bool CHolidaysD::EditEntry(HolEntry& entry, QWidget* parent)
{
    if (entry.kind == HolEntry::kOutage) {
        CAddOutageD dialog(entry, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        entry = dialog.Outage();
        return true;
    }
    CAddHolD dialog(entry, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    entry = dialog.Holiday();
    return true;
}

void CHolidaysD::OnAdd()
{
    HolEntry entry = NewEntry(CurrentKind());
    if (!EditEntry(entry, this))
        return;
    entries_.push_back(std::move(entry));
    SortEntries();
    FillList();
}

void CHolidaysD::OnChange()
{
    HolEntry* entry = EntryOf(list_->currentItem());
    if (entry == nullptr)
        return;
    HolEntry edited = *entry;
    if (!EditEntry(edited, this))
        return;
    *entry = std::move(edited);
    SortEntries();
    FillList();
}

void CHolidaysD::OnRemove()
{
    const HolEntry* entry = EntryOf(list_->currentItem());
    if (entry == nullptr)
        return;
    // The distance from the start of the vector is the entry's index. Removing one leaves the
    // others in order, so no sort is needed.
    entries_.erase(entries_.begin() + (entry - entries_.data()));
    FillList();
}

void CHolidaysD::SortEntries()
{
    // The sort is stable, so a new event goes after those of its kind already on the same date.
    std::stable_sort(entries_.begin(), entries_.end(), [](const HolEntry& a, const HolEntry& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.dateKey < b.dateKey;
    });
}

}  // namespace korvex
