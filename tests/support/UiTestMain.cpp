// main of the UI tests: a QApplication for the widgets, but none while the
// tests are only listed (test discovery runs without any display).
#include "view/QtFontDevice.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

bool OnlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (OnlyListing(argc, argv))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    korvex::InstallQtScreenFontDevice();
    return RUN_ALL_TESTS();
}
