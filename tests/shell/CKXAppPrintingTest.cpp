// Report text printed through the application: without an installed
// printer to a PDF file the user names, in a job named after the user.

#include "model/CKXDoc.h"
#include "model/UserRight.h"
#include "reports/CReportDialogBase.h"
#include "shell/CKXApp.h"
#include "shell/CPasswordDatabase.h"
#include "support/ModalDriver.h"
#include "support/PdfFile.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextEdit>

#include <string>

namespace korvex {
namespace {

namespace fs = std::filesystem;

class CKXAppPrintingTest : public ::testing::Test {
protected:
    // The start-up account logs in without a dialog because anna's password is the same as her
    // name; the password database has to be configured before that log-in can find her.
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"), {{"Planners", kSaveRights}},
                                                {{"Planners", "anna", "anna", false}}));
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.SetDocument(&document);
        ASSERT_TRUE(app.Login({}, "anna"));
        document.SetTitle("Ward 7");
    }

    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    // The application keeps a pointer to the document, so the document is declared first and
    // destroyed after it.
    CKXDoc document;
    CKXApp app;
};

// Answers the PDF file dialog with the file, or cancels it for an empty one.
void AnswerFileDialog(QDialog& dialog, const fs::path& file)
{
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    ASSERT_NE(files, nullptr) << "the file dialog";
    if (file.empty()) {
        files->reject();
        return;
    }
    files->selectFile(QString::fromStdString(file.string()));
    // QFileDialog declares accept() protected while QDialog has it public, so the call goes
    // through the base type; being virtual, it still runs the file dialog's version.
    static_cast<QDialog*>(files)->accept();  // QFileDialog::accept, which checks the name
}

TEST_F(CKXAppPrintingTest, PlainAndRichTextPrintToTheChosenPdfInTheUsersJob)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed: the print dialog would ask for it";
    QTextDocument report;
    report.setPlainText(QStringLiteral("Totals\nDay 3"));
    struct Case {
        const char* name;
        const QTextDocument* richText;
        bool landscape;
    };
    // Text kind and orientation change together: the first case writes plain.pdf in portrait, the
    // second rich.pdf in landscape, so the second print has to follow the newly set orientation.
    const Case cases[] = {{"plain", nullptr, false}, {"rich", &report, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder.File(std::string(c.name) + ".pdf");
        app.SetPrinterOrientation(c.landscape);
        {
            // The file dialog is modal and PrintText waits in it, so the answer has to be armed
            // before the call.
            test::WhenDialogShows answer([&](QDialog& dialog) { AnswerFileDialog(dialog, file); });
            app.PrintText("Change Log\r\nAnn  A\r\n", c.richText);
        }
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(test::PdfPageCount(file), 1);
        EXPECT_TRUE(test::PdfHasTitle(file, "anna - Korvex Report"));
        EXPECT_EQ(test::PdfFirstPageIsLandscape(file), c.landscape);
    }
    EXPECT_TRUE(ui.Messages().empty());

    // Cancel prints nothing and says nothing.
    {
        test::WhenDialogShows answer([](QDialog& dialog) { AnswerFileDialog(dialog, {}); });
        app.PrintText("text", nullptr);
    }
    // passwd.txt, plain.pdf and rich.pdf make three; a fourth entry would mean that the cancelled
    // print left a file behind.
    EXPECT_EQ(test::FolderEntries(folder.Path()).size(), 3u) << "the password file and the two PDFs";
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CKXAppPrintingTest, ReportWindowsPrintThroughTheInstalledPrinter)
{
    const QTextDocument* printed = nullptr;
    CReportDialogBase::SetReportPrinter([&](QWidget*, const QTextDocument& report) { printed = &report; });
    CReportDialogBase dialog;
    QTextEdit view;
    dialog.SetReportText("{\\rtf1 x}");
    dialog.StreamReportText(view);
    dialog.PrintReport(view);
    // The printer hook is static and its lambda holds a reference to the local variable printed,
    // so it is taken out before the test returns.
    CReportDialogBase::SetReportPrinter(nullptr);
    // The addresses are compared: the hook must get the view's own document, not a copy.
    EXPECT_EQ(printed, view.document());
}

}  // namespace
}  // namespace korvex
