// The application's printing of report text: the one place that names the
// print job after the logged-in user and the footer after the open roster.

#include "shell/CKXApp.h"

#include "model/CKXDoc.h"
#include "reports/ReportPrinting.h"
#include "shell/CLoginUser.h"

#include <string>

namespace korvex {

void CKXApp::PrintText(std::string_view text, const QTextDocument* richText, QWidget* parent) const
{
    const std::string user = currentUser_ != nullptr ? currentUser_->GetName() : std::string();
    const std::string title = document_ != nullptr ? document_->GetTitle() : std::string();
    PrintReportText(parent, text, richText, user, title, printerLandscape_);
}

}  // namespace korvex
