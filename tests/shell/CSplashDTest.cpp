#include "shell/CSplashD.h"

#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QTest>

namespace korvex {
namespace {

using test::WhenDialogShows;

TEST(CSplashDTest, EndsByItselfWithOk)
{
    CSplashD splash;
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(splash.CloseTimer().isActive());
    bool runningWhileShown = false;
    const WhenDialogShows driver([&](QDialog&) { runningWhileShown = splash.CloseTimer().isActive(); });
    // No input at all: the timer alone ends it (the driver's guard would
    // fail the test if it did not).
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    EXPECT_TRUE(runningWhileShown);
    EXPECT_EQ(splash.CloseTimer().interval(), CSplashD::kShowMilliseconds);
    EXPECT_FALSE(splash.CloseTimer().isActive());
}

TEST(CSplashDTest, LeftClickEndsItOtherButtonsDoNot)
{
    CSplashD splash;
    bool openAfterRightClick = false;
    const WhenDialogShows driver([&](QDialog& shown) {
        QTest::mouseClick(&shown, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
        openAfterRightClick = shown.isVisible() && shown.result() == 0;
        QTest::mouseClick(&shown, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    });
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterRightClick);
    // Ended by the click: the timer no longer runs, so it cannot end a later
    // showing early.
    EXPECT_FALSE(splash.CloseTimer().isActive());
}

}  // namespace
}  // namespace korvex
