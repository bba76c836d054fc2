#pragma once

#include <QWidget>

#include <string>

class QListWidget;

namespace korvex {

class ColourSetC;
class FontSetC;

// The painted sample of the roster on the "Fonts and Colours" page: a year,
// a month, ten days with their weekday letters, and five rows of codes over
// the weekend, even-month and odd-month backgrounds, in the display fonts
// and colours.
class FontColSample : public QWidget {
    Q_OBJECT

public:
    FontColSample(FontSetC& fonts, ColourSetC& colours, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FontSetC& fonts_;
    ColourSetC& colours_;
};

// The "Fonts and Colours" page: a Display half and a Printing half, each
// with its colour list and font list and a Choose button for each; Reset
// puts the ten fixed display colours back. It changes the four sets it is
// given (the sheet's copies) and repaints the sample when a display font or
// colour changes.
class CFontColD : public QWidget {
    Q_OBJECT

public:
    CFontColD(FontSetC& displayFonts, ColourSetC& displayColours, FontSetC& printFonts, ColourSetC& printColours,
              QWidget* parent = nullptr);

    FontColSample& Sample() const { return *sample_; }

    // The buttons' steps, each on the chosen list entry.
    void OnDisplayColour();
    void OnPrintColour();
    void OnDisplayFont();
    void OnPrintFont();
    void OnReset();

private:
    QWidget* BuildHalf(const QString& title, const char* name, const ColourSetC& colours, QListWidget*& fontList,
                       QListWidget*& colourList, bool display);
    static void FillColourList(QListWidget& list, const ColourSetC& colours);
    static bool ChooseColour(QWidget* parent, ColourSetC& colours, const QListWidget& list);
    static bool ChooseFont(QWidget* parent, FontSetC& fonts, const QListWidget& list);

    FontSetC& displayFonts_;
    ColourSetC& displayColours_;
    FontSetC& printFonts_;
    ColourSetC& printColours_;
    FontColSample* sample_ = nullptr;
    QListWidget* displayFontList_ = nullptr;
    QListWidget* displayColourList_ = nullptr;
    QListWidget* printFontList_ = nullptr;
    QListWidget* printColourList_ = nullptr;
};

}  // namespace korvex
