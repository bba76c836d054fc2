// The main frame's commands of grades and skills.

#include "shell/CMainFrame.h"

#include "dialogs/CExpLevD.h"
#include "dialogs/CSkillsD.h"
#include "model/CKXDoc.h"
#include "model/UpdateHint.h"

namespace korvex {

void CMainFrame::OnGrades()
{
    // Each command of the dialog has changed the grades at once; the panes
    // show the people's grade names and colours again when it closes.
    CExpLevD dialog(document_, this);
    dialog.exec();
    document_.UpdateAllViews(UpdateHint::DetailsChanged);
}

void CMainFrame::OnSkills()
{
    CSkillsD dialog(document_, this);
    dialog.exec();
}

}  // namespace korvex
