/*
 * Builds the main window around one application and one document and turns menu, toolbar, drop and
 * close events into calls on them. The constructor makes the menus first, because the toolbar
 * buttons mirror their actions, then the status panes and the roster window, and after that fills
 * in texts and enabled states. A file command calls the application and then refreshes panes,
 * title and enabled states from what the application and the document report, so the window
 * follows their state and not the request. The recent file list is kept in the profile and read
 * back from there.
 */
#include "shell/CMainFrame.h"

#include "base/ErrorLog.h"
#include "model/CKXDoc.h"
#include "model/UserRight.h"
#include "shell/CAboutD.h"
#include "shell/CKXApp.h"
#include "shell/CLoginGroup.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"
#include "shell/PaneLayout.h"
#include "shell/RosterLock.h"
#include "shell/StatusPaneText.h"
#include "view/CKXView.h"
#include "view/RosterWindow.h"
#include "platform/ProfileText.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

namespace korvex {

namespace fs = std::filesystem;

namespace {

constexpr int kRecentFiles = 4;
// View > View Group lists the roster's first sixteen groups.
constexpr std::size_t kViewGroupEntries = 16;
constexpr const char* kRecentSection = "Recent File List";
const QString kRosterFilter = QStringLiteral("Korvex Files (*.ros *.ROS);;All Files (*)");
const QString kEnvironmentFilter = QStringLiteral("Korvex Env (*.env *.ENV);;All Files (*)");
// Qt's own file dialog: the desktop's may wait on a session service that a
// plain X session lacks.
constexpr QFileDialog::Options kFileDialogOptions = QFileDialog::DontUseNativeDialog;

// Qt's own file dialog in open or save mode, starting in `start` (a folder,
// or a file to propose); a typed name without an extension gets
// `defaultSuffix`. The chosen file, empty when cancelled.
QString AskFileName(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode, const fs::path& start,
                    const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setOptions(kFileDialogOptions);
    dialog.setAcceptMode(mode);
    // Saving may name a file that does not exist yet; opening accepts an existing file only.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    std::error_code error;
    // The error code overload makes a path that cannot be examined count as no directory instead
    // of throwing. An existing folder is just entered; for /data/may.ros the dialog starts in
    // /data with may.ros filled in.
    if (!start.empty() && fs::is_directory(start, error)) {
        dialog.setDirectory(QString::fromStdString(start.string()));
    } else if (!start.empty()) {
        // A bare file name has an empty parent, and then the dialog keeps its own starting folder.
        if (!start.parent_path().empty())
            dialog.setDirectory(QString::fromStdString(start.parent_path().string()));
        dialog.selectFile(QString::fromStdString(start.filename().string()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The local files among the dropped or dragged data.
QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr)
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.push_back(url.toLocalFile());
    }
    return files;
}

// A status pane wide enough for the sample text.
QLabel* StatusPane(QWidget* parent, const QString& sample)
{
    auto* pane = new QLabel(parent);
    // The sample is measured in the pane's own font and not shown; it sets a least width, so the
    // pane does not shrink with short texts.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sample));
    return pane;
}

}  // namespace

CMainFrame::CMainFrame(CKXApp& app, CKXDoc& document, QWidget* parent)
    : QMainWindow(parent), app_(app), document_(document)
{
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildPanes();
    // This must follow BuildMenus, whose menus and actions it switches without testing them for
    // null.
    RebuildMenus();
    SetUserPane();
    SetEnvPane(app_.GetEnvironmentFile().GetPath());
    totalsPane_->clear();
    resize(1000, 700);
    setAcceptDrops(true);
    // The document shows each totals period it works out, and updates the
    // totals pane and the menus through the application after a rebuild.
    document_.SetTotalsPaneHook([this](const DateC& first, const DateC& last) { SetTotalsPane(first, last); });
    app_.SetFrameSteps([this] { UpdateTotalsPane(document_); }, [this] { RebuildMenus(); });
}

CMainFrame::~CMainFrame()
{
    ForgetEditCommands();
    // Both hooks hold this frame's address, while the document and the application are only
    // referenced here and may live on; detaching them keeps a later rebuild from writing to
    // deleted panes.
    document_.SetTotalsPaneHook(nullptr);
    app_.SetFrameSteps(nullptr, nullptr);
}

QAction* CMainFrame::AddAction(QMenu* menu, const QString& text, void (CMainFrame::*handler)())
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void CMainFrame::AddDisabled(QMenu* menu, const QStringList& entries)
{
    for (const QString& entry : entries) {
        if (entry.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(entry)->setEnabled(false);
    }
}

void CMainFrame::BuildMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    newAction_ = AddAction(fileMenu_, QStringLiteral("&New...\tCtrl+N"), &CMainFrame::OnFileNew);
    // The text after the tab merely displays the key; this call is what makes it work.
    newAction_->setShortcut(QKeySequence::New);
    AddAction(fileMenu_, QStringLiteral("&Open...\tCtrl+O"), &CMainFrame::OnFileOpen)->setShortcut(QKeySequence::Open);
    closeAction_ = AddAction(fileMenu_, QStringLiteral("&Close"), &CMainFrame::OnFileClose);
    saveAction_ = AddAction(fileMenu_, QStringLiteral("&Save\tCtrl+S"), &CMainFrame::OnFileSave);
    saveAction_->setShortcut(QKeySequence::Save);
    saveAsAction_ = AddAction(fileMenu_, QStringLiteral("Save &As..."), &CMainFrame::OnFileSaveAs);
    QMenu* environment = fileMenu_->addMenu(QStringLiteral("&Environment"));
    environment->addAction(QStringLiteral("&New Environment..."))->setEnabled(false);
    envOpenAction_ = AddAction(environment, QStringLiteral("&Open Environment..."), &CMainFrame::OnEnvironmentOpen);
    envSaveAction_ = AddAction(environment, QStringLiteral("&Save Environment..."), &CMainFrame::OnEnvironmentSave);
    fileMenu_->addSeparator();
    AddPrintEntries(fileMenu_);
    fileMenu_->addSeparator();
    BuildExchangeMenus(fileMenu_->addMenu(QStringLiteral("&Import")), fileMenu_->addMenu(QStringLiteral("Expor&t")));
    fileMenu_->addSeparator();
    recentMenu_ = fileMenu_->addMenu(QStringLiteral("Recent &Files"));
    RebuildRecentFiles();
    fileMenu_->addSeparator();
    AddAction(fileMenu_, QStringLiteral("&Login As..."), &CMainFrame::OnLoginAs);
    AddAction(fileMenu_, QStringLiteral("C&hange Password..."), &CMainFrame::OnChangePassword);
    usersAction_ = AddAction(fileMenu_, QStringLiteral("Users and &Groups..."), &CMainFrame::OnUsersAndGroups);
    fileMenu_->addSeparator();
    QAction* exit = fileMenu_->addAction(QStringLiteral("E&xit"));
    // Exit goes through close(), so it meets the same question about unsaved changes in closeEvent
    // as the window's own close button.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    AddDisabled(edit, {QStringLiteral("&Undo\tCtrl+Z"), QString()});
    BuildEditCommands(edit);
    AddDisabled(edit, {QString(), QStringLiteral("&Find Name...\tCtrl+F"), QStringLiteral("&Goto Date...")});
    eventsAction_ = AddAction(edit, QStringLiteral("&Events..."), &CMainFrame::OnEditEvents);
    fontsColoursAction_ = AddAction(edit, QStringLiteral("F&onts/Colors"), &CMainFrame::OnFontsColours);
    AddDisabled(edit, {QStringLiteral("&Settings...")});
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    AddDisabled(view, {QStringLiteral("&Toolbar"), QStringLiteral("&Status Bar")});
    viewGroupMenu_ = view->addMenu(QStringLiteral("View &Group"));
    // The groups belong to the roster and can change while the window is up, so the list is made
    // afresh each time the submenu opens.
    connect(viewGroupMenu_, &QMenu::aboutToShow, this, &CMainFrame::RebuildViewGroupMenu);
    lineTotalsAction_ = AddAction(view, QStringLiteral("&Line Totals"), &CMainFrame::OnViewLineTotals);
    lineTotalsAction_->setCheckable(true);
    AddDisabled(view, {QStringLiteral("&Column Totals"), QStringLiteral("&Active"), QStringLiteral("&Retired"),
                       QStringLiteral("Last &Errors..."), QStringLiteral("Relief &Trace..."),
                       QStringLiteral("&Preferences Log..."), QStringLiteral("Roster C&odes")});
    rosterMenu_ = menuBar()->addMenu(QStringLiteral("&Roster"));
    AddDisabled(rosterMenu_, {QStringLiteral("&Properties...")});
    AddAction(rosterMenu_, QStringLiteral("&Templates..."), &CMainFrame::OnTemplates);
    QMenu* rosterEnvironment = rosterMenu_->addMenu(QStringLiteral("&Environment"));
    AddAction(rosterEnvironment, QStringLiteral("&Activity Types..."), &CMainFrame::OnActivityTypes);
    AddAction(rosterEnvironment, QStringLiteral("&Grades..."), &CMainFrame::OnGrades);
    AddAction(rosterEnvironment, QStringLiteral("S&kills..."), &CMainFrame::OnSkills);
    AddAction(rosterEnvironment, QStringLiteral("&Relief Selectors..."), &CMainFrame::OnReliefSelectors);
    AddAction(rosterEnvironment, QStringLiteral("Relief A&ctivities..."), &CMainFrame::OnReliefMap);
    AddDisabled(rosterMenu_, {QStringLiteral("Totals &Settings")});
    AddAction(rosterMenu_, QStringLiteral("P&references Settings..."), &CMainFrame::OnPreferencesSettings);
    AddDisabled(rosterMenu_, {QStringLiteral("&Apply All Personal Prefs"), QStringLiteral("Reset &Carry-over totals")});
    reportsMenu_ = menuBar()->addMenu(QStringLiteral("R&eports"));
    AddDisabled(reportsMenu_, {QStringLiteral("&Unapproved Leave"), QStringLiteral("A&pproved Leave"),
                               QStringLiteral("A&ll Leave"), QStringLiteral("Absentee &Report...")});
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddDisabled(help, {QStringLiteral("&Help Topics")});
    connect(help->addAction(QStringLiteral("&About Korvex...")), &QAction::triggered, this,
            [this] { CAboutD(this).exec(); });
}

void CMainFrame::BuildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("toolbar"));
    // A button with an action forwards its click to the menu entry and copies that entry's enabled
    // state, now and at each later change; a button without one is added greyed.
    const auto button = [&](const QString& text, QAction* action = nullptr) {
        QAction* added = bar->addAction(text);
        if (action != nullptr) {
            connect(added, &QAction::triggered, action, &QAction::trigger);
            connect(action, &QAction::changed, added, [added, action] { added->setEnabled(action->isEnabled()); });
            added->setEnabled(action->isEnabled());
        } else {
            added->setEnabled(false);
        }
    };
    button(QStringLiteral("New"), newAction_);
    // Entries without a member of their own are looked up by menu text, ampersand included. If
    // that text is changed in BuildMenus alone, the lookup gives null and the button stays grey.
    button(QStringLiteral("Open"), FindAction(QStringLiteral("&Open...")));
    button(QStringLiteral("Save"), saveAction_);
    bar->addSeparator();
    button(QStringLiteral("Cut"), cutAction_);
    button(QStringLiteral("Copy"), copyAction_);
    button(QStringLiteral("Paste"), pasteAction_);
    bar->addSeparator();
    button(QStringLiteral("Print"), printAction_);
    bar->addSeparator();
    button(QStringLiteral("Revert"), revertAction_);
    bar->addSeparator();
    button(QStringLiteral("Active"));
    button(QStringLiteral("Retired"));
    bar->addSeparator();
    button(QStringLiteral("Bigger Font"));
    button(QStringLiteral("Smaller Font"));
    bar->addSeparator();
    button(QStringLiteral("About"), FindAction(QStringLiteral("&About Korvex...")));
    button(QStringLiteral("Help"));
}

