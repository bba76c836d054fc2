// The text prompts (find a person, a group's name, one line of text) and the
// date prompt, driven through their widgets.
#include "shell/CGroupDetsD.h"
#include "shell/CStringPrompterD.h"
#include "shell/DatePrompterD.h"
#include "shell/FindD.h"

#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace korvex {
namespace {

using test::Control;
using test::WhenDialogShows;

// One text prompt: how to make it on a text and read its text back.
struct TextPrompt {
    const char* what;
    const char* title;
    // The object name under which the tests find the line edit.
    const char* field;
    std::function<std::unique_ptr<QDialog>(const std::string&)> make;
    // Casts to the entry's own dialog class without a check, so it may only be given a dialog from
    // the same entry's make.
    std::function<std::string(const QDialog&)> text;
    // Without a Cancel button the prompt can be left only by Escape, and the cancel test chooses
    // its way out by this.
    bool hasCancel;
};

// The tests below run over this whole table, so a new prompt is covered by adding an entry.
const TextPrompt kPrompts[] = {
    {"FindD", "Find Person", "name",
     [](const std::string& text) { return std::make_unique<FindD>(text); },
     [](const QDialog& d) { return static_cast<const FindD&>(d).Name(); }, true},
    {"CGroupDetsD", "Enter Details", "name",
     [](const std::string& text) { return std::make_unique<CGroupDetsD>(text); },
     [](const QDialog& d) { return static_cast<const CGroupDetsD&>(d).Name(); }, true},
    {"CStringPrompterD", "", "text",
     [](const std::string& text) { return std::make_unique<CStringPrompterD>(text); },
     [](const QDialog& d) { return static_cast<const CStringPrompterD&>(d).Text(); }, false},
};

TEST(PromptDialogsTest, OpenWithTheWholeTextSelectedAndTheFocusInTheField)
{
    for (const TextPrompt& prompt : kPrompts) {
        std::unique_ptr<QDialog> dialog = prompt.make("Night shift");
        EXPECT_EQ(dialog->windowTitle().toStdString(), prompt.title) << prompt.what;
        QString selected;
        bool focused = false;
        // The driver has to exist before exec(), which does not return until the dialog is closed.
        // The function runs while the dialog is open, and has to close it or exec() would go on
        // waiting.
        const WhenDialogShows driver([&](QDialog& shown) {
            QLineEdit* field = Control<QLineEdit>(shown, prompt.field);
            ASSERT_NE(field, nullptr);
            // Copied out while the dialog is open, and compared after exec() has returned.
            selected = field->selectedText();
            // focusWidget() is the child that has the focus within its window or would get it on
            // activation, so this does not depend on the desktop making the window active.
            focused = shown.focusWidget() == field;
            shown.reject();
        });
        dialog->exec();
        EXPECT_EQ(selected, "Night shift") << prompt.what;
        EXPECT_TRUE(focused) << prompt.what;
    }
}

TEST(PromptDialogsTest, TypingReplacesTheTextAndEnterGivesIt)
{
    for (const TextPrompt& prompt : kPrompts) {
        std::unique_ptr<QDialog> dialog = prompt.make("Night shift");
        const WhenDialogShows driver([&](QDialog& shown) {
            QLineEdit* field = Control<QLineEdit>(shown, prompt.field);
            ASSERT_NE(field, nullptr);
            // Nothing is cleared first: the typed text replaces the old one only because all of it
            // is selected. Otherwise parts of "Night shift" would remain in the result.
            QTest::keyClicks(field, QStringLiteral("Ärzte B"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_EQ(dialog->exec(), QDialog::Accepted) << prompt.what;
        // The dialog is closed but still exists, so its text can be read. The Ä shows that text
        // beyond ASCII comes back as UTF-8.
        EXPECT_EQ(prompt.text(*dialog), "Ärzte B") << prompt.what;
    }
}

TEST(PromptDialogsTest, EscapeOrCancelEndsWithCancel)
{
    for (const TextPrompt& prompt : kPrompts) {
        std::unique_ptr<QDialog> dialog = prompt.make("Night shift");
        const WhenDialogShows driver([&](QDialog& shown) {
            QLineEdit* field = Control<QLineEdit>(shown, prompt.field);
            ASSERT_NE(field, nullptr);
            // Changes the text first, so that leaving an edited prompt is tested and not only an
            // untouched one.
            QTest::keyClicks(field, QStringLiteral("x"));
            auto* buttons = shown.findChild<QDialogButtonBox*>();
            if (prompt.hasCancel)
                buttons->button(QDialogButtonBox::Cancel)->click();
            else
                QTest::keyClick(field, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog->exec(), QDialog::Rejected) << prompt.what;
    }
}

TEST(PromptDialogsTest, FindIsTheDefaultButton)
{
    FindD dialog("Smith");
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* find = nullptr;
    // The button is found by its label, as its text is "Find" and not that of a standard button.
    // The cast gives null for anything but a push button, which the assertion after the loop
    // catches.
    for (QAbstractButton* button : buttons->buttons()) {
        if (button->text() == "Find")
            find = qobject_cast<QPushButton*>(button);
    }
    ASSERT_NE(find, nullptr);
    // Being the default is what lets Enter in the name field start the search.
    EXPECT_TRUE(find->isDefault());
    const WhenDialogShows driver([find](QDialog&) { find->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), "Smith");
}

TEST(PromptDialogsTest, ReadOnlyGroupNameIsSelectedButRefusesTyping)
{
    // The second argument makes the name read-only.
    CGroupDetsD dialog("Day crew", true);
    QString selected;
    bool focused = false;
    const WhenDialogShows driver([&](QDialog& shown) {
        QLineEdit* field = Control<QLineEdit>(shown, "name");
        ASSERT_NE(field, nullptr);
        selected = field->selectedText();
        focused = shown.focusWidget() == field;
        // The whole name is selected, so in a field that could be edited the first key would
        // replace it and Backspace would delete from it. Return must still accept the dialog.
        QTest::keyClicks(field, QStringLiteral("Night"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(selected, "Day crew");
    EXPECT_TRUE(focused);
    EXPECT_EQ(dialog.Name(), "Day crew");
}

// Seconds since the epoch for a time in the local zone. The picker shows local dates, so expected
// values made this way hold in whatever zone the test runs.
std::int64_t LocalTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch();
}

TEST(DatePrompterDTest, ShowsThePromptAndTheDateOkGivesThePickedDateCancelNothing)
{
    struct Case {
        const char* what;
        bool ok;
        std::int64_t expected;
    };
    const std::int64_t given = LocalTime(2024, 5, 10, 7, 30);
    // OK changes the day and keeps the time of day: 10 May 07:30 with 2 June picked gives 2 June
    // 07:30. Cancel leaves the given time as it was.
    const Case cases[] = {
        {"OK", true, LocalTime(2024, 6, 2, 7, 30)},
        {"Cancel", false, given},
    };
    for (const Case& c : cases) {
        DatePrompterD dialog("Date of move:", given);
        EXPECT_EQ(dialog.windowTitle(), "Date Entry");
        QLabel* prompt = Control<QLabel>(dialog, "prompt");
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->text(), "Date of move:");
        QDateEdit* picker = Control<QDateEdit>(dialog, "date");
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->date(), QDate(2024, 5, 10)) << c.what;
        const WhenDialogShows driver([&](QDialog& shown) {
            // The date is changed in both cases, so Cancel also proves that a picked date is
            // dropped.
            Control<QDateEdit>(shown, "date")->setDate(QDate(2024, 6, 2));
            shown.findChild<QDialogButtonBox*>()
                ->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        EXPECT_EQ(dialog.exec(), c.ok ? QDialog::Accepted : QDialog::Rejected) << c.what;
        EXPECT_EQ(dialog.Time(), c.expected) << c.what;
    }
}

TEST(DatePrompterDTest, StartsAtTimeZeroWhenNoTimeIsGiven)
{
    DatePrompterD dialog("Date:");
    EXPECT_EQ(dialog.Time(), 0);
    QDateEdit* picker = Control<QDateEdit>(dialog, "date");
    ASSERT_NE(picker, nullptr);
    // The date is computed and not written out, because time 0 is still 31 December 1969 in zones
    // west of Greenwich.
    EXPECT_EQ(picker->date(), QDateTime::fromSecsSinceEpoch(0).date());
}

}  // namespace
}  // namespace korvex
