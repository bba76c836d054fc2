#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace korvex {

// What the template list needs of the program.
struct TemplateListContext {
    // 0: view only; 2: the user may add, modify and delete templates.
    int mode = 0;
    // Runs the template definition dialog on the template of that name, or
    // on a new one for an empty name; the saved template's name after OK.
    std::function<std::optional<std::string>(const std::string& name)> editTemplate;
    // Deletes the template of that name; false when it was refused.
    std::function<bool(const std::string& name)> removeTemplate;
};

// "Template Details": the environment's templates in name order, with a
// description of the selected one; users who may create templates also add,
// modify and delete them here.
class CShowTmpltD : public QDialog {
    Q_OBJECT

public:
    explicit CShowTmpltD(TemplateListContext context, QWidget* parent = nullptr);

    const std::string& SelectedName() const { return selected_; }
    QListWidget& List() { return *list_; }

    void OnAdd();
    void OnModify();
    void OnDelete();

private:
    void FillTemplateList();
    void SelectName(const std::string& name);
    void SelectRow(int row);
    void DescribeSelection();

    TemplateListContext context_;
    std::string selected_;
    QListWidget* list_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace korvex