void CMainFrame::BuildStatusBar()
{
    envPane_ = StatusPane(this, QStringLiteral("Env: some_basename.env"));
    totalsPane_ = StatusPane(this, QStringLiteral("Totals: 88/88/8888 to 88/88/8888"));
    userPane_ = StatusPane(this, QStringLiteral("Administrator[AdminGroup]"));
    statusBar()->addPermanentWidget(envPane_);
    statusBar()->addPermanentWidget(totalsPane_);
    statusBar()->addPermanentWidget(userPane_);
}

void CMainFrame::BuildPanes()
{
    rosterWindow_ = new RosterWindow(document_, this);
    setCentralWidget(rosterWindow_);
    rosterWindow_->OnInitialUpdate();
    rosterWindow_->Grid().LoadPrintSettings(app_.GetProfile());
}

QAction* CMainFrame::FindAction(const QString& text) const
{
    // The search covers the actions of the submenus too and stops at the first match. Where two
    // entries share a text, as the &Environment submenus of File and Roster do, the caller gets
    // just one of them.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
            return action;
    }
    return nullptr;
}

void CMainFrame::SetEnvPane(const fs::path& path)
{
    const std::string name = path.empty() ? std::string("<None>") : path.filename().string();
    envPane_->setText(QStringLiteral("Env: %1").arg(QString::fromStdString(name)));
}

