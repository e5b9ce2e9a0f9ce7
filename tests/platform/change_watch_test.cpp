// The watch on folders and files: what it hears (writing, touching, making,
// removing and renaming; a file watched on its own written through another
// name) and what it does not (reading), and the file systems it does not
// vouch for.

#include "platform/change_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/temp_files.h"

TEST(ChangeWatchTest, HearsEveryChangeToAFolderOrAFileWatchedButNotReading) {
    const struct {
        const char* What;
        std::function<void(const TempFolder& folder, const TempFolder& elsewhere)> Change;
    } changes[] = {
        {"written", [](auto& f, auto&) { std::ofstream(f / "a.htm", std::ios::app) << "more"; }},
        {"touched",
         [](auto& f, auto&) {
             const timespec times[2] = {{1, 0}, {1, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, (f / "a.htm").c_str(), times, 0), 0);
         }},
        {"made", [](auto& f, auto&) { f.Write("new.htm", "new"); }},
        {"removed", [](auto& f, auto&) { std::filesystem::remove(f / "a.htm"); }},
        {"renamed", [](auto& f, auto&) { std::filesystem::rename(f / "a.htm", f / "b.htm"); }},
        {"a folder made", [](auto& f, auto&) { std::filesystem::create_directory(f / "sub"); }},
        {"written in a subfolder",
         [](auto& f, auto&) { std::ofstream(f / "deep/c.htm", std::ios::app) << "more"; }},
        {"written through another name",
         [](auto&, auto& e) { std::ofstream(e / "other.htm", std::ios::app) << "more"; }},
    };
    for (const auto& c : changes) {
        TempFolder folder, elsewhere;
        folder.Write("a.htm", "text");
        folder.Write("deep/c.htm", "text");
        folder.Write("linked.htm", "text");
        std::filesystem::create_hard_link(folder / "linked.htm", elsewhere / "other.htm");
        const auto watch = ChangeWatch::Start();
        ASSERT_NE(watch, nullptr);
        ASSERT_TRUE(watch->AddFolder(folder.Folder()));
        ASSERT_TRUE(watch->AddFolder(folder / "deep/"));
        ASSERT_TRUE(watch->AddFile(folder / "linked.htm"));
        // Reading is no change.
        std::string read;
        for (const char* name : {"a.htm", "deep/c.htm", "linked.htm"}) {
            read += ReadBytes(folder / name);
        }
        EXPECT_EQ(read, "texttexttext");
        EXPECT_TRUE(watch->Unchanged()) << c.What;
        c.Change(folder, elsewhere);
        EXPECT_FALSE(watch->Unchanged()) << c.What;
        EXPECT_FALSE(watch->Unchanged()) << c.What << ": heard once is heard for good";
    }
}

TEST(ChangeWatchTest, RefusesAFileSystemItCannotHearInFull) {
    // The kernel's own view of processes changes without a sound.
    const auto watch = ChangeWatch::Start();
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->AddFolder("/proc/"));
    EXPECT_FALSE(watch->Unchanged());
    EXPECT_TRUE(watch->Refused());
    // A folder or a file gone before it could be watched is a change, not a
    // refusal.
    TempFolder folder;
    for (const bool isFolder : {true, false}) {
        const auto other = ChangeWatch::Start();
        ASSERT_TRUE(other->AddFolder(folder.Folder()));
        EXPECT_FALSE(isFolder ? other->AddFolder(folder / "gone/") : other->AddFile(folder / "gone"));
        EXPECT_FALSE(other->Unchanged());
        EXPECT_FALSE(other->Refused());
    }
}
