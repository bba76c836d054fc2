#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;

namespace korvex {

// "Skill Details": one skill's name and description, for Add and Change. OK
// keeps the dialog open, with the text as typed, while the name repeats one
// of `others` ("Duplicate name used for skill.") or is one the skill list
// cannot keep.
class CSkillDetaildD : public QDialog {
    Q_OBJECT

public:
    CSkillDetaildD(const std::string& name, const std::string& description, std::vector<std::string> others,
                   QWidget* parent = nullptr);

    std::string Name() const;
    std::string Description() const;

    void accept() override;

private:
    std::vector<std::string> others_;
    QLineEdit* name_ = nullptr;
    QLineEdit* description_ = nullptr;
};

}  // namespace korvex