void CMainFrame::SetUserPane()
{
    const CLoginUser* user = app_.GetCurrentUser();
    if (user == nullptr) {
        userPane_->clear();
        return;
    }
    // A user without a group still gets the brackets, as in clerk[].
    const std::string group = user->GetGroup() != nullptr ? user->GetGroup()->GetName() : std::string();
    userPane_->setText(QString::fromStdString(user->GetName() + "[" + group + "]"));
}

void CMainFrame::UpdateTotalsPane(const CKXDoc& document)
{
    totalsPane_->setText(QString::fromStdString(TotalsPaneText(document)));
}

void CMainFrame::SetTotalsPane(const DateC& first, const DateC& last)
{
    totalsPane_->setText(QString::fromStdString(TotalsPaneText(first, last)));
}

void CMainFrame::LayoutPanes()
{
    rosterWindow_->LayoutPanes();
}

void CMainFrame::ActivateNextPane()
{
    rosterWindow_->ActivateNextPane();
}

void CMainFrame::OnViewLineTotals()
{
    // The roster window holds the real state. A click has already flipped the check mark of the
    // action, so the mark is set again from what the window reports after the switch.
    rosterWindow_->SetLineTotalsShown(!rosterWindow_->IsLineTotalsShown());
    lineTotalsAction_->setChecked(rosterWindow_->IsLineTotalsShown());
}

