/*
 * Edits a copy of a roster template: settings for the whole template beside a page of fields for
 * the pattern of one group, picked by tab. LoadFromTemplate fills the page from the pattern at
 * current_ and StoreToTemplate writes it back, so a store has to come before current_ moves or the
 * template is saved. ReadPage compares the controls with shown_ and raises change flags, which
 * decide whether a save also regenerates the roster or reapplies the template. Customisation and
 * matrix texts have no field on the page and wait in members between load and store.
 */
#include "dialogs/CParamsD.h"

#include "base/MessagePort.h"
#include "dialogs/CTotTgtD.h"
#include "dialogs/PatternCustomisationDialogs.h"
#include "model/ActivityTypeTable.h"
#include "model/PatternTexts.h"
#include "model/TemplateList.h"
#include "shell/FieldDialogLayout.h"
#include "platform/TextUtil.h"
#include "shell/HelpPage.h"

#include <fmt/printf.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace korvex {

namespace {

constexpr int kMaxLineValue = 65535;
const char* const kRegenerationQuestion =
    "This action will regenerate the current roster with the new template, and you will lose all historical "
    "data. Do you wish to continue?";

QSpinBox* SpinBox(const char* name, int minimum, int maximum, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    return box;
}

QLineEdit* LineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox* Choice(const char* name, const QStringList& entries, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(entries);
    return box;
}

QRadioButton* Radio(const QString& text, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

}  // namespace

CParamsD::CParamsD(const RstrTemplateC& record, bool existing, TemplateDialogContext context, QWidget* parent)
    : QDialog(parent), template_(record), context_(std::move(context)), existing_(existing)
{
    setWindowTitle(QStringLiteral("Template Definition"));
    // The controls must exist before anything is loaded, and current_ must name the first group
    // before LoadFromTemplate uses it.
    BuildControls();
    name_->setReadOnly(existing_);
    apply_->setEnabled(!IsModal());
    current_ = 0;
    LoadFromTemplate();
    ShowCopyAllButton();
    if (existing_)
        pattern_->setFocus();
    else
        name_->setFocus();
}

void CParamsD::BuildControls()
{
    name_ = LineEdit("name", this);
    groups_ = LineEdit("groups", this);
    multiPattern_ = new QCheckBox(QStringLiteral("Multiple pattern"), this);
    multiPattern_->setObjectName(QStringLiteral("multiPattern"));
    // The position of an entry in this list is the strategy value stored in the template, so the
    // entries must keep the order of the strategy constants in RstrTemplateC.
    strategy_ = Choice("strategy",
                       {QStringLiteral("Within Group"), QStringLiteral("Within Roster"), QStringLiteral("External"),
                        QStringLiteral("Externally Managed"), QStringLiteral("By Activity")},
                       this);
    longCycle_ = SpinBox("longCycle", 1, kMaxLineValue, this);
    unavailable_ = new QCheckBox(QStringLiteral("Unavailable leave option"), this);
    unavailable_->setObjectName(QStringLiteral("unavailable"));
    // Stored by position as well: 0 is After, 1 is Before and 2 is both.
    trigger_ = Choice("trigger", {QStringLiteral("After"), QStringLiteral("Before"), QStringLiteral("Before and After")},
                      this);

    auto* settings = new QFormLayout;
    settings->addRow(QStringLiteral("&Template Name:"), name_);
    settings->addRow(QStringLiteral("&Groups"), groups_);
    settings->addRow(multiPattern_);
    settings->addRow(QStringLiteral("Relief Strategy:"), strategy_);
    settings->addRow(QStringLiteral("Long C&ycle:"), longCycle_);
    settings->addRow(unavailable_);
    settings->addRow(QStringLiteral("Formal Change Trigger:"), trigger_);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("groupTabs"));
    auto* page = new QVBoxLayout;
    page->addWidget(tabs_);
    page->addWidget(BuildPage());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    apply_ = buttons->addButton(QDialogButtonBox::Apply);
    apply_->setObjectName(QStringLiteral("apply"));
    QPushButton* activities = NamedButton(QStringLiteral("&Activities..."), "activities", this);
    copyAll_ = NamedButton(QStringLiteral("Copy All to Other Groups"), "copyAll", this);
    QPushButton* help = NamedButton(QStringLiteral("Help"), "help", this);
    buttons->addButton(activities, QDialogButtonBox::ActionRole);
    buttons->addButton(copyAll_, QDialogButtonBox::ActionRole);
    buttons->addButton(help, QDialogButtonBox::HelpRole);
    connect(ok, &QPushButton::clicked, this, &CParamsD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CParamsD::reject);
    connect(apply_, &QPushButton::clicked, this, &CParamsD::OnApply);
    connect(copyAll_, &QPushButton::clicked, this, &CParamsD::OnCopyAllToOtherGroups);
    // The callback is optional; without one the button does nothing.
    connect(activities, &QPushButton::clicked, this, [this] {
        if (context_.activities)
            context_.activities();
    });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage("roster template dialog.htm"); });
    // editingFinished comes from the user leaving the field or pressing Enter, not from setText,
    // so ShowPage can fill in the count without starting OnGroupsEdited.
    connect(groups_, &QLineEdit::editingFinished, this, &CParamsD::OnGroupsEdited);
    // clicked, unlike toggled, is not sent when ShowPage sets the box from the template.
    connect(multiPattern_, &QCheckBox::clicked, this, &CParamsD::OnMultiplePattern);
    // Rebuilding the tabs also moves the current one, and removing the last gives index -1.
    // Neither is a choice of the user, and acting on it would store and reload the page in the
    // middle of the rebuild.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (!filling_ && index >= 0)
            SelectGroup(index);
    });

    auto* top = new QHBoxLayout;
    top->addLayout(settings);
    top->addLayout(page, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

QWidget* CParamsD::BuildPage()
{
    auto* box = new QGroupBox(this);
    pattern_ = LineEdit("pattern", box);
    patternLength_ = LineEdit("patternLength", box);
    patternLength_->setReadOnly(true);
    cycleLength_ = LineEdit("cycleLength", box);
    cycleLength_->setReadOnly(true);
    offset_ = SpinBox("offset", 0, kMaxLineValue, box);
    internalOffset_ = SpinBox("internalOffset", 0, kMaxLineValue, box);
    groupSize_ = SpinBox("groupSize", 0, kMaxLineValue, box);
    QStringList days {QStringLiteral("Any Day")};
    for (std::int32_t day = 1; day <= 7; ++day)
        days << QString::fromStdString(DayNameOfIndex(day));
    startDay_ = Choice("startDay", days, box);
    rosterInclude_ = Radio(QStringLiteral("Include all"), "rosterInclude", box);
    rosterOmit_ = Radio(QStringLiteral("Omit "), "rosterOmit", box);
    // Line numbers are shown from 1 and stored from 0, so this box runs to 65536 where the stored
    // value ends at 65535.
    rosterStart_ = SpinBox("rosterStart", 1, kMaxLineValue + 1, box);
    rosterStep_ = SpinBox("rosterStep", 0, kMaxLineValue, box);
    standbyInclude_ = Radio(QStringLiteral("Include all"), "standbyInclude", box);
    standbySelective_ = Radio(QStringLiteral("Selective"), "standbySelective", box);
    standbyStart_ = SpinBox("standbyStart", 1, kMaxLineValue + 1, box);
    standbyStep_ = SpinBox("standbyStep", 0, kMaxLineValue, box);
    for (auto [first, second] : {std::pair {rosterInclude_, rosterOmit_}, std::pair {standbyInclude_, standbySelective_}}) {
        auto* group = new QButtonGroup(box);
        group->addButton(first);
        group->addButton(second);
        // Sent for the user's clicks only; after setting the buttons from the template,
        // LoadFromTemplate calls EnableLineFields itself.
        connect(group, &QButtonGroup::buttonClicked, this, &CParamsD::EnableLineFields);
    }
    QPushButton* customise = NamedButton(QStringLiteral("C&ustomise pattern..."), "customise", box);
    QPushButton* matrix = NamedButton(QStringLiteral("Matrix ..."), "matrix", box);
    QPushButton* targets = NamedButton(QStringLiteral("Targets..."), "targets", box);
    connect(customise, &QPushButton::clicked, this, &CParamsD::OnCustomisePattern);
    connect(matrix, &QPushButton::clicked, this, &CParamsD::OnMatrix);
    connect(targets, &QPushButton::clicked, this, &CParamsD::OnTargets);
    connect(pattern_, &QLineEdit::textChanged, this, &CParamsD::UpdatePatternStats);

    const auto row = [box](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        auto* holder = new QWidget(box);
        // Setting the layout also makes the holder the parent of its widgets, in place of the box
        // they were made with.
        holder->setLayout(line);
        return holder;
    };
    auto* fields = new QFormLayout(box);
    fields->addRow(QStringLiteral("Basic &Pattern:"), pattern_);
    fields->addRow(QStringLiteral("Pattern Length:"), patternLength_);
    fields->addRow(QStringLiteral("Cycle Length:"), cycleLength_);
    fields->addRow(QStringLiteral("Roster &Offset:"), offset_);
    fields->addRow(QStringLiteral("Internal Offet:"), internalOffset_);
    fields->addRow(QStringLiteral("Group Size:"), groupSize_);
    fields->addRow(QStringLiteral("S&tart pattern on:"), startDay_);
    fields->addRow(QStringLiteral("R&oster Pattern"), row({rosterInclude_, rosterOmit_}));
    fields->addRow(QStringLiteral("Start Line:"), rosterStart_);
    fields->addRow(QStringLiteral("Step:"), rosterStep_);
    fields->addRow(QStringLiteral("Sta&ndby Pattern"), row({standbyInclude_, standbySelective_}));
    fields->addRow(QStringLiteral("Start Line:"), standbyStart_);
    fields->addRow(QStringLiteral("Step:"), standbyStep_);
    fields->addRow(row({customise, matrix, targets}));
    return box;
}

bool CParamsD::IsExternalChosen() const
{
    // Asks the control, not the template, since the template learns of a new strategy only at the
    // next store.
    return strategy_->currentIndex() == RstrTemplateC::kExternalGroup;
}

bool CParamsD::AnyChange() const
{
    return patternChanged_ || settingsChanged_ || targetsChanged_ || customisationChanged_;
}

// Reads the controls, raises the change flags for what differs from shown_ and makes the new
// values the next baseline. Flags are raised here but never lowered: an offset changed from 0 to 5
// and read, then set back to 0, still counts as a pattern change. The name raises no flag; it can
// be edited only while the template is new, and CheckNameAndSave then saves without asking the
// flags.
CParamsD::PageValues CParamsD::ReadPage()
{
    PageValues values;
    values.name = name_->text().toStdString();
    values.groups = std::max(0, ParseLeadingInt(groups_->text().toStdString()));
    values.multiPattern = multiPattern_->isChecked();
    values.pattern = pattern_->text().toStdString();
    values.offset = offset_->value();
    values.internalOffset = internalOffset_->value();
    values.groupSize = groupSize_->value();
    values.startDay = DayIndexOfName(startDay_->currentText().toStdString());
    values.skip = rosterOmit_->isChecked();
    values.skipStart = rosterStart_->value();
    values.skipStep = rosterStep_->value();
    values.standbySkip = standbySelective_->isChecked();
    values.standbyStart = standbyStart_->value();
    values.standbyStep = standbyStep_->value();
    // A list with nothing selected has index -1, which is no strategy.
    values.strategy = strategy_->currentIndex() < 0 ? RstrTemplateC::kHandledExternally : strategy_->currentIndex();
    values.longCycle = longCycle_->value();
    values.unavailable = unavailable_->isChecked();
    values.trigger = std::max(0, trigger_->currentIndex());

    const PageValues& was = shown_;
    // A difference in these values leads to the regeneration question; those of the second test
    // only lead to the template being reapplied.
    if (values.groups != was.groups || values.multiPattern != was.multiPattern || values.pattern != was.pattern ||
        values.offset != was.offset || values.internalOffset != was.internalOffset ||
        values.groupSize != was.groupSize || values.startDay != was.startDay || values.skip != was.skip ||
        values.skipStart != was.skipStart || values.skipStep != was.skipStep ||
        values.standbySkip != was.standbySkip || values.standbyStart != was.standbyStart ||
        values.standbyStep != was.standbyStep)
        patternChanged_ = true;
    if (values.longCycle != was.longCycle || values.strategy != was.strategy ||
        values.unavailable != was.unavailable || values.trigger != was.trigger)
        settingsChanged_ = true;
    shown_ = values;
    return values;
}

void CParamsD::ShowPage(const PageValues& values)
{
    filling_ = true;
    name_->setText(QString::fromStdString(values.name));
    groups_->setText(QString::number(values.groups));
    multiPattern_->setChecked(values.multiPattern);
    pattern_->setText(QString::fromStdString(values.pattern));
    offset_->setValue(values.offset);
    internalOffset_->setValue(values.internalOffset);
    groupSize_->setValue(values.groupSize);
    startDay_->setCurrentText(QString::fromStdString(DayNameOfIndex(values.startDay)));
    (values.skip ? rosterOmit_ : rosterInclude_)->setChecked(true);
    rosterStart_->setValue(values.skipStart);
    rosterStep_->setValue(values.skipStep);
    (values.standbySkip ? standbySelective_ : standbyInclude_)->setChecked(true);
    standbyStart_->setValue(values.standbyStart);
    standbyStep_->setValue(values.standbyStep);
    strategy_->setCurrentIndex(values.strategy);
    longCycle_->setValue(values.longCycle);
    unavailable_->setChecked(values.unavailable);
    trigger_->setCurrentIndex(values.trigger);
    filling_ = false;
}

// Writes the page into the template and into the pattern at current_. The callers run
// CheckPatternText first, so that a text with unknown codes does not get this far.
void CParamsD::StoreToTemplate()
{
    const PageValues values = ReadPage();
    template_.SetName(values.name);
    template_.SetMajorCycleLength(values.longCycle);
    template_.SetUseUnavailable(values.unavailable);
    template_.SetFormalChangeTrigger(values.trigger);
    template_.SetMultiPattern(values.multiPattern);
    template_.SetReplaceStrategy(values.strategy);
    const bool external = values.strategy == RstrTemplateC::kExternalGroup;
    // The External strategy counts one group more than the field shows: 4 groups are stored as 5,
    // and LoadFromTemplate takes the extra one off again. The pattern count below uses the plain
    // number, so the extra group gets no pattern.
    template_.SetNumGroups(values.groups + (external ? 1 : 0));
    // With a pattern for each group but no groups there is no pattern to write to; the settings
    // above are stored all the same.
    if (template_.GetNumGroups() == 0 && values.multiPattern)
        return;
    // The patterns kept as far as they go: a shrinking count drops only the
    // groups beyond it.
    template_.SetPatternCount(values.multiPattern ? values.groups : 1, true);
    // Null when the count was cut below the shown group: with group 3 shown and the count now 2,
    // index 2 is past the end and the pattern values on the page are dropped.
    RstrPatternC* pattern = template_.GetPattern(current_);
    if (pattern == nullptr)
        return;  // the shown group is no longer one of the template's
    pattern->korvexSkew = values.offset;
    pattern->internalSkew = values.internalOffset;
    pattern->groupSize = values.groupSize;
    // A text that cannot be normalised leaves the pattern stored before.
    if (const std::optional<std::string> normal = NormalisedPatternText(values.pattern))
        pattern->pattern = *normal;
    pattern->korvexSkip = values.skip;
    pattern->korvexSkipStart = values.skipStart - 1;
    pattern->korvexSkipStep = values.skipStep;
    pattern->standbySkip = values.standbySkip;
    pattern->standbySkipStart = values.standbyStart - 1;
    pattern->standbySkipStep = values.standbyStep;
    // These four come from members, not from the page, because the customisation and matrix
    // dialogs leave their results there.
    pattern->customise = customise_;
    pattern->specialCustomisation = overflow_;
    pattern->specialCustomisationParams = overflowParams_;
    pattern->matrixCustPattern = matrix_;
    pattern->korvexStartDay = values.startDay;
}

void CParamsD::LoadFromTemplate()
{
    // Used when the template has no pattern at current_, so that the page shows default values
    // instead of reading through null.
    const RstrPatternC none;
    const RstrPatternC* found = template_.GetPattern(current_);
    const RstrPatternC& pattern = found != nullptr ? *found : none;
    PageValues values;
    values.name = template_.GetName();
    const std::int32_t strategy = template_.GetReplaceStrategy();
    // A value outside the list has no entry to select, so it falls back to kHandledExternally.
    values.strategy = strategy >= 0 && strategy <= RstrTemplateC::kByActivity ? strategy
                                                                               : RstrTemplateC::kHandledExternally;
    values.groups = std::max(0, template_.GetNumGroups() - (strategy == RstrTemplateC::kExternalGroup ? 1 : 0));
    values.multiPattern = template_.IsMultiPattern();
    values.pattern = PatternTextForEdit(pattern.pattern);
    values.offset = pattern.korvexSkew;
    values.internalOffset = pattern.internalSkew;
    values.groupSize = pattern.groupSize;
    // Weekdays run from 1 to 7; other stored values all become -1, so that one value covers the
    // cases without a weekday.
    values.startDay = pattern.korvexStartDay >= 1 && pattern.korvexStartDay <= 7 ? pattern.korvexStartDay : -1;
    values.skip = pattern.korvexSkip;
    values.skipStart = pattern.korvexSkipStart + 1;
    values.skipStep = pattern.korvexSkipStep;
    values.standbySkip = pattern.standbySkip;
    values.standbyStart = pattern.standbySkipStart + 1;
    values.standbyStep = pattern.standbySkipStep;
    values.longCycle = template_.GetMajorCycleLength();
    values.unavailable = template_.GetUseUnavailable();
    values.trigger = std::clamp(template_.GetFormalChangeTrigger(), 0, 2);
    // Has to be loaded along with the page: texts left over from the previous group would be
    // written into this one at the next store.
    customise_ = pattern.customise;
    overflow_ = pattern.specialCustomisation;
    overflowParams_ = pattern.specialCustomisationParams;
    matrix_ = pattern.matrixCustPattern;
    ShowPage(values);
    // The controls clamp what they cannot show; what they show is what the
    // next read compares with.
    filling_ = true;
    shown_ = values;
    shown_.skipStart = rosterStart_->value();
    shown_.standbyStart = standbyStart_->value();
    shown_.offset = offset_->value();
    shown_.internalOffset = internalOffset_->value();
    shown_.groupSize = groupSize_->value();
    shown_.skipStep = rosterStep_->value();
    shown_.standbyStep = standbyStep_->value();
    // A stored long cycle of 0 shows as 1, the least the box takes. With 0 kept in shown_, the
    // next read would find a change the user never made.
    shown_.longCycle = longCycle_->value();
    filling_ = false;
    EnableLineFields();
    // Comes after ShowPage, as the number of tabs is read from the groups field and the check box,
    // not from the template.
    FillGroupTabs();
    UpdatePatternStats();
}

void CParamsD::FillGroupTabs()
{
    filling_ = true;
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    const std::int32_t groups = std::max(0, ParseLeadingInt(groups_->text().toStdString()));
    // A single pattern has one tab whatever the group count; with multiple patterns 3 groups get
    // Group 1 to Group 3. At least one tab remains, so the index set below does not turn negative.
    const std::int32_t tabs = multiPattern_->isChecked() && groups != 0 ? groups : 1;
    for (std::int32_t i = 0; i < tabs; ++i)
        tabs_->addTab(QStringLiteral("Group %1").arg(i + 1));
    tabs_->setCurrentIndex(std::min(current_, tabs - 1));
    filling_ = false;
}

void CParamsD::ShowCopyAllButton()
{
    const std::int32_t groups = std::max(0, ParseLeadingInt(groups_->text().toStdString()));
    // With a single pattern or a single group there is nothing to copy to.
    copyAll_->setVisible(multiPattern_->isChecked() && groups > 1);
}

void CParamsD::EnableLineFields()
{
    rosterStart_->setEnabled(rosterOmit_->isChecked());
    rosterStep_->setEnabled(rosterOmit_->isChecked());
    standbyStart_->setEnabled(standbySelective_->isChecked());
    standbyStep_->setEnabled(standbySelective_->isChecked());
}

void CParamsD::UpdatePatternStats()
{
    const std::int32_t length = PatternLengthOfText(pattern_->text().toStdString());
    patternLength_->setText(QString::number(length));
    cycleLength_->setText(QString::number(CycleLengthOfPattern(length)));
}

// Looks for codes on the page that name no activity type. The first one found is reported and the
// focus goes back to the pattern; the caller must then stop before it stores anything.
bool CParamsD::CheckPatternText()
{
    const std::string text = pattern_->text().toStdString();
    for (const std::string_view code : SplitWords(text, " \t")) {
        if (FindActivityTypeByCode(code) == nullptr) {
            MessageUi().ShowMessage(
                fmt::sprintf("Basic Pattern: the code %s names no activity type.", std::string(code)));
            pattern_->setFocus();
            return false;
        }
    }
    return true;
}

// When a click on a tab leads here the bar has already moved, but the page still shows the group
// at current_, so a failed check rebuilds the tabs around that group.
void CParamsD::SelectGroup(int group)
{
    if (!CheckPatternText()) {
        FillGroupTabs();  // back to the page shown
        return;
    }
    // Stores under the old current_; moving it first would write the page being left into the
    // group just chosen.
    StoreToTemplate();
    current_ = group;
    LoadFromTemplate();
}

void CParamsD::OnGroupsEdited()
{
    const std::int32_t groups = std::max(0, ParseLeadingInt(groups_->text().toStdString()));
    groups_->setText(QString::number(groups));
    // editingFinished can arrive without a change, as when the focus merely passes through the
    // field. shown_ holds the count of the last load or read, so nothing is done then.
    if (groups == shown_.groups)
        return;
    patternChanged_ = true;
    template_.SetNumGroups(groups + (IsExternalChosen() ? 1 : 0));
    template_.SetPatternCount(multiPattern_->isChecked() ? groups : 1, true);
    // A smaller count may have removed the shown group, so the page goes back to the first.
    SelectGroup(0);
    ShowCopyAllButton();
}

void CParamsD::OnMultiplePattern()
{
    patternChanged_ = true;
    // The store on the way resizes the pattern list: with the box cleared just one pattern
    // remains, and group 1 is the page that belongs to it.
    SelectGroup(0);
    ShowCopyAllButton();
}

void CParamsD::OnCopyAllToOtherGroups()
{
    if (!CheckPatternText())
        return;
    // Stored first so that the copy takes in edits that are still only on the page.
    StoreToTemplate();
    const RstrPatternC* current = template_.GetPattern(current_);
    if (current == nullptr)
        return;
    // A copy, not a reference: the loop writes to the shown pattern as well, and later groups must
    // still see the values it had before.
    const RstrPatternC source = *current;
    for (std::int32_t i = current_; i < template_.GetPatternCount(); ++i) {
        RstrPatternC& target = *template_.GetPattern(i);
        if (i != current_)
            target = source;
        target.korvexSkew = source.korvexSkew * (i - current_);
    }
    patternChanged_ = true;
    // The page still shows the values from before the loop; without this load the next store would
    // write them back over the shown pattern.
    LoadFromTemplate();
}

// The result goes into members and reaches the template with the next store, as the fields on the
// page do. Cancel leaves them untouched.
void CParamsD::OnCustomisePattern()
{
    PatCustD dialog(CustomisationTextForEdit(customise_), overflow_ != 0, overflowParams_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string text = StripLineBreaks(dialog.Text());
    const std::int32_t overflow = dialog.Overflow() ? 1 : 0;
    // The text is compared in the form in which it is kept, without line breaks, so that breaks
    // added while editing do not count as a change.
    if (text != customise_ || overflow != overflow_ || dialog.Parameters() != overflowParams_)
        customisationChanged_ = true;
    customise_ = text;
    overflow_ = overflow;
    overflowParams_ = dialog.Parameters();
}

void CParamsD::OnMatrix()
{
    CMatCustD dialog(MatrixTextForEdit(matrix_), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string text = MatrixTextFromEdit(dialog.Text());
    if (text != matrix_)
        customisationChanged_ = true;
    matrix_ = text;
    if (!dialog.CopyToAllGroups())
        return;
    // Patterns that are not on the page get no later store, so they are written in the template at
    // once, while the shown one waits in matrix_.
    for (std::int32_t i = current_ + 1; i < template_.GetPatternCount(); ++i) {
        RstrPatternC& other = *template_.GetPattern(i);
        if (other.matrixCustPattern != text) {
            other.matrixCustPattern = text;
            customisationChanged_ = true;
        }
    }
}

void CParamsD::OnTargets()
{
    CTotTgtD dialog(template_.GetTargets(), template_.GetScaleTarget(), context_.mayChangeTargets, this);
    // Accepting is not enough by itself: the dialog must also report that it stored the targets.
    // They belong to the whole template and go into it directly, without waiting for a store.
    if (dialog.exec() != QDialog::Accepted || !dialog.Stored())
        return;
    template_.GetTargets() = dialog.GetTargets();
    template_.SetScaleTarget(dialog.GetScale());
    targetsChanged_ = true;
}

bool CParamsD::ConfirmRegeneration()
{
    // Changes to settings or targets alone pass without a question, since they do not lead to
    // regeneration.
    if (!patternChanged_ && !customisationChanged_)
        return true;
    return MessageUi().AskYesNo(kRegenerationQuestion) == Answer::Yes;
}

// Saves through the store callback and lowers the flags. It is template_ that is saved, so callers
// must have run StoreToTemplate, and they must have noted beforehand which flags were raised.
bool CParamsD::CheckNameAndSave()
{
    if (!existing_) {
        const std::string name = name_->text().toStdString();
        if (name.empty()) {
            MessageUi().ShowMessage("Please enter a name for the template.");
            return false;
        }
        // Asked for a new template only; an existing one would find itself here.
        if (FindTemplate(name) != nullptr) {
            MessageUi().ShowMessage("Name already exists, please select a unique name");
            return false;
        }
        if (const std::string fault = ValidateTemplateName(name); !fault.empty()) {
            MessageUi().ShowMessage("Template Name: " + fault);
            return false;
        }
    } else if (!AnyChange()) {
        return true;  // nothing to save
    }
    if (template_.GetName().empty()) {
        MessageUi().ShowMessage("No name specified for new roster type.");
        return false;
    }
    // A missing callback counts as a failed save. The flags then stay raised, so another attempt
    // still sees the changes.
    if (!context_.store || !context_.store(template_))
        return false;
    patternChanged_ = settingsChanged_ = targetsChanged_ = customisationChanged_ = false;
    // From the first save on the template is an existing one, so a second Apply or OK does not
    // stop at its own name in the duplicate test.
    existing_ = true;
    name_->setReadOnly(true);
    return true;
}

void CParamsD::accept()
{
    if (!CheckPatternText())
        return;
    StoreToTemplate();
    // Noted now because CheckNameAndSave lowers the flags these are taken from.
    bool regenerate = patternChanged_ || customisationChanged_;
    // New targets reach the roster with the template as its settings do.
    bool reapply = settingsChanged_ || targetsChanged_;
    // When IsModal() holds, neither the question nor the callbacks below apply and the template is
    // just saved.
    if (!IsModal() && !ConfirmRegeneration()) {
        // After a refused regeneration a reserved user may still save, provided that
        // customisations are the sole reason for the question; a changed pattern rules it out. Any
        // other refusal keeps the dialog open with nothing saved.
        const bool keepCustomisations =
            context_.reservedUser && !patternChanged_ && customisationChanged_ &&
            MessageUi().AskYesNo("Do you wish to save the new customisations without regenerating the roster?") ==
                Answer::Yes;
        if (!keepCustomisations)
            return;
        // Saved this way, the template is reapplied even if no setting or target changed.
        regenerate = false;
        reapply = true;
    }
    if (!CheckNameAndSave())
        return;
    if (!IsModal()) {
        // Regeneration goes first: when settings changed along with the pattern, reapply is not
        // called as well.
        if (regenerate)
            context_.regenerate();
        else if (reapply && context_.reapply)
            context_.reapply();
    }
    QDialog::accept();
}

void CParamsD::OnApply()
{
    if (IsModal() || !CheckPatternText())
        return;
    StoreToTemplate();
    if (!AnyChange())
        return;  // nothing changed: nothing is saved or regenerated
    // Has to be taken before the save below, after which the flags read false.
    const bool regenerate = patternChanged_ || customisationChanged_;
    if (!ConfirmRegeneration() || !CheckNameAndSave())
        return;
    // AnyChange() has passed, so if no regeneration is due it was settings or targets that
    // changed, and the template is reapplied.
    if (regenerate)
        context_.regenerate();
    else if (context_.reapply)
        context_.reapply();
}

void CParamsD::reject()
{
    // Called for its side effect: edits still on the page raise their flags, so that AnyChange()
    // sees them. Nothing goes into the template.
    ReadPage();
    // The tests run from left to right, so the question comes up only when there is a name and
    // something to lose. Any answer but OK keeps the dialog open.
    if (name_->text().isEmpty() || !AnyChange() || MessageUi().AskOkCancel("Discard changes?") == Answer::Ok)
        QDialog::reject();
}

}  // namespace korvex
