/*
 * Paints a miniature roster and lays out two halves, for display and for printing, in which the
 * entries of font and colour sets are picked and replaced through Qt's dialogs. The sets are held
 * by reference, so an accepted choice is written straight into the caller's objects and a
 * cancelled dialog leaves them as they were. A button's slot passes the matching set and list to a
 * shared static chooser, whose bool result tells the display slots whether the sample needs
 * repainting. The sample keeps no copy of fonts or colours; it reads them again at each paint.
 */
#include "view/CFontColD.h"

#include "model/ColourSetC.h"
#include "model/ColourValue.h"
#include "model/FontDevice.h"
#include "model/FontSetC.h"
#include "view/PaneText.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"

#include <fmt/printf.h>

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace korvex {

namespace {

constexpr int kMargin = 20;
constexpr int kSampleDays = 10;
constexpr std::array<const char*, 7> kWeekdayLetters = {"M", "T", "W", "T", "F", "S", "S"};
// The order matters: the row of a key in the list is cast directly to a FontSlot by ChosenSlot.
constexpr std::array<const char*, FontSetC::kFontCount> kFontKeys = {"HeaderFont", "HeaderFontSmall", "DataFont",
                                                                     "DialogFont"};

// A list without a current row reports -1, which becomes 0 here, so the first slot is used instead
// of an invalid one.
FontSlot ChosenSlot(const QListWidget& list)
{
    return static_cast<FontSlot>(std::max(list.currentRow(), 0));
}

}  // namespace

FontColSample::FontColSample(FontSetC& fonts, ColourSetC& colours, QWidget* parent)
    : QWidget(parent), fonts_(fonts), colours_(colours)
{
    setObjectName(QStringLiteral("sample"));
}

// Each of the ten days takes two cells, and 40 pixels are added to the eleven text rows. With
// cells of 7 by 14 the hint is 40 + 20 * 8 = 200 wide and 40 + 154 + 40 = 234 high.
QSize FontColSample::sizeHint() const
{
    const CellSize cell = fonts_.GetCellSize();
    return QSize(2 * kMargin + 2 * kSampleDays * (cell.width + 1), 2 * kMargin + 11 * cell.height + 40);
}

void FontColSample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int cw = fonts_.GetCellSize().width;
    const int ch = fonts_.GetCellSize().height;
    const QRect area(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin);
    painter.setClipRect(area);
    const int right = width() - kMargin;
    // The sample is centred in the widget but never starts left of or above the margin. With a
    // width of 300 and cells 7 wide, right is 280, the spare room is 280 - 20 - 160 = 100 and x
    // becomes 20 + 50 = 70. In a widget that is too small the spare room is negative, so the
    // margin wins and the clip rectangle cuts off the rest.
    const int x = std::max(kMargin + (right - kMargin - 20 * (cw + 1)) / 2, kMargin);
    const int y = std::max(kMargin + (height() - 11 * ch - 40) / 2, kMargin);

    std::optional<QFont> saved;
    SelectFont(painter, fonts_, FontSlot::HeaderFont, saved);
    const QColor header = ToQColor(colours_.GetColour(ColourSetC::kHeaderFG));
    DrawTextAt(painter, x, y, QStringLiteral("2006"), header);
    DrawTextAt(painter, x, y + ch, QStringLiteral("Jan"), header);
    for (int d = 0; d < kSampleDays; ++d)
        DrawTextAt(painter, x + 2 * d * cw, y + 2 * ch, ToQString(fmt::sprintf("%d", d + 1)), header);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(x - cw / 2, y + 4 * ch - ch / 2, x + 20 * cw, y + 4 * ch - ch / 2);
    for (int d = 0; d < kSampleDays; ++d) {
        // Day 1 is shown as a Sunday, as 1 January 2006 was: d = 0 gives index 6, d = 1 gives 0
        // (Monday) and d = 7 gives 6 again.
        const QString letter = QString::fromLatin1(kWeekdayLetters[static_cast<std::size_t>((d + 6) % 7)]);
        DrawTextAt(painter, x + 2 * d * cw, y + 4 * ch - ch / 4, letter, header);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(x - cw / 2, y + 5 * ch, x + 20 * cw, y + 5 * ch);
    for (int d = 0; d < kSampleDays; ++d) {
        const std::string_view key =
            d < 2 ? ColourSetC::kWeekendBG : (d < 6 ? ColourSetC::kEvenMonthBG : ColourSetC::kOddMonthBG);
        // A QRect built from two points includes its bottom right point, hence the - 1 on both
        // coordinates: neighbouring columns touch without overlapping. With cw = 8 column 0 runs
        // from x - 4 to x + 11 and column 1 begins at x + 12.
        painter.fillRect(QRect(QPoint(x - cw / 2 + 2 * d * cw, y + 6 * ch),
                               QPoint(x - cw / 2 + 2 * (d + 1) * cw - 1, y + 11 * ch - 1)),
                         ToQColor(colours_.GetColour(key)));
    }
    SelectFont(painter, fonts_, FontSlot::DataFont, saved);
    const QColor text = ToQColor(colours_.GetColour(ColourSetC::kNormalTextFG));
    // The codes go into rows 6 to 10, the rows just filled, so they must be drawn after the
    // backgrounds or they would be covered.
    for (int r = 6; r <= 10; ++r) {
        for (int d = 0; d < kSampleDays; ++d)
            DrawTextAt(painter, x + 2 * d * cw, y + r * ch, QStringLiteral("-"), text);
    }
}

CFontColD::CFontColD(FontSetC& displayFonts, ColourSetC& displayColours, FontSetC& printFonts,
                     ColourSetC& printColours, QWidget* parent)
    : QWidget(parent),
      displayFonts_(displayFonts),
      displayColours_(displayColours),
      printFonts_(printFonts),
      printColours_(printColours)
{
    setWindowTitle(tr("Fonts and Colours"));
    // The sample has to exist before the display half is built, because BuildHalf puts sample_
    // into that half's layout.
    sample_ = new FontColSample(displayFonts_, displayColours_, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(BuildHalf(tr("Display"), "display", displayColours_, displayFontList_,
                                displayColourList_, true),
                      0, 0);
    layout->addWidget(BuildHalf(tr("Printing"), "printing", printColours_, printFontList_,
                                printColourList_, false),
                      0, 1);
}

// The two list pointers are references to the page's members and are filled here, so the slots can
// read the lists later. The name becomes the prefix of the object names, for example
// "displayFonts" or "printingChooseColour".
QWidget* CFontColD::BuildHalf(const QString& title, const char* name, const ColourSetC& colours,
                              QListWidget*& fontList, QListWidget*& colourList, bool display)
{
    auto* group = new QGroupBox(title, this);
    const QString prefix = QString::fromLatin1(name);
    fontList = new QListWidget(group);
    fontList->setObjectName(prefix + QStringLiteral("Fonts"));
    for (const char* key : kFontKeys)
        fontList->addItem(QString::fromLatin1(key));
    fontList->setCurrentRow(0);
    colourList = new QListWidget(group);
    colourList->setObjectName(prefix + QStringLiteral("Colours"));
    FillColourList(*colourList, colours);
    auto* chooseFont = new QPushButton(tr("Choose"), group);
    chooseFont->setObjectName(prefix + QStringLiteral("ChooseFont"));
    auto* chooseColour = new QPushButton(tr("Choose"), group);
    chooseColour->setObjectName(prefix + QStringLiteral("ChooseColour"));

    auto* layout = new QGridLayout(group);
    // The row counter moves on after the second widget of a pair, so both share a row. The display
    // half has the sample in row 0, labels in 1, lists in 2, Choose buttons in 3 and Reset in 4;
    // the printing half starts with its labels in row 0.
    int row = 0;
    if (display)
        layout->addWidget(sample_, row++, 0, 1, 2);
    layout->addWidget(new QLabel(tr("Font:"), group), row, 0);
    layout->addWidget(new QLabel(tr("Color:"), group), row++, 1);
    layout->addWidget(fontList, row, 0);
    layout->addWidget(colourList, row++, 1);
    layout->addWidget(chooseFont, row, 0);
    layout->addWidget(chooseColour, row++, 1);
    if (display) {
        auto* reset = new QPushButton(tr("Reset"), group);
        reset->setObjectName(QStringLiteral("reset"));
        layout->addWidget(reset, row, 1);
        connect(reset, &QPushButton::clicked, this, &CFontColD::OnReset);
        connect(chooseFont, &QPushButton::clicked, this, &CFontColD::OnDisplayFont);
        connect(chooseColour, &QPushButton::clicked, this, &CFontColD::OnDisplayColour);
    } else {
        connect(chooseFont, &QPushButton::clicked, this, &CFontColD::OnPrintFont);
        connect(chooseColour, &QPushButton::clicked, this, &CFontColD::OnPrintColour);
    }
    return group;
}

void CFontColD::FillColourList(QListWidget& list, const ColourSetC& colours)
{
    for (const auto& [name, entry] : colours.GetEntries()) {
        // Names ending in "+" or "-" are those of the lighter and darker
        // variants of a colour.
        if (!name.empty() && (name.back() == '+' || name.back() == '-'))
            continue;
        // The name is shown untranslated because ChooseColour reads the item's text back as the
        // key into the set.
        list.addItem(ToQString(name));
    }
    list.setCurrentRow(0);
}

bool CFontColD::ChooseColour(QWidget* parent, ColourSetC& colours, const QListWidget& list)
{
    if (list.currentItem() == nullptr)
        return false;
    const std::string name = list.currentItem()->text().toStdString();
    const QColor chosen = QColorDialog::getColor(ToQColor(colours.GetColour(name)), parent, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour.
    if (!chosen.isValid())
        return false;
    colours.SetColour(name, ColourFromRgb(chosen.red(), chosen.green(), chosen.blue()));
    return true;
}

bool CFontColD::ChooseFont(QWidget* parent, FontSetC& fonts, const QListWidget& list)
{
    const FontSlot slot = ChosenSlot(list);
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, FontForDialog(fonts, slot), parent, QString(), QFontDialog::DontUseNativeDialog);
    // On cancel getFont returns the font it was started with, so only the flag tells a cancel from
    // an accepted choice.
    if (!ok)
        return false;
    SetFromDialogFont(fonts, slot, chosen);
    return true;
}

void CFontColD::OnDisplayColour()
{
    if (ChooseColour(this, displayColours_, *displayColourList_))
        sample_->update();
}

void CFontColD::OnPrintColour()
{
    // The result is not needed: no sample shows the printing colours.
    ChooseColour(this, printColours_, *printColourList_);
}

void CFontColD::OnDisplayFont()
{
    if (!ChooseFont(this, displayFonts_, *displayFontList_))
        return;
    // The fonts are realised first because the sample takes its cell size from the set.
    // updateGeometry then makes the layout ask for the size hint again, and update repaints even
    // if the size stays the same.
    displayFonts_.Realize(ScreenFontDevice());
    sample_->updateGeometry();
    sample_->update();
}

void CFontColD::OnPrintFont()
{
    // Printing fonts are chosen from the fonts the screen offers; the
    // printer realises them when the roster is printed.
    ChooseFont(this, printFonts_, *printFontList_);
}

void CFontColD::OnReset()
{
    // Only the display colours go back to their defaults; the display fonts and both printing sets
    // keep their values.
    displayColours_.SetDefaults();
    sample_->update();
}

}  // namespace korvex
