#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_faults.h"
#include "test_files.h"
#include "tests/support/error_message.h"

namespace {

using Names = std::vector<std::string>;

// Runs the test in folder and returns to the old working directory after it.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::string& folder)
        : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(m_old); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path m_old;
};

void ExpectCannotCreate(const std::string& path, std::string_view bytes,
                        const std::string& reason) {
    EXPECT_EQ("Cannot create file " + path + ": " + reason,
              ErrorMessage([&] { WriteFileReplacing(path, bytes); }));
}

// The id of a process that has ended and been reaped: no process has it now.
pid_t EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(FileSystem, WorkingDirectoryAndTrailingDelimiter) {
    TempFolder folder;
    {
        ScopedWorkingDirectory inFolder(folder.Path());
        EXPECT_EQ(std::filesystem::canonical(folder.Path()).string(), CurrentDirectory());
    }
    {
        ScopedWorkingDirectory atRoot("/");
        EXPECT_EQ("/", CurrentDirectory());
    }
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"/", "/"},
        {"/media/disc", "/media/disc/"},
        {"/media/disc/", "/media/disc/"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(expected, IncludeTrailingDelimiter(path));
}

TEST(FileSystem, ExistenceAndFolderCreation) {
    TempFolder folder;
    WriteBytes(folder / "file", "x");
    std::filesystem::create_directory(folder / "dir");
    MakeLink(folder / "file", folder / "filelink");
    MakeFifo(folder / "pipe");

    EXPECT_TRUE(FileExists(folder / "file"));
    EXPECT_TRUE(FileExists(folder / "filelink"));
    EXPECT_FALSE(FileExists(folder / "dir"));
    EXPECT_FALSE(FileExists(folder / "pipe"));
    EXPECT_FALSE(FileExists(folder / "missing"));
    EXPECT_TRUE(FolderExists(folder / "dir"));
    EXPECT_FALSE(FolderExists(folder / "file"));

    // One level only, and an existing folder is a failure.
    EXPECT_TRUE(CreateFolder(folder / "new"));
    EXPECT_TRUE(FolderExists(folder / "new"));
    EXPECT_FALSE(CreateFolder(folder / "new"));
    EXPECT_FALSE(CreateFolder(folder / "a/b"));
    EXPECT_FALSE(FolderExists(folder / "a"));

    // With every parent; an existing folder is fine, a file in the way is not.
    EXPECT_TRUE(ForceFolders(folder / "a/b/c"));
    EXPECT_TRUE(FolderExists(folder / "a/b/c"));
    EXPECT_TRUE(ForceFolders(folder / "a/b/c"));
    EXPECT_FALSE(ForceFolders(folder / "file/sub"));
    EXPECT_FALSE(ForceFolders(""));
}

TEST(FileSystem, AFolderThatCouldNotBeCreatedGivesItsReasonToWhatIsWrittenInIt) {
    // The data folder under a parent that cannot be written (read-only, or
    // closed to the user): a page written there fails for that reason, not
    // for the folder's absence that follows from it.
    TempFolder folder;
    const std::string data = folder / "share/volscout";
    {
        ScopedFileFault fault([&](FileOp op, const std::string& path) {
            return op == FileOp::Create && path == folder / "share/";
        });
        EXPECT_FALSE(ForceFolders(data));
    }
    ExpectCannotCreate(data + "/$Search.html", "x", "Permission denied");
    // Once the folder can be made, the reason is forgotten.
    EXPECT_TRUE(ForceFolders(data));
    std::filesystem::remove(data);
    ExpectCannotCreate(data + "/$Search.html", "x", "No such file or directory");
}

TEST(FileSystem, FindsNamesWhateverTheirCase) {
    TempFolder folder;
    WriteBytes(folder / "VolScout.Cfg", "x");
    WriteBytes(folder / "volscout.ini", "x");
    WriteBytes(folder / "VOLSCOUT.INI", "x");
    WriteBytes(folder / "caf\xE9.htm", "x");
    std::filesystem::create_directory(folder / "Docs");

    struct Case {
        std::string Name, Found;
    } cases[] = {
        {"VOLSCOUT.CFG", "VolScout.Cfg"},
        {"volscout.cfg", "VolScout.Cfg"},
        {"VolScout.Cfg", "VolScout.Cfg"},
        // Of two names that differ only in case, the exact one wins.
        {"volscout.ini", "volscout.ini"},
        {"VOLSCOUT.INI", "VOLSCOUT.INI"},
        {"CAF\xC9.HTM", "caf\xE9.htm"},  // code-page letters too
        {"DOCS", "Docs"},                // folders as well as files
        {"volscout.hlp", ""},
        {"VOLSCOUT.CF", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Found, FindNameIgnoringCase(folder.Folder(), c.Name)) << c.Name;
    }
    EXPECT_EQ("", FindNameIgnoringCase(folder / "missing/", "x"));

    EXPECT_EQ(folder / "VolScout.Cfg", PathIgnoringCase(folder.Folder(), "VOLSCOUT.CFG"));
    EXPECT_EQ(folder / "volscout.hlp", PathIgnoringCase(folder.Folder(), "volscout.hlp"));
}

TEST(FileSystem, ResolvesConfiguredFoldersAgainstTheRealEntries) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Reports/Sub");
    std::filesystem::create_directories(folder / "reports2");
    const std::string base = folder.Folder();

    const std::pair<std::string, std::string> cases[] = {
        {"", base},
        {"REPORTS", base + "Reports/"},
        {"REPORTS\\SUB", base + "Reports/Sub/"},
        {"reports/sub/", base + "Reports/Sub/"},
        {"\\REPORTS\\\\SUB\\", base + "Reports/Sub/"},
        {"REPORTS2", base + "reports2/"},
        // A component with no entry is kept as written, so the path names nothing.
        {"REPORTS\\MISSING\\DEEPER", base + "Reports/MISSING/DEEPER/"},
        {"REPORTS  ", base + "REPORTS  /"},
    };
    for (const auto& [relative, expected] : cases) {
        EXPECT_EQ(expected, ResolveFolderIgnoringCase(base, relative)) << relative;
    }
    EXPECT_EQ("/a/b/c:/d", ToPlatformSeparators("\\a\\b/c:\\d"));
}

TEST(FileSystem, UnwritableMediaIsAskedOfTheProbe) {
    TempFolder folder;
    // A temporary folder can be written, so the real probe says no.
    EXPECT_FALSE(IsOnUnwritableMedia(folder.Path()));

    std::vector<std::string> asked;
    SetUnwritableMediaProbe([&](const std::string& path) {
        asked.push_back(path);
        return path == "/media/cdrom";
    });
    EXPECT_TRUE(IsOnUnwritableMedia("/media/cdrom"));
    EXPECT_FALSE(IsOnUnwritableMedia(folder.Path()));
    EXPECT_EQ((Names{"/media/cdrom", folder.Path()}), asked);

    SetUnwritableMediaProbe(nullptr);
    EXPECT_FALSE(IsOnUnwritableMedia(folder.Path()));
    EXPECT_EQ(2u, asked.size());
}

// Tests run as root, who may write anywhere; a child that has become an
// ordinary user sees the folder as the reader would.
TEST(FileSystem, AFolderClosedToTheUserCountsAsUnwritable) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to take another user's part";
    TempFolder folder;
    std::filesystem::create_directory(folder / "closed");
    std::filesystem::create_directory(folder / "open");
    ASSERT_EQ(0, chmod(folder.Path().c_str(), 0755));
    ASSERT_EQ(0, chmod((folder / "closed").c_str(), 0755));
    ASSERT_EQ(0, chmod((folder / "open").c_str(), 0777));
    const std::string closed = folder / "closed";
    const std::string open = folder / "open";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool asUser = setgid(65534) == 0 && setuid(65534) == 0;
        const bool ok = asUser && IsOnUnwritableMedia(closed) && !IsOnUnwritableMedia(open);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(IsOnUnwritableMedia(closed));  // root may write there
}

TEST(FileSystem, UserDataFolderFollowsXdgDataHome) {
    struct Case {
        std::optional<std::string> DataHome, Home;
        std::string Expected;
    } cases[] = {
        {"/srv/data", "/home/reader", "/srv/data/volscout"},
        {std::nullopt, "/home/reader", "/home/reader/.local/share/volscout"},
        {"", "/home/reader", "/home/reader/.local/share/volscout"},
        // A relative XDG_DATA_HOME is invalid and passed over.
        {"relative/data", "/home/reader", "/home/reader/.local/share/volscout"},
    };
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.DataHome);
        ScopedEnv home("HOME", c.Home);
        EXPECT_EQ(c.Expected, UserDataFolder()) << c.DataHome.value_or("(unset)");
    }
}

TEST(FileSystem, WriteFileReplacingReplacesTheWholeFile) {
    TempFolder folder;
    const std::string path = folder / "$Search.html";
    WriteFileReplacing(path, "first");
    EXPECT_EQ("first", ReadBytes(path));

    // A longer old file leaves nothing of its tail; its permissions stay.
    WriteBytes(path, std::string(5000, 'x'));
    ASSERT_EQ(0, chmod(path.c_str(), 0640));
    WriteFileReplacing(path, std::string("a\0b", 3));
    EXPECT_EQ(std::string("a\0b", 3), ReadBytes(path));
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777);
    WriteFileReplacing(path, "");
    EXPECT_EQ("", ReadBytes(path));
    EXPECT_EQ(Names{"$Search.html"}, AllEntries(folder.Path()));
}

