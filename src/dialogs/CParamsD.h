#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/RstrTemplateC.h"
#endif

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;

namespace korvex {

// What the template definition dialog needs of the program.
struct TemplateDialogContext {
    // The logged-in user is the reserved user, who may keep new
    // customisations without regenerating.
    bool reservedUser = false;
    // The column targets may be changed (right to change activities).
    bool mayChangeTargets = false;
    // Takes the saved template into the environment; false when refused.
    std::function<bool(const RstrTemplateC&)> store;
    // The open roster's template only (the dialog then runs modeless):
    // regenerate the roster from the saved template, or re-apply it.
    std::function<void()> regenerate;
    std::function<void()> reapply;
    // Runs the activity types dialog.
    std::function<void()> activities;
};

// "Template Definition": one roster template of the environment with its
// line patterns, one page per group. It edits a copy; saving hands the copy
// to the environment, and for the open roster's template regenerates the
// roster (after asking) when a pattern or customisation changed, or
// re-applies the template when only its settings did.
class CParamsD : public QDialog {
    Q_OBJECT

public:
    // An existing template of that name, or a new one (empty name).
    CParamsD(const RstrTemplateC& record, bool existing, TemplateDialogContext context, QWidget* parent = nullptr);

    const RstrTemplateC& Template() const { return template_; }
    std::int32_t CurrentGroup() const { return current_; }
    bool IsModal() const { return !context_.regenerate; }

    void SelectGroup(int group);
    void OnGroupsEdited();
    void OnMultiplePattern();
    void OnCopyAllToOtherGroups();
    void OnCustomisePattern();
    void OnMatrix();
    void OnTargets();
    void OnApply();
    void accept() override;
    void reject() override;

private:
    // What the page's controls show.
    struct PageValues {
        std::string name;
        std::int32_t groups = 0;
        bool multiPattern = false;
        std::string pattern;
        std::int32_t offset = 0;
        std::int32_t internalOffset = 0;
        std::int32_t groupSize = 0;
        std::int32_t startDay = -1;
        bool skip = false;
        std::int32_t skipStart = 1;
        std::int32_t skipStep = 0;
        bool standbySkip = false;
        std::int32_t standbyStart = 1;
        std::int32_t standbyStep = 0;
        std::int32_t strategy = RstrTemplateC::kHandledExternally;
        std::int32_t longCycle = 1;
        bool unavailable = false;
        std::int32_t trigger = 0;
    };

    void BuildControls();
    QWidget* BuildPage();
    // Reads the controls, marking what differs from what they showed.
    PageValues ReadPage();
    void ShowPage(const PageValues& values);
    void StoreToTemplate();
    void LoadFromTemplate();
    void FillGroupTabs();
    void ShowCopyAllButton();
    void EnableLineFields();
    void UpdatePatternStats();
    bool IsExternalChosen() const;
    bool AnyChange() const;
    bool ConfirmRegeneration();
    // Every code of the pattern text names an activity type; otherwise a
    // message naming the code, and false.
    bool CheckPatternText();
    // Checks a new template's name and saves when something changed; false
    // keeps the dialog open.
    bool CheckNameAndSave();

    RstrTemplateC template_;
    TemplateDialogContext context_;
    bool existing_ = false;
    std::int32_t current_ = 0;
    PageValues shown_;
    // The current page's customisation, overflow and matrix values.
    std::string customise_;
    std::int32_t overflow_ = 0;
    std::string overflowParams_;
    std::string matrix_;
    bool patternChanged_ = false;
    bool settingsChanged_ = false;
    bool targetsChanged_ = false;
    bool customisationChanged_ = false;
    bool filling_ = false;

    QLineEdit* name_ = nullptr;
    QLineEdit* groups_ = nullptr;
    QCheckBox* multiPattern_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QLineEdit* pattern_ = nullptr;
    QLineEdit* patternLength_ = nullptr;
    QLineEdit* cycleLength_ = nullptr;
    QSpinBox* offset_ = nullptr;
    QSpinBox* internalOffset_ = nullptr;
    QSpinBox* groupSize_ = nullptr;
    QComboBox* startDay_ = nullptr;
    QRadioButton* rosterInclude_ = nullptr;
    QRadioButton* rosterOmit_ = nullptr;
    QSpinBox* rosterStart_ = nullptr;
    QSpinBox* rosterStep_ = nullptr;
    QRadioButton* standbyInclude_ = nullptr;
    QRadioButton* standbySelective_ = nullptr;
    QSpinBox* standbyStart_ = nullptr;
    QSpinBox* standbyStep_ = nullptr;
    QComboBox* strategy_ = nullptr;
    QSpinBox* longCycle_ = nullptr;
    QCheckBox* unavailable_ = nullptr;
    QComboBox* trigger_ = nullptr;
    QPushButton* copyAll_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace korvex
