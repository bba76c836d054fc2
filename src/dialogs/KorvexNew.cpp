#include "dialogs/KorvexNew.h"

#include "base/MessagePort.h"
#include "model/ReservedName.h"
#include "model/RosterFile.h"
#include "model/RosterSettings.h"
#include "model/TemplateList.h"
#include "model/UserRight.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCase.h"
#include "shell/HelpPage.h"
#include "shell/QtDate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

namespace korvex {

namespace {

// Upper end of the count boxes; ShowTimebase also cuts larger stored counts to it.
constexpr int kCountLimit = 99999;

// Follows the user's date style; a style that is neither year first nor month first is shown day
// first.
QString DisplayFormat()
{
    switch (UserDateStyle()) {
    case kDateStyleYearMonthDay:
        return QStringLiteral("yyyy/MM/dd");
    case kDateStyleMonthDayYear:
        return QStringLiteral("MM/dd/yyyy");
    default:
        return QStringLiteral("dd/MM/yyyy");
    }
}

QDateEdit* DatePicker(const char* name, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(DisplayFormat());
    return picker;
}

QSpinBox* CountBox(const char* name, int limit, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, limit);
    return box;
}

// A date that does not convert to a valid QDate is shown as today, so the picker does not keep an
// unrelated earlier date.
void SetDate(QDateEdit* picker, const DateC& date)
{
    const QDate shown = ToQDate(date);
    picker->setDate(shown.isValid() ? shown : ToQDate(DateC::Today()));
}

bool SameTextNoCase(std::string_view a, std::string_view b)
{
    return LowerCaseText(a) == LowerCaseText(b);
}

}  // namespace

KorvexNew::KorvexNew(const RosterPropertiesForm& form, KorvexNewContext context, QWidget* parent)
    : QDialog(parent), form_(form), given_(form), context_(std::move(context))
{
    BuildControls();

    // Restricted period and view age as the reserved user may change them.
    if (!form_.lockDown) {
        // Without a lock down the two dates start at today, ready for when the box is ticked. This
        // must precede ShowFields, which displays them. given_ keeps the dates it came with, and
        // accept returns those for other users.
        form_.lockDownFirst = DateC::Today();
        form_.lockDownLast = DateC::Today();
    }
    ShowFields();

    const bool mayCreate = (context_.rights & RightBits(UserRight::CreateNewRosters)) != 0;
    name_->setReadOnly(!mayCreate);
    peoplePerGroup_->setReadOnly(!mayCreate);
    duration_->setReadOnly(!mayCreate);
    // An existing roster keeps its start date, so the field is locked in properties mode even for
    // a user who may create rosters.
    if (!mayCreate || form_.propertiesMode) {
        startDate_->setEnabled(false);
        template_->lineEdit()->setReadOnly(true);
    }

    FillTemplates();
    // Taken from the field's text, just as accept reads it later, so both sides of the comparison
    // have gone through the same conversion: 14 days are shown as "2w" and read back as 14.
    oldDuration_ = GetDurationDays();
    oldPeoplePerGroup_ = form_.peoplePerGroup;
    oldPeoplePerExternalGroup_ = form_.peoplePerExternalGroup;
    setWindowTitle(form_.propertiesMode ? QStringLiteral("Roster Properties") : QStringLiteral("New Roster"));
    ShowEndDate();
    UpdateTimebaseControls();
    // The template button is checked at this point, so this only sets which controls are enabled
    // and leaves the form's template alone.
    OnSourceChanged();
}

// Whole weeks are written with "w", anything else with "d": 14 gives "2w", 10 gives "10d" and 0
// gives "0w". DurationDays reads these back to the same numbers.
std::string KorvexNew::DurationText(std::int32_t days)
{
    if (days % 7 == 0)
        return std::to_string(days / 7) + "w";
    return std::to_string(days) + "d";
}

