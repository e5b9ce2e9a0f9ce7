// The search run: the old form of the search texts, the scopes it walks, the
// results page (the classic one byte for byte), halts, and every way a run can
// fail, after each of which the window is idle again and a new run works.

#include "engine/search_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/search_needles.h"
#include "fake_observer.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/shell.h"
#include "temp_tree.h"
#include "tests/support/error_message.h"

namespace {

struct TextsCase {
    std::string typed;
    bool matchCase;
    std::string raw;
    std::string encoded;
};

TEST(SearchTexts, RawIsUpperCasedAndEncodedInEntityForm) {
    const std::vector<TextsCase> cases = {
        {"caf\xE9", false, "CAF\xC9", "CAF&EACUTE;"},
        {"caf\xE9", true, "caf\xE9", "caf&eacute;"},
        {"\2435", true, "\2435", "&#163;5"},
        {"\2435", false, "\2435", "&#163;5"},
        {"\xA2", true, "\xA2", "&#162;"},
        {"a<b", true, "a<b", "a&lt;b"},
        {"a<b", false, "A<B", "A&LT;B"},
        {"Tom & Jerry > 1", true, "Tom & Jerry > 1", "Tom &amp; Jerry &gt; 1"},
        {"\x9Cuvre", true, "\x9Cuvre", "&oelig;uvre"},
        {"\x9Cuvre", false, "\x8CUVRE", "&OELIG;UVRE"},
        {"\xA9 1999", true, "\xA9 1999", "&copy; 1999"},
        {"\xFF", true, "\xFF", "&yuml;"},
        // Upper-cased first, the y with diaeresis becomes 0x9F, which stands
        // for itself.
        {"\xFF", false, "\x9F", "\x9F"},
        {"stra\337e \xD0\xF0\xDE\xFE\xD7\xF7", false, "STRA\337E \xD0\xD0\xDE\xDE\xD7\xF7",
         "STRA\337E \xD0\xD0\xDE\xDE\xD7\xF7"},
        {"\xC5ngstr\xF6m", true, "\xC5ngstr\xF6m", "&Aring;ngstr&ouml;m"},
    };
    for (const TextsCase& c : cases) {
        const SearchTexts texts = MakeSearchTexts(c.typed, c.matchCase);
        EXPECT_EQ(texts.Raw, c.raw) << c.typed << " " << c.matchCase;
        EXPECT_EQ(texts.Encoded, c.encoded) << c.typed << " " << c.matchCase;
    }
}

TEST(SearchTexts, EntityTableHoldsExactlyTheDocumentsEntities) {
    std::map<int, std::string> expected = {{38, "&amp;"},    {60, "&lt;"},     {62, "&gt;"},
                                           {140, "&OElig;"}, {156, "&oelig;"}, {162, "#"},
                                           {163, "#"},       {169, "&copy;"},  {255, "&yuml;"}};
    const auto addRange = [&](int first, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            expected[first] = "&" + std::string(name) + ";";
            expected[first + 32] =
                "&" + std::string(1, static_cast<char>(name[0] + 32)) + std::string(name + 1) + ";";
            ++first;
        }
    };
    addRange(192, {"Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil",
                   "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml"});
    addRange(209, {"Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml"});
    addRange(216, {"Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute"});
    expected[230] = "&aelig;";  // not "&aElig;"
    ASSERT_EQ(expected.size(), 65u);
    for (int b = 0; b < 256; ++b) {
        const auto at = expected.find(b);
        EXPECT_EQ(std::string(EntityTable[b]), at == expected.end() ? "" : at->second) << b;
    }
}

class SearchRunTest : public testing::Test {
protected:
    void SetUp() override {
        SetShellOpener([this](const std::string& target) { opened.push_back(target); });
        observer.Box = "gold";
    }
    void TearDown() override {
        SetShellOpener(nullptr);
        StoppedFlag = true;
    }

    std::string PagePath() const { return pages / "$Search.html"; }

