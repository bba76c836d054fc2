/*
 * Shows a preference settings form in two check boxes and a combo box, and builds a new form from
 * them on request. The combo box offers the names that TakeOffNames finds in the activity type
 * table, and the constructor matches the given name against them. The given form is not kept, so
 * Form reflects the widgets alone.
 */
#include "dialogs/CPrefsSettingsD.h"

#include "model/ActivityTypeTable.h"
#include "shell/FieldDialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace korvex {

namespace {

// The types that may take a person off: those of the Off and Unavailable
// roles.
QStringList TakeOffNames()
{
    QStringList names;
    for (const ActivityRole role : {ActivityRole::Off, ActivityRole::Unavailable}) {
        // An id of 0 means that the role has no activity type; such a role, or an id without a
        // type, adds no name.
        const std::int32_t id = GetSpecialActivityType(role).id;
        if (const ActivityType* type = id != 0 ? GetActivityType(id) : nullptr)
            names.push_back(QString::fromStdString(type->name));
    }
    names.sort();
    // Both roles may lead to types of the same name, which should be offered once.
    names.removeDuplicates();
    return names;
}

}  // namespace

CPrefsSettingsD::CPrefsSettingsD(const PreferenceSettingsForm& form, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Preferences Settings"));
    applyRelief_ = new QCheckBox(QStringLiteral("Apply Reliefs when taking person off "), this);
    applyRelief_->setObjectName(QStringLiteral("applyRelief"));
    applyRelief_->setChecked(form.applyReliefForPrefs);
    takeOff_ = new QComboBox(this);
    takeOff_->setObjectName(QStringLiteral("takeOff"));
    takeOff_->addItems(TakeOffNames());
    const QString given = QString::fromStdString(form.takeOffActivity);
    // Adding items to an empty combo box selects the first one. This undoes that, so a name
    // without a match shows as no choice.
    takeOff_->setCurrentIndex(-1);
    for (int index = 0; index < takeOff_->count(); ++index) {
        // The given name may be just the beginning of an entry, in any case: "off" picks "Off
        // duty". The first match in sorted order wins. An empty name is excluded because every
        // entry starts with it.
        if (!given.isEmpty() && takeOff_->itemText(index).startsWith(given, Qt::CaseInsensitive)) {
            takeOff_->setCurrentIndex(index);
            break;
        }
    }
    always_ = new QCheckBox(QStringLiteral("Always apply preference"), this);
    always_->setObjectName(QStringLiteral("always"));
    always_->setChecked(form.alwaysApplyPrefs);

    auto* fields = new QFormLayout;
    fields->addRow(QString(), applyRelief_);
    fields->addRow(QStringLiteral("Activity to use when taking off"), takeOff_);
    fields->addRow(QString(), always_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

PreferenceSettingsForm CPrefsSettingsD::Form() const
{
    // The values follow the order of the form's fields, so reordering those fields would swap the
    // two flags unnoticed.
    return PreferenceSettingsForm {applyRelief_->isChecked(),
                                   takeOff_->currentIndex() < 0 ? std::string() : takeOff_->currentText().toStdString(),
                                   always_->isChecked()};
}

}  // namespace korvex