// Reads optional blanks, digits, optional blanks and a unit. A "w" multiplies by seven, and any
// other ending or none means days: "2w" is 14, " 3 w" is 21, "10d" and "10" are 10. Text that does
// not begin with a digit, such as "" or "-5", gives 0.
std::int32_t KorvexNew::DurationDays(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    if (at == text.size() || std::isdigit(static_cast<unsigned char>(text[at])) == 0)
        return 0;
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    std::int64_t number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        // Capped after each digit. The value before the cap is at most ten times the 32-bit
        // maximum plus nine, which fits in 64 bits, so a long run of digits cannot overflow.
        number = std::min<std::int64_t>(number * 10 + (text[at] - '0'), kMost);
        ++at;
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    if (at < text.size() && text[at] == 'w')
        number = std::min<std::int64_t>(number * 7, kMost);
    return static_cast<std::int32_t>(number);
}

void KorvexNew::SetDuration(std::int32_t days)
{
    duration_->setText(QString::fromStdString(DurationText(days)));
}

std::int32_t KorvexNew::GetDurationDays() const
{
    return DurationDays(duration_->text().toStdString());
}

// Creates the controls, lays them out and connects them; the form's values come later from
// ShowFields. The widgets belong to the dialog or to their group boxes, so Qt deletes them with
// it.
void KorvexNew::BuildControls()
{
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    template_ = new QComboBox(this);
    template_->setObjectName(QStringLiteral("template"));
    // Editable so that the field can show text that is not in the list, such as "(None)" or the
    // name of a template no longer listed. NoInsert keeps typed text from becoming an entry.
    template_->setEditable(true);
    template_->setInsertPolicy(QComboBox::NoInsert);
    startDate_ = DatePicker("startDate", this);
    duration_ = new QLineEdit(this);
    duration_->setObjectName(QStringLiteral("duration"));
    endDate_ = new QLineEdit(this);
    endDate_->setObjectName(QStringLiteral("endDate"));
    endDate_->setReadOnly(true);
    peoplePerGroup_ = CountBox("peoplePerGroup", kCountLimit, this);
    externalLabel_ = new QLabel(QStringLiteral("People / ext. group:"), this);
    externalLabel_->setObjectName(QStringLiteral("externalLabel"));
    peoplePerExternalGroup_ = CountBox("peoplePerExternalGroup", kCountLimit, this);
    detailsFile_ = new QLineEdit(this);
    detailsFile_->setObjectName(QStringLiteral("detailsFile"));
    detailsBrowse_ = new QPushButton(QStringLiteral("Browse..."), this);
    detailsBrowse_->setObjectName(QStringLiteral("detailsBrowse"));
    fromTemplate_ = new QRadioButton(QStringLiteral("From Template"), this);
    fromTemplate_->setObjectName(QStringLiteral("sourceTemplate"));
    fromRoster_ = new QRadioButton(QStringLiteral("From Roster"), this);
    fromRoster_->setObjectName(QStringLiteral("sourceRoster"));
    auto* source = new QButtonGroup(this);
    source->addButton(fromTemplate_, 0);
    source->addButton(fromRoster_, 1);
    fromTemplate_->setChecked(true);
    // The roster used as template is set through its Browse..., which loads
    // that roster's environment with it.
    rosterPath_ = new QLineEdit(this);
    rosterPath_->setObjectName(QStringLiteral("rosterPath"));
    rosterPath_->setReadOnly(true);
    rosterBrowse_ = new QPushButton(QStringLiteral("Browse..."), this);
    rosterBrowse_->setObjectName(QStringLiteral("rosterBrowse"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(fromTemplate_);
    sourceRow->addWidget(template_, 1);
    fields->addRow(sourceRow);
    auto* rosterRow = new QHBoxLayout;
    rosterRow->addWidget(fromRoster_);
    rosterRow->addWidget(rosterPath_, 1);
    rosterRow->addWidget(rosterBrowse_);
    fields->addRow(rosterRow);
    fields->addRow(QStringLiteral("&Start Date:"), startDate_);
    fields->addRow(QStringLiteral("D&uration:"), duration_);
    fields->addRow(QStringLiteral("End Date:"), endDate_);
    fields->addRow(QStringLiteral("People / &group:"), peoplePerGroup_);
    fields->addRow(externalLabel_, peoplePerExternalGroup_);
    auto* detailsRow = new QHBoxLayout;
    detailsRow->addWidget(detailsFile_, 1);
    detailsRow->addWidget(detailsBrowse_);
    fields->addRow(QStringLiteral("Load Personal Data From:"), detailsRow);

    auto* period = new QGroupBox(QStringLiteral("Allowed data entry period"), this);
    auto* periodLayout = new QHBoxLayout(period);
    // BuildBound also fills first_ and last_, which ShowTimebase, MakeTimebase and
    // UpdateBoundControls rely on.
    periodLayout->addWidget(BuildBound(first_, "from", "Start of Roster"));
    periodLayout->addWidget(BuildBound(last_, "to", "End of Roster"));

    auto* lock = new QGroupBox(QStringLiteral("Lock down period"), this);
    lockDown_ = new QCheckBox(QStringLiteral("Restrict data entry for period"), lock);
    lockDown_->setObjectName(QStringLiteral("lockDown"));
    lockStart_ = DatePicker("lockStart", lock);
    lockEnd_ = DatePicker("lockEnd", lock);
    auto* lockLayout = new QGridLayout(lock);
    lockLayout->addWidget(lockDown_, 0, 0, 1, 4);
    lockLayout->addWidget(new QLabel(QStringLiteral("Start"), lock), 1, 0);
    lockLayout->addWidget(lockStart_, 1, 1);
    lockLayout->addWidget(new QLabel(QStringLiteral("End"), lock), 1, 2);
    lockLayout->addWidget(lockEnd_, 1, 3);

    viewAge_ = new QCheckBox(QStringLiteral("Special privilege required to view data older than: "), this);
    viewAge_->setObjectName(QStringLiteral("viewAge"));
    viewAgeWeeks_ = CountBox("viewAgeWeeks", kCountLimit, this);
    auto* viewAgeRow = new QHBoxLayout;
    viewAgeRow->addWidget(viewAge_);
    viewAgeRow->addWidget(viewAgeWeeks_);
    viewAgeRow->addWidget(new QLabel(QStringLiteral("weeks"), this));
    viewAgeRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(period);
    layout->addWidget(lock);
    layout->addLayout(viewAgeRow);
    layout->addWidget(buttons);

    // accept is virtual, so this connection runs the override in this class with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &KorvexNew::OnHelp);
    // activated and clicked are sent for user actions only, so filling the controls from code does
    // not run these slots. That is why the constructor calls OnSourceChanged and
    // UpdateTimebaseControls itself.
    connect(template_, &QComboBox::activated, this, &KorvexNew::OnSelchangeTemplate);
    connect(fromTemplate_, &QRadioButton::clicked, this, &KorvexNew::OnSourceChanged);
    connect(fromRoster_, &QRadioButton::clicked, this, &KorvexNew::OnSourceChanged);
    connect(rosterBrowse_, &QPushButton::clicked, this, &KorvexNew::OnBrowseRoster);
    connect(detailsBrowse_, &QPushButton::clicked, this, &KorvexNew::OnBrowseDetailsFile);
    // These two signals are also sent when code changes the value, so the end date follows both
    // typing and ShowFields.
    connect(startDate_, &QDateEdit::dateChanged, this, &KorvexNew::ShowEndDate);
    connect(duration_, &QLineEdit::textChanged, this, &KorvexNew::ShowEndDate);
    // The dates can be edited only while the box is ticked. For other users the box is disabled,
    // so this does not run for them.
    connect(lockDown_, &QCheckBox::clicked, this, [this] {
        lockStart_->setEnabled(lockDown_->isChecked());
        lockEnd_->setEnabled(lockDown_->isChecked());
    });
    connect(viewAge_, &QCheckBox::clicked, this, &KorvexNew::OnViewAgeClicked);
}

// Builds one end of the entry period and stores its controls in bound. The prefix starts each
// object name, so "from" gives "fromRoster", "fromDate", "fromPicker" and so on, which keeps the
// two ends apart.
QWidget* KorvexNew::BuildBound(BoundControls& bound, const char* prefix, const char* rosterLabel)
{
    const QString name = QString::fromLatin1(prefix);
    auto* box = new QGroupBox(name == QLatin1String("from") ? QStringLiteral("From") : QStringLiteral("To"), this);
    bound.roster = new QRadioButton(QString::fromLatin1(rosterLabel), box);
    bound.roster->setObjectName(name + QStringLiteral("Roster"));
    bound.date = new QRadioButton(QStringLiteral("Date"), box);
    bound.date->setObjectName(name + QStringLiteral("Date"));
    bound.today = new QRadioButton(QStringLiteral("Today"), box);
    bound.today->setObjectName(name + QStringLiteral("Today"));
    // Each box has its own exclusive group, so the choice for one end does not affect the other.
    auto* group = new QButtonGroup(box);
    group->addButton(bound.roster);
    group->addButton(bound.date);
    group->addButton(bound.today);
    bound.picker = DatePicker("", box);
    bound.picker->setObjectName(name + QStringLiteral("Picker"));
    bound.sign = new QComboBox(box);
    bound.sign->setObjectName(name + QStringLiteral("Sign"));
    // ShowTimebase selects these entries by index, 1 for plus and 2 for minus, while MakeTimebase
    // compares the text. A change of order or wording must be made in both, and the same holds for
    // the units below.
    bound.sign->addItems({QString(), QStringLiteral("plus"), QStringLiteral("minus")});
    bound.count = CountBox("", kCountLimit, box);
    bound.count->setObjectName(name + QStringLiteral("Count"));
    bound.unit = new QComboBox(box);
    bound.unit->setObjectName(name + QStringLiteral("Unit"));
    bound.unit->addItems({QString(), QStringLiteral("days"), QStringLiteral("weeks")});

    auto* layout = new QGridLayout(box);
    layout->addWidget(bound.roster, 0, 0, 1, 3);
    layout->addWidget(bound.date, 1, 0);
    layout->addWidget(bound.picker, 1, 1, 1, 2);
    layout->addWidget(bound.today, 2, 0);
    layout->addWidget(bound.sign, 2, 1);
    layout->addWidget(bound.count, 2, 2);
    layout->addWidget(bound.unit, 2, 3);

    for (QRadioButton* radio : {bound.roster, bound.date, bound.today})
        connect(radio, &QRadioButton::clicked, this, &KorvexNew::UpdateTimebaseControls);
    // The sign matters too, because the count and the unit are enabled only when it is not empty.
    connect(bound.sign, &QComboBox::activated, this, &KorvexNew::UpdateTimebaseControls);
    return box;
}

bool KorvexNew::IsReservedUser() const
{
    return context_.userName == GetReservedName();
}

// Copies form_ into the controls and enables those reserved to one user. The lock down dates and
// the week count also need their check box ticked.
void KorvexNew::ShowFields()
{
    name_->setText(QString::fromStdString(form_.title));
    SetDate(startDate_, form_.startDate);
    SetDuration(form_.dayCount);
    peoplePerGroup_->setValue(form_.peoplePerGroup);
    peoplePerExternalGroup_->setValue(form_.peoplePerExternalGroup);
    detailsFile_->setText(QString::fromStdString(form_.personalDetailsPath));
    rosterPath_->setText(QString::fromStdString(rosterUsedAsTemplate_));
    ShowTimebase(form_.entryPeriodFirst, first_);
    ShowTimebase(form_.entryPeriodLast, last_);
    lockDown_->setChecked(form_.lockDown);
    SetDate(lockStart_, form_.lockDownFirst);
    SetDate(lockEnd_, form_.lockDownLast);
    const bool reserved = IsReservedUser();
    lockDown_->setEnabled(reserved);
    lockStart_->setEnabled(reserved && form_.lockDown);
    lockEnd_->setEnabled(reserved && form_.lockDown);
    // A negative week count means no age limit: the box is unticked and the count shows 0. accept
    // writes -1 for an unticked box.
    viewAge_->setChecked(form_.historyWeeks >= 0);
    viewAgeWeeks_->setValue(std::max(form_.historyWeeks, 0));
    viewAge_->setEnabled(reserved);
    viewAgeWeeks_->setEnabled(reserved && form_.historyWeeks >= 0);
}

// Resets the sign, count and unit first, so nothing is left over when the bound is not relative to
// today. A bound of today with count -3 in weeks is shown as "minus", 3, "weeks"; a count of 0
// leaves all three at their reset values.
void KorvexNew::ShowTimebase(const TimebaseC& bound, BoundControls& controls)
{
    SetDate(controls.picker, bound.kind == TimebaseC::kFixedDate ? bound.date : DateC::Today());
    controls.sign->setCurrentIndex(0);
    controls.count->setValue(0);
    controls.unit->setCurrentIndex(0);
    switch (bound.kind) {
    case TimebaseC::kFixedDate:
        controls.date->setChecked(true);
        break;
    case TimebaseC::kToday:
        controls.today->setChecked(true);
        if (bound.count != 0) {
            controls.sign->setCurrentIndex(bound.count > 0 ? 1 : 2);
            // The sign is shown separately, so the box takes the absolute value. The negation is
            // done in 64 bits, where the lowest 32-bit number still has a positive counterpart.
            controls.count->setValue(static_cast<int>(std::min<std::int64_t>(
                bound.count > 0 ? bound.count : -static_cast<std::int64_t>(bound.count), kCountLimit)));
            controls.unit->setCurrentIndex(bound.unit == TimebaseC::kWeeks ? 2 : 1);
        }
        break;
    // Every other kind is shown as the roster's own start or end.
    default:
        controls.roster->setChecked(true);
        break;
    }
}

TimebaseC KorvexNew::MakeTimebase(const TimebaseC& given, const BoundControls& controls,
                                  std::uint32_t rosterKind) const
{
    // Starting from the given bound keeps the parts that the chosen kind does not use: picking a
    // fixed date leaves the count and unit as they were.
    TimebaseC bound = given;
    if (controls.date->isChecked()) {
        bound.kind = TimebaseC::kFixedDate;
        bound.date = FromQDate(controls.picker->date());
    } else if (controls.today->isChecked()) {
        bound.kind = TimebaseC::kToday;
        // The reverse of ShowTimebase: "minus", 3, "weeks" gives count -3 in weeks. An empty sign
        // counts as plus, and an empty unit keeps the given one.
        bound.count = controls.count->value();
        if (SameTextNoCase(controls.sign->currentText().toStdString(), "minus"))
            bound.count = -bound.count;
        const QString unit = controls.unit->currentText();
        if (unit == QLatin1String("weeks"))
            bound.unit = TimebaseC::kWeeks;
        else if (unit == QLatin1String("days"))
            bound.unit = TimebaseC::kDays;
    } else {
        // The caller names the kind, because the same button means the start of the roster for one
        // bound and the end for the other.
        bound.kind = rosterKind;
    }
    return bound;
}

void KorvexNew::UpdateTimebaseControls()
{
    const bool reserved = IsReservedUser();
    UpdateBoundControls(first_, reserved);
    UpdateBoundControls(last_, reserved);
}

// Each level depends on the one before: the buttons need the reserved user, the picker needs
// "Date", the sign needs "Today", and the count and unit also need a sign that is not empty.
void KorvexNew::UpdateBoundControls(BoundControls& controls, bool reserved)
{
    for (QRadioButton* radio : {controls.roster, controls.date, controls.today})
        radio->setEnabled(reserved);
    const bool date = reserved && controls.date->isChecked();
    const bool today = reserved && controls.today->isChecked();
    controls.picker->setEnabled(date);
    controls.sign->setEnabled(today);
    const bool signed_ = today && !controls.sign->currentText().isEmpty();
    controls.count->setEnabled(signed_);
    controls.unit->setEnabled(signed_);
}

// Clearing and refilling the list loses the current entry and the shown text, so both callers set
// them again afterwards.
void KorvexNew::FillTemplateList()
{
    std::vector<std::string> names = GetTemplateNames();
    std::sort(names.begin(), names.end());
    template_->clear();
    for (const std::string& name : names)
        template_->addItem(QString::fromStdString(name));
}

void KorvexNew::FillTemplates()
{
    FillTemplateList();
    const std::string& name = form_.rosterTemplate.GetName();
    if (name.empty()) {
        template_->setCurrentIndex(-1);
        template_->setEditText(QStringLiteral("(None)"));
    } else {
        const int index = template_->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The index is -1 when the name is not in the list, which empties the field. The name must
        // therefore be written after this call, so that it is still shown.
        template_->setCurrentIndex(index);
        if (index < 0)
            template_->setEditText(QString::fromStdString(name));
        GetTemplate(name, form_.rosterTemplate);
    }
    EnableExternalGroup();
}

// The choice is put into form_.rosterTemplate at once, and accept uses that; text merely typed
// into the box does not change the template.
void KorvexNew::OnSelchangeTemplate(int index)
{
    if (index < 0)
        return;
    GetTemplate(template_->itemText(index).toStdString(), form_.rosterTemplate);
    EnableExternalGroup();
}

// Has to run after each change of form_.rosterTemplate, since only a named template with the
// external group strategy uses this count. accept still reads the value from a disabled box.
void KorvexNew::EnableExternalGroup()
{
    const bool external = !form_.rosterTemplate.GetName().empty() &&
                          form_.rosterTemplate.GetReplaceStrategy() == RstrTemplateC::kExternalGroup;
    externalLabel_->setEnabled(external);
    peoplePerExternalGroup_->setEnabled(external);
}

void KorvexNew::OnSourceChanged()
{
    if (fromRoster_->isChecked()) {
        // Switching to a roster drops the chosen template, and switching back does not restore it:
        // the user picks one again from the list.
        form_.rosterTemplate = RstrTemplateC();
        template_->setCurrentIndex(-1);
        template_->setEditText(QStringLiteral("(None)"));
        EnableExternalGroup();
    }
    const bool fromTemplate = fromTemplate_->isChecked();
    template_->setEnabled(fromTemplate);
    rosterPath_->setEnabled(!fromTemplate);
    rosterBrowse_->setEnabled(!fromTemplate);
}

void KorvexNew::OnBrowseRoster()
{
    if (!context_.chooseFile)
        return;
    const std::optional<std::string> chosen =
        context_.chooseFile("Open", "Korvex Roster (*.ros *.ROS);;All Files (*)");
    if (!chosen)
        return;
    // The path is kept before the environment is loaded. If there is no loader or it fails, the
    // roster stays chosen and the template and the list are left as they were.
    rosterUsedAsTemplate_ = *chosen;
    rosterPath_->setText(QString::fromStdString(rosterUsedAsTemplate_));
    const std::filesystem::path environment =
        CompanionEnvironmentPath(rosterUsedAsTemplate_, RosterSettings::kFileVersion);
    if (!context_.loadRosterEnvironment || !context_.loadRosterEnvironment(environment))
        return;
    // The first template of the loaded environment becomes the form's template. When there is
    // none, the earlier one stays.
    if (const RstrTemplateC* first = Templates().GetAt(0))
        form_.rosterTemplate = *first;
    // The list offers the templates of the environment now loaded.
    FillTemplateList();
    const QString first = QString::fromStdString(form_.rosterTemplate.GetName());
    template_->setCurrentIndex(template_->findText(first, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Written after the index is set, so the name is shown even when the list has no such entry.
    template_->setEditText(first.isEmpty() ? QStringLiteral("(None)") : first);
    EnableExternalGroup();
}

// Does nothing without a file chooser, and a cancelled choice leaves the field as it was.
void KorvexNew::OnBrowseDetailsFile()
{
    if (!context_.chooseFile)
        return;
    if (const std::optional<std::string> chosen =
            context_.chooseFile("Open", "Text Files (*.txt *.TXT);;All Files (*)"))
        detailsFile_->setText(QString::fromStdString(*chosen));
}

void KorvexNew::OnViewAgeClicked()
{
    viewAgeWeeks_->setEnabled(viewAge_->isChecked());
}

void KorvexNew::ShowEndDate()
{
    const DateC start = FromQDate(startDate_->date());
    const std::int32_t days = GetDurationDays();
    // The start day counts as the first day, so 14 days from the 1st end on the 14th, 13 days
    // later. A duration of 0 shows the start date itself.
    endDate_->setText(QString::fromStdString(start.AddDays(days > 0 ? days - 1 : 0).GetText()));
}

void KorvexNew::OnHelp()
{
    OpenHelpPage("creating rosters overview.htm");
}

void KorvexNew::accept()
{
    // Starting from form_ carries over what has no field to read here, such as the template and
    // the properties mode. Until the end only this copy changes, so a refused entry leaves form_
    // as it was and the dialog open.
    RosterPropertiesForm entered = form_;
    entered.title = name_->text().toStdString();
    entered.startDate = FromQDate(startDate_->date());
    entered.dayCount = GetDurationDays();
    entered.peoplePerGroup = peoplePerGroup_->value();
    entered.peoplePerExternalGroup = peoplePerExternalGroup_->value();
    entered.personalDetailsPath = detailsFile_->text().toStdString();
    if (IsReservedUser()) {
        entered.entryPeriodFirst = MakeTimebase(given_.entryPeriodFirst, first_, TimebaseC::kStartOfRoster);
        entered.entryPeriodLast = MakeTimebase(given_.entryPeriodLast, last_, TimebaseC::kEndOfRoster);
        entered.lockDown = lockDown_->isChecked();
        entered.lockDownFirst = FromQDate(lockStart_->date());
        entered.lockDownLast = FromQDate(lockEnd_->date());
        entered.historyWeeks = viewAge_->isChecked() ? viewAgeWeeks_->value() : -1;
    } else {
        // Taken from given_ and not from form_, whose lock down dates the constructor may have set
        // to today.
        entered.entryPeriodFirst = given_.entryPeriodFirst;
        entered.entryPeriodLast = given_.entryPeriodLast;
        entered.lockDown = given_.lockDown;
        entered.lockDownFirst = given_.lockDownFirst;
        entered.lockDownLast = given_.lockDownLast;
        entered.historyWeeks = given_.historyWeeks;
    }

    // Checked in both modes: either a named template or the path of a roster will do.
    if (entered.rosterTemplate.GetName().empty() && rosterUsedAsTemplate_.empty()) {
        MessageUi().ShowMessage("A template or a roster to use as template is required.");
        return;
    }
    if (entered.propertiesMode) {
        // With an old duration of 14 days, "10d" is refused, while "2w" and "3w" pass.
        if (entered.dayCount < oldDuration_) {
            MessageUi().ShowMessage(
                "The duration of the roster cannot be reduced, as this may cause a loss of information.");
            return;
        }
        // The right to create templates lifts the limit on both people counts, but not the one on
        // the duration above.
        const bool mayShrink = (context_.rights & RightBits(UserRight::CreateTemplates)) != 0;
        if (!mayShrink && (entered.peoplePerGroup < oldPeoplePerGroup_ ||
                           entered.peoplePerExternalGroup < oldPeoplePerExternalGroup_)) {
            MessageUi().ShowMessage(
                "The number of people per line cannot be reduced. This may cause a loss of information.");
            return;
        }
    } else if (entered.title.empty() || SameTextNoCase(entered.title, "untitled")) {
        // Only a new roster needs a name here. "untitled" is refused in any mixture of upper and
        // lower case.
        MessageUi().ShowMessage("A roster name must be supplied.");
        return;
    }
    form_ = std::move(entered);
    QDialog::accept();
}

}  // namespace korvex
