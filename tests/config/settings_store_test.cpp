/*
 * Checks the store that keeps window and search settings as "key=value" lines. Opening it with a
 * file name and a collection's folder decides the path and reads what is there; gets and puts then
 * work on a list of lines in memory, and SaveSettings or CloseSettings writes that list out. The
 * file lies in the collection's folder, or in the user's data folder when the media cannot be
 * written. The fixture replaces the probe that decides this and points the data folder at a
 * temporary one, so each test picks its place. Injected file faults show what survives a failed
 * read or write.
 */
#include "config/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "tests/support/error_message.h"
#include "tests/support/fake_window.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"

namespace {

// A working directory on a hard disk unless a test says otherwise, and a data
// folder of the test's own.
class SettingsStoreTest : public testing::Test {
protected:
    // The "share" folder does not exist yet, so a test that needs the data folder also checks that
    // missing parents are made.
    SettingsStoreTest() : m_dataHome("XDG_DATA_HOME", m_data.Path() + "/share") {
        SetUnwritableMediaProbe([](const std::string&) { return false; });
    }
    // The probe is set outside the fixture and would outlive it; some tests install one that
    // refers to m_work, which is gone after this.
    ~SettingsStoreTest() override { SetUnwritableMediaProbe(nullptr); }

    std::string IniPath() const { return m_work / "volscout.ini"; }
    // Opens the store on a file holding text.
    void OpenWith(const std::string& text) {
        WriteBytes(IniPath(), text);
        // The file was just written, so opening must report that it read one. A failed assertion
        // here leaves only this helper, not the calling test.
        ASSERT_TRUE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    }
    // Path() still names the file after the close, which is what makes reading it back possible.
    std::string CloseAndRead() {
        m_store.CloseSettings();
        return ReadBytes(m_store.Path());
    }

    TempFolder m_work;
    TempFolder m_data;
    // Must come after m_data, whose path its initializer uses: members are built in the order of
    // declaration.
    ScopedEnv m_dataHome;
    SettingsStore m_store;
};

TEST_F(SettingsStoreTest, OnAHardDiskTheFileIsInTheWorkingDirectory) {
    EXPECT_FALSE(IsCDROMDrive(m_work.Path()));
    // False means that there were no settings to read, not that opening failed: the path is set
    // and the store takes puts.
    EXPECT_FALSE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    EXPECT_EQ(IniPath(), m_store.Path());
    EXPECT_FALSE(m_store.OpenSettings("volscout.ini", m_work.Path() + "/"));
    EXPECT_EQ(IniPath(), m_store.Path());

    m_store.PutSetting("srchtext", "word");
    EXPECT_EQ("srchtext=word\r\n", CloseAndRead());
    EXPECT_FALSE(m_store.IsOpen());
}

TEST_F(SettingsStoreTest, OnOpticalMediaTheFileIsTheCollectionsOwnInTheDataFolder) {
    // Only paths in the working directory count as unwritable; the data folder lies in another
    // temporary folder.
    SetUnwritableMediaProbe(
        [&](const std::string& path) { return path.starts_with(m_work.Path()); });
    EXPECT_TRUE(IsCDROMDrive(m_work.Path()));
    const std::string dataFolder = m_data.Path() + "/share/volscout";
    ASSERT_EQ(dataFolder, UserDataFolder());

    // The folder's name, then a hash of its whole path; the data folder and
    // its missing parents are made on opening.
    EXPECT_FALSE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    const std::string path = m_store.Path();
    const std::string name = std::filesystem::path(m_work.Path()).filename().string();
    EXPECT_TRUE(path.starts_with(dataFolder + "/collections/" + name + "-")) << path;
    EXPECT_TRUE(path.ends_with(".ini")) << path;
    // Sixteen characters of hash and the four of ".ini".
    EXPECT_EQ(path.size(), (dataFolder + "/collections/" + name + "-").size() + 16 + 4) << path;
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder + "/collections"));
    // A trailing slash must not change the hash, or one collection would end up with two files.
    EXPECT_EQ(path, CollectionSettingsPath("volscout.ini", m_work.Path() + "/"));

    m_store.PutSettingFlag("case", true);
    EXPECT_EQ("case=y\r\n", CloseAndRead());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    // An existing data folder is no error.
    EXPECT_TRUE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    // The file written at the close above is found again through the same path.
    EXPECT_TRUE(m_store.GetSettingFlag("case"));
}

