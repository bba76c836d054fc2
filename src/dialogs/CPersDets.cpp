/*
 * Fills a dialog from a person record and turns its controls back into a form for the document to
 * store. LoadPerson copies the record into the controls, Form reads them back, and OnApply passes
 * that form to the document, whose yes or no decides whether accept may close the dialog. Labels
 * and preferences bypass the form: labels go to the document as soon as they are edited, and
 * preferences have a dialog of their own. A modeless dialog also registers itself as the shared
 * instance, gives that up as it closes and then deletes itself; a modal one is left to its
 * creator.
 */
#include "dialogs/CPersDets.h"

#include "dialogs/CPersPrefsD.h"
#include "dialogs/CSkillListD.h"
#include "model/CKXDoc.h"
#include "model/CWorkPrefs.h"
#include "model/CustomLabels.h"
#include "model/GradeRef.h"
#include "model/GradeTable.h"
#include "model/RstrPersonC.h"
#include "model/SkillList.h"
#include "shell/CStringPrompterD.h"
#include "shell/QtDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace korvex {

namespace {

// Set only by a modeless dialog and not an owning pointer. It is cleared on closing as well as in
// the destructor, because deletion is deferred and Shared() must not return a dialog that is
// already closing.
CPersDets* sharedInstance = nullptr;

// Doubles as a marker: LoadPerson selects this text for a negative grade, and Form turns it back
// into -1, so both must use the same constant.
const QString kUngraded = QStringLiteral("<Ungraded>");

QLineEdit* Field(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// The controls must all exist before ShowLabels and LoadPerson run, since both write to them
// without null checks. The person may be null and is not owned, so it has to stay alive until
// Refresh replaces it or the dialog goes.
CPersDets::CPersDets(CKXDoc& document, RstrPersonC* person, bool modal, bool readOnly, QWidget* parent)
    : QDialog(parent), document_(document), person_(person), modal_(modal), readOnly_(readOnly)
{
    setWindowTitle(QStringLiteral("Details"));
    setModal(modal);
    name_ = Field("name", this);
    companyId_ = Field("companyId", this);
    grade_ = new QComboBox(this);
    grade_->setObjectName(QStringLiteral("grade"));
    // The bound is tested before the name is fetched, so GetGradeName is never asked for
    // kMaxGrades. The list ends at the first empty name; grades after a gap are not offered.
    for (std::int32_t index = 0; index < GradeTable::kMaxGrades && !GetGradeName(index).empty(); ++index)
        grade_->addItem(Text(GetGradeName(index)));
    grade_->addItem(kUngraded);
    fullName_ = Field("fullName", this);
    homePhone_ = Field("homePhone", this);
    mobilePhone_ = Field("mobilePhone", this);
    address_ = new QPlainTextEdit(this);
    address_->setObjectName(QStringLiteral("address"));
    start_ = new QDateEdit(this);
    start_->setObjectName(QStringLiteral("start"));
    start_->setCalendarPopup(true);
    start_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    custom1_ = Field("custom1", this);
    custom2_ = Field("custom2", this);
    label1_ = new QLabel(this);
    label2_ = new QLabel(this);
    // The object names "label1" and "label2" belong to these buttons; the QLabel widgets have
    // none.
    auto* label1Button = Button(QStringLiteral("..."), "label1", this);
    auto* label2Button = Button(QStringLiteral("..."), "label2", this);
    state_ = new QComboBox(this);
    state_->setObjectName(QStringLiteral("state"));
    // Being editable, the box can show and return a calendar name that is not among the listed
    // ones.
    state_->setEditable(true);
    state_->setInsertPolicy(QComboBox::InsertAlphabetically);
    state_->addItems({QString(), QStringLiteral("ACT"), QStringLiteral("NSW"), QStringLiteral("NT"),
                      QStringLiteral("QLD"), QStringLiteral("SA"), QStringLiteral("TAS"), QStringLiteral("VIC"),
                      QStringLiteral("WA")});
    skills_ = new QListWidget(this);
    skills_->setObjectName(QStringLiteral("skills"));
    // Items take their sorted place when added, so Form returns the skills in that order, not in
    // the order they were stored.
    skills_->setSortingEnabled(true);
    auto* addSkill = Button(QStringLiteral("+"), "addSkill", this);
    auto* removeSkill = Button(QStringLiteral("-"), "removeSkill", this);
    preferences_ = new QListWidget(this);
    preferences_->setObjectName(QStringLiteral("preferences"));
    auto* preferencesButton = Button(QStringLiteral("Preferences"), "preferencesButton", this);
    apply_ = Button(QStringLiteral("Apply"), "apply", this);

    connect(addSkill, &QPushButton::clicked, this, &CPersDets::OnAddSkill);
    connect(removeSkill, &QPushButton::clicked, this, &CPersDets::OnRemoveSkill);
    connect(preferencesButton, &QPushButton::clicked, this, &CPersDets::OnPreferences);
    connect(label1Button, &QPushButton::clicked, this, [this] { OnEditLabel(1); });
    connect(label2Button, &QPushButton::clicked, this, [this] { OnEditLabel(2); });
    // The button box's accepted signal does not fire for ApplyRole, hence this separate
    // connection. The result of OnApply is ignored here, as Apply leaves the dialog open either
    // way.
    connect(apply_, &QPushButton::clicked, this, &CPersDets::OnApply);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    fields->addRow(QStringLiteral("ID:"), companyId_);
    fields->addRow(QStringLiteral("Grade:"), grade_);
    fields->addRow(QStringLiteral("Full Name:"), fullName_);
    fields->addRow(QStringLiteral("Home Phone:"), homePhone_);
    fields->addRow(QStringLiteral("Mob. Phone:"), mobilePhone_);
    fields->addRow(QStringLiteral("Address:"), address_);
    fields->addRow(QStringLiteral("Start:"), start_);
    for (const auto& [label, edit, button] : {std::tuple {label1_, custom1_, label1Button},
                                             std::tuple {label2_, custom2_, label2Button}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(button);
        fields->addRow(label, row);
    }
    fields->addRow(QStringLiteral("State:"), state_);
    auto* skillButtons = new QVBoxLayout;
    skillButtons->addWidget(addSkill);
    skillButtons->addWidget(removeSkill);
    skillButtons->addStretch();
    auto* skillRow = new QHBoxLayout;
    skillRow->addWidget(skills_);
    skillRow->addLayout(skillButtons);
    fields->addRow(QStringLiteral("Skills:"), skillRow);
    auto* preferenceRow = new QHBoxLayout;
    preferenceRow->addWidget(preferences_);
    preferenceRow->addWidget(preferencesButton, 0, Qt::AlignTop);
    fields->addRow(QStringLiteral("Preferences:"), preferenceRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(apply_, QDialogButtonBox::ApplyRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPersDets::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPersDets::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    apply_->setVisible(!modal_);
    if (readOnly_) {
        // Read-only fields still let their text be selected and copied, which disabling them would
        // prevent. Combo boxes and buttons have no such mode and are disabled instead.
        for (QLineEdit* edit : {name_, companyId_, fullName_, homePhone_, mobilePhone_, custom1_, custom2_})
            edit->setReadOnly(true);
        address_->setReadOnly(true);
        for (QWidget* widget : std::initializer_list<QWidget*> {grade_, state_, addSkill, removeSkill,
                                                               preferencesButton, apply_, label1Button,
                                                               label2Button})
            widget->setEnabled(false);
    }
    // The start date is chosen only for a new member.
    start_->setEnabled(modal_ && !readOnly_);
    ShowLabels();
    LoadPerson();
    if (!modal_)
        sharedInstance = this;
    name_->setFocus(Qt::OtherFocusReason);
    // Has to follow LoadPerson, because setting the text drops the selection.
    name_->selectAll();
}

// Covers a dialog destroyed without accept or reject, for instance along with its parent. The
// comparison keeps an old dialog awaiting deletion from clearing a newer one's registration.
CPersDets::~CPersDets()
{
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

CPersDets* CPersDets::Shared()
{
    return sharedInstance;
}

// Overwrites every control from the record, so edits not yet applied are dropped.
void CPersDets::Refresh(RstrPersonC* person)
{
    person_ = person;
    LoadPerson();
}

void CPersDets::SetEndDate(const DateC& date)
{
    endDate_ = date;
}

void CPersDets::ShowLabels()
{
    label1_->setText(Text(GetCustom1Label()) + QLatin1Char(':'));
    label2_->setText(Text(GetCustom2Label()) + QLatin1Char(':'));
}

// Also replaces endDate_, so SetEndDate takes effect only if called after construction and after
// any Refresh.
void CPersDets::LoadPerson()
{
    const PersonDetailsForm form = person_ != nullptr ? PersonDetailsFormOf(*person_) : PersonDetailsForm {};
    name_->setText(Text(form.name));
    companyId_->setText(Text(form.companyId));
    const QString gradeName = form.grade >= 0 ? Text(GetGradeName(form.grade)) : kUngraded;
    // With five named grades, a form grade of -1 finds the ungraded entry at index 5. findText
    // gives -1 for a name not listed, which becomes index 0.
    grade_->setCurrentIndex(std::max(0, grade_->findText(gradeName)));
    fullName_->setText(Text(form.fullName));
    homePhone_->setText(Text(form.homePhone));
    mobilePhone_->setText(Text(form.mobilePhone));
    address_->setPlainText(Text(form.address));
    // A QDateEdit cannot be blank, so an unset start date appears as today.
    start_->setDate(ToQDate(form.startDate.IsSet() ? form.startDate : DateC::Today()));
    endDate_ = form.endDate;
    custom1_->setText(Text(form.custom1));
    custom2_->setText(Text(form.custom2));
    state_->setCurrentText(Text(form.holidayCalendar));
    skills_->clear();
    for (const std::string& skill : form.skills)
        skills_->addItem(Text(skill));
    FillPreferences();
}

void CPersDets::FillPreferences()
{
    preferences_->clear();
    if (person_ == nullptr)
        return;
    const CNotes& notes = person_->GetNotes();
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        // The kind check is what makes the downcast valid; notes of other kinds are passed over.
        if (notes.GetAt(i)->GetKind() == NoteKind::WorkPrefs)
            preferences_->addItem(Text(static_cast<const CWorkPrefs&>(*notes.GetAt(i)).GetText()));
    }
}

PersonDetailsForm CPersDets::Form() const
{
    PersonDetailsForm form;
    form.name = name_->text().toStdString();
    form.companyId = companyId_->text().toStdString();
    form.grade = grade_->currentText() == kUngraded ? -1 : GradeRef(grade_->currentText().toStdString()).GetIndex();
    form.fullName = fullName_->text().toStdString();
    form.homePhone = homePhone_->text().toStdString();
    form.mobilePhone = mobilePhone_->text().toStdString();
    form.address = address_->toPlainText().toStdString();
    form.startDate = FromQDate(start_->date());
    // Has no control; it carries the loaded or given date through unchanged.
    form.endDate = endDate_;
    form.custom1 = custom1_->text().toStdString();
    form.custom2 = custom2_->text().toStdString();
    form.holidayCalendar = state_->currentText().toStdString();
    for (int row = 0; row < skills_->count(); ++row)
        form.skills.push_back(skills_->item(row)->text().toStdString());
    return form;
}

void CPersDets::OnAddSkill()
{
    std::vector<std::string> offered;
    for (const std::string& skill : GetSkillNames()) {
        // Skills already shown are left out of the offer, so picking cannot add one twice.
        if (skills_->findItems(Text(skill), Qt::MatchExactly).isEmpty())
            offered.push_back(skill);
    }
    CSkillListD picker(offered, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    for (const std::string& skill : picker.Chosen())
        skills_->addItem(Text(skill));
}

void CPersDets::OnRemoveSkill()
{
    // Deleting an item also takes it out of its list; with no current item this deletes null,
    // which does nothing.
    delete skills_->currentItem();
}

void CPersDets::OnPreferences()
{
    if (person_ == nullptr)
        return;
    CPersPrefsD preferences(document_, *person_, this);
    preferences.exec();
    // Runs whatever the result of the dialog, and refills just this list, so unsaved edits in the
    // other fields survive.
    FillPreferences();
}

void CPersDets::OnEditLabel(int field)
{
    CStringPrompterD prompt(field == 1 ? GetCustom1Label() : GetCustom2Label(), this);
    prompt.setWindowTitle(QStringLiteral("Custom field label"));
    // The labels are redrawn only once the document has taken the new text; Cancel in this dialog
    // does not undo it.
    if (prompt.exec() == QDialog::Accepted && document_.SetCustomLabel(field, prompt.Text()))
        ShowLabels();
}

// True means the dialog may close, which includes having nothing to store: read-only, or no
// person. False comes only from the document refusing the form.
bool CPersDets::OnApply()
{
    if (readOnly_ || person_ == nullptr)
        return true;
    return document_.StorePersonDetails(*person_, Form());
}

void CPersDets::accept()
{
    if (!OnApply())
        return;
    // Deregistering comes before the base call, as that emits signals whose handlers may ask for
    // Shared().
    if (sharedInstance == this)
        sharedInstance = nullptr;
    QDialog::accept();
    // Deferred because this usually runs inside a click signal from one of the dialog's own
    // buttons. A modal dialog stays alive, so its Form() can still be read after exec() returns.
    if (!modal_)
        deleteLater();
}

// Escape and the window's close button arrive here too, so they deregister and delete a modeless
// dialog just as Cancel does.
void CPersDets::reject()
{
    if (sharedInstance == this)
        sharedInstance = nullptr;
    QDialog::reject();
    if (!modal_)
        deleteLater();
}

}  // namespace korvex