    // One run, on the run's own thread unless workers says otherwise (the
    // order of its calls to the window is that of one thread); the error
    // message it ended with, "" when none.
    std::string Run(int workers = 1) {
        observer.Calls.clear();
        opened.clear();
        SearchRun run(observer, config, scopes, tree.Root(), PagePath());
        run.SetWorkers(workers);
        try {
            run.Execute();
        } catch (const EVolscoutError& e) {
            unreadable = run.UnreadableFiles();
            return e.what();
        }
        entries = run.PageEntries();
        unreadable = run.UnreadableFiles();
        return "";
    }

    std::vector<std::string> EntryPaths() const {
        std::vector<std::string> paths;
        for (const ResultLine& entry : entries) paths.push_back(entry.Path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // The run left the window idle: EndBusy once, Idle last, nothing running.
    void ExpectIdleAfterwards() const {
        EXPECT_EQ(observer.Calls.front(), "BeginBusy");
        EXPECT_EQ(observer.Calls.back(), "Idle");
        EXPECT_EQ(observer.CallsStartingWith("EndBusy").size(), 1u);
        EXPECT_EQ(observer.CallsStartingWith("Idle").size(), 1u);
        EXPECT_TRUE(StoppedFlag);
    }

    void ExpectNoPage() const {
        EXPECT_FALSE(std::filesystem::exists(PagePath()));
        EXPECT_TRUE(opened.empty());
    }

    // The names in the page folder, hidden ones included.
    std::vector<std::string> PageFolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pages.Root())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TempTree tree;
    TempTree pages;
    FakeObserver observer;
    SearchConfig config;
    ScopeMenu scopes;
    std::vector<std::string> opened;
    std::vector<ResultLine> entries;
    std::vector<UnreadableFile> unreadable;
};

TEST_F(SearchRunTest, ClassicPageForTwoHitsByteForByte) {
    tree.Write("b.htm", "<title>Beta</title><p>gold</p>");
    tree.Write("sub/a.htm", "<TITLE>The Alpha</TITLE> GOLD");
    tree.Write("sub/c.htm", "<title>Gamma</title> lead");
    config.ClassicPage = true;
    ASSERT_EQ(Run(), "");

    const std::string url = "file:///" + tree.Root().substr(1);
    const std::string expected =
        "<HTML><HEAD><TITLE>Search Results: \"gold\" (2)</TITLE></HEAD>\r"
        "<BODY BGCOLOR=\"#ffffff\" TEXT=\"#000000\"><BLOCKQUOTE><H2>Search Results: \"gold\" "
        "(2)</H2><P>\r\n"
        "<A HREF=\"" +
        url +
        "sub/a.htm\">Alpha</A><BR>\r\n"
        "<A HREF=\"" +
        url +
        "b.htm\">Beta</A><BR>\r\n"
        "</P></BLOCKQUOTE></BODY></HTML>\r\n";
    EXPECT_EQ(ReadBytes(PagePath()), expected);
    EXPECT_EQ(opened, std::vector<std::string>{PagePath()});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Title, "Alpha");
    EXPECT_EQ(entries[0].Path, tree / "sub/a.htm");

    ExpectIdleAfterwards();
    EXPECT_EQ(observer.Calls[observer.Calls.size() - 2], "EndBusy");
    EXPECT_EQ(observer.CallsStartingWith("SetCaption"),
              (std::vector<std::string>{"SetCaption:Vol Scout: found 1",
                                        "SetCaption:Vol Scout: found 2"}));
    EXPECT_EQ(observer.Box, "gold");
}

TEST_F(SearchRunTest, PageDeclaresUtf8AndListsTheReadableTitles) {
    tree.Write("b.htm", "<title>B&eacute;ta</title><p>gold</p>");
    tree.Write("sub/a.htm",
               "<meta charset=\"utf-8\"><TITLE>The \xCE\x91lpha &amp; co</TITLE> GOLD");
    ASSERT_EQ(Run(), "");
    const std::string page = ReadBytes(PagePath());
    const std::string url = "file:///" + tree.Root().substr(1);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u) << page;
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
    EXPECT_NE(page.find("<a href=\"" + url + "b.htm"), std::string::npos) << page;
    EXPECT_NE(page.find("<a href=\"" + url + "sub/a.htm"), std::string::npos) << page;
    // Ordered by the titles as they read: "Béta" before "Αlpha" (Greek).
    const std::size_t beta = page.find(">Béta</a>"), alpha = page.find(">Αlpha &amp; co</a>");
    EXPECT_NE(alpha, std::string::npos) << page;
    EXPECT_LT(beta, alpha) << page;
    EXPECT_EQ(page.find("<BR>"), std::string::npos);
}

