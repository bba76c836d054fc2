/*
 * Asks where to print, how many copies and which part of the roster. The constructor builds the
 * controls and then fills them from the printer and the given range. Edits to the range go
 * straight into the dialog's own copy, which the caller reads after acceptance, while the printer,
 * file and copy fields reach the caller's QPrinter only in accept(). Page setup works on that
 * printer at once, so the layout found at construction is kept and reject() puts it back.
 */
#include "view/CKxPrintD.h"

#include "base/ErrorLog.h"
#include "shell/FieldDialogLayout.h"
#include "shell/QtDate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace korvex {

namespace {

constexpr int kMostCopies = 999;
constexpr int kMostCycles = 9999;

QSpinBox* CycleBox(const char* name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // 0 is allowed because a range with no cycle chosen yet holds it; OnModeChosen raises the
    // first cycle to 1 when cycles are picked.
    box->setRange(0, kMostCycles);
    return box;
}

QDateEdit* DateBox(const char* name, QWidget* parent)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCalendarPopup(true);
    return box;
}

}  // namespace

// The printer is held by reference and must outlive the dialog; the range is copied. The controls
// have to exist before the two Show methods fill them.
CKxPrintD::CKxPrintD(QPrinter& printer, const CPrintRange& range, QWidget* parent)
    : QDialog(parent), printer_(printer), givenLayout_(printer.pageLayout()), range_(range)
{
    setWindowTitle(tr("Print"));
    BuildControls();
    ShowPrinter();
    ShowRange();
}

void CKxPrintD::BuildControls()
{
    auto* fields = new QFormLayout;
    fields->addRow(BuildPrinterGroup());
    fields->addRow(BuildRangeGroup());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Print"));
    LayOutFieldDialog(*this, fields, buttons);
}

QWidget* CKxPrintD::BuildPrinterGroup()
{
    auto* group = new QGroupBox(tr("Printer"), this);
    printers_ = new QComboBox(group);
    printers_->setObjectName(QStringLiteral("printer"));
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printers_->addItem(name);
    // Has to stay the last entry: ShowPrinter and PdfChosen find it by position, not by text. With
    // no printers installed it is the only one.
    printers_->addItem(tr(kPdfEntry));
    properties_ = new QPushButton(tr("P&roperties..."), group);
    properties_->setObjectName(QStringLiteral("properties"));
    file_ = new QLineEdit(group);
    file_->setObjectName(QStringLiteral("file"));
    file_->setMinimumWidth(320);
    browse_ = new QPushButton(tr("&Browse..."), group);
    browse_->setObjectName(QStringLiteral("browse"));
    copies_ = new QSpinBox(group);
    copies_->setObjectName(QStringLiteral("copies"));
    copies_->setRange(1, kMostCopies);
    collate_ = new QCheckBox(tr("C&ollate"), group);
    collate_->setObjectName(QStringLiteral("collate"));

    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(tr("&Name:"), group), 0, 0);
    layout->addWidget(printers_, 0, 1);
    layout->addWidget(properties_, 0, 2);
    layout->addWidget(new QLabel(tr("&File:"), group), 1, 0);
    layout->addWidget(file_, 1, 1);
    layout->addWidget(browse_, 1, 2);
    layout->addWidget(new QLabel(tr("&Copies:"), group), 2, 0);
    layout->addWidget(copies_, 2, 1);
    layout->addWidget(collate_, 2, 2);

    // Connected only after the list is filled: the first addItem already changes the current
    // index, and OnPrinterChosen uses file_ and browse_, which did not exist then.
    connect(printers_, &QComboBox::currentIndexChanged, this, &CKxPrintD::OnPrinterChosen);
    connect(properties_, &QPushButton::clicked, this, &CKxPrintD::OnProperties);
    connect(browse_, &QPushButton::clicked, this, &CKxPrintD::OnBrowse);
    return group;
}

