#pragma once

#include <QWidget>

class QSpinBox;

namespace korvex {

// The "Reports" page of the fonts and colours sheet: the heading,
// subheading and text sizes of every report, in points. They take effect in
// the next report built.
class CRepFCPage : public QWidget {
    Q_OBJECT

public:
    explicit CRepFCPage(QWidget* parent = nullptr);

    // Shows the three current sizes.
    void LoadValues();
    // Stores the three fields as the new sizes (the sheet's OK).
    void StoreValues();

    QSpinBox& HeadingSize() { return *heading_; }
    QSpinBox& SubheadingSize() { return *subheading_; }
    QSpinBox& TextSize() { return *text_; }

private:
    QSpinBox* heading_ = nullptr;
    QSpinBox* subheading_ = nullptr;
    QSpinBox* text_ = nullptr;
};

}  // namespace korvex