TEST(FileSystem, WriteFileReplacingReplacesALinkNeverWhatItNames) {
    // A link planted where a page or settings file goes, to a file elsewhere
    // (with a NUL in it, which a line-wise rewrite would cut off there), to
    // nothing, and to itself: the link is replaced by a plain file, and its
    // target keeps its bytes and its permissions.
    TempFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    const std::string target = folder / "elsewhere/passwd";
    const std::string targetBytes("root:x:0\0tail\n", 14);
    WriteBytes(target, targetBytes);
    ASSERT_EQ(0, chmod(target.c_str(), 0600));
    MakeLink(target, folder / "volscout.ini");
    MakeLink(folder / "missing", folder / "dangling.html");
    MakeLink(folder / "loop.html", folder / "loop.html");
    for (const std::string name : {"volscout.ini", "dangling.html", "loop.html"}) {
        SCOPED_TRACE(name);
        WriteFileReplacing(folder / name, "new\r\n");
        EXPECT_FALSE(std::filesystem::is_symlink(folder / name));
        EXPECT_EQ("new\r\n", ReadBytes(folder / name));
    }
    EXPECT_EQ(targetBytes, ReadBytes(target));
    struct stat info;
    ASSERT_EQ(0, stat(target.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 07777);
    EXPECT_EQ(Names{"passwd"}, AllEntries(folder / "elsewhere"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(FileSystem, WriteFileReplacingTakesANameOfTheLongestLength) {
    // The temporary name must fit beside a name of 255 bytes, the limit.
    TempFolder folder;
    const std::string path = folder / (std::string(250, 'p') + ".html");
    WriteFileReplacing(path, "first");
    WriteFileReplacing(path, "second");
    EXPECT_EQ("second", ReadBytes(path));
    EXPECT_EQ(Names{std::string(250, 'p') + ".html"}, AllEntries(folder.Path()));
}

TEST(FileSystem, WriteFileReplacingRemovesTemporariesOfEndedWrites) {
    // Temporary files of writes killed before their rename (today's short
    // names, and the longer ones of earlier versions), are removed by the
    // next write into the folder; one whose writer still lives is kept, and
    // so is every other file, hidden or not.
    TempFolder folder;
    const std::string dead = std::to_string(EndedProcessId());
    const std::string live = std::to_string(getppid());
    const Names stale = {".volscout-" + dead + "-0.tmp", ".$Search.html." + dead + "-3.tmp"};
    const Names kept = {".$Search.html." + live + "-0.tmp", ".other.html." + dead + "-0.tmp",
                         ".volscout-" + dead + "-x.tmp",     ".volscout-" + live + "-1.tmp",
                         ".volscout-" + dead + ".tmp",       "volscout-" + dead + "-0.tmp"};
    for (const auto& name : stale) WriteBytes(folder / name, "half a page");
    for (const auto& name : kept) WriteBytes(folder / name, "someone's");
    WriteFileReplacing(folder / "$Search.html", "page");
    Names expected = kept;
    expected.push_back("$Search.html");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, AllEntries(folder.Path()));
}

TEST(FileSystem, WriteFileReplacingThatFailsKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "volscout.ini";
    WriteBytes(path, "old\r\n");
    for (const FileOp failing : {FileOp::Create, FileOp::Write}) {
        SCOPED_TRACE(static_cast<int>(failing));
        ScopedFileFault fault(
            [&](FileOp op, const std::string& p) { return op == failing && p == path; });
        ExpectCannotCreate(
            path, "new\r\n",
            failing == FileOp::Create ? "Permission denied" : "No space left on device");
        EXPECT_EQ("old\r\n", ReadBytes(path));
        EXPECT_EQ(Names{"volscout.ini"}, AllEntries(folder.Path()));
    }

    // A missing folder is not created; a folder or a FIFO in the file's place
    // is not replaced; a file where a folder should be is no folder. The
    // system's reason follows the message.
    std::filesystem::create_directory(folder / "dir");
    MakeFifo(folder / "pipe");
    const std::pair<std::string, std::string> bad[] = {
        {folder / "missing/volscout.ini", "No such file or directory"},
        {folder / "dir", "Is a directory"},
        {folder / "pipe", "Not a regular file"},
        {folder / "volscout.ini/$Search.html", "Not a directory"},
    };
    for (const auto& [badPath, reason] : bad) ExpectCannotCreate(badPath, "new", reason);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
    EXPECT_EQ((Names{"dir", "pipe", "volscout.ini"}), AllEntries(folder.Path()));

    // The next write goes through.
    WriteFileReplacing(path, "new\r\n");
    EXPECT_EQ("new\r\n", ReadBytes(path));
}
