// The directory walk on small trees: which files it examines and in what
// order, the folders and names it leaves alone (hidden ones, links back up its
// own path, other file systems, FIFOs and devices), the path rules of scopes,
// and the text pass after a halt.

#include "engine/directory_walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/result_list.h"
#include "recording_events.h"
#include "platform/collation.h"
#include "platform/dir_listing.h"
#include "platform/file_faults.h"
#include "temp_tree.h"

namespace {

class DirectoryWalkTest : public testing::Test {
protected:
    // Runs walkBody with a walk whose drive root is the temporary tree, and
    // returns the full paths of the files opened, in order.
    template <typename Body>
    std::vector<std::string> Walk(Body walkBody) {
        std::vector<std::string> opened;
        ScopedFileFault openings([&](FileOp op, const std::string& path) {
            if (op == FileOp::Open) opened.push_back(path);
            return false;
        });
        FileScanner scanner("gold", options, halt, &events);
        HitRecorder recorder(results, events);
        DirectoryWalk walk(config, tree.Root(), scanner, recorder, nullptr, events, halt);
        walkBody(walk);
        return opened;
    }

    // The hits so far, in page order; the list is left empty.
    std::vector<ResultLine> TakeHits() { return results.TakeInPageOrder(); }
    std::vector<std::string> TakeHitPaths() {
        std::vector<std::string> paths;
        for (const ResultLine& line : TakeHits()) paths.push_back(line.Path);
        return paths;
    }

