/*
 * Collects the people, period, file mode and file name for a calendar export and stores them for
 * the next time. LoadSettings fills picker_ and period_ from the settings, and the widgets are
 * then drawn from those two. The four list buttons change picker_ and redraw both lists, while the
 * preset box and the date pickers each update period_ and then bring the other in line. The
 * updating_ flag stops such a programmatic update from being taken for user input. On OK, accept
 * turns the included names into persons and writes the settings.
 */
#include "dialogs/CPersRosExportDef.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/ProfileText.h"
#include "reports/ExportSettings.h"
#include "reports/PeriodPresets.h"
#include "shell/QtDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

namespace {

QString FromUtf8(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The file name without a final ".csv" or ".vcs" (in any case).
QString WithoutCalendarSuffix(const QString& name)
{
    // One suffix at most is removed: "May.VCS" gives "May", and "May.csv.vcs" gives "May.csv".
    for (const QString& suffix : {QStringLiteral(".csv"), QStringLiteral(".vcs")}) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return name.left(name.size() - suffix.size());
    }
    return name;
}

}  // namespace

// The last roster day counts the first one, hence the minus 1: a roster of 28 days starting on 1
// March ends on 28 March.
CPersRosExportDef::CPersRosExportDef(const CKXDoc& document, CIniFile* settings, QWidget* parent)
    : QDialog(parent),
      document_(document),
      settings_(settings),
      rosterFirst_(document.GetStartDate()),
      rosterLast_(document.GetStartDate().AddDays(document.GetDayCount() - 1))
{
    setWindowTitle(tr("Personal Roster Export"));
    included_ = new QListWidget(this);
    available_ = new QListWidget(this);
    // Extended selection lets one click on Add or Remove move several people.
    for (QListWidget* list : {included_, available_})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    included_->setObjectName(QStringLiteral("included"));
    available_->setObjectName(QStringLiteral("available"));
    auto* add = Button(tr("&<< Add"), "add", this);
    auto* remove = Button(tr("Remove &>>"), "remove", this);
    auto* addAll = Button(tr("<< &Add All"), "addAll", this);
    auto* removeAll = Button(tr("&Remove All>>"), "removeAll", this);
    connect(add, &QPushButton::clicked, this, &CPersRosExportDef::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CPersRosExportDef::OnRemove);
    connect(addAll, &QPushButton::clicked, this, &CPersRosExportDef::OnAddAll);
    connect(removeAll, &QPushButton::clicked, this, &CPersRosExportDef::OnRemoveAll);

    presets_ = new QComboBox(this);
    // The position in the box serves as the preset number for CalendarPreset and
    // FindCalendarPreset, so the box must keep the order of the table and must not be sorted.
    for (const std::string_view name : kCalendarPresetNames)
        presets_->addItem(FromUtf8(name));
    from_ = new QDateEdit(this);
    to_ = new QDateEdit(this);
    for (QDateEdit* picker : {from_, to_}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    filePerPerson_ = new QCheckBox(tr("Automatically add person &name to file name"), this);
    const FileNameRow file = MakeFileNameRow(QString(), this);
    fileName_ = file.edit;
    connect(file.browse, &QPushButton::clicked, this, &CPersRosExportDef::OnBrowse);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Included:"), this), 0, 0);
    lists->addWidget(new QLabel(tr("Available:"), this), 0, 2);
    lists->addWidget(included_, 1, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add, remove, addAll, removeAll})
        buttons->addWidget(button);
    buttons->addStretch();
    lists->addLayout(buttons, 1, 1);
    lists->addWidget(available_, 1, 2);
    auto* fields = new QFormLayout;
    fields->addRow(presets_);
    fields->addRow(tr("From:"), from_);
    fields->addRow(tr("To:"), to_);
    fields->addRow(filePerPerson_);
    fields->addRow(tr("&File:"), file.row);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &CPersRosExportDef::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(fields);
    layout->addWidget(box);

    // This needs all the widgets to exist, and it runs before the three connections below so that
    // filling in the stored values does not call the change handlers.
    LoadSettings();
    connect(presets_, &QComboBox::currentIndexChanged, this, &CPersRosExportDef::OnPresetChange);
    connect(from_, &QDateEdit::dateChanged, this, &CPersRosExportDef::OnDateChange);
    connect(to_, &QDateEdit::dateChanged, this, &CPersRosExportDef::OnDateChange);
}

// Without a settings file a default-constructed record is used, so the rest of the method needs no
// special case. period_ has to be set before FindPreset and EnableDatePickers, which both read it.
void CPersRosExportDef::LoadSettings()
{
    const CalendarExportSettings settings =
        settings_ != nullptr ? CalendarExportSettings::Read(*settings_) : CalendarExportSettings {};
    std::vector<std::string> chosen;
    std::string missing;
    for (const std::string& name : settings.names) {
        // Stored names the document no longer knows are left out of the choice and reported
        // together in one message, joined as in "Ann;Bob".
        if (document_.FindPersonByName(name) != nullptr)
            chosen.push_back(name);
        else
            missing += (missing.empty() ? "" : ";") + name;
    }
    if (!missing.empty())
        ShowMessageF("Failed to locate the following people when loading calendar export settings: %s", missing);
    // The candidates are gathered group by group, in the order the document gives them.
    std::vector<std::string> all;
    for (const RstrGroupC* group : document_.GetGroups()) {
        for (const RstrPersonC* person : group->GetPeople())
            all.push_back(person->GetName());
    }
    picker_.Init(all, chosen);
    // An empty text stands for an end that is not set and is not handed to the parser; accept
    // writes it the same way.
    period_.from = settings.startDate.empty() ? DateC() : DateC(settings.startDate);
    period_.to = settings.endDate.empty() ? DateC() : DateC(settings.endDate);
    filePerPerson_->setChecked(settings.filePerPerson);
    fileName_->setText(QString::fromStdString(settings.fileName));
    FindPreset();
    EnableDatePickers();
    FillLists();
}

