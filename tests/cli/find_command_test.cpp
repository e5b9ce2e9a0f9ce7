// volscout-find run in-process on the sample collection and on small fixture
// trees: what it finds and prints, its usage errors, file failures injected
// through the platform's seam, and a halt by a SIGINT sent while it runs.

#include <signal.h>

#include <filesystem>
#include <regex>

#include "find_fixture.h"
#include "platform/file_faults.h"

namespace {

const std::string Sample = std::filesystem::canonical(VOLSCOUT_SAMPLE_DIR).string();

// A link's path with its %XX escapes read back.
std::string PercentDecoded(const std::string& url) {
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

// ---- The sample collection ----

struct SampleCase {
    std::vector<std::string> Args;
    std::vector<std::string> Expected;  // paths under the sample, in page order
};

TEST_F(FindTest, SampleSearchesListTheExpectedDocumentsInPageOrder) {
    const SampleCase cases[] = {
        // Titles sort with their numbers aligned: Volume 4 before Volume 12.
        {{"pump house", "--sort", "title"},
         {"guide/birds/bittern.htm", "bulletins/vol04.htm", "bulletins/vol12.htm"}},
        {{"pump house", "--sort", "path"},
         {"bulletins/vol04.htm", "bulletins/vol12.htm", "guide/birds/bittern.htm"}},
        // Found in entity form in the pages and as a raw byte in a text file.
        {{"café", "--scope", "4"},
         {"minutes/extraordinary-1953.txt", "minutes/1951-annual.htm", "minutes/1952-annual.htm",
          "minutes/1953-annual.htm"}},
        {{"RÉSUMÉ"}, {"minutes/resume-1952.htm"}},
        {{"Résumé", "--match-case"}, {"minutes/resume-1952.htm"}},
        {{"kingfisher", "--match-case"}, {"guide/index.htm", "minutes/resume-1952.htm"}},
        // The hidden ".notes" folder is never entered.
        {{"draft"}, {}},
        // Across a line break: the full scan finds it, the quick scan does not.
        {{"sways with the reeds"}, {"guide/birds/bittern.htm"}},
        {{"sways with the reeds", "--quick"}, {}},
        {{"bill pointing at the sky", "--quick"}, {"guide/birds/bittern.htm"}},
        // Non-recursive Birds and Minutes: nothing from plants or bulletins;
        // the page whose title starts with the word first, the others by
        // how often they hold it.
        {{"marsh", "--scope", "3", "--scope", "4"},
         {"guide/birds/marsh-harrier.htm", "minutes/musee-visit.htm", "minutes/1951-annual.htm",
          "guide/birds/reed-warbler.htm"}},
    };
    for (const SampleCase& c : cases) {
        std::vector<std::string> args = {"-C", Sample, "--no-open", "--page", Page()};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const FindResult result = Find(args);
        std::vector<std::string> expected;
        for (const std::string& relative : c.Expected) expected.push_back(Sample + "/" + relative);
        SCOPED_TRACE(testing::PrintToString(c.Args) + "\n" + result.Err);
        EXPECT_EQ(result.Paths(), expected);
        EXPECT_EQ(result.Status, expected.empty() ? ExitNotFound : ExitFound);
    }
}

TEST_F(FindTest, SamplePageHasWorkingLinksAndIsOpened) {
    const FindResult result = Find({"-C", Sample, "marsh"});
    ASSERT_EQ(result.Status, ExitFound) << result.Err;
    const std::string pagePath = DataFolder() + "/$Search.html";
    EXPECT_EQ(result.Opened, std::vector<std::string>{pagePath});
    EXPECT_EQ(result.Err, "Fenwick Marsh Search: found 22\n");

    const std::string page = ReadBytes(pagePath);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("background:#fffff0;color:#202020"), std::string::npos);
    // The path, up to any fragment that points into the document.
    const std::regex link("<a href=\"file://(/[^\"#]*)[^\"]*\">");
    std::vector<std::string> linked;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link);
         it != std::sregex_iterator(); ++it) {
        const std::string path = PercentDecoded((*it)[1]);
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << (*it)[1];
        linked.push_back(path);
    }
    // stdout lists the same documents as the page, in the same order.
    EXPECT_EQ(linked, result.Paths());
    // Titles reach the terminal as the page reads them: references decoded,
    // no padding from the number alignment (which orders them still).
    EXPECT_NE(result.Out.find("Letter from the Musée de la Camargue\t"), std::string::npos);
    EXPECT_NE(result.Out.find("Volume 10, Summer 1953\t"), std::string::npos);
    EXPECT_NE(page.find(">Letter from the Musée de la Camargue</a>"), std::string::npos);
}

