#pragma once

#include "engines/SelectorEditing.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace korvex {

// "Condition Attributes": one condition of a relief selector, a built-in
// function (listed by description) with its parameters, an operator and a
// result value. It opens on a condition or on none and, after OK, hands
// back the condition built from the fields; OK refuses an incomplete or
// unstorable condition with its message and stays open.
class CSelCondDefD : public QDialog {
    Q_OBJECT

public:
    // At most this many parameters are shown.
    static constexpr int kParams = 3;

    explicit CSelCondDefD(const ASExprNode* condition = nullptr, QWidget* parent = nullptr);
    ~CSelCondDefD() override;

    SelectorConditionForm Form() const;
    // The condition built by OK; null before.
    std::unique_ptr<ASExprNode> TakeCondition() { return std::move(built_); }

    void accept() override;

private:
    void OnFunctionChosen();
    void Load(const SelectorConditionForm& form);

    QComboBox* function_ = nullptr;
    QComboBox* operator_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QLineEdit* result_ = nullptr;
    std::array<QLabel*, kParams> paramLabels_ {};
    std::array<QLineEdit*, kParams> params_ {};
    std::unique_ptr<ASExprNode> built_;
};

}  // namespace korvex
