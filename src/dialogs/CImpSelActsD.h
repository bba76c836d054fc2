#pragma once

#include "dialogs/FileChooser.h"

#include <QDialog>

#include <string>

class QLineEdit;

namespace korvex {

// "Import Selected Activities": the activities file to read into the open
// roster, typed or chosen through "Browse...". The caller imports it.
class CImpSelActsD : public QDialog {
    Q_OBJECT

public:
    explicit CImpSelActsD(QWidget* parent = nullptr);

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // The file name as it stands in the field.
    std::string GetFileName() const;
    QLineEdit& FileNameField() { return *fileName_; }

private:
    void OnBrowse();

    QLineEdit* fileName_ = nullptr;
    FileChooser chooser_ = ChooseFileWithDialog;
};

}  // namespace korvex