TEST_F(FindTest, ListScopesShowsTheMenuWithItsTicks) {
    const FindResult byDefault = Find({"-C", Sample, "--list-scopes"});
    EXPECT_EQ(byDefault.Status, ExitFound);
    EXPECT_EQ(byDefault.Out,
              "0\tx\tAll\t\trecursive\n"
              "1\t-\tBulletins\tBULLETINS\trecursive\n"
              "2\t-\tField guide\tGUIDE\trecursive\n"
              "3\t-\tBirds\tGUIDE\\BIRDS\tnot recursive\n"
              "4\t-\tMinutes\tMINUTES\tnot recursive\n");

    const FindResult ticked = Find({"-C", Sample, "--list-scopes", "--scope", "2"});
    EXPECT_EQ(SplitLines(ticked.Out)[0], "0\t-\tAll\t\trecursive");
    EXPECT_EQ(SplitLines(ticked.Out)[2], "2\tx\tField guide\tGUIDE\trecursive");

    TempFolder bare;
    const FindResult none = Find({"-C", bare.Path(), "--list-scopes"});
    EXPECT_EQ(none.Status, ExitFound);
    EXPECT_EQ(none.Out, "");
    EXPECT_NE(none.Err.find("no Scope menu"), std::string::npos);
}

// ---- Text in and out ----

TEST_F(FindTest, SearchTextArrivesAsUtf8AndIsSearchedAsThePagesReadIt) {
    TempFolder tree;
    tree.Write("entity.htm", Doc("Entity", "caf&eacute; noir"));
    tree.Write("raw.htm", Doc("Raw", "caf\xE9 noir"));
    tree.Write("utf8.htm", Doc("Utf8", "caf\xC3\xA9 noir"));
    tree.Write("pound.htm", Doc("Pound", "costs &#163;5"));
    tree.Write("q.htm", Doc("Q", "what? and ? more"));
    tree.Write("cjk.htm", Doc("CJK", "and 語 more"));
    const std::string page = Page();
    // Every page reads "café noir": from a reference, a Windows-1252 byte or
    // UTF-8 bytes.
    EXPECT_EQ(Find({"-C", tree.Path(), "--page", page, "café noir"}).Paths(),
              (std::vector<std::string>{tree / "entity.htm", tree / "raw.htm", tree / "utf8.htm"}));
    EXPECT_EQ(Find({"-C", tree.Path(), "--page", page, "£5"}).Paths(),
              std::vector<std::string>{tree / "pound.htm"});
    // "語" outside the code page is searched for as itself, never as "?".
    EXPECT_EQ(Find({"-C", tree.Path(), "--page", page, "and 語 more"}).Paths(),
              std::vector<std::string>{tree / "cjk.htm"});
}

TEST_F(FindTest, ControlCharactersInTitlesAndNamesNeverReachTheTerminal) {
    TempFolder tree;
    // An escape sequence in the title, a C1 control (valid UTF-8), and a file
    // name with an escape, a bell and a line break.
    tree.Write("evil\x1b]0;x\x07\n.htm", Doc("Bad\x1b[2J\xC2\x9B", "gold"));
    const FindResult result = Find({"-C", tree.Path(), "--page", Page(), "gold"});
    EXPECT_EQ(result.Out, "Bad [2J?\t" + tree.Path() + "/evil?]0;x??.htm\n");

    // C1 controls in names, as UTF-8 and as raw bytes (an 8-bit terminal
    // reads 0x9B as the start of a command), become "?"; other bytes, valid
    // UTF-8 or not, pass as the file system names them.
    TempFolder c1;
    c1.Write(
        "a\xC2\x9B"
        "2J\xC3\xA9.htm",
        Doc("A", "gold"));
    c1.Write(
        "b\x9B"
        "2J\x85\xE9.htm",
        Doc("B", "gold"));
    c1.Write("c\xC2\x80\xC2\x9F\xC2\xA0.htm", Doc("C", "gold"));
    EXPECT_EQ(Find({"-C", c1.Path(), "--page", Page(), "gold"}).Out,
              "A\t" + c1.Path() + "/a?2J\xC3\xA9.htm\nB\t" + c1.Path() + "/b?2J?\xE9.htm\nC\t" +
                  c1.Path() + "/c??\xC2\xA0.htm\n");
}

