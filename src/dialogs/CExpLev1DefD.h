#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

namespace korvex {

// "Grade": one grade's name and step-up flag, for Add and Change. OK keeps
// the dialog open, with the grade table's message, while the name is one the
// table cannot keep (`ownIndex` is the grade changed, -1 for a new one).
class CExpLev1DefD : public QDialog {
    Q_OBJECT

public:
    CExpLev1DefD(const std::string& name, bool stepUp, std::int32_t ownIndex, QWidget* parent = nullptr);

    std::string Name() const;
    bool StepUp() const;

    void accept() override;

private:
    std::int32_t ownIndex_;
    QLineEdit* name_ = nullptr;
    QCheckBox* stepUp_ = nullptr;
};

}  // namespace korvex
