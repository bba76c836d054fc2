#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QShowEvent;

namespace korvex {

// "Enter Details": a group's name. Read-only (for a user who may not change
// activities) the name is shown and can be selected, but not typed over.
// It opens with the whole name selected and the focus in the field.
class CGroupDetsD : public QDialog {
    Q_OBJECT

public:
    explicit CGroupDetsD(const std::string& name = {}, bool readOnly = false, QWidget* parent = nullptr);

    std::string Name() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* name_ = nullptr;
};

}  // namespace korvex