TEST_F(SettingsStoreTest, EachReadOnlyCollectionHasItsOwnFile) {
    SetUnwritableMediaProbe([](const std::string&) { return true; });
    const TempFolder other;
    ASSERT_FALSE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    m_store.PutSettingFlag("case", true);
    m_store.CloseSettings();

    SettingsStore second;
    EXPECT_FALSE(second.OpenSettings("volscout.ini", other.Path()));
    EXPECT_NE(m_store.Path(), second.Path());
    EXPECT_FALSE(second.GetSettingFlag("case"));

    // Names that no file system would take are made plain; the root has one.
    const std::string odd = CollectionSettingsPath("volscout.ini", "/media/Disc 1: \xC3\xA9t\xC3\xA9");
    // The space, the colon, the second space and the bytes of the accented letter each become "_",
    // which gives "Disc_1" followed by at least three of them.
    EXPECT_TRUE(odd.find("/collections/Disc_1___") != std::string::npos) << odd;
    // The root has no last folder name, so "collection" takes its place.
    EXPECT_TRUE(CollectionSettingsPath("volscout.ini", "/").find("/collections/collection-") !=
                std::string::npos);
    // Both folders are called "disc"; only the hash of the whole path keeps their files apart.
    EXPECT_NE(CollectionSettingsPath("volscout.ini", "/a/disc"),
              CollectionSettingsPath("volscout.ini", "/b/disc"));
}

TEST_F(SettingsStoreTest, TheSharedFileOfEarlierVersionsIsEachCollectionsStart) {
    SetUnwritableMediaProbe([](const std::string&) { return true; });
    const std::string shared = m_data.Path() + "/share/volscout/volscout.ini";
    std::filesystem::create_directories(m_data.Path() + "/share/volscout");
    WriteBytes(shared, "case=y\r\nsrchtext=old\r\n");

    // Read as the starting values, and left as it was for the next disc.
    ASSERT_TRUE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    EXPECT_TRUE(m_store.GetSettingFlag("case"));
    m_store.PutSettingFlag("case", false);
    // The whole list goes into the new file, so the search text that was only inherited is kept
    // there too.
    EXPECT_EQ("case=n\r\nsrchtext=old\r\n", CloseAndRead());
    EXPECT_NE(shared, m_store.Path());
    EXPECT_EQ("case=y\r\nsrchtext=old\r\n", ReadBytes(shared));

    // Once the collection has its own file, the shared one no longer counts.
    WriteBytes(shared, "case=y\r\nsrchtext=newer\r\n");
    ASSERT_TRUE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    EXPECT_FALSE(m_store.GetSettingFlag("case"));
    // Not "newer": the collection's own file now decides, and the two are not merged.
    EXPECT_EQ("old", m_store.GetSetting("srchtext"));
}

TEST_F(SettingsStoreTest, AFileNamedInOtherCaseIsReadAndWrittenUnderItsName) {
    WriteBytes(m_work / "VOLSCOUT.INI", "srchtext=old\r\n");
    ASSERT_TRUE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    // The store takes over the name it found, so closing rewrites that file and does not put a
    // second one beside it.
    EXPECT_EQ(m_work / "VOLSCOUT.INI", m_store.Path());
    EXPECT_EQ("old", m_store.GetSetting("srchtext"));
    m_store.PutSetting("srchtext", "new");
    EXPECT_EQ("srchtext=new\r\n", CloseAndRead());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

// Reading and writing both use the first line of a key, and the second stays untouched in the
// file. The configuration file works the other way round: there the last line wins.
TEST_F(SettingsStoreTest, OnlyTheFirstLineOfAKeyCounts) {
    OpenWith("case=Y\r\ncase=n\r\n");
    EXPECT_TRUE(m_store.GetSettingFlag("case"));
    m_store.PutSettingFlag("case", false);
    EXPECT_EQ("case=n\r\ncase=n\r\n", CloseAndRead());
}

// The "=" is part of the comparison, so "scope10=y" does not answer for "scope1", nor "Case=y" for
// "Cas". Lines that are no settings are written back in their place, with their line ends turned
// into CR LF, and new keys go to the end.
TEST_F(SettingsStoreTest, KeysMatchByteForByteWithTheirEqualsSign) {
    OpenWith("Case=y\nscope10=y\nnoise\n[section]\n");
    EXPECT_FALSE(m_store.GetSettingFlag("case"));
    EXPECT_FALSE(m_store.GetSettingFlag("scope1"));
    EXPECT_EQ("", m_store.GetSetting("Cas"));
    m_store.PutSettingFlag("case", true);
    m_store.PutSettingFlag("scope1", false);
    EXPECT_EQ("Case=y\r\nscope10=y\r\nnoise\r\n[section]\r\ncase=y\r\nscope1=n\r\n",
              CloseAndRead());
}

// A flag is true only for exactly "y" or "Y". A number may have leading spaces, a sign or "$" for
// hexadecimal, so $1F is 31; a trailing space, an empty value or one beyond 32 bits gives the
// caller's default. 2147483648 is one too large, while -2147483648 just fits.
TEST_F(SettingsStoreTest, ReadsValuesAsWritten) {
    OpenWith(
        "y1=y\ny2=Y\nyes=yes\nspaced= y\nno=n\n"
        "i1=abc\ni2=40 \ni3= 40\ni4=-40\ni5=+7\ni6=$1F\ni7=\ni8=2147483648\ni9=-2147483648\n"
        "text=a=b \n");
    const std::vector<std::pair<std::string, bool>> flags = {
        {"y1", true},      {"y2", true},  {"yes", false},
        {"spaced", false}, {"no", false}, {"absent", false},
    };
    for (const auto& [key, flag] : flags) EXPECT_EQ(flag, m_store.GetSettingFlag(key)) << key;

    const std::vector<std::pair<std::string, std::int32_t>> numbers = {
        {"i1", 99}, {"i2", 99}, {"i3", 40}, {"i4", -40},       {"i5", 7},
        {"i6", 31}, {"i7", 99}, {"i8", 99}, {"i9", INT32_MIN}, {"absent", 99},
    };
    for (const auto& [key, number] : numbers) {
        // The default 99 appears nowhere in the file, so getting it back proves the value was
        // refused.
        EXPECT_EQ(number, m_store.GetSettingInt(key, 99)) << key;
    }
    EXPECT_EQ("a=b ", m_store.GetSetting("text"));
    EXPECT_EQ("", m_store.GetSetting("absent"));
}

TEST_F(SettingsStoreTest, ALongTextIsWrittenWholeAndReadBackCut) {
    EXPECT_FALSE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    const std::string text(300, 'x');
    m_store.PutSetting("srchtext", text);
    EXPECT_EQ("srchtext=" + text + "\r\n", CloseAndRead());

    ASSERT_TRUE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    // The cut to 255 characters happens in reading; the file still holds all 300.
    EXPECT_EQ(std::string(255, 'x'), m_store.GetSetting("srchtext"));
}

TEST_F(SettingsStoreTest, RestoresTheWindowWithinTheScreen) {
    // 900 wide at 300 on an 800-pixel screen: narrowed to 800 - 300 - 10.
    OpenWith("mainwindLeft=300\nmainwindTop=50\nmainwindHeight=700\nmainwindWidth=900\n");
    // The arguments are left, top, width and height, then the width and height of the screen.
    FakeWindow window(8, 82, 330, 94, 800, 600);
    m_store.RestoreWindowPos("mainwind", window);
    EXPECT_EQ(300, window.Left());
    EXPECT_EQ(50, window.Top());
    EXPECT_EQ(490, window.Width());
    // The height is cut like the width: 50 + 700 passes the 600-pixel screen, so 600 - 50 - 10 is
    // left.
    EXPECT_EQ(540, window.Height());
}

// Each value stands alone: "abc" and "40 " are no numbers, so left and top stay at 8 and 82, while
// the valid height and width still apply.
TEST_F(SettingsStoreTest, RestoringKeepsAWindowThatFitsAndSkipsBadValues) {
    OpenWith("mainwindLeft=abc\nmainwindTop=40 \nmainwindHeight=100\nmainwindWidth=200\n");
    FakeWindow window(8, 82, 330, 94, 800, 600);
    m_store.RestoreWindowPos("mainwind", window);
    EXPECT_EQ(8, window.Left());
    EXPECT_EQ(82, window.Top());
    EXPECT_EQ(200, window.Width());
    EXPECT_EQ(100, window.Height());

    // Values whose sum overflows an int are compared without wrapping.
    SettingsStore store;
    WriteBytes(IniPath(), "wLeft=2147483647\nwTop=-2147483648\nwWidth=2147483647\n");
    ASSERT_TRUE(store.OpenSettings("volscout.ini", m_work.Path()));
    store.RestoreWindowPos("w", window);
    EXPECT_EQ(2147483647, window.Left());
    // The width is computed from the restored left edge with no lower limit, so it comes out
    // negative here.
    EXPECT_EQ(800 - 2147483647 - 10, window.Width());
    // The file has no height, so the one from the first restore remains; with a top edge this far
    // up it needs no cut.
    EXPECT_EQ(100, window.Height());
}

TEST_F(SettingsStoreTest, AFirstRunWritesTheKeysInTheOrderOfTheirFirstPut) {
    EXPECT_FALSE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    // Asking for a missing key adds no line: the search text is asked for first, yet its line
    // comes after those of the window, which were put first.
    EXPECT_EQ("", m_store.GetSetting("srchtext"));
    EXPECT_FALSE(m_store.GetSettingFlag("case"));
    EXPECT_EQ(-1, m_store.GetSettingInt("mainwindLeft", -1));

    m_store.SaveWindowPos("mainwind", FakeWindow(8, 82, 330, 94, 1024, 768));
    m_store.PutSetting("srchtext", "");
    m_store.PutSettingFlag("scope0", true);
    m_store.PutSettingFlag("case", false);
    m_store.PutSettingFlag("notontop", false);
    m_store.PutSettingFlag("qsearch", false);
    EXPECT_EQ(
        "mainwindLeft=8\r\nmainwindTop=82\r\nmainwindHeight=94\r\nmainwindWidth=330\r\n"
        "srchtext=\r\nscope0=y\r\ncase=n\r\nnotontop=n\r\nqsearch=n\r\n",
        CloseAndRead());
}

TEST_F(SettingsStoreTest, AFailedCloseKeepsTheOldFileAndCanBeRetried) {
    for (const FileOp failing : {FileOp::Create, FileOp::Write}) {
        SCOPED_TRACE(static_cast<int>(failing));
        OpenWith("srchtext=old\r\nother=kept\r\n");
        m_store.PutSetting("srchtext", "new");
        m_store.PutSettingInt("mainwindLeft", -5);
        {
            // Takes in the whole folder and not just the settings file, so writing under another
            // name first would fail as well. The inner block ends the fault before the retry.
            ScopedFileFault fault([&](FileOp op, const std::string& path) {
                return op == failing && path.starts_with(m_work.Path());
            });
            // Either failure names the settings file itself and differs only in the system's
            // reason.
            EXPECT_EQ(
                "Cannot create file " + IniPath() + ": " +
                    (failing == FileOp::Create ? "Permission denied" : "No space left on device"),
                ErrorMessage([&] { m_store.CloseSettings(); }));
        }
        EXPECT_EQ("srchtext=old\r\nother=kept\r\n", ReadBytes(IniPath()));
        // Nothing half-written is left beside it.
        EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(m_work.Path()),
                                   std::filesystem::directory_iterator()));
        // The store must stay open with its changes after the failure, or the second close would
        // have nothing to write.
        EXPECT_TRUE(m_store.IsOpen());
        EXPECT_EQ("new", m_store.GetSetting("srchtext"));

        EXPECT_EQ("srchtext=new\r\nother=kept\r\nmainwindLeft=-5\r\n", CloseAndRead());
    }
}

TEST_F(SettingsStoreTest, SavingWritesTheFileAndKeepsTheStoreOpen) {
    OpenWith("srchtext=old\r\nother=kept\r\n");
    m_store.PutSetting("srchtext", "new");
    m_store.SaveSettings();
    EXPECT_EQ("srchtext=new\r\nother=kept\r\n", ReadBytes(IniPath()));
    EXPECT_TRUE(m_store.IsOpen());
    EXPECT_EQ("new", m_store.GetSetting("srchtext"));

    // A failed save leaves the old file; the list goes on, and the close
    // writes everything put since.
    m_store.PutSettingFlag("case", true);
    {
        ScopedFileFault fault([&](FileOp op, const std::string& path) {
            return op == FileOp::Write && path.starts_with(m_work.Path());
        });
        EXPECT_EQ("Cannot create file " + IniPath() + ": No space left on device",
                  ErrorMessage([&] { m_store.SaveSettings(); }));
    }
    // This is what the last successful save wrote; the flag put since then is still only in
    // memory.
    EXPECT_EQ("srchtext=new\r\nother=kept\r\n", ReadBytes(IniPath()));
    EXPECT_TRUE(m_store.IsOpen());
    EXPECT_EQ("srchtext=new\r\nother=kept\r\ncase=y\r\n", CloseAndRead());

    // A store that is not open writes nothing.
    std::filesystem::remove(IniPath());
    // The close above ended the session and the file was removed, so a save that wrote anything
    // would bring it back.
    m_store.SaveSettings();
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(SettingsStoreTest, AFileThatCannotBeOpenedIsAnError) {
    WriteBytes(IniPath(), "srchtext=old\r\n");
    // The file exists and only opening it fails. That must be an error: taken for a first run, it
    // would let a later close replace the old settings.
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::Open && path == IniPath();
    });
    EXPECT_EQ("Cannot open file " + IniPath() + ": Permission denied",
              ErrorMessage([&] { m_store.OpenSettings("volscout.ini", m_work.Path()); }));
    EXPECT_EQ("", m_store.GetSetting("srchtext"));
}

TEST_F(SettingsStoreTest, ALinkInTheFilesPlaceIsNeitherReadNorWrittenThrough) {
    // A collection may come with "volscout.ini" linking to any file of the
    // reader's: that file must not be rewritten (cut at its first NUL, with
    // settings lines added), nor its lines copied into the collection.
    TempFolder elsewhere;
    const std::string target = elsewhere / "private";
    // The length is given so that the bytes after the NUL belong to the text: 10 for the line, 1
    // for the NUL and 6 for "binary".
    const std::string targetBytes("secret=1\r\n\0binary", 17);
    WriteBytes(target, targetBytes);
    ASSERT_EQ(0, symlink(target.c_str(), IniPath().c_str()));

    // The link is treated as if no settings file were there.
    EXPECT_FALSE(m_store.OpenSettings("volscout.ini", m_work.Path()));
    EXPECT_EQ("", m_store.GetSetting("secret"));
    m_store.PutSetting("srchtext", "word");
    EXPECT_EQ("srchtext=word\r\n", CloseAndRead());
    // The close has put a regular file in the place of the link.
    EXPECT_FALSE(std::filesystem::is_symlink(IniPath()));
    EXPECT_EQ(targetBytes, ReadBytes(target));
}

}  // namespace