// Each entry names its document's path under the collection, so that two
// documents of one folder with the same title can be told apart.
TEST_F(SearchRunTest, PageNamesEachDocumentsPathUnderTheCollection) {
    tree.Write("sub/one.htm", "<title>Minutes</title>gold");
    tree.Write("sub/two.htm", "<title>Minutes</title>gold");
    tree.Write("top.htm", "<title>Top</title>gold");
    ASSERT_EQ(Run(), "");
    const std::string page = ReadBytes(PagePath());
    for (const char* path : {"sub/one.htm", "sub/two.htm", "top.htm"}) {
        EXPECT_NE(page.find(std::string("<span class=\"where\">") + path + "</span>"),
                  std::string::npos)
            << path << "\n"
            << page;
    }
}

TEST_F(SearchRunTest, PageTakesTheTypedTextColoursAndOpensTheFramePage) {
    tree.Write("a.htm", "Gold Rush");
    tree.Write("folder #2/100% pure?.htm", "gold  rush");
    observer.Box = "Gold Rush";
    config.BGCOL = "fffff";
    config.TEXTCOL = "red";
    config.FramePage = tree / "frame.html";
    config.ClassicPage = true;
    tree.Write("frame.html", "<FRAMESET>");
    ASSERT_EQ(Run(), "");
    const std::string page = ReadBytes(PagePath());
    EXPECT_EQ(page.rfind("<HTML><HEAD><TITLE>Search Results: \"Gold Rush\" (2)</TITLE></HEAD>\r"
                         "<BODY BGCOLOR=\"#fffff\" TEXT=\"#red\"><BLOCKQUOTE><H2>Search Results: "
                         "\"Gold Rush\" (2)</H2><P>\r\n",
                         0),
              0u);
    EXPECT_NE(page.find("\">A.htm</A>"), std::string::npos);
    EXPECT_NE(page.find("<A HREF=\"file:///" + tree.Root().substr(1) +
                        "folder%20%232/100%25%20pure%3F.htm\">100% pure?.htm</A>"),
              std::string::npos)
        << page;
    EXPECT_EQ(opened, std::vector<std::string>{tree / "frame.html"});
}

TEST_F(SearchRunTest, PageShowsASearchTextHoldingMarkupAsTyped) {
    // "<" and "&" would open a tag or an entity in the heading.
    tree.Write("a.htm", "x a&lt;b &amp; \"c\" y");
    observer.Box = "a<b & \"c\"";
    config.ClassicPage = true;
    ASSERT_EQ(Run(), "");
    const std::string header = "Search Results: \"a&lt;b &amp; \"c\"\" (1)";
    EXPECT_EQ(ReadBytes(PagePath())
                  .rfind("<HTML><HEAD><TITLE>" + header +
                             "</TITLE></HEAD>\r<BODY BGCOLOR=\"#ffffff\""
                             " TEXT=\"#000000\"><BLOCKQUOTE><H2>" +
                             header + "</H2><P>\r\n",
                         0),
              0u);

    // The search text comes as UTF-8; the classic page, read as Windows-1252,
    // holds what that set can write as its bytes and the rest as references.
    tree.Write("b.htm", "caf&eacute; \xCE\x95\xCE\xBB\xCE\xBB\xE2\x82\xAC");
    observer.Box = "café Ελλ€";
    ASSERT_EQ(Run(), "");
    EXPECT_NE(
        ReadBytes(PagePath()).find("<H2>Search Results: \"caf\xE9 &#917;&#955;&#955;\x80\" (1)"),
        std::string::npos);

    // The page escapes the same characters, and quotes too.
    config.ClassicPage = false;
    observer.Box = "a<b & \"c\"";
    ASSERT_EQ(Run(), "");
    EXPECT_NE(
        ReadBytes(PagePath())
            .find("<title>Search Results: \u201Ca&lt;b &amp; &quot;c&quot;\u201D (1)</title>"),
        std::string::npos);
}

