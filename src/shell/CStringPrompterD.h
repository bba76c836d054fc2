#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QShowEvent;

namespace korvex {

// One line of text without a caption (a relief selector's new name, say).
// It opens with the whole text selected and the focus in the field; Esc
// cancels.
class CStringPrompterD : public QDialog {
    Q_OBJECT

public:
    explicit CStringPrompterD(const std::string& text = {}, QWidget* parent = nullptr);

    std::string Text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* text_ = nullptr;
};

}  // namespace korvex
