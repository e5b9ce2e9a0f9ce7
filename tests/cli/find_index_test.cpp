// volscout-find --build-index run in-process: the index it builds and
// updates, where it puts it, what it prints, its failures (through the
// platform's seams) and Ctrl+C; and searches that answer from it.

#include <signal.h>

#include <filesystem>
#include <regex>

#include "find_fixture.h"
#include "index/index_file.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"

namespace {

// The collection and the cache live in two separate temporary folders, and XDG_CACHE_HOME points
// at the second, so a build without --index leaves the user's real cache alone. The tests drive
// the command through Find from the base class, then open the resulting file through IndexFile to
// see what it really holds.
class FindIndexTest : public FindTest {
protected:
    // The documents of the index at path, by path.
    std::vector<std::string> Indexed(const std::string& path) {
        std::string whyNot;
        // Open is given the collection's folder besides the index path, and its reason for
        // refusing goes into the failure message.
        const auto index = IndexFile::Open(path, m_tree.Folder(), whyNot);
        EXPECT_NE(index, nullptr) << whyNot;
        std::vector<std::string> paths;
        // EXPECT_NE does not end the function, so a null index has to be skipped here; the caller
        // then compares against an empty list.
        if (index) {
            for (const auto& [identity, number] : index->Documents()) paths.push_back(identity.Path);
        }
        // Sorted so that callers can write their expected paths in plain string order, whatever
        // order Documents() gives.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Members are initialized in the order declared: m_cache must stand before m_cacheVariable,
    // whose initializer reads its path.
    TempFolder m_tree;
    TempFolder m_cache;
    ScopedEnv m_cacheVariable{"XDG_CACHE_HOME", m_cache.Path()};
};

}  // namespace

TEST_F(FindIndexTest, BuildsTheIndexThenUpdatesIt) {
    m_tree.Write("VOLSCOUT.CFG", "TITLE=Gazette\n");
    m_tree.Write("a.htm", Doc("Alpha", "gold"));
    m_tree.Write("b/c.htm", Doc("Gamma", "silver"));
    m_tree.Write("b/broken.htm", Doc("Broken", "lead"));
    const std::string index = m_tree / "volscout.idx";
    {
        // Returning true makes the operation fail. Only reads of broken.htm do, and only until
        // this block ends, so the update further down can read it.
        const ScopedFileFault fault([](FileOp op, const std::string& path) {
            return op == FileOp::Read && path.ends_with("broken.htm");
        });
        const FindResult result = Find({"-C", m_tree.Path(), "--build-index", "--index", index});
        // One unreadable document does not fail the build: it is reported on the error stream,
        // left out of the index, and the status stays ExitFound.
        EXPECT_EQ(result.Status, ExitFound) << result.Err;
        EXPECT_EQ(result.Out, "");
        const std::vector<std::string> lines = SplitLines(result.Err);
        // Stops the test here on a wrong count, as the lines are indexed below.
        ASSERT_EQ(lines.size(), 2u) << result.Err;
        EXPECT_EQ(lines[0], "volscout-find: cannot read " + m_tree / "b/broken.htm" +
                                ": Input/output error");
        // The size is matched by its form only, since it depends on the index written. The two
        // documents are a.htm and b/c.htm: neither the configuration file nor the unreadable
        // document counts.
        EXPECT_TRUE(std::regex_match(
            lines[1], std::regex("Gazette: 2 documents indexed \\(2 read, 0 kept, 0 dropped\\) in " +
                                 index + ", [0-9]+\\.[0-9] MB")))
            << lines[1];
        EXPECT_EQ(Indexed(index), (std::vector<std::string>{"a.htm", "b/c.htm"}));
    }
    // Relative to the working directory, as any file named on the command line.
    std::filesystem::remove(m_tree / "b/c.htm");
    // The update finds a.htm unchanged (1 kept), b/c.htm gone (1 dropped), and d.htm and the now
    // readable broken.htm not yet indexed (2 read), which makes 3 documents.
    m_tree.Write("d.htm", Doc("Delta", "tin"));
    // The working directory belongs to the whole process and Find runs inside it, so it is put
    // back before the results are checked.
    const std::string previous = CurrentDirectory();
    ASSERT_EQ(chdir(m_tree.Path().c_str()), 0);
    const FindResult result = Find({"--build-index", "--index", "volscout.idx"});
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    // The message gives the full path, though the command line named only the file.
    EXPECT_NE(result.Err.find("Gazette: 3 documents indexed (2 read, 1 kept, 1 dropped) in " +
                              index),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(Indexed(index), (std::vector<std::string>{"a.htm", "b/broken.htm", "d.htm"}));
}

TEST_F(FindIndexTest, WithoutIndexGoesToTheCacheFolderOrTheCollectionsOwn) {
    m_tree.Write("a.htm", Doc("Alpha", "gold"));
    const std::string cached = m_cache / "volscout/indexes/" +
                               CollectionFileStem(m_tree.Folder()) + ".idx";
    FindResult result = Find({"-C", m_tree.Path(), "--build-index"});
    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    EXPECT_EQ(Indexed(cached), std::vector<std::string>{"a.htm"});
    // A collection that ships one has it updated in place, whatever its case.
    std::filesystem::copy_file(cached, m_tree / "VOLSCOUT.IDX");
    // Written after the index was copied, so the copy knows a.htm alone: the update keeps that one
    // and reads this one.
    m_tree.Write("b.htm", Doc("Beta", "gold"));
    result = Find({"-C", m_tree.Path(), "--build-index"});
    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    EXPECT_NE(result.Err.find("(1 read, 1 kept, 0 dropped) in " + m_tree / "VOLSCOUT.IDX"),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(Indexed(m_tree / "VOLSCOUT.IDX"), (std::vector<std::string>{"a.htm", "b.htm"}));
}

TEST_F(FindIndexTest, FailuresAreErrorsThatChangeNothing) {
    m_tree.Write("a.htm", Doc("Alpha", "gold"));
    // Each case holds the arguments that follow the collection's folder and the exact error text
    // expected for them.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } usage[] = {
        {{"--build-index", "gold"},
         "volscout-find: --build-index takes no search text\nTry \"volscout-find --help\".\n"},
        {{"--index", "x.idx", "--no-index", "gold"},
         "volscout-find: --index and --no-index exclude each other\n"
         "Try \"volscout-find --help\".\n"},
        {{"--build-index", "--index", ""},
         "volscout-find: --index needs a file name\nTry \"volscout-find --help\".\n"},
    };
    for (const auto& c : usage) {
        std::vector<std::string> args = {"-C", m_tree.Path()};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const FindResult result = Find(args);
        EXPECT_EQ(result.Status, ExitError);
        EXPECT_EQ(result.Err, c.Err);
    }

    // The folder of the index cannot be written.
    const std::string index = m_cache / "volscout.idx";
    // Refuses to create anything under the cache folder while the documents stay readable, so the
    // build fails over its output and not its input.
    const ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::Create && path.starts_with(m_cache.Path());
    });
    const FindResult result = Find({"-C", m_tree.Path(), "--build-index", "--index", index});
    EXPECT_EQ(result.Status, ExitError);
    EXPECT_EQ(result.Err,
              "volscout-find: Cannot create file " + index + ": Permission denied\n");
    // Holds for the usage errors above as well, as their cache folder is this same one: no run may
    // leave a file or folder behind.
    EXPECT_TRUE(std::filesystem::is_empty(m_cache.Path()));
}

