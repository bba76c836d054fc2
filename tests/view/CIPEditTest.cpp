/*
 * Drives the in-place code editor with key strokes and checks its text, the shared typed text, the
 * beeps and the two callbacks. The typed text is kept apart from the text shown: Tab changes what
 * is shown but goes on completing from what was typed. It sits in state reached through a static
 * call, so the tests read it, and in one case set it, without going through the editor object.
 */
#include "view/CIPEdit.h"

#include "view/GridTestRoster.h"

#include <QRect>
#include <QTest>
#include <QWidget>

#include <vector>

namespace korvex {
namespace {

// The editor alone over a stand-in grid: what Enter hands on and what the
// status bar is told are recorded.
class CIPEditTest : public test::GridTestRoster {
protected:
    void SetUp() override
    {
        GridTestRoster::SetUp();
        grid_ = std::make_unique<QWidget>();
        grid_->setFocusPolicy(Qt::StrongFocus);
        grid_->resize(400, 200);
        grid_->show();
        editor_ = new CIPEdit(grid_.get());
        editor_->SetApplyFunction([this](const ActivityType& type) {
            applied_.push_back(type.id);
            // The test chooses the answer, so one fixture covers both an accepted and a refused
            // activity.
            return applyAnswer_;
        });
        editor_->SetStatusFunction([this](const QString& text) { status_.push_back(text.toStdString()); });
    }

    void TearDown() override
    {
        // Deleting the grid deletes the editor too, its child, before the base fixture takes down
        // its own set-up.
        grid_.reset();
        GridTestRoster::TearDown();
    }

    void Open(const char* text) { editor_->Open(QString::fromLatin1(text), QRect(10, 10, 60, 20)); }
    std::string Text() const { return editor_->text().toStdString(); }

    std::unique_ptr<QWidget> grid_;
    // Owned by grid_ as its child widget, so it is never deleted here.
    CIPEdit* editor_ = nullptr;
    std::vector<std::int32_t> applied_;
    std::vector<std::string> status_;
    bool applyAnswer_ = true;
};

TEST_F(CIPEditTest, TabCyclesTheCodesBeginningWithTheTypedText)
{
    Open("D");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(editor_, Qt::Key_Tab);
        shown.push_back(Text());
    }
    // The first Tab shows D itself, a complete code, and the fourth wraps round to it. Completing
    // from the shown text would stick at DA, since no other code here begins with that.
    EXPECT_EQ(shown, (std::vector<std::string> {"D", "DA", "DN", "D"}));
    EXPECT_EQ(status_, (std::vector<std::string> {"Day", "Day A", "Day Night", "Day"}));
    EXPECT_TRUE(editor_->isVisible()) << "Tab stays in the editor";
}

TEST_F(CIPEditTest, ALetterThatLeadsNowhereBeepsAndKeepsTheText)
{
    Open("D");
    QTest::keyClick(editor_, 'X');
    EXPECT_EQ(Text(), "D");
    // DX begins no code, so the X is dropped with one beep; the N after it makes DN and adds no
    // beep.
    EXPECT_EQ(beeps_, 1);
    QTest::keyClick(editor_, 'N');
    EXPECT_EQ(Text(), "DN");
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(CIPEdit::SharedState().typedText, "DN");
    // A new Tab completes from what was typed now.
    QTest::keyClick(editor_, Qt::Key_Tab);
    EXPECT_EQ(Text(), "DN");
    EXPECT_EQ(status_.back(), "Day Night");
}

TEST_F(CIPEditTest, BackspaceChangesWhatTabCompletesFrom)
{
    Open("D");
    QTest::keyClick(editor_, 'A');
    QTest::keyClick(editor_, Qt::Key_Backspace);
    // Backspace shortens the typed text from DA to D, so the two Tabs that follow show D and then
    // DA.
    EXPECT_EQ(CIPEdit::SharedState().typedText, "D");
    QTest::keyClick(editor_, Qt::Key_Tab);
    QTest::keyClick(editor_, Qt::Key_Tab);
    EXPECT_EQ(Text(), "DA");
}

TEST_F(CIPEditTest, EnterHandsOnOnlyAnExactCode)
{
    AddType(7, "Standby", "SB", 7, 8);
    AddType(8, "Standby Night", "SN", 19, 8);
    struct Case {
        const char* name;
        const char* opened;
        std::vector<std::int32_t> applied;
        std::string typedAfter;
    };
    const std::vector<Case> cases = {
        {"a complete code", "DA", {kDayAId}, ""},
        {"a prefix of two codes", "S", {}, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applied_.clear();
        // Starting with the focus on the grid shows that Open takes it and that Enter gives it
        // back.
        grid_->setFocus();
        Open(c.opened);
        ASSERT_EQ(grid_->focusWidget(), editor_);
        QTest::keyClick(editor_, Qt::Key_Return);
        EXPECT_EQ(applied_, c.applied);
        EXPECT_EQ(CIPEdit::SharedState().typedText, c.typedAfter);
        EXPECT_FALSE(editor_->isVisible());
        EXPECT_EQ(grid_->focusWidget(), grid_.get()) << "the focus is back on the grid";
    }
}

TEST_F(CIPEditTest, ARefusedActivityKeepsTheTypedText)
{
    applyAnswer_ = false;
    Open("N");
    QTest::keyClick(editor_, Qt::Key_Enter);
    EXPECT_EQ(applied_, (std::vector<std::int32_t> {kNightId}));
    // N is a complete code and reaches the apply function, but the answer false keeps the typed
    // text, which an accepted activity would clear.
    EXPECT_EQ(CIPEdit::SharedState().typedText, "N");
}

TEST_F(CIPEditTest, EscDropsTheTypedTextAndHides)
{
    Open("D");
    QTest::keyClick(editor_, Qt::Key_Escape);
    EXPECT_TRUE(applied_.empty());
    EXPECT_EQ(CIPEdit::SharedState().typedText, "");
    EXPECT_FALSE(editor_->isVisible());
}

TEST_F(CIPEditTest, TabOnTextNoCodeBeginsWithBeepsAndLeavesIt)
{
    Open("D");
    // Typing Q would be refused at the key stroke, so the shown and the typed text are set
    // directly to reach Tab with a text that no code begins with.
    editor_->setText("Q");
    CIPEdit::SharedState().typedText = "Q";
    QTest::keyClick(editor_, Qt::Key_Tab);
    EXPECT_EQ(Text(), "Q");
    EXPECT_EQ(beeps_, 1);
}

}  // namespace
}  // namespace korvex
