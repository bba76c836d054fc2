#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QShowEvent;

namespace korvex {

// "Find Person" (Edit > Find Name): a name to look for. It opens with the
// whole name selected and the focus in the field; "Find" is OK.
class FindD : public QDialog {
    Q_OBJECT

public:
    explicit FindD(const std::string& name = {}, QWidget* parent = nullptr);

    std::string Name() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* name_ = nullptr;
};

}  // namespace korvex