void CMainFrame::RebuildMenus()
{
    const CLoginUser* user = app_.GetCurrentUser();
    // With nobody logged in the right counts as missing, and the Roster menu, the Reports menu and
    // Line Totals are greyed together.
    const bool reports = user != nullptr && user->HasRight(UserRight::AccessReports);
    rosterMenu_->setEnabled(reports);
    reportsMenu_->setEnabled(reports);
    lineTotalsAction_->setEnabled(reports);
    RebuildViewGroupMenu();
    UpdateCommands();
}

void CMainFrame::RebuildViewGroupMenu()
{
    viewGroupMenu_->clear();
    auto* radio = new QActionGroup(viewGroupMenu_);
    // The filter value is captured by copy, because the entry outlives this call. All uses -1 and
    // a group uses its index in GetGroupNames, so the third group sets filter 2.
    const auto entry = [&](const QString& text, std::int32_t filter) {
        QAction* action = viewGroupMenu_->addAction(text);
        action->setCheckable(true);
        action->setChecked(document_.GetGroupFilter() == filter);
        radio->addAction(action);
        connect(action, &QAction::triggered, this, [this, filter] { document_.SetGroupFilter(filter); });
    };
    entry(QStringLiteral("&All"), -1);
    std::vector<std::string> names;
    document_.GetGroupNames(names);
    const std::size_t shown = std::min<std::size_t>(names.size(), kViewGroupEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        QString name = QString::fromStdString(names[i]);
        // A single ampersand would mark a shortcut letter and vanish from the name, so R&D is
        // passed as R&&D.
        entry(name.replace(QLatin1Char('&'), QStringLiteral("&&")), static_cast<std::int32_t>(i));
    }
}

void CMainFrame::UpdateCommands()
{
    const CLoginUser* user = app_.GetCurrentUser();
    const bool maySave = user != nullptr && user->HasRight(kSaveRights);
    const bool hasTemplate = app_.RosterHasTemplate();
    // Saving takes both a right and a roster with lines, so an empty document leaves Save and Save
    // As grey even for a user who may save.
    saveAction_->setEnabled(maySave && document_.HasLines());
    saveAsAction_->setEnabled(maySave && document_.HasLines());
    closeAction_->setEnabled(hasTemplate);
    const bool templates = user != nullptr && user->HasRight(UserRight::CreateTemplates);
    const bool newRosters = user != nullptr && user->HasRight(UserRight::CreateNewRosters);
    newAction_->setEnabled(newRosters);
    // Both environment entries are greyed once the roster has a template. Before that, either
    // create right is enough to open an environment, while saving one takes CreateTemplates.
    envOpenAction_->setEnabled((templates || newRosters) && !hasTemplate);
    envSaveAction_->setEnabled(templates && !hasTemplate);
    usersAction_->setEnabled(user != nullptr && user->HasRight(UserRight::AdministerUsers));
    eventsAction_->setEnabled(user != nullptr && user->HasRight(UserRight::ChangePresentation));
    UpdateExchangeCommands();
    UpdatePrintCommands();
    const fs::path& path = document_.GetPathName();
    // A roster saved as /data/may.ros gives the title may.ros - Korvex; one without a path gives
    // Untitled - Korvex.
    setWindowTitle(QStringLiteral("%1 - Korvex")
                       .arg(path.empty() ? QStringLiteral("Untitled") : QString::fromStdString(path.filename().string())));
}

