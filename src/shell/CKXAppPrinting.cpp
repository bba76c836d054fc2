// The application's printing of report text: the one place that names the
// print job after the logged-in user and the footer after the open roster.

#include "shell/CKXApp.h"

#include "model/CKXDoc.h"
#include "reports/ReportPrinting.h"
#include "shell/CLoginUser.h"
#include "view/QtFontDevice.h"

#include <QPrinter>

#include <string>

namespace korvex {

void CKXApp::PrintText(std::string_view text, const QTextDocument* richText, QWidget* parent) const
{
    const std::string user = currentUser_ != nullptr ? currentUser_->GetName() : std::string();
    const std::string title = document_ != nullptr ? document_->GetTitle() : std::string();
    PrintReportText(parent, text, richText, user, title, printerLandscape_);
}

QPrinter& CKXApp::GetPrinter()
{
    if (printer_ == nullptr) {
        // Without an installed printer Qt's printer writes a PDF file.
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    }
    if (orientationPending_) {
        printer_->setPageOrientation(printerLandscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
        orientationPending_ = false;
    }
    return *printer_;
}

const FontDevice* CKXApp::CreatePrinterDC()
{
    QPrinter& printer = GetPrinter();
    if (!printer.isValid()) {
        printerDC_.reset();
        return nullptr;
    }
    printerDC_ = std::make_unique<QtFontDevice>(&printer);
    return printerDC_.get();
}

}  // namespace korvex