// Both lists are rebuilt from picker_, which holds the real state, so any highlighting in them is
// lost.
void CPersRosExportDef::FillLists()
{
    const auto fill = [](QListWidget& list, const std::vector<std::string>& names) {
        list.clear();
        for (const std::string& name : names)
            list.addItem(QString::fromStdString(name));
    };
    fill(*included_, picker_.GetChosen());
    fill(*available_, picker_.GetAvailable());
}

// Names are returned in row order, whatever order they were clicked in. They are the sole link
// between a row and a person.
std::vector<std::string> CPersRosExportDef::SelectedNames(const QListWidget& list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->isSelected())
            names.push_back(list.item(row)->text().toStdString());
    }
    return names;
}

void CPersRosExportDef::OnAdd()
{
    // The selected names are copied out before the lists are cleared by FillLists.
    picker_.Select(SelectedNames(*available_));
    FillLists();
}

void CPersRosExportDef::OnRemove()
{
    picker_.Deselect(SelectedNames(*included_));
    FillLists();
}

void CPersRosExportDef::OnAddAll()
{
    picker_.SelectAll();
    FillLists();
}

void CPersRosExportDef::OnRemoveAll()
{
    picker_.DeselectAll();
    FillLists();
}

// An end that is not set gets a disabled picker, which keeps the date it showed before.
void CPersRosExportDef::EnableDatePickers()
{
    // setDate emits dateChanged. Without the flag, setting the first picker would make
    // OnDateChange combine the new start with the old end and overwrite period_ before the second
    // picker is set.
    updating_ = true;
    from_->setEnabled(period_.from.IsSet());
    to_->setEnabled(period_.to.IsSet());
    if (period_.from.IsSet())
        from_->setDate(ToQDate(period_.from));
    if (period_.to.IsSet())
        to_->setDate(ToQDate(period_.to));
    updating_ = false;
}

void CPersRosExportDef::FindPreset()
{
    // The flag keeps OnPresetChange from replacing the period that is being matched here.
    updating_ = true;
    presets_->setCurrentIndex(FindCalendarPreset(period_, DateC::Today(), rosterFirst_, rosterLast_));
    updating_ = false;
}

void CPersRosExportDef::OnPresetChange(int index)
{
    // An index below 0 means that the box has no current entry, so there is no preset to apply and
    // the period stays.
    if (updating_ || index < 0)
        return;
    // Presets are worked out from today's date and the roster's ends, so the same entry can give
    // another period on another day.
    period_ = CalendarPreset(index, DateC::Today(), rosterFirst_, rosterLast_);
    EnableDatePickers();
}

void CPersRosExportDef::OnDateChange()
{
    if (updating_)
        return;
    // Both ends are read again whichever picker changed; the preset box then follows the new
    // period.
    period_.from = FromQDate(from_->date());
    period_.to = FromQDate(to_->date());
    FindPreset();
}

void CPersRosExportDef::OnBrowse()
{
    // The chooser is offered the current name without its calendar suffix. An empty path back
    // means that nothing was chosen, and the field is kept.
    const QString path = chooser_(this, {true, tr("Personal Roster Export"), WithoutCalendarSuffix(fileName_->text()),
                                         tr("vCalendar Files (*.vcs *.VCS);;CSV Files (*.csv *.CSV)"),
                                         QStringLiteral("vcs"), true});
    if (!path.isEmpty())
        fileName_->setText(path);
}

bool CPersRosExportDef::GetFilePerPerson() const
{
    return filePerPerson_->isChecked();
}

std::string CPersRosExportDef::GetFileName() const
{
    // Blanks around the name are dropped here, so the caller and the stored settings get the same
    // text.
    return fileName_->text().trimmed().toStdString();
}

void CPersRosExportDef::accept()
{
    // Clearing first keeps a second call from listing people twice. The pointers come from
    // document_ and are not owned here.
    people_.clear();
    CalendarExportSettings settings;
    for (int row = 0; row < included_->count(); ++row) {
        const std::string name = included_->item(row)->text().toStdString();
        if (const RstrPersonC* person = document_.FindPersonByName(name))
            people_.push_back(person);
        // The name is stored even when no person is found for it, so names can outnumber people_.
        settings.names.push_back(name);
    }
    settings.startDate = period_.from.IsSet() ? period_.from.GetText() : std::string();
    settings.endDate = period_.to.IsSet() ? period_.to.GetText() : std::string();
    settings.filePerPerson = GetFilePerPerson();
    settings.fileName = GetFileName();
    if (settings_ != nullptr) {
        try {
            settings.Write(*settings_);
        } catch (const ProfileError& error) {
            // A failed write is reported but does not hold up the dialog: it still closes as
            // accepted, and the getters return the choices made.
            ShowMessageF("%s", error.what());
        }
    }
    QDialog::accept();
}

}  // namespace korvex
