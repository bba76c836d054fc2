/*
 * Lets the user put together one selector condition: a function, an operator, a result and the
 * function's parameters. The chosen function drives the rest, as OnFunctionChosen refills the
 * operators and shows the fields that function uses. Load copies an existing condition into the
 * widgets, and Form gathers them again. On OK, BuildSelectorCondition turns the form into built_
 * or names the problem.
 */
#include "dialogs/CSelCondDefD.h"

#include "base/ErrorLog.h"
#include "engines/SelectorFunctionTable.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace korvex {

CSelCondDefD::CSelCondDefD(const ASExprNode* condition, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Condition Attributes"));
    function_ = new QComboBox(this);
    function_->setObjectName(QStringLiteral("function"));
    // The description is shown and the name is kept as item data. Functions are looked up by that
    // name, as positions change with the sort below.
    for (const SelFunctionDef& function : SelectorFunctionTable())
        function_->addItem(QString::fromStdString(function.description), QString::fromStdString(function.name));
    function_->model()->sort(0);
    function_->setCurrentIndex(-1);
    operator_ = new QComboBox(this);
    operator_->setObjectName(QStringLiteral("operator"));
    result_ = new QLineEdit(this);
    result_->setObjectName(QStringLiteral("result"));
    resultLabel_ = new QLabel(QStringLiteral("Result:"), this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Function:"), function_);
    fields->addRow(QStringLiteral("Operator:"), operator_);
    fields->addRow(resultLabel_, result_);
    auto* extra = new QGroupBox(QStringLiteral("Additional information"), this);
    auto* extraFields = new QFormLayout(extra);
    for (int k = 0; k < kParams; ++k) {
        paramLabels_[k] = new QLabel(extra);
        params_[k] = new QLineEdit(extra);
        params_[k]->setObjectName(QStringLiteral("param%1").arg(k + 1));
        extraFields->addRow(paramLabels_[k], params_[k]);
    }
    fields->addRow(extra);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpPage("relief selectors dialog.htm"); });
    LayOutFieldDialog(*this, fields, buttons);
    connect(function_, &QComboBox::currentIndexChanged, this, &CSelCondDefD::OnFunctionChosen);
    // No function is chosen yet and the signal was connected just now, so the handler is called by
    // hand to hide the fields that do not apply.
    OnFunctionChosen();
    if (condition != nullptr)
        Load(ConditionFormOf(*condition));
}

CSelCondDefD::~CSelCondDefD() = default;

void CSelCondDefD::OnFunctionChosen()
{
    const SelFunctionDef* function = FindSelectorFunction(function_->currentData().toString().toStdString());
    operator_->clear();
    if (function != nullptr) {
        for (const std::string& text : SelectorOperators(*function))
            operator_->addItem(QString::fromStdString(text));
    }
    // Filling the box selects its first operator; this clears it so that the user has to choose
    // one.
    operator_->setCurrentIndex(-1);
    // A yes/no function needs no result to compare with, so the field and its label are hidden, as
    // they are when no function is chosen.
    const bool yesNo = function == nullptr || function->resultType == SelValueType::YesNo;
    result_->setVisible(!yesNo);
    resultLabel_->setVisible(!yesNo);
    for (int k = 0; k < kParams; ++k) {
        // A function with one parameter shows the field for k = 0 and hides the others. Hidden
        // fields keep their text.
        const bool shown = function != nullptr && static_cast<std::size_t>(k) < function->params.size();
        paramLabels_[k]->setText(shown ? QString::fromStdString(function->params[static_cast<std::size_t>(k)].name)
                                       : QString());
        paramLabels_[k]->setVisible(shown);
        params_[k]->setVisible(shown);
    }
}

void CSelCondDefD::Load(const SelectorConditionForm& form)
{
    const SelFunctionDef* function = FindSelectorFunction(form.function);
    if (function == nullptr)
        return;
    // Choosing the function runs OnFunctionChosen, which empties and refills the operators, so the
    // operator must be set after it.
    function_->setCurrentIndex(function_->findData(QString::fromStdString(function->name)));
    // An index past the end, such as 4 among three operators, leaves the operator unchosen.
    operator_->setCurrentIndex(form.operatorIndex < operator_->count() ? form.operatorIndex : -1);
    result_->setText(QString::fromStdString(form.result));
    // The copy stops at the shorter of the two, the fields or the stored parameters.
    for (int k = 0; k < kParams && static_cast<std::size_t>(k) < form.params.size(); ++k)
        params_[k]->setText(QString::fromStdString(form.params[static_cast<std::size_t>(k)]));
}

SelectorConditionForm CSelCondDefD::Form() const
{
    SelectorConditionForm form;
    form.function = function_->currentData().toString().toStdString();
    form.operatorIndex = operator_->currentIndex();
    // All the parameter fields are handed over, hidden ones included, so a parameter's place in
    // the list matches its field.
    for (const QLineEdit* param : params_)
        form.params.push_back(param->text().toStdString());
    form.result = result_->text().toStdString();
    return form;
}

void CSelCondDefD::accept()
{
    std::string problem;
    // Validation is left to the builder: a null result keeps the dialog open and shows the text it
    // put into problem. built_ is replaced on each try.
    built_ = BuildSelectorCondition(Form(), problem);
    if (built_ == nullptr) {
        ShowMessageF("%s", problem);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex
