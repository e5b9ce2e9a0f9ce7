// The main of the window tests: one QApplication for the whole run, speaking
// English, and none while CTest only lists the tests (listing runs without the
// offscreen platform).

#include <gtest/gtest.h>
#include <QApplication>

#include "translations/reader_language.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    // The windows in English, whatever the machine's locale.
    InstallReaderLanguage(QLocale(QLocale::English));
    return RUN_ALL_TESTS();
}
