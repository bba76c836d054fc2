#pragma once

#include "dialogs/FileChooser.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QRadioButton;

namespace korvex {

// " Import Events": public holidays or outages from an events CSV file,
// replacing those of the kind or added to them. The caller imports.
class CEventImportD : public QDialog {
    Q_OBJECT

public:
    explicit CEventImportD(QWidget* parent = nullptr);

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    bool IsOutages() const;
    bool IsReplace() const;
    std::string GetFileName() const;

    QRadioButton& OutagesButton() { return *outages_; }
    QRadioButton& AddButton() { return *add_; }
    QLineEdit& FileNameField() { return *fileName_; }

private:
    void OnBrowse();

    QRadioButton* holidays_ = nullptr;
    QRadioButton* outages_ = nullptr;
    QRadioButton* replace_ = nullptr;
    QRadioButton* add_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    FileChooser chooser_ = ChooseFileWithDialog;
};

}  // namespace korvex
