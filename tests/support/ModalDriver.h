#pragma once

// Driving Qt dialogs in the UI tests: finding their controls by object name
// and running a drive on a modal dialog once its exec() shows it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace korvex::test {

// The child of that object name; null (and a failure) when there is none.
template <typename Widget>
Widget* Control(QWidget& dialog, const char* name)
{
    Widget* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Runs the drive on the modal dialog once it is shown; a dialog still open
// after five seconds fails the test and is cancelled, so no test can hang.
// The timers go with the object, so none fires into a later test.
class WhenDialogShows {
public:
    explicit WhenDialogShows(std::function<void(QDialog&)> drive) : drive_(std::move(drive))
    {
        start_.setSingleShot(true);
        guard_.setSingleShot(true);
        QObject::connect(&start_, &QTimer::timeout, [this] {
            QDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr) << "no modal dialog";
            drive_(*dialog);
        });
        QObject::connect(&guard_, &QTimer::timeout, [] {
            if (QDialog* dialog = OpenDialog()) {
                ADD_FAILURE() << "the dialog was still open";
                dialog->reject();
            }
        });
        start_.start(0);
        guard_.start(5000);
    }
    WhenDialogShows(const WhenDialogShows&) = delete;
    WhenDialogShows& operator=(const WhenDialogShows&) = delete;

    // The modal dialog or pop-up on top, or null.
    static QDialog* OpenDialog()
    {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            return dialog;
        return qobject_cast<QDialog*>(QApplication::activePopupWidget());
    }

private:
    std::function<void(QDialog&)> drive_;
    QTimer start_;
    QTimer guard_;
};

}  // namespace korvex::test
