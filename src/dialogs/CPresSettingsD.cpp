/*
 * Shows copies of the presentation and backup settings in a modal dialog and puts them to use when
 * it is accepted. The constructor builds the controls and then fills them; Settings and Backup
 * read them back without changing anything shared. EditPresentationSettings drives this: after OK
 * it replaces the shared record, sets the date style, hands the backup settings to its caller and
 * last tries to write the presentation settings to the environment file.
 */
#include "dialogs/CPresSettingsD.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "model/DateC.h"
#include "platform/ProfileText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace korvex {

namespace {

constexpr int kDefaultCharsPerDay = 2;

// A number box followed by the word "characters".
QWidget* WithCharacters(QSpinBox* box)
{
    // Created without a parent; the row and its contents pass to the dialog once the form's layout
    // is installed there.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(new QLabel(QStringLiteral("characters")));
    layout->addStretch();
    return row;
}

QSpinBox* NumberBox(const char* name, int minimum, int maximum)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    // A spin box pulls a value outside its range to the nearest limit. A stored name column width
    // of 0 is therefore shown as 1, and OK returns 1.
    box->setRange(minimum, maximum);
    return box;
}

}  // namespace

CPresSettingsD::CPresSettingsD(const CPresentationSettings& settings, const BackupSettings& backup,
                               QWidget* parent)
    : QDialog(parent), given_(settings)
{
    setWindowTitle(QStringLiteral("Settings"));
    // Show writes into the controls, so they have to exist first.
    BuildControls();
    Show(settings, backup);
}

void CPresSettingsD::BuildControls()
{
    nameColWidth_ = NumberBox("nameColWidth", 1, CPresentationSettings::kMaxNameColWidth);
    cycleLabel_ = new QLineEdit;
    cycleLabel_->setObjectName(QStringLiteral("cycleLabel"));
    showGroupNames_ = new QCheckBox(QStringLiteral("Show Group Names"));
    showGroupNames_->setObjectName(QStringLiteral("showGroupNames"));
    dateFormat_ = new QComboBox;
    dateFormat_->setObjectName(QStringLiteral("dateFormat"));
    // The position in this list is the stored dateFormat: 0 is DD/MM/YYYY, 1 is YYYY/MM/DD and 2
    // is MM/DD/YYYY. Reordering the entries would change the meaning of saved settings.
    dateFormat_->addItems({QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY/MM/DD"),
                           QStringLiteral("MM/DD/YYYY")});
    // The full int range lets any stored cycle start pass through the dialog unchanged.
    cycleStart_ = NumberBox("cycleStart", INT_MIN, INT_MAX);
    // 0 is accepted and stands for the default width.
    charsPerDay_ = NumberBox("charsPerDay", 0, CPresentationSettings::kMaxCharsPerDay);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Initial name column width:"), WithCharacters(nameColWidth_));
    form->addRow(QStringLiteral("Roster Long Cycle label:"), cycleLabel_);
    form->addRow(QString(), showGroupNames_);
    form->addRow(QStringLiteral("Date Format:"), dateFormat_);
    form->addRow(QStringLiteral("Start Cycle:"), cycleStart_);
    form->addRow(QStringLiteral("Cell Width per Day:"), WithCharacters(charsPerDay_));

    autoBackup_ = new QCheckBox(QStringLiteral("Automatically save backup files"));
    autoBackup_->setObjectName(QStringLiteral("autoBackup"));
    backupDir_ = new QLineEdit;
    backupDir_->setObjectName(QStringLiteral("backupDir"));
    auto* backupGroup = new QGroupBox(QStringLiteral("Automatic save file"));
    auto* backupForm = new QFormLayout(backupGroup);
    backupForm->addRow(autoBackup_);
    backupForm->addRow(QStringLiteral("Backup directory:"), backupDir_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(backupGroup);
    layout->addWidget(buttons_);
}

void CPresSettingsD::Show(const CPresentationSettings& settings, const BackupSettings& backup)
{
    nameColWidth_->setValue(settings.nameColWidth);
    cycleLabel_->setText(QString::fromStdString(settings.cycleLabel));
    showGroupNames_->setChecked(settings.showGroupNames != 0);
    // With three entries a stored 7 selects 2 and a stored -1 selects 0. An index outside the list
    // would leave nothing selected, and Settings would then return -1.
    dateFormat_->setCurrentIndex(std::clamp(settings.dateFormat, 0, dateFormat_->count() - 1));
    cycleStart_->setValue(settings.cycleStart);
    charsPerDay_->setValue(settings.charsPerDay);
    autoBackup_->setChecked(backup.autoBackup);
    backupDir_->setText(QString::fromStdString(backup.backupDir));
}

CPresentationSettings CPresSettingsD::Settings() const
{
    CPresentationSettings settings = given_;
    settings.nameColWidth = nameColWidth_->value();
    settings.cycleLabel = cycleLabel_->text().toStdString();
    // Any non-zero value ticks the box, but a ticked box comes back as 1.
    settings.showGroupNames = showGroupNames_->isChecked() ? 1 : 0;
    settings.dateFormat = dateFormat_->currentIndex();
    settings.cycleStart = cycleStart_->value();
    settings.charsPerDay = charsPerDay_->value() == 0 ? kDefaultCharsPerDay : charsPerDay_->value();
    return settings;
}

BackupSettings CPresSettingsD::Backup() const
{
    return BackupSettings {autoBackup_->isChecked(), backupDir_->text().toStdString()};
}

bool EditPresentationSettings(QWidget* parent, CIniFile& environment, BackupSettings& backup)
{
    // The dialog works on its own copy, so Cancel leaves the shared record and the backup settings
    // as they were.
    CPresSettingsD dialog(GetPresentationSettings(), backup, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // This is a reference to the shared record, so the assignment below takes effect for all its
    // users at once.
    CPresentationSettings& settings = GetPresentationSettings();
    settings = dialog.Settings();
    // The date style is set apart from the record and has to follow each change of dateFormat.
    SetUserDateStyle(settings.dateFormat);
    backup = dialog.Backup();
    // Only the presentation settings are written here; the backup settings go back to the caller
    // through the reference.
    if (!environment.GetPath().empty()) {
        try {
            settings.Save(environment);
        } catch (const ProfileError& failure) {
            ShowMessageF("The settings are in use but could not be written to the environment file "
                         "%s: %s",
                         environment.GetPath(), failure.what());
        }
    }
    // Also reached after a failed write, because the new values are already in use and the caller
    // still has to refresh.
    return true;
}

}  // namespace korvex
