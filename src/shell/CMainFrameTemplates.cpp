// The main frame's commands that edit the activity types and the roster
// templates.

#include "shell/CMainFrame.h"

#include "base/ErrorLog.h"
#include "dialogs/CActTypeDefD.h"
#include "dialogs/CParamsD.h"
#include "dialogs/CShowTmpltD.h"
#include "model/CKXDoc.h"
#include "model/ReservedName.h"
#include "model/TemplateList.h"
#include "model/UserRight.h"
#include "platform/TextCase.h"
#include "shell/CKXApp.h"
#include "shell/CLoginUser.h"

namespace korvex {

void CMainFrame::OnActivityTypes()
{
    // The application tests the right to change the environment when it
    // takes the dialog's result; the document sends the hint.
    CActTypeDefD::Run(app_, this);
}

// Builds what both ways of opening the template dialog share. The functions capture the frame, so
// it has to outlive any dialog that holds the context. The regenerate and reapply functions are
// not set here; OpenRosterTemplateDialog adds them for the open roster.
TemplateDialogContext CMainFrame::TemplateContext()
{
    TemplateDialogContext context;
    const CLoginUser* user = app_.GetCurrentUser();
    context.reservedUser = user != nullptr && EqualIgnoringCase(user->GetName(), GetReservedName());
    context.mayChangeTargets = user != nullptr && user->HasRight(UserRight::ChangeActivities);
    context.store = [this](const RstrTemplateC& record) { return app_.StoreTemplate(record); };
    context.activities = [this] { CActTypeDefD::Run(app_, this); };
    return context;
}

void CMainFrame::OnTemplates()
{
    const CLoginUser* user = app_.GetCurrentUser();
    const bool mayCreate = user != nullptr && user->HasRight(UserRight::CreateTemplates);
    // A user who may create templates goes straight to the template of the open roster, if it has
    // one; everyone else gets the list.
    if (mayCreate && app_.RosterHasTemplate()) {
        OpenRosterTemplateDialog();
        return;
    }
    TemplateListContext context;
    context.mode = mayCreate ? 2 : 0;
    // Gives back the name the template has when the dialog closes, which may differ from the one
    // passed in, or nothing when it was cancelled.
    context.editTemplate = [this](const std::string& name) -> std::optional<std::string> {
        RstrTemplateC record;
        // An empty name is not looked up: the record keeps its default values and the dialog
        // treats it as a new template.
        const bool existing = !name.empty() && GetTemplate(name, record);
        CParamsD dialog(record, existing, TemplateContext(), this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Template().GetName();
    };
    context.removeTemplate = [this](const std::string& name) { return app_.RemoveTemplate(name); };
    CShowTmpltD dialog(std::move(context), this);
    dialog.exec();
}

void CMainFrame::OpenRosterTemplateDialog()
{
    // One such dialog is open at a time; a second call brings it to the front, even if another
    // roster has been opened since.
    if (templateDialog_ != nullptr) {
        templateDialog_->raise();
        templateDialog_->activateWindow();
        return;
    }
    const std::string name = document_.GetTemplateName();
    RstrTemplateC record;
    if (!GetTemplate(name, record)) {
        ShowMessageF("The environment has no template %s.", name);
        return;
    }
    // The roster may have been closed or another opened while the dialog
    // stays open: only the roster of this template is regenerated.
    const auto forRoster = [this, name](bool regenerate) {
        if (document_.GetTemplateName() != name) {
            ShowMessageF("The roster of template %s is no longer open.", name);
            return;
        }
        if (regenerate)
            document_.RegenerateDaysFromTemplate();
        else
            document_.ReapplyEditedTemplate();
        // Both operations change the roster, so the state of the commands is worked out again
        // after either.
        UpdateCommands();
    };
    TemplateDialogContext context = TemplateContext();
    context.regenerate = [forRoster] { forRoster(true); };
    context.reapply = [forRoster] { forRoster(false); };
    // The dialog is not modal and outlives this call, so it is made on the heap and deletes itself
    // when closed.
    auto* dialog = new CParamsD(record, true, std::move(context), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    templateDialog_ = dialog;
    dialog->show();
}

}  // namespace korvex