TEST_F(SearchRunTest, AHaltAfterSomeHitsWritesThemWithTheHaltedLine) {
    for (const char* file : {"a.htm", "b.htm", "c.htm", "sub/d.htm"}) tree.Write(file, "gold");
    observer.OnPump = [this] {
        if (observer.Caption == "Vol Scout: found 1") StoppedFlag = true;
    };
    config.ClassicPage = true;
    ASSERT_EQ(Run(), "");
    const std::string page = ReadBytes(PagePath());
    EXPECT_NE(page.find("Search Results: \"gold\" (1)"), std::string::npos);
    const std::string ending =
        "</A><BR>\r\n<BR><I>Search halted with Halt or ESC.</I>\r\n"
        "</P></BLOCKQUOTE></BODY></HTML>\r\n";
    EXPECT_EQ(page.substr(page.size() - ending.size()), ending);
    EXPECT_EQ(opened.size(), 1u);
    ExpectIdleAfterwards();
}

TEST_F(SearchRunTest, AHaltBeforeAnyHitWritesNoPage) {
    tree.Write("big.htm", std::string(30000, 'x'));
    tree.Write("sub/hit.htm", "gold");
    observer.OnPump = [] { StoppedFlag = true; };
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(observer.Caption, "Vol Scout: not found");
    ExpectNoPage();
    ExpectIdleAfterwards();
    EXPECT_EQ(observer.CallsStartingWith("UiPump").size(), 1u);
}

class ScopedRun : public SearchRunTest {
protected:
    void SetUp() override {
        SearchRunTest::SetUp();
        for (const char* file :
             {"top.htm", "docs/d.htm", "docs/sub/ds.htm", "other/o.htm", "other/sub/os.htm"}) {
            tree.Write(file, "gold");
        }
        tree.Write("outside/x.htm", "gold");
    }

