// The main frame's commands that edit the activity types and the roster
// templates.

#include "shell/CMainFrame.h"

#include "dialogs/CActTypeDefD.h"

namespace korvex {

void CMainFrame::OnActivityTypes()
{
    // The application tests the right to change the environment when it
    // takes the dialog's result; the document sends the hint.
    CActTypeDefD::Run(app_, this);
}

}  // namespace korvex
