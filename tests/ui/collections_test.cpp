// Which collection a start searches, and the recent list kept in the
// reader's configuration folder.

#include "ui/collections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"

namespace {

TEST(StartFolder, TheNamedFolderThenTheWorkingDirectoryElseTheReadersChoice) {
    TempFolder top;
    ScopedEnv home("HOME", top / "home");
    ScopedEnv config("XDG_CONFIG_HOME", top / "config");
    std::filesystem::create_directories(top / "home");
    std::vector<QString> asked;
    QString answer;
    // The chooser notes the folder it would open at and returns answer, which is captured by
    // reference: null at first, as if the reader cancelled, and disc once it is set below.
    SetCollectionChooser([&](QWidget*, const QString& start) {
        asked.push_back(start);
        return answer;
    });
    const QString homeFolder = QString::fromStdString(top / "home");
    const QString disc = QString::fromStdString(top / "disc");

    EXPECT_EQ(StartFolder(disc, homeFolder), disc);
    EXPECT_EQ(StartFolder(QString(), disc), disc);
    EXPECT_TRUE(asked.empty());

    // Started in the home folder: asked, from home while nothing is recent.
    EXPECT_EQ(StartFolder(QString(), homeFolder + "/"), QString());
    answer = disc;
    RecentCollections::Add(disc + "/");
    EXPECT_EQ(StartFolder(QString(), homeFolder), disc);
    // Both trailing separators are gone: home is recognised and offered without its "/", and so is
    // the recent disc.
    EXPECT_EQ(asked, (std::vector<QString>{homeFolder, disc}));
    // The chooser refers to locals of this test, so it must be removed before they go.
    SetCollectionChooser(nullptr);
}

TEST(RecentCollections, KeepsTheLatestFirstOnceEachAndAtMostEight) {
    TempFolder top;
    ScopedEnv config("XDG_CONFIG_HOME", top / "config");
    // Ten additions leave /c9 down to /c2. Adding /c5/ then moves the existing /c5 to the front
    // instead of taking a ninth place.
    for (int n = 0; n < 10; ++n) RecentCollections::Add(QStringLiteral("/c%1").arg(n));
    RecentCollections::Add(QStringLiteral("/c5/"));
    EXPECT_EQ(RecentCollections::List(),
              (QStringList{"/c5", "/c9", "/c8", "/c7", "/c6", "/c4", "/c3", "/c2"}));
    EXPECT_TRUE(std::filesystem::exists(top / "config/volscout/recent.ini"));
}

}  // namespace