    std::vector<std::string> Paths(std::initializer_list<const char*> relative) const {
        std::vector<std::string> paths;
        for (const char* path : relative) paths.push_back(tree / path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

TEST_F(ScopedRun, WithoutAScopeMenuTheWholeDriveIsSearched) {
    config.ROOT = "DOCS";
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(EntryPaths(), Paths({"top.htm", "docs/d.htm", "docs/sub/ds.htm", "other/o.htm",
                                   "other/sub/os.htm", "outside/x.htm"}));
}

TEST_F(ScopedRun, AllSearchesTheRootFolderAndItsSubfolders) {
    config.ROOT = "DOCS";
    scopes.Visible = true;
    scopes.Items = {{"&Other", "OTHER", true}};
    observer.ScopeTicks = {true, true};
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(EntryPaths(), Paths({"docs/d.htm", "docs/sub/ds.htm"}));
}

TEST_F(ScopedRun, TickedScopesAreSearchedEachInItsOwnWay) {
    const std::string outside = tree / "outside";
    scopes.Visible = true;
    scopes.Items = {{"&Docs", "DOCS", false},
                    {"O&ther", "OTHER", true},
                    {"&Outside", outside, false},
                    {"Outside &tree", outside, true},
                    {"&Root", "", false}};
    struct Case {
        std::vector<bool> ticks;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {{false, true}, Paths({"docs/d.htm"})},
        {{false, false, true}, Paths({"other/o.htm", "other/sub/os.htm"})},
        {{false, false, false, true}, Paths({"outside/x.htm"})},
        {{false, false, false, false, true}, {}},
        {{false, false, false, false, false, true}, Paths({"top.htm"})},
        {{false, true, true, true},
         Paths({"docs/d.htm", "other/o.htm", "other/sub/os.htm", "outside/x.htm"})},
    };
    for (const Case& c : cases) {
        observer.ScopeTicks = c.ticks;
        entries.clear();
        ASSERT_EQ(Run(), "");
        EXPECT_EQ(EntryPaths(), c.found);
    }
}

TEST_F(ScopedRun, NothingTickedFindsNothing) {
    scopes.Visible = true;
    scopes.Items = {{"&Docs", "DOCS", true}};
    observer.ScopeTicks = {false, false};
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(observer.Caption, "Vol Scout: not found");
    ExpectNoPage();
    ExpectIdleAfterwards();
}

TEST_F(ScopedRun, OnlyTheLastOfThreeHundredTicked) {
    scopes.Visible = true;
    for (int i = 0; i < 299; ++i) scopes.Items.push_back({"Nowhere", "NOWHERE", true});
    scopes.Items.push_back({"&Other", "OTHER", false});
    observer.ScopeTicks.assign(301, false);
    observer.ScopeTicks[300] = true;
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(EntryPaths(), Paths({"other/o.htm"}));
}

TEST_F(ScopedRun, EachTickIsReadWhenTheLoopReachesIt) {
    scopes.Visible = true;
    scopes.Items = {{"&Docs", "DOCS", false}, {"&Other", "OTHER", false}};
    observer.ScopeTicks = {false, true, false};
    observer.OnPump = [this] { observer.ScopeTicks[2] = true; };
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(EntryPaths(), Paths({"docs/d.htm", "other/o.htm"}));
}

TEST_F(ScopedRun, OverlappingScopesGiveEachDocumentOnce) {
    scopes.Visible = true;
    scopes.Items = {{"&Docs", "DOCS", true}, {"&Docs again", "docs\\", false}};
    observer.ScopeTicks = {false, true, true};
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(EntryPaths(), Paths({"docs/d.htm", "docs/sub/ds.htm"}));
    EXPECT_EQ(observer.CallsStartingWith("SetCaption:Vol Scout: found"),
              (std::vector<std::string>{"SetCaption:Vol Scout: found 1",
                                        "SetCaption:Vol Scout: found 2"}));
}

TEST_F(SearchRunTest, AFileThatCannotBeReadIsPassedOverAndTheRunGoesOn) {
    for (const char* file : {"a.htm", "sub/b.htm", "sub/deeper/c.htm"}) tree.Write(file, "gold");
    const std::string blocked = tree / "sub/b.htm";
    for (const FileOp op : {FileOp::Open, FileOp::Read}) {
        SCOPED_TRACE(static_cast<int>(op));
        {
            ScopedFileFault fault([&](FileOp failing, const std::string& path) {
                return failing == op && path == blocked;
            });
            ASSERT_EQ(Run(), "");
        }
        EXPECT_EQ(EntryPaths(),
                  (std::vector<std::string>{tree / "a.htm", tree / "sub/deeper/c.htm"}));
        const std::string reason = op == FileOp::Open ? "Permission denied" : "Input/output error";
        EXPECT_EQ(unreadable, (std::vector<UnreadableFile>{{blocked, reason}}));
        EXPECT_EQ(opened, std::vector<std::string>{PagePath()});
        ExpectIdleAfterwards();
    }
    // Nothing found but a file passed over: "not found", and the file listed.
    tree.Write("sub/b.htm", "lead");
    {
        ScopedFileFault fault([&](FileOp failing, const std::string& path) {
            return failing == FileOp::Open && path != blocked;
        });
        ASSERT_EQ(Run(), "");
    }
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(observer.Caption, "Vol Scout: not found (2 files could not be read)");
    EXPECT_EQ(unreadable.size(), 2u);
}

TEST_F(SearchRunTest, TheSamePageWhateverTheNumberOfWorkers) {
    // Documents in many folders, in several encodings, hits and misses, and
    // some that cannot be read.
    for (int folder = 0; folder < 12; ++folder) {
        for (int file = 0; file < 9; ++file) {
            const std::string name = "f" + std::to_string(folder) + "/sub/d" + std::to_string(file);
            const int kind = (folder * 9 + file) % 5;
            if (kind == 0) tree.Write(name + ".htm", "<title>T" + std::to_string(file) + "</title>gold");
            if (kind == 1) tree.Write(name + ".htm", "<meta charset=utf-8><title>Caf\xC3\xA9</title>g&#111;ld");
            if (kind == 2) tree.Write(name + ".htm", "<title>Lead</title>lead");
            if (kind == 3) tree.Write(name + ".htm", std::string("\xFF\xFEg\0o\0l\0d\0", 10));
            if (kind == 4) tree.Write(name + ".htm", "<title>Same</title>GOLD");
        }
    }
    // A folder of several batches of the pool, with unreadable documents on
    // both sides of a batch's edge.
    for (int file = 0; file < 40; ++file) {
        tree.Write("many/e" + std::to_string(file) + ".htm",
                   "<title>M" + std::to_string(file) + "</title>gold");
    }
    const auto blocked = [&](const std::string& path) {
        return path.find("/d4.htm") != std::string::npos || path.find("f7/sub/d1") != std::string::npos ||
               path.ends_with("/e15.htm") || path.ends_with("/e16.htm") || path.ends_with("/e33.htm");
    };
    std::string firstPage;
    std::vector<UnreadableFile> firstUnreadable;
    for (const int workers : {1, 2, 8}) {
        SCOPED_TRACE(workers);
        {
            ScopedFileFault fault(
                [&](FileOp op, const std::string& path) { return op == FileOp::Open && blocked(path); });
            ASSERT_EQ(Run(workers), "");
        }
        const std::string page = ReadBytes(PagePath());
        EXPECT_NE(page.find("(112)</title>"), std::string::npos) << page.substr(0, 400);
        EXPECT_EQ(unreadable.size(), 16u);
        if (workers == 1) {
            firstPage = page;
            firstUnreadable = unreadable;
        } else {
            EXPECT_EQ(page, firstPage);
            EXPECT_EQ(unreadable, firstUnreadable);
        }
        ExpectIdleAfterwards();
    }
}

TEST_F(SearchRunTest, AFramePageOutsideTheCollectionIsNotOpened) {
    // The page is written; the frame page is refused with a message naming
    // it as configured, and the window is idle again.
    tree.Write("a.htm", "gold");
    config.FRAME = "file:///etc/passwd";
    config.FramePage = "file:///etc/passwd";
    EXPECT_EQ(Run(),
              "Cannot open the frame page \"file:///etc/passwd\": only a file inside the "
              "collection can be opened");
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(ReadBytes(PagePath()).find("(1)"), std::string::npos);
    ExpectIdleAfterwards();
}

TEST_F(SearchRunTest, APageThatIsALinkIsReplacedNotWrittenThrough) {
    tree.Write("a.htm", "gold");
    TempTree elsewhere;
    elsewhere.Write("victim", "kept");
    std::filesystem::create_symlink(elsewhere / "victim", PagePath());
    ASSERT_EQ(Run(), "");
    EXPECT_FALSE(std::filesystem::is_symlink(PagePath()));
    EXPECT_NE(ReadBytes(PagePath()).find("(1)"), std::string::npos);
    EXPECT_EQ(ReadBytes(elsewhere / "victim"), "kept");
}

TEST_F(SearchRunTest, APageThatCannotBeWrittenEndsTheRunAndKeepsTheOldPage) {
    tree.Write("a.htm", "gold");
    // The folder is missing.
    const std::string missing = pages / "gone/$Search.html";
    {
        SearchRun run(observer, config, scopes, tree.Root(), missing);
        EXPECT_EQ("Cannot create file " + missing + ": No such file or directory",
                  ErrorMessage([&] { run.Execute(); }));
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(StoppedFlag);
        EXPECT_EQ(observer.Calls.back(), "Idle");
        EXPECT_EQ(observer.CallsStartingWith("EndBusy").size(), 1u);
    }

    // Writing fails half-way (disk full): the old page stays as it was.
    pages.Write("$Search.html", "the old page");
    for (const FileOp op : {FileOp::Create, FileOp::Write}) {
        ScopedFileFault fault([&](FileOp failing, const std::string&) { return failing == op; });
        EXPECT_EQ(Run(),
                  "Cannot create file " + PagePath() + ": " +
                      (op == FileOp::Create ? "Permission denied" : "No space left on device"));
        EXPECT_EQ(ReadBytes(PagePath()), "the old page");
        EXPECT_EQ(PageFolderNames(), std::vector<std::string>{"$Search.html"});
        EXPECT_TRUE(opened.empty());
        ExpectIdleAfterwards();
    }

    // And a run that succeeds replaces it whole, leaving nothing beside it.
    ASSERT_EQ(Run(), "");
    EXPECT_NE(ReadBytes(PagePath()).find("(1)"), std::string::npos);
    EXPECT_EQ(PageFolderNames(), std::vector<std::string>{"$Search.html"});
}

}  // namespace
