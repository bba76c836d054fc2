#pragma once

#include "model/BackupSettings.h"
#include "model/CPresentationSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace korvex {

class CIniFile;

// The "Settings" dialog (Edit > Settings...): the presentation settings and
// the automatic-backup settings. It shows the values it is given and hands
// back what was entered; the caller stores them.
class CPresSettingsD : public QDialog {
    Q_OBJECT

public:
    CPresSettingsD(const CPresentationSettings& settings, const BackupSettings& backup,
                   QWidget* parent = nullptr);

    // The presentation settings as entered (characters per day 0 gives 2);
    // the fields the dialog does not show keep the values it was given.
    CPresentationSettings Settings() const;
    BackupSettings Backup() const;

private:
    void BuildControls();
    void Show(const CPresentationSettings& settings, const BackupSettings& backup);

    CPresentationSettings given_;
    QSpinBox* nameColWidth_ = nullptr;
    QLineEdit* cycleLabel_ = nullptr;
    QCheckBox* showGroupNames_ = nullptr;
    QComboBox* dateFormat_ = nullptr;
    QSpinBox* cycleStart_ = nullptr;
    QCheckBox* autoBackup_ = nullptr;
    QLineEdit* backupDir_ = nullptr;
    QSpinBox* charsPerDay_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Edit > Settings...: runs the dialog on the shared presentation settings
// and the backup settings. On OK the shared record takes the values (and the
// date style with it), is written to the environment file when that has a
// path (a failed write is reported; the values stay in use), and the backup
// settings take theirs. True on OK: the caller then lays out the panes,
// renumbers the lines and tells the views (update hint 4).
bool EditPresentationSettings(QWidget* parent, CIniFile& environment, BackupSettings& backup);

}  // namespace korvex
