/*
 * Edits the report sizes through three spin boxes: the constructor fills them from the shared
 * ReportSizes() object, and StoreValues writes them back to it.
 */
#include "reports/CRepFCPage.h"

#include "model/ReportFormat.h"

#include <QFormLayout>
#include <QSpinBox>

namespace korvex {

namespace {

QSpinBox* SizeBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // Has to precede setValue, which clamps to the range: a stored size beyond a limit shows as
    // that limit.
    box->setRange(ReportFormat::kSmallestSize, ReportFormat::kLargestSize);
    return box;
}

}  // namespace

CRepFCPage::CRepFCPage(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Reports"));
    heading_ = SizeBox(this);
    subheading_ = SizeBox(this);
    text_ = SizeBox(this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Heading Size:"), heading_);
    form->addRow(tr("Subheading Size:"), subheading_);
    form->addRow(tr("Text Size:"), text_);
    LoadValues();
}

void CRepFCPage::LoadValues()
{
    const ReportFormat& sizes = ReportSizes();
    heading_->setValue(sizes.headingSize);
    subheading_->setValue(sizes.subheadingSize);
    text_->setValue(sizes.textSize);
}

void CRepFCPage::StoreValues()
{
    // The values are positional, so their order must match the members of ReportFormat.
    ReportSizes() = ReportFormat {heading_->value(), subheading_->value(), text_->value()};
}

}  // namespace korvex