void CMainFrame::OpenRoster(const QString& path)
{
    const bool opened = app_.OpenDocumentFile(path.toStdString());
    // Remembered only after success, and under the path the application reports, which need not be
    // spelled like the one passed in.
    if (opened)
        RememberRecentFile(app_.GetLastRosterPath());
    SetEnvPane(app_.GetEnvironmentFile().GetPath());
    // A newly opened roster needs the window loaded from the start; after a failure the panes are
    // only laid out again.
    if (opened)
        rosterWindow_->OnInitialUpdate();
    else
        LayoutPanes();
    UpdateCommands();
}

bool CMainFrame::SaveRosterAs(const QString& path)
{
    const bool saved = app_.SaveDocument(fs::path(path.toStdString()));
    // The name comes from the document after the save, so the list gets the path it now carries; a
    // failed save leaves the list alone.
    if (saved)
        RememberRecentFile(document_.GetPathName().string());
    UpdateCommands();
    return saved;
}

void CMainFrame::OnFileNew()
{
    // The application checks the create right itself.
    app_.OnFileNew();
    SetEnvPane(app_.GetEnvironmentFile().GetPath());
    UpdateTotalsPane(document_);
    rosterWindow_->OnInitialUpdate();
    UpdateCommands();
}

fs::path CMainFrame::RosterFolder() const
{
    // The open roster's folder, else that of the roster opened last.
    if (!document_.GetPathName().empty())
        return document_.GetPathName().parent_path();
    const CIniFile& profile = app_.GetProfile();
    if (!profile.GetPath().empty()) {
        // File1 is the newest entry, because RememberRecentFile writes the latest path first. A
        // profile without a path is not asked, and an empty result leaves the starting folder to
        // the dialog.
        const std::string last = profile.GetString(kRecentSection, "File1", "");
        if (!last.empty())
            return fs::path(last).parent_path();
    }
    return {};
}

void CMainFrame::OnFileOpen()
{
    const QString path =
        AskFileName(this, QStringLiteral("Open"), QFileDialog::AcceptOpen, RosterFolder(), kRosterFilter, QString());
    if (!path.isEmpty())
        OpenRoster(path);
}

void CMainFrame::OnFileSave()
{
    if (document_.GetPathName().empty()) {
        OnFileSaveAs();
        return;
    }
    app_.SaveDocument();
    UpdateCommands();
}

void CMainFrame::OnFileSaveAs()
{
    // The roster's own file, or its title in the folder of the roster
    // opened last; a name typed without an extension gets ".ros".
    fs::path proposed = document_.GetPathName();
    if (proposed.empty()) {
        std::string title = document_.GetTitle();
        // A slash in the title would be taken for a folder when the path is joined: May/June
        // becomes May-June and stays one file name.
        std::replace(title.begin(), title.end(), '/', '-');
        proposed = RosterFolder() / title;
    }
    const QString path = AskFileName(this, QStringLiteral("Save As"), QFileDialog::AcceptSave, proposed, kRosterFilter,
                                     QStringLiteral("ros"));
    if (!path.isEmpty())
        SaveRosterAs(path);
}

void CMainFrame::OnFileClose()
{
    app_.OnFileClose();
    rosterWindow_->OnInitialUpdate();
    SetEnvPane(app_.GetEnvironmentFile().GetPath());
    UpdateTotalsPane(document_);
    UpdateCommands();
}

void CMainFrame::OnLoginAs()
{
    // The roster is offered for saving under the user who changed it.
    if (!app_.SaveModified())
        return;
    // A login that does not succeed leaves the menus, panes and roster window as they were.
    if (!app_.Login({}, {}))
        return;
    // F4 repeats only what the user now logged in did.
    rosterWindow_->Grid().ForgetRepeatAction();
    app_.ReopenDocument();
    rosterWindow_->OnInitialUpdate();
    // Menus and user pane come last, since they are read from the user who is now logged in;
    // RebuildMenus also runs UpdateCommands.
    RebuildMenus();
    SetUserPane();
}