TEST_F(FindTest, ProgressIsOneSelfOverwritingLineClearedBeforeTheOutcome) {
    TempFolder tree;
    tree.Write("a.htm", Doc("A", std::string(30000, 'x') + " gold"));
    const std::string page = Page();

    const FindResult terminal = Find({"-C", tree.Path(), "--page", page, "gold"}, true);
    EXPECT_EQ(terminal.Status, ExitFound);
    EXPECT_EQ(terminal.Err.rfind("\r", 0), 0u) << terminal.Err;
    EXPECT_EQ(terminal.Err.find('\n'), terminal.Err.size() - 1) << "one line only";
    EXPECT_TRUE(terminal.Err.ends_with("\r\x1b[Kvolscout: found 1\n")) << terminal.Err;

    const FindResult plain = Find({"-C", tree.Path(), "--page", page, "gold"}, false);
    EXPECT_EQ(plain.Err, "volscout: found 1\n");
}

// ---- Usage errors ----

TEST_F(FindTest, UsageErrorsSayWhatIsWrongAndWriteNoPage) {
    TempFolder tree;
    tree.Write("a.htm", Doc("A", "gold"));
    const std::string page = Page();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{""}, "the search text is empty"},
        {{}, "no search text given"},
        {{"gold", "rush"}, "one search text only"},
        {{"--frobnicate", "gold"}, "unknown option \"--frobnicate\""},
        {{"gold", "--scope"}, "--scope needs a value"},
        {{"gold", "--scope", "two"}, "--scope takes an item number or \"none\", not \"two\""},
        {{"gold", "--scope", "-1"}, "--scope takes an item number or \"none\", not \"-1\""},
        {{"gold", "--scope", "1"}, "--scope 1: the collection defines no scopes, only 0 (All)"},
        {{"gold", "-C", tree / "missing"}, "cannot search \"" + tree / "missing\": no such folder"},
        {{"gold", "--page", ""}, "--page needs a file name"},
        {{"gold", "-j", "100000"}, "-j takes a number of threads from 1 to 1024, not \"100000\""},
        {{"gold", "--sort", "size"},
         "--sort takes \"relevance\", \"title\" or \"path\", not \"size\""},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> all = {"-C", tree.Path(), "--page", page};
        all.insert(all.end(), args.begin(), args.end());
        const FindResult result = Find(all);
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(result.Status, ExitError);
        EXPECT_NE(result.Err.find("volscout-find: " + message), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(result.Opened.empty());
        EXPECT_FALSE(std::filesystem::exists(page));
    }
}

// --json gives each document its place in the output and its relevance
// score, which does not depend on the order asked for.
TEST_F(FindTest, JsonGivesEachDocumentsPlaceAndScore) {
    TempFolder tree;
    tree.Write("a.htm", Doc("Lead mines", "gold gold gold"));
    tree.Write("b.htm", Doc("Gold", "gold"));
    struct Entry {
        std::string Path;
        std::string Place;
        double Score = 0;
    };
    const auto entries = [&](const std::string& order) {
        const FindResult result = Find({"-C", tree.Path(), "--json", "--sort", order, "gold"});
        const auto field = [](const std::string& line, const std::string& name) {
            const std::size_t at = line.find("\"" + name + "\":") + name.size() + 3;
            return line.substr(at, line.find_first_of(",}", at) - at);
        };
        std::vector<Entry> out;
        std::string rest = result.Out;
        for (std::size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1)) {
            const std::string line = rest.substr(0, end);
            out.push_back({field(line, "relative_path"), field(line, "place"),
                           std::stod(field(line, "score"))});
        }
        return out;
    };
    // The title that is the text first.
    const std::vector<Entry> relevance = entries("relevance");
    ASSERT_EQ(relevance.size(), 2u);
    EXPECT_EQ(relevance[0].Path + " " + relevance[0].Place, "\"b.htm\" 1");
    EXPECT_EQ(relevance[1].Path + " " + relevance[1].Place, "\"a.htm\" 2");
    EXPECT_GT(relevance[0].Score, relevance[1].Score);
    const std::vector<Entry> byPath = entries("path");
    ASSERT_EQ(byPath.size(), 2u);
    EXPECT_EQ(byPath[0].Path + " " + byPath[0].Place, "\"a.htm\" 1");
    EXPECT_EQ(byPath[0].Score, relevance[1].Score);
    EXPECT_EQ(byPath[1].Score, relevance[0].Score);
}

TEST_F(FindTest, HelpAndVersionGoToStandardOutput) {
    const FindResult help = Find({"--help"});
    EXPECT_EQ(help.Status, ExitFound);
    for (const char* word : {"-C DIR", "--match-case", "--match-accents", "--quick", "--scope N", "--scope none",
                             "--page FILE", "--no-open", "--list-scopes", "130"}) {
        EXPECT_NE(help.Out.find(word), std::string::npos) << word;
    }
    const FindResult version = Find({"--version"});
    EXPECT_EQ(version.Status, ExitFound);
    EXPECT_EQ(version.Out.rfind("volscout-find ", 0), 0u);
}

// ---- Failures during the run ----

TEST_F(FindTest, FileThatCannotBeReadIsReportedAndTheRunGoesOn) {
    TempFolder tree;
    tree.Write("a.htm", Doc("A", "gold"));
    tree.Write("b.htm", Doc("B", "gold"));
    tree.Write("c.htm", Doc("C", "gold"));
    const std::string page = Page();
    const std::string broken = tree / "b.htm";
    const struct {
        FileOp Op;
        const char* Reason;
    } cases[] = {{FileOp::Open, "Permission denied"}, {FileOp::Read, "Input/output error"}};
    for (const auto& c : cases) {
        const ScopedFileFault fault(
            [&](FileOp op, const std::string& path) { return op == c.Op && path == broken; });
        const FindResult result = Find({"-C", tree.Path(), "--page", page, "gold"});
        EXPECT_EQ(result.Status, ExitFound);
        EXPECT_EQ(result.Paths(), (std::vector<std::string>{tree / "a.htm", tree / "c.htm"}));
        EXPECT_EQ(result.Err, "volscout-find: cannot read " + broken + ": " + c.Reason +
                                  "\nvolscout: found 2 (1 file could not be read)\n");
        EXPECT_EQ(result.Opened, std::vector<std::string>{page});
        // The page lists it too, with the reason.
        const std::string written = ReadBytes(page);
        EXPECT_NE(written.find("1 file could not be read"), std::string::npos);
        EXPECT_NE(written.find(broken + "</span>: " + c.Reason), std::string::npos);
    }
    // Only unreadable files: not found, status 1, each one named.
    const ScopedFileFault fault([&](FileOp op, const std::string&) { return op == FileOp::Open; });
    const FindResult result = Find({"-C", tree.Path(), "--page", page, "gold"});
    EXPECT_EQ(result.Status, ExitNotFound);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("cannot read " + broken + ": Permission denied\n"),
              std::string::npos);
}

TEST_F(FindTest, PageThatCannotBeWrittenKeepsTheOldOne) {
    TempFolder tree;
    tree.Write("a.htm", Doc("A", "gold"));
    const std::string page = Page();
    std::ofstream(page) << "old page";
    const ScopedFileFault fault([&](FileOp op, const std::string&) { return op == FileOp::Write; });
    const FindResult result = Find({"-C", tree.Path(), "--page", page, "gold"});
    EXPECT_EQ(result.Status, ExitError);
    EXPECT_EQ(result.Err,
              "volscout-find: Cannot create file " + page + ": No space left on device\n");
    EXPECT_TRUE(result.Opened.empty());
    EXPECT_EQ(ReadBytes(page), "old page");
}

// ---- Ctrl+C ----

// Sends SIGINT to this process when the file named trigger is opened, as a
// reader pressing Ctrl+C while the walk reaches it.
ScopedFileFault InterruptOn(const std::string& trigger) {
    return ScopedFileFault([trigger](FileOp op, const std::string& path) {
        if (op == FileOp::Open && path == trigger) raise(SIGINT);
        return false;
    });
}

