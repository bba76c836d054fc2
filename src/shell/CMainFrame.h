#pragma once

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace korvex {

class CKXApp;
struct TemplateDialogContext;
class CKXDoc;
class CKXView;
class RosterWindow;
class DateC;

// The program's one top-level window: the toolbar, the status bar with the
// environment, totals period and user panes, the pane container of the
// roster window (date header above names, grid and line totals) and the
// menus. The File menu's commands run here; entries whose windows are not
// part of the program yet stay disabled.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(CKXApp& app, CKXDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Status panes 1 and 3: "Env: <file name>" ("<None>" without one) and
    // "<user>[<login group>]".
    void SetEnvPane(const std::filesystem::path& path);
    void SetUserPane();
    // Status pane 2: the document's totals period (TotalsPaneText), or the
    // period the document has just worked out.
    void UpdateTotalsPane(const CKXDoc& document);
    void SetTotalsPane(const DateC& first, const DateC& last);
    QLabel* EnvPane() const { return envPane_; }
    QLabel* TotalsPane() const { return totalsPane_; }
    QLabel* UserPane() const { return userPane_; }

    // The panes' column widths and row heights from their content sizes.
    void LayoutPanes();
    RosterWindow& GetRosterWindow() const { return *rosterWindow_; }
    // The focus to the next pane of the names, grid and line-totals row.
    void ActivateNextPane();
    // Greys or enables the menus by the user's rights, and the title; lists
    // the roster's groups in View > View Group.
    void RebuildMenus();
    // View > View Group: "All" and the first sixteen groups of the roster,
    // the shown one marked; each shows only its group.
    void RebuildViewGroupMenu();
    QMenu* ViewGroupMenu() const { return viewGroupMenu_; }

    // The File menu's commands (also reached from tests).
    QAction* FindAction(const QString& text) const;
    void OpenRoster(const QString& path);
    bool SaveRosterAs(const QString& path);
    void UpdateCommands();

    // Edit > Cut, Copy and Paste and the toolbar's Revert, run by the grid
    // while no other pane of the roster window holds the focus
    // (shell/CMainFrameEditing.cpp).
    QAction* CutAction() const { return cutAction_; }
    QAction* CopyAction() const { return copyAction_; }
    QAction* PasteAction() const { return pasteAction_; }
    QAction* RevertAction() const { return revertAction_; }
    // Enables them: Cut with the right to change activities, all of them
    // only while the roster has lines and a person is selected.
    void UpdateEditCommands();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the window are opened as rosters, one after another.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Activity types and templates (CMainFrameTemplates.cpp).
    void OnActivityTypes();
    void OnTemplates();
    // The open roster's template in the modeless template definition
    // dialog (raised when it is open already).
    void OpenRosterTemplateDialog();
    TemplateDialogContext TemplateContext();
    QPointer<QDialog> templateDialog_;

    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildPanes();
    QAction* AddAction(QMenu* menu, const QString& text, void (CMainFrame::*handler)());
    void AddDisabled(QMenu* menu, const QStringList& entries);

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnLoginAs();
    void OnChangePassword();
    void OnEnvironmentOpen();
    void OnEnvironmentSave();
    void OnRecentFile();
    void OnViewLineTotals();

    // The environment and administration commands (CMainFrameEnvironment.cpp).
    void OnEditEvents();
    void OnUsersAndGroups();
    void OnReliefSelectors();
    void OnReliefMap();
    void OnPreferencesSettings();

    // File > Import and File > Export (CMainFrameExchange.cpp).
    void BuildExchangeMenus(QMenu* importMenu, QMenu* exportMenu);
    void UpdateExchangeCommands();
    void OnImportActivityTotals();
    void OnImportActivities();
    void OnImportEvents();
    void OnExportPersonnelDetails();
    void OnExportActivityTotals();
    void OnExportSelectedActivities();
    void OnExportPersonalRoster();
    void RememberRecentFile(const std::string& given);
    // Where File > Open and Save As start: the open roster's folder, else
    // that of the roster opened last; empty when there is neither.
    std::filesystem::path RosterFolder() const;
    void RebuildRecentFiles();
    // Grades, skills and the people's commands (CMainFramePeople.cpp).
    void OnGrades();
    void OnSkills();

    // Editing from the grid (shell/CMainFrameEditing.cpp).
    void BuildEditCommands(QMenu* edit);
    void ForgetEditCommands();
    CKXView* ActiveGrid() const;

    CKXApp& app_;
    CKXDoc& document_;
    QLabel* envPane_ = nullptr;
    QLabel* totalsPane_ = nullptr;
    QLabel* userPane_ = nullptr;
    RosterWindow* rosterWindow_ = nullptr;
    QAction* lineTotalsAction_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* rosterMenu_ = nullptr;
    QMenu* reportsMenu_ = nullptr;
    QMenu* viewGroupMenu_ = nullptr;
    QAction* newAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* envOpenAction_ = nullptr;
    QAction* envSaveAction_ = nullptr;
    QAction* eventsAction_ = nullptr;
    QAction* usersAction_ = nullptr;
    QAction* exportDetailsAction_ = nullptr;
    QAction* cutAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* revertAction_ = nullptr;
    int editObserver_ = 0;
    QAction* exportPersonalRosterAction_ = nullptr;

    // Printing the roster (CMainFramePrinting.cpp).
    void AddPrintEntries(QMenu* file);
    void UpdatePrintCommands();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnPrintSetup();
    void OnPageSetup();
    QAction* printAction_ = nullptr;
    QAction* printPreviewAction_ = nullptr;

    // Edit > Fonts/Colors (CMainFramePrinting.cpp, beside the print fonts).
    bool MayChangePresentation() const;
    void OnFontsColours();
    QAction* fontsColoursAction_ = nullptr;
};

}  // namespace korvex