void CMainFrame::OnChangePassword()
{
    if (CLoginUser* user = app_.GetCurrentUser())
        GetPasswordDatabase().ChangePassword(*user);
}

void CMainFrame::OnEnvironmentOpen()
{
    // The permission is asked before the dialog, so nobody picks a file for a command that is then
    // turned down.
    if (!app_.MayOpenEnvironment())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Environment"), QString(),
                                                      kEnvironmentFilter, nullptr, kFileDialogOptions);
    if (path.isEmpty())
        return;
    app_.OpenEnvironment(fs::path(path.toStdString()));
    SetEnvPane(app_.GetEnvironmentFile().GetPath());
}

void CMainFrame::OnEnvironmentSave()
{
    if (!app_.MaySaveEnvironment())
        return;
    const QString path =
        AskFileName(this, QStringLiteral("Save Environment"), QFileDialog::AcceptSave,
                    fs::path(app_.GetEnvironmentFile().GetPath()), kEnvironmentFilter, QStringLiteral("env"));
    if (path.isEmpty())
        return;
    app_.SaveEnvironmentAs(fs::path(path.toStdString()));
    SetEnvPane(app_.GetEnvironmentFile().GetPath());
}

void CMainFrame::OnRecentFile()
{
    // One slot serves all recent entries, and the path travels in the data of the action that was
    // clicked. Called other than by a signal from an action, sender() gives no action and nothing
    // happens.
    if (auto* action = qobject_cast<QAction*>(sender()))
        OpenRoster(action->data().toString());
}

void CMainFrame::RememberRecentFile(const std::string& given)
{
    CIniFile& profile = app_.GetProfile();
    if (profile.GetPath().empty() || given.empty())
        return;
    // Absolute, so the entry opens the same roster from any folder.
    const std::string path = CanonicalRosterPath(given).string();
    // The new path goes first and the old entries follow without it. With A, B, C, D stored,
    // opening C gives C, A, B, D, and opening E gives E, A, B, C, D, of which the cut to four
    // drops D.
    std::vector<std::string> files {path};
    for (int i = 1; i <= kRecentFiles; ++i) {
        const std::string file = profile.GetString(kRecentSection, "File" + std::to_string(i), "");
        if (!file.empty() && file != path)
            files.push_back(file);
    }
    files.resize(std::min<std::size_t>(files.size(), kRecentFiles));
    try {
        for (std::size_t i = 0; i < files.size(); ++i)
            profile.WriteString(kRecentSection, "File" + std::to_string(i + 1), files[i]);
    } catch (const ProfileError& error) {
        // The text goes in as an argument, so a percent sign in it is not read as a format. A
        // failed write does not undo the opening or saving that led here, and the menu is rebuilt
        // from what the profile holds.
        ShowMessageF("%s", error.what());
    }
    RebuildRecentFiles();
}

void CMainFrame::RebuildRecentFiles()
{
    recentMenu_->clear();
    CIniFile& profile = app_.GetProfile();
    for (int i = 1; i <= kRecentFiles && !profile.GetPath().empty(); ++i) {
        const std::string file = profile.GetString(kRecentSection, "File" + std::to_string(i), "");
        // An empty slot is skipped but keeps its number: with just File1 and File3 set, the
        // entries read 1 and 3.
        if (file.empty())
            continue;
        // The path is put in last, since a percent sign and digit inside it would otherwise be
        // taken for a placeholder by the next arg call.
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i).arg(QString::fromStdString(file)));
        action->setData(QString::fromStdString(file));
        connect(action, &QAction::triggered, this, &CMainFrame::OnRecentFile);
    }
    recentMenu_->setEnabled(!recentMenu_->isEmpty());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag without local files stays unaccepted, and Qt then sends no drop for it.
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Each file goes through the full opening, replacing the one before; of several good ones the
    // last stays shown and heads the recent list.
    for (const QString& file : files)
        OpenRoster(file);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // False from SaveModified means the window must stay, so the close is refused and the unsaved
    // roster is not lost.
    if (app_.SaveModified())
        event->accept();
    else
        event->ignore();
}

}  // namespace korvex