QWidget* CKxPrintD::BuildRangeGroup()
{
    auto* group = new QGroupBox(tr("Print Range"), this);
    modes_ = new QButtonGroup(group);
    // Each button's id is the range mode itself, so a click hands OnModeChosen the value to store
    // and ShowRange can look up the button by mode.
    const auto radio = [&](const QString& text, const char* name, int mode) {
        auto* button = new QRadioButton(text, group);
        button->setObjectName(QString::fromLatin1(name));
        modes_->addButton(button, mode);
        return button;
    };
    QRadioButton* all = radio(tr("&All"), "all", CPrintRange::kAll);
    QRadioButton* cycles = radio(tr("&Short Cycles"), "cycles", CPrintRange::kCycles);
    QRadioButton* dates = radio(tr("&Dates"), "dates", CPrintRange::kDates);
    fromCycle_ = CycleBox("fromCycle", group);
    toCycle_ = CycleBox("toCycle", group);
    fromDate_ = DateBox("fromDate", group);
    toDate_ = DateBox("toDate", group);

    auto* layout = new QGridLayout(group);
    layout->addWidget(all, 0, 0);
    layout->addWidget(cycles, 1, 0);
    layout->addWidget(new QLabel(tr("&from:"), group), 1, 1);
    layout->addWidget(fromCycle_, 1, 2);
    layout->addWidget(new QLabel(tr("&to:"), group), 1, 3);
    layout->addWidget(toCycle_, 1, 4);
    layout->addWidget(dates, 2, 0);
    layout->addWidget(fromDate_, 2, 2);
    layout->addWidget(toDate_, 2, 4);

    // idClicked comes from the user's clicks, not from setChecked, so ShowRange can check a button
    // without OnModeChosen moving the focus.
    connect(modes_, &QButtonGroup::idClicked, this, &CKxPrintD::OnModeChosen);
    connect(fromCycle_, &QSpinBox::valueChanged, this, [this](int value) { range_.firstCycle = value; });
    connect(toCycle_, &QSpinBox::valueChanged, this, [this](int value) { range_.lastCycle = value; });
    connect(fromDate_, &QDateEdit::dateChanged, this, [this](QDate date) { range_.fromDate = FromQDate(date); });
    connect(toDate_, &QDateEdit::dateChanged, this, [this](QDate date) { range_.toDate = FromQDate(date); });
    return group;
}

void CKxPrintD::ShowPrinter()
{
    const bool pdf = printer_.outputFormat() == QPrinter::PdfFormat;
    const int named = printers_->findText(printer_.printerName());
    // A PDF printer, or a name that is not in the list, selects the last entry: with 3 printers
    // the count is 4 and the index 3.
    printers_->setCurrentIndex(pdf || named < 0 ? printers_->count() - 1 : named);
    file_->setText(printer_.outputFileName());
    copies_->setValue(std::max(printer_.copyCount(), 1));
    collate_->setChecked(printer_.collateCopies());
    // Called directly because setCurrentIndex sends no signal when the index is already the
    // current one, and the file controls would keep their old state.
    OnPrinterChosen();
}

void CKxPrintD::ShowRange()
{
    // The range's own values first, the mode's button last: the fields'
    // signals write them into the range again unchanged.
    const CPrintRange given = range_;
    fromCycle_->setValue(given.firstCycle);
    toCycle_->setValue(given.lastCycle);
    const DateC today = DateC::Today();
    fromDate_->setDate(ToQDate(given.fromDate.IsSet() ? given.fromDate : today));
    toDate_->setDate(ToQDate(given.toDate.IsSet() ? given.toDate : today));
    // An unset date is displayed as today, and that signal writes today into range_. Assigning the
    // given range again leaves such a date unset.
    range_ = given;
    if (QAbstractButton* button = modes_->button(range_.mode))
        button->setChecked(true);
}

void CKxPrintD::OnModeChosen(int mode)
{
    range_.mode = mode;
    if (mode == CPrintRange::kCycles) {
        // Setting the box also updates range_.firstCycle through its valueChanged handler, so the
        // range needs no separate write.
        if (range_.firstCycle == 0)
            fromCycle_->setValue(1);
        fromCycle_->setFocus();
        fromCycle_->selectAll();
    } else if (mode == CPrintRange::kDates) {
        if (!range_.fromDate.IsSet())
            fromDate_->setDate(ToQDate(DateC::Today()));
        fromDate_->setFocus();
    }
}

bool CKxPrintD::PdfChosen() const
{
    return printers_->currentIndex() == printers_->count() - 1;
}

void CKxPrintD::OnPrinterChosen()
{
    // The file name and its Browse button matter only for PDF output; a real printer greys them
    // out.
    file_->setEnabled(PdfChosen());
    browse_->setEnabled(PdfChosen());
}

void CKxPrintD::OnProperties()
{
    QPageSetupDialog(&printer_, this).exec();
}

void CKxPrintD::OnBrowse()
{
    const QString file =
        QFileDialog::getSaveFileName(this, tr("Print to File"), file_->text(), tr("PDF Files (*.pdf *.PDF)"),
                                     nullptr, QFileDialog::DontUseNativeDialog);
    // A cancelled file dialog returns an empty string, and the name already in the field is kept.
    if (!file.isEmpty())
        file_->setText(file);
}

void CKxPrintD::accept()
{
    if (PdfChosen()) {
        // A blank name keeps the dialog open. The check comes before any setter, so the printer
        // has none of the fields' values at that point.
        if (file_->text().trimmed().isEmpty()) {
            ShowMessageF("Name the PDF file to print to.");
            file_->setFocus();
            return;
        }
        // Set explicitly, so a file name without a .pdf ending is also written as PDF.
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(file_->text().trimmed());
    } else {
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(printers_->currentText());
    }
    printer_.setCopyCount(copies_->value());
    printer_.setCollateCopies(collate_->isChecked());
    QDialog::accept();
}

void CKxPrintD::reject()
{
    // Cancel and the Escape key both end here. Only the layout needs restoring, as the fields are
    // written to the printer in accept() alone.
    printer_.setPageLayout(givenLayout_);
    QDialog::reject();
}

}  // namespace korvex
