#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace korvex {

// "Add Skill": the offered skill names, sorted, several of which may be
// chosen; OK gives the chosen ones in list order.
class CSkillListD : public QDialog {
    Q_OBJECT

public:
    explicit CSkillListD(const std::vector<std::string>& offered, QWidget* parent = nullptr);

    QListWidget& List() { return *list_; }
    const std::vector<std::string>& Chosen() const { return chosen_; }

    void accept() override;

private:
    QListWidget* list_ = nullptr;
    std::vector<std::string> chosen_;
};

}  // namespace korvex