TEST_F(FindIndexTest, CtrlCHaltsTheBuildAndLeavesTheIndexInPlace) {
    for (int i = 0; i < 20; ++i) m_tree.Write("d" + std::to_string(i) + ".htm", Doc("D", "gold"));
    const std::string index = m_cache / "volscout.idx";
    ASSERT_EQ(Find({"-C", m_tree.Path(), "--build-index", "--index", index}).Status, ExitFound);
    const std::string before = ReadBytes(index);
    // Going from "gold" to "tin" changes each document's text and size, so the index in place is
    // out of date and the second build has documents to read.
    for (int i = 0; i < 20; ++i) m_tree.Write("d" + std::to_string(i) + ".htm", Doc("D", "tin"));
    // The fault serves as a hook here: it raises the signal as d3.htm is opened, then returns
    // false so that the open itself goes ahead. The interrupt thus arrives in the middle of the
    // build and needs no timing.
    const ScopedFileFault interrupt([&](FileOp op, const std::string& path) {
        if (op == FileOp::Open && path == m_tree / "d3.htm") raise(SIGINT);
        return false;
    });
    const FindResult result =
        Find({"-j", "1", "-C", m_tree.Path(), "--build-index", "--index", index});
    EXPECT_EQ(result.Status, ExitHalted);
    EXPECT_EQ(result.Err, "Index build halted with Ctrl+C; the index in place is as it was.\n");
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(ReadBytes(index) == before);
    // The index is the single entry expected; a temporary file left by the halted build would make
    // it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_cache.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A search answers from the collection's index and says so; the results are
// those of a search without it, also once documents have changed, been
// added, removed or renamed since the build. An index that cannot be
// trusted is passed over with the reason; --no-index and the quick scan
// read every file.
TEST_F(FindIndexTest, ASearchAnswersFromTheIndexWithTheSameResults) {
    // The reference puts "amp" in the file's source but not in the text a reader sees, which is
    // what the search for "amp" below tries out.
    m_tree.Write("a.htm", Doc("Alpha", "gold &amp; silver"));
    m_tree.Write("b/c.htm", Doc("Gamma", "silver"));
    m_tree.Write("b/d.htm", Doc("Delta", "Gold rush"));
    m_tree.Write("e.htm", Doc("Epsilon", "lead"));
    const std::string index = m_tree / "volscout.idx";
    // The collection's own index, as a publisher ships it.
    ASSERT_EQ(Find({"-C", m_tree.Path(), "--build-index", "--index", index}).Status, ExitFound);
    // Runs each search twice, with the index and with --no-index, and wants equal output and
    // status: four sets of options by five texts, so twenty pairs per call.
    const auto same = [&](const std::string& label) {
        for (const std::vector<std::string> options :
             {std::vector<std::string>{}, {"--all-words"}, {"--whole-words"}, {"--json"}}) {
            for (const std::string text : {"gold", "silver gold", "amp", "gold rush", "lead"}) {
                std::vector<std::string> args = {"-C", m_tree.Path(), "--null"};
                args.insert(args.end(), options.begin(), options.end());
                // Copied before the search text is added, so the two command lines differ in
                // --no-index alone.
                std::vector<std::string> plain = args;
                plain.push_back("--no-index");
                plain.push_back(text);
                args.push_back(text);
                const FindResult indexed = Find(args);
                const FindResult read = Find(plain);
                const std::string what = label + ": " + text;
                EXPECT_EQ(indexed.Out, read.Out) << what;
                EXPECT_EQ(indexed.Status, read.Status) << what;
                // Position 0 means the error stream opens with this line, ahead of anything else
                // the search reports.
                EXPECT_EQ(indexed.Err.find("volscout-find: using the index " + index + "\n"), 0u)
                    << what << "\n" << indexed.Err;
                EXPECT_EQ(read.Err.find("using the index"), std::string::npos) << what;
            }
        }
    };
    same("as built");
    // Changed since the build: the index answers for the others.
    m_tree.Write("e.htm", Doc("Epsilon", "gold now"));
    // With these changes only a.htm is as it was indexed. "gold rush" stood only in b/d.htm and
    // "lead" only in e.htm, so a stale answer from the index would show up as a difference.
    std::filesystem::rename(m_tree / "b/c.htm", m_tree / "b/moved.htm");
    std::filesystem::remove(m_tree / "b/d.htm");
    m_tree.Write("f.htm", Doc("Phi", "silver and gold"));
    same("after changes");

    const FindResult quick = Find({"-C", m_tree.Path(), "--quick", "gold"});
    // Neither the "using" nor the "not using" message may appear.
    EXPECT_EQ(quick.Err.find("index"), std::string::npos) << quick.Err;
    // Damaged: passed over, the reason told, the collection read.
    m_tree.Write("volscout.idx", "not an index at all");
    const FindResult damaged = Find({"-C", m_tree.Path(), "--null", "gold"});
    EXPECT_EQ(damaged.Status, ExitFound);
    EXPECT_EQ(damaged.Err.find("volscout-find: not using the index: "), 0u) << damaged.Err;
    EXPECT_EQ(damaged.Out, Find({"-C", m_tree.Path(), "--null", "--no-index", "gold"}).Out);
}

TEST_F(FindIndexTest, ACollectionOnAReadOnlyMediumIsSearchedWithItsIndexAndNeverWritten) {
    m_tree.Write("a.htm", Doc("Alpha", "gold"));
    m_tree.Write("b/c.htm", Doc("Gamma", "silver and gold"));
    const std::string shipped = m_tree / "volscout.idx";
    ASSERT_EQ(Find({"-C", m_tree.Path(), "--build-index", "--index", shipped}).Status, ExitFound);
    // Lists every entry below the folder with its modification time, and its size if it is a
    // regular file, so that comparing two lists shows what was added, removed or rewritten.
    const auto everything = [&] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_tree.Path())) {
            files.push_back(entry.path().string() + " " +
                            std::to_string(entry.last_write_time().time_since_epoch().count()) +
                            (entry.is_regular_file() ? " " + std::to_string(entry.file_size())
                                                     : ""));
        }
        // Directory iteration has no set order, so two lists compare equal only once sorted.
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> burnt = everything();

    // The medium as a disc: said to be read-only, and nothing can be made on it.
    SetUnwritableMediaProbe(
        [&](const std::string& path) { return path.starts_with(m_tree.Path()); });
    // Clears the probe however the test body ends; it would otherwise stay set for later tests
    // with a lambda that refers to this fixture.
    struct ProbeBack {
        ~ProbeBack() { SetUnwritableMediaProbe(nullptr); }
    } probeBack;
    const ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return (op == FileOp::Create || op == FileOp::Write) && path.starts_with(m_tree.Path());
    });
    // The reference for both indexed searches below, got by reading the documents themselves.
    const std::string found = Find({"-C", m_tree.Path(), "--null", "--no-index", "gold"}).Out;
    FindResult result = Find({"-C", m_tree.Path(), "--null", "gold"});
    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    EXPECT_EQ(result.Out, found);
    // The whole error stream is compared, so a complaint about a failed write would show too. The
    // two found are a.htm and b/c.htm.
    EXPECT_EQ(result.Err, "volscout-find: using the index " + shipped + "\nvolscout: found 2\n");
    EXPECT_EQ(everything(), burnt);

    // A build for it goes to the reader's cache folder, and searches use that
    // one from then on: here the shipped one has been damaged on the way.
    std::filesystem::remove(shipped);
    m_tree.Write("volscout.idx", "not an index at all");
    // A new snapshot, because the test itself has just replaced the shipped index.
    const std::vector<std::string> damaged = everything();
    result = Find({"-C", m_tree.Path(), "--null", "gold"});
    EXPECT_EQ(result.Err.find("volscout-find: not using the index: "), 0u) << result.Err;
    const std::string cached = m_cache / "volscout/indexes/" +
                               CollectionFileStem(m_tree.Folder()) + ".idx";
    result = Find({"-C", m_tree.Path(), "--build-index"});
    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    // Nothing is kept: the damaged index offers nothing to carry over and the cache has none yet,
    // so both documents are read.
    EXPECT_NE(result.Err.find("(2 read, 0 kept, 0 dropped) in " + cached), std::string::npos)
        << result.Err;
    result = Find({"-C", m_tree.Path(), "--null", "gold"});
    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    EXPECT_EQ(result.Out, found);
    // The damaged index is no longer mentioned once the cached one answers.
    EXPECT_EQ(result.Err, "volscout-find: using the index " + cached + "\nvolscout: found 2\n");
    EXPECT_EQ(everything(), damaged);
}