TEST_F(FindTest, CtrlCHaltsAndWritesThePageOfHitsSoFar) {
    TempFolder tree;
    tree.Write("VOLSCOUT.CFG", "TITLE=Halt Test\nSCOPE=A>a\nSCOPE=B>b\nSCOPE=C>c\n");
    tree.Write("a/1.htm", Doc("First", "no such word"));
    tree.Write("b/2.htm", Doc("Second", "gold"));
    tree.Write("c/3.htm", Doc("Third", "gold"));
    const std::string page = Page();
    {
        // Halted as b/2.htm is opened: that file is still scanned and is a hit,
        // and the walk goes no further (one thread: with more, the next
        // document may be in hand already).
        const ScopedFileFault halt = InterruptOn(tree / "b/2.htm");
        const FindResult result = Find({"-j", "1", "-C", tree.Path(), "--scope", "1", "--scope",
                                         "2", "--scope", "3", "--page", page, "gold"});
        EXPECT_EQ(result.Status, ExitHalted);
        EXPECT_EQ(result.Paths(), std::vector<std::string>{tree / "b/2.htm"});
        EXPECT_EQ(result.Err, "Halt Test: found 1\nSearch halted with Ctrl+C.\n");
        const std::string written = ReadBytes(page);
        EXPECT_NE(written.find("\u201Cgold\u201D (1)</title>"), std::string::npos) << written;
        EXPECT_NE(written.find("Search halted with Halt or ESC."), std::string::npos) << written;
        EXPECT_NE(written.find("<a href=\"file://" + tree / "b/2.htm"), std::string::npos);
        EXPECT_EQ(written.find("3.htm"), std::string::npos);
        EXPECT_EQ(result.Opened, std::vector<std::string>{page});
    }
    std::filesystem::remove(page);
    {
        // Halted in the first scope, before any hit: not found, no page.
        const ScopedFileFault halt = InterruptOn(tree / "a/1.htm");
        const FindResult result = Find(
            {"-j", "1", "-C", tree.Path(), "--scope", "1", "--scope", "2", "--page", page, "gold"});
        EXPECT_EQ(result.Status, ExitHalted);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "Halt Test: not found\nSearch halted with Ctrl+C.\n");
        EXPECT_FALSE(std::filesystem::exists(page));
        EXPECT_TRUE(result.Opened.empty());
    }
}

// A run stuck in one file is ended by a second Ctrl+C, which comes before
// the run's next test: the default action of SIGINT.
TEST_F(FindTest, ASecondCtrlCEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder tree;
    tree.Write("a/1.htm", Doc("First", "gold"));
    const std::string trigger = tree / "a/1.htm";
    EXPECT_EXIT(
        {
            const ScopedFileFault twice([&](FileOp op, const std::string& path) {
                if (op == FileOp::Open && path == trigger) {
                    raise(SIGINT);
                    raise(SIGINT);
                }
                return false;
            });
            Find({"-j", "1", "-C", tree.Path(), "--page", Page(), "gold"});
            std::exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
}

TEST_F(FindTest, AnIgnoredSigintStaysIgnored) {
    // Started with SIGINT ignored (a background job of a shell without job
    // control, nohup): Ctrl+C meant for the foreground does not halt it.
    TempFolder tree;
    tree.Write("a/1.htm", Doc("First", "gold"));
    tree.Write("b/2.htm", Doc("Second", "gold"));
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(SIGINT, &ignore, &previous), 0);
    FindResult result;
    {
        const ScopedFileFault halt = InterruptOn(tree / "a/1.htm");
        result = Find({"-C", tree.Path(), "--page", Page(), "gold"});
    }
    struct sigaction after {};
    sigaction(SIGINT, &previous, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    EXPECT_EQ(result.Status, ExitFound);
    EXPECT_EQ(result.Paths().size(), 2u);
}

}  // namespace

namespace {

// The same lines and the same page with one thread, two and eight, on the
// sample and on the encodings fixture, for full and quick scans.
TEST_F(FindTest, TheSameOutputWhateverTheNumberOfThreads) {
    const std::vector<std::vector<std::string>> searches = {
        {"-C", Sample, "heron"},
        {"-C", Sample, "--quick", "the"},
        {"-C", Sample, "--json", "--all-words", "marsh bird"},
        {"-C", VOLSCOUT_ENCODINGS_DIR, "café crème"},
        {"-C", VOLSCOUT_ENCODINGS_DIR, "--whole-words", "."},
    };
    for (const auto& search : searches) {
        std::string firstOut, firstPage;
        for (const char* threads : {"1", "2", "8"}) {
            std::vector<std::string> args = {"--no-open", "--page", Page(), "-j", threads};
            args.insert(args.end(), search.begin(), search.end());
            const FindResult result = Find(args);
            ASSERT_EQ(result.Status, ExitFound) << search.back() << result.Err;
            if (std::string(threads) == "1") {
                firstOut = result.Out;
                firstPage = ReadBytes(Page());
            } else {
                EXPECT_EQ(result.Out, firstOut) << search.back() << " -j " << threads;
                EXPECT_EQ(ReadBytes(Page()), firstPage) << search.back() << " -j " << threads;
            }
        }
    }
}

}  // namespace