    TempTree tree;
    RecordingEvents events;
    std::atomic<bool> halt{false};
    SearchOptions options;
    SearchConfig config;
    Collator collator;
    ResultList results{collator};
};

// The order the walk must take, from the listings themselves: a folder's
// hypertext files, then its text files, then each subfolder in listing order.
void ExpectedOrder(const std::string& folder, bool textFiles, std::vector<std::string>& out) {
    std::vector<DirEntry> entries;
    ListFolder(folder, "*.htm*", ListKind::Files, entries);
    for (const DirEntry& entry : entries) out.push_back(folder + entry.Name);
    if (textFiles) {
        ListFolder(folder, "*.txt", ListKind::Files, entries);
        for (const DirEntry& entry : entries) out.push_back(folder + entry.Name);
    }
    ListFolder(folder, "*.*", ListKind::FilesAndFolders, entries);
    for (const DirEntry& entry : entries) {
        if (entry.IsFolder) ExpectedOrder(folder + entry.Name + "/", textFiles, out);
    }
}

void LayCollection(const TempTree& tree) {
    for (const char* file : {"a.htm", "b.html", "C.HTM", "y.txt", "top.pdf", "sub1/c.htm",
                             "sub1/deep/d.htm", "sub1/notes.txt", "sub2/e.htm", "sub2/f.htm",
                             ".hidden.htm", ".svn/g.htm", "sub2/.cache/h.htm"}) {
        tree.Write(file, "gold");
    }
    tree.MakeFolder("empty");
}

TEST_F(DirectoryWalkTest, FilesOfAFolderComeBeforeItsSubfoldersDepthFirst) {
    LayCollection(tree);
    for (const bool textFiles : {false, true}) {
        config.TXTFILES = textFiles;
        const std::vector<std::string> opened =
            Walk([](DirectoryWalk& walk) { walk.SearchFromRoot(""); });
        std::vector<std::string> expected;
        ExpectedOrder(tree.Root(), textFiles, expected);
        EXPECT_EQ(opened, expected) << "text files " << textFiles;
        EXPECT_EQ(opened.size(), textFiles ? 9u : 7u);
    }
}

TEST_F(DirectoryWalkTest, TellsOfEachFileBeforeExaminingIt) {
    tree.Write("only.htm", "lead");
    tree.Write("found.htm", "<title>Found</title>gold");
    const std::vector<std::string> opened =
        Walk([](DirectoryWalk& walk) { walk.SearchFromRoot(""); });
    std::vector<std::string> expected;
    for (const std::string& path : opened) {
        const std::string name = path.substr(path.rfind('/') + 1);
        expected.push_back("FileBegun:" + name);
        expected.push_back("FileProgress:" + name + " " + std::to_string(name == "only.htm" ? 4 : 24));
        if (name == "found.htm") expected.push_back("DocumentFound:Found 1");
    }
    // The hit ends the scan before its progress is told.
    std::erase(expected, "FileProgress:found.htm 24");
    EXPECT_EQ(events.Calls, expected);
}

TEST_F(DirectoryWalkTest, HiddenNamesAndDotFoldersAreLeftAlone) {
    LayCollection(tree);
    const std::vector<std::string> opened =
        Walk([](DirectoryWalk& walk) { walk.SearchFromRoot(""); });
    for (const std::string& path : opened) {
        EXPECT_EQ(path.find("/."), std::string::npos) << path;
        EXPECT_EQ(path.find(".pdf"), std::string::npos) << path;
    }
}

TEST_F(DirectoryWalkTest, NeverOpensAFifoOrADevice) {
    tree.Write("a.htm", "gold");
    tree.Write("sub/b.htm", "gold");
    ASSERT_EQ(mkfifo((tree / "pipe.htm").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((tree / "sub/pipe.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink(tree / "pipe.htm", tree / "link-to-pipe.htm");
    std::filesystem::create_symlink("/dev/zero", tree / "zero.htm");
    std::filesystem::create_symlink("/dev/null", tree / "sub/null.txt");
    config.TXTFILES = true;
    const std::vector<std::string> opened =
        Walk([](DirectoryWalk& walk) { walk.SearchFromRoot(""); });
    EXPECT_EQ(opened, (std::vector<std::string>{tree / "a.htm", tree / "sub/b.htm"}));
    EXPECT_EQ(results.Count(), 2);
}

TEST_F(DirectoryWalkTest, LinksBackUpItsOwnPathAreNotFollowed) {
    tree.Write("a.htm", "gold");
    tree.Write("sub/b.htm", "gold");
    std::filesystem::create_symlink(tree.Root(), tree / "sub/up");
    std::filesystem::create_symlink(tree / "sub", tree / "sub/self");
    const std::vector<std::string> opened =
        Walk([](DirectoryWalk& walk) { walk.SearchFromRoot(""); });
    EXPECT_EQ(opened, (std::vector<std::string>{tree / "a.htm", tree / "sub/b.htm"}));
}

TEST_F(DirectoryWalkTest, EachFolderIsSearchedOnceHoweverManyWaysLeadToIt) {
    // A chain of folders, each holding two links to the next: 2^12 paths
    // lead to the document at its end, which is opened once.
    constexpr int Depth = 12;
    for (int level = 0; level < Depth; ++level) {
        const std::string folder = tree / ("chain/f" + std::to_string(level));
        std::filesystem::create_directories(folder);
        const std::string next = tree / ("chain/f" + std::to_string(level + 1));
        std::filesystem::create_directory_symlink(next, folder + "/a");
        std::filesystem::create_directory_symlink(next, folder + "/b");
    }
    tree.Write("chain/f" + std::to_string(Depth) + "/doc.htm", "gold");
    const std::vector<std::string> opened =
        Walk([](DirectoryWalk& walk) { walk.SearchFromRoot("chain/f0"); });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].ends_with("/doc.htm")) << opened[0];
    EXPECT_EQ(results.Count(), 1);

    // Overlapping scopes in one run: a folder searched alone is still walked
    // below by a later tree walk; one walked is not searched again.
    tree.Write("docs/d.htm", "gold");
    tree.Write("docs/sub/s.htm", "gold");
    EXPECT_EQ(Walk([](DirectoryWalk& walk) {
                  walk.SearchDirectory("docs");
                  walk.SearchFromRoot("docs");
                  walk.SearchDirectory("docs/sub");
                  walk.SearchFromRoot("DOCS/SUB");
              }),
              (std::vector<std::string>{tree / "docs/d.htm", tree / "docs/sub/s.htm"}));
}

TEST_F(DirectoryWalkTest, AFileThatCannotBeReadIsPassedOverAndListed) {
    for (const char* file : {"a.htm", "b.htm", "c.htm", "sub/d.htm"}) tree.Write(file, "gold");
    const std::string shut = tree / "b.htm";
    const std::string broken = tree / "sub/d.htm";
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return (op == FileOp::Open && path == shut) || (op == FileOp::Read && path == broken);
    });
    FileScanner scanner("gold", options, halt);
    HitRecorder recorder(results, events);
    DirectoryWalk walk(config, tree.Root(), scanner, recorder, nullptr, events, halt);
    walk.SearchFromRoot("");
    EXPECT_EQ(TakeHitPaths(), (std::vector<std::string>{tree / "a.htm", tree / "c.htm"}));
    const std::vector<UnreadableFile> expected = {{shut, "Permission denied"},
                                                   {broken, "Input/output error"}};
    EXPECT_EQ(walk.UnreadableFiles(), expected);
    EXPECT_EQ(events.Unreadable, expected);
}

TEST_F(DirectoryWalkTest, OpensEachFolderOnceAndListsOneThatCannotBeOpened) {
    LayCollection(tree);
    std::filesystem::create_directory_symlink(tree / "sub1", tree / "again");
    config.TXTFILES = true;
    std::vector<std::string> folders;
    const std::string shut = tree / "sub2/";
    std::vector<std::string> opened;
    {
        ScopedFileFault recorder([&](FileOp op, const std::string& path) {
            if (op == FileOp::OpenFolder) folders.push_back(path);
            if (op == FileOp::Open) opened.push_back(path);
            return op == FileOp::OpenFolder && path == shut;
        });
        FileScanner scanner("gold", options, halt);
        HitRecorder hits(results, events);
        DirectoryWalk walk(config, tree.Root(), scanner, hits, nullptr, events, halt);
        walk.SearchFromRoot("");
        // Listed with the reason, since its documents were not searched.
        ASSERT_EQ(walk.UnreadableFiles().size(), 1u);
        EXPECT_EQ(walk.UnreadableFiles()[0].Path, shut);
        EXPECT_EQ(walk.UnreadableFiles()[0].Reason, "Permission denied");
    }
    // The link costs one open, which finds a folder walked before, or the
    // folder it is walked as when the listing gives it first.
    std::vector<DirEntry> entries;
    ListFolder(tree.Root(), "*.*", ListKind::FilesAndFolders, entries);
    const auto first = std::find_if(entries.begin(), entries.end(), [](const DirEntry& entry) {
        return entry.Name == "again" || entry.Name == "sub1";
    });
    ASSERT_NE(first, entries.end());
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> expected = {tree.Root(), tree / "again/", tree / "empty/", shut};
    expected.push_back(tree / "sub1/");
    expected.push_back(tree / (first->Name + "/deep/"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folders, expected);
    // Nothing under the folder that could not be opened; the rest as always.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened.size(), 7u);
    for (const std::string& path : opened) EXPECT_FALSE(path.starts_with(shut)) << path;
}

TEST_F(DirectoryWalkTest, ALinkToAFileOfTheSystemIsPassedOverAndListed) {
    // /proc/self/pagemap reports no size and gives bytes for hours.
    if (!std::filesystem::exists("/proc/self/pagemap")) GTEST_SKIP() << "no /proc";
    tree.Write("a.htm", "gold");
    tree.MakeFolder("sub");
    std::filesystem::create_symlink("/proc/self/pagemap", tree / "sub/map.htm");
    FileScanner scanner("gold", options, halt);
    HitRecorder recorder(results, events);
    DirectoryWalk walk(config, tree.Root(), scanner, recorder, nullptr, events, halt);
    walk.SearchFromRoot("");
    EXPECT_EQ(TakeHitPaths(), std::vector<std::string>{tree / "a.htm"});
    const std::vector<UnreadableFile> expected = {
        {tree / "sub/map.htm", "A file of the system, not a document"}};
    EXPECT_EQ(walk.UnreadableFiles(), expected);
}

TEST_F(DirectoryWalkTest, ADeepTreeHoldsFewFoldersOpenAndKeepsItsOrder) {
    // 100 levels, each with three subfolders holding a document; the walk
    // goes down through the first one listed, so that on the way back up it
    // needs folders it let go long before.
    constexpr int Depth = 100;
    std::string level;
    for (int depth = 0; depth < Depth; ++depth) {
        for (const char* sibling : {"x/", "y/", "z/"}) {
            tree.Write(level + sibling + "d.htm", "gold");
        }
        std::vector<DirEntry> entries;
        ListFolder(tree / level, "*.*", ListKind::FilesAndFolders, entries);
        level += entries.front().IsFolder ? entries.front().Name + "/" : entries.back().Name + "/";
    }
    std::vector<std::string> expected;
    ExpectedOrder(tree.Root(), false, expected);
    ASSERT_EQ(expected.size(), 3u * Depth);

    const auto descriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator{});
    };
    for (const int workers : {0, 2}) {
        SCOPED_TRACE(workers);
        const auto before = descriptors();
        std::ptrdiff_t most = 0;
        std::vector<std::string> opened;
        {
            ScopedFileFault counter([&](FileOp op, const std::string& path) {
                if (op == FileOp::Open) opened.push_back(path);
                most = std::max(most, descriptors() - before);
                return false;
            });
            std::unique_ptr<ScanPool> pool;
            if (workers > 0) pool = std::make_unique<ScanPool>(workers, "gold", options, config, halt);
            FileScanner scanner("gold", options, halt);
            HitRecorder hits(results, events);
            DirectoryWalk walk(config, tree.Root(), scanner, hits, pool.get(), events, halt);
            walk.SearchFromRoot("");
            walk.FinishScans();
        }
        if (workers > 0) {
            // The workers open in any order.
            std::sort(opened.begin(), opened.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(opened, expected);
        EXPECT_EQ(results.TakeInPageOrder().size(), expected.size());
        // The deepest folders of the path, and those of the files queued.
        EXPECT_LT(most, 60);
    }
}

TEST_F(DirectoryWalkTest, AFolderPastTheLongestPathIsListedAndNotEntered) {
    // Levels of 200-letter names, each with a document, made one level at a
    // time relative to the one above, deeper than a path may be long. The
    // walk searches every folder whose path the system can take, and lists
    // the first one past it: its path is all the page and the reader have.
    const std::string name(200, 'd');
    const int levels = PATH_MAX / 201 + 2;
    std::vector<int> folders = {open(tree.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    std::string path = tree.Root();
    std::vector<std::string> reachable;
    std::string tooLong;
    for (int level = 0; level < levels; ++level) {
        ASSERT_EQ(mkdirat(folders.back(), name.c_str(), 0777), 0);
        folders.push_back(openat(folders.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_GE(folders.back(), 0);
        const int file = openat(folders.back(), "d.htm", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_EQ(write(file, "gold", 4), 4);
        close(file);
        path += name + "/";
        if (path.size() < PATH_MAX) {
            reachable.push_back(path + "d.htm");
        } else if (tooLong.empty()) {
            tooLong = path;
        }
    }
    ASSERT_FALSE(tooLong.empty());
    {
        FileScanner scanner("gold", options, halt);
        HitRecorder recorder(results, events);
        DirectoryWalk walk(config, tree.Root(), scanner, recorder, nullptr, events, halt);
        walk.SearchFromRoot("");
        EXPECT_EQ(TakeHitPaths(), reachable);
        const std::vector<UnreadableFile> expected = {{tooLong, "File name too long"}};
        EXPECT_EQ(walk.UnreadableFiles(), expected);
    }
    // The tree's own removal takes whole paths: the deep part goes first.
    for (std::size_t level = folders.size() - 1; level > 0; --level) {
        unlinkat(folders[level], "d.htm", 0);
        close(folders[level]);
        unlinkat(folders[level - 1], name.c_str(), AT_REMOVEDIR);
    }
    close(folders.front());
}

TEST_F(DirectoryWalkTest, StaysOnTheFileSystemItStartsOn) {
    // A folder on another file system, reached through a link in the tree.
    std::string other = "/dev/shm/volscout_walk_XXXXXX";
    if (mkdtemp(other.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
    struct Cleanup {
        std::string path;
        ~Cleanup() { std::filesystem::remove_all(path); }
    } cleanup{other};
    struct stat treeInfo, otherInfo;
    ASSERT_EQ(stat(tree.Root().c_str(), &treeInfo), 0);
    ASSERT_EQ(stat(other.c_str(), &otherInfo), 0);
    if (treeInfo.st_dev == otherInfo.st_dev) GTEST_SKIP() << "/dev/shm is on the same device";

    tree.Write("a.htm", "gold");
    { std::ofstream(other + "/far.htm") << "gold"; }
    std::filesystem::create_symlink(other, tree / "mounted");
    EXPECT_EQ(Walk([](DirectoryWalk& walk) { walk.SearchFromRoot(""); }),
              (std::vector<std::string>{tree / "a.htm"}));
    // A walk that starts there stays there.
    EXPECT_EQ(Walk([](DirectoryWalk& walk) { walk.SearchFromRoot("MOUNTED"); }),
              (std::vector<std::string>{tree / "mounted/far.htm"}));
}

TEST_F(DirectoryWalkTest, ScopePathsResolveUnderTheDriveRootWhateverTheirCase) {
    tree.Write("top.htm", "gold");
    tree.Write("Docs/Part1/p.htm", "<title>P</title>gold");
    tree.Write("Docs/Part1/Sub/s.htm", "gold");
    tree.Write("Other/o.htm", "gold");

    // Recursive, written the Windows way.
    EXPECT_EQ(Walk([](DirectoryWalk& walk) { walk.SearchFromRoot("DOCS\\PART1"); }),
              (std::vector<std::string>{tree / "Docs/Part1/p.htm", tree / "Docs/Part1/Sub/s.htm"}));
    // The link is built from the real names.
    const std::vector<ResultLine> hits = TakeHits();
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().Path, tree / "Docs/Part1/p.htm");
    EXPECT_NE(hits.front().Line.find("file:///" + tree.Root().substr(1) + "Docs/Part1/"),
              std::string::npos);

    // One folder, no subfolder; the empty path is the drive root.
    EXPECT_EQ(Walk([](DirectoryWalk& walk) { walk.SearchDirectory("docs\\part1\\"); }),
              (std::vector<std::string>{tree / "Docs/Part1/p.htm"}));
    EXPECT_EQ(Walk([](DirectoryWalk& walk) { walk.SearchDirectory(""); }),
              (std::vector<std::string>{tree / "top.htm"}));

    // An absolute path is used as it stands by the one-folder search, and put
    // under the drive root by the tree walk, where it names nothing.
    const std::string absolute = tree / "Other";
    EXPECT_EQ(Walk([&](DirectoryWalk& walk) { walk.SearchDirectory(absolute); }),
              (std::vector<std::string>{tree / "Other/o.htm"}));
    EXPECT_TRUE(Walk([&](DirectoryWalk& walk) { walk.SearchFromRoot(absolute); }).empty());

    // A folder that does not exist yields nothing, and no error.
    EXPECT_TRUE(Walk([](DirectoryWalk& walk) { walk.SearchFromRoot("NOWHERE"); }).empty());
    EXPECT_TRUE(Walk([](DirectoryWalk& walk) { walk.SearchDirectory("NOWHERE"); }).empty());
}

TEST_F(DirectoryWalkTest, AHaltEndsThePassAndTheTreeButTheTextPassTakesItsFirstFile) {
    for (const char* file : {"a.htm", "b.htm", "c.htm", "n1.txt", "n2.txt", "sub/d.htm"}) {
        tree.Write(file, "gold");
    }
    config.TXTFILES = true;
    // The first hit halts the run.
    events.OnDocumentFound = [&] { halt = true; };
    const std::vector<std::string> opened =
        Walk([](DirectoryWalk& walk) { walk.SearchFromRoot(""); });

    std::vector<DirEntry> entries;
    ListFolder(tree.Root(), "*.htm*", ListKind::Files, entries);
    const std::string firstPage = tree.Root() + entries[0].Name;
    ListFolder(tree.Root(), "*.txt", ListKind::Files, entries);
    const std::string firstText = tree.Root() + entries[0].Name;
    EXPECT_EQ(opened, (std::vector<std::string>{firstPage, firstText}));
    EXPECT_EQ(results.Count(), 2);
}

}  // namespace
