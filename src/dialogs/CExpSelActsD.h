#pragma once

#include "dialogs/FileChooser.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace korvex {

// "Export Selected Activities": the activities file to write and the
// activity types whose days it lists (a sorted list of the environment's
// type names, several chosen). The caller exports.
class CExpSelActsD : public QDialog {
    Q_OBJECT

public:
    explicit CExpSelActsD(QWidget* parent = nullptr);

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    std::string GetFileName() const;
    // The ids of the chosen activity types, in the list's order.
    std::vector<std::int32_t> GetChosenIds() const;

    QLineEdit& FileNameField() { return *fileName_; }
    QListWidget& ActivityList() { return *activities_; }

private:
    void OnBrowse();

    QLineEdit* fileName_ = nullptr;
    QListWidget* activities_ = nullptr;
    FileChooser chooser_ = ChooseFileWithDialog;
};

}  // namespace korvex
