// What the front ends make of a finished run: the results page (the classic
// one byte for byte), the frame page opened, the outcome in words, halts, and
// every way writing the page can fail, which keeps the old page whole.

#include "output/results_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/shell.h"
#include "recording_events.h"
#include "temp_tree.h"
#include "tests/support/error_message.h"

namespace {

// A run over a temporary tree, its page written and opened as the window
// does it.
class ResultsOutputTest : public testing::Test {
protected:
    void SetUp() override {
        SetShellOpener([this](const std::string& target) { opened.push_back(target); });
        request.Text = "gold";
    }
    void TearDown() override { SetShellOpener(nullptr); }

    std::string PagePath() const { return pages / "$Search.html"; }

    // One run, on the run's own thread unless workers says otherwise; the
    // error message it ended with, "" when none.
    std::string Run(int workers = 1, const std::string& pagePath = "") {
        opened.clear();
        refused.clear();
        events.Calls.clear();
        request.Collection = tree.Root();
        request.Workers = workers;
        SearchRun run(request, events);
        m_current = &run;
        try {
            result = run.Execute();
            WriteResultsPage(run.Request(), result, pagePath.empty() ? PagePath() : pagePath);
            if (!result.Documents.empty()) refused = OpenResults(run.Request(), PagePath());
        } catch (const EVolscoutError& e) {
            m_current = nullptr;
            return e.what();
        }
        m_current = nullptr;
        return "";
    }
    SearchRun& Current() { return *m_current; }
    std::string Outcome() const { return OutcomeText(result.Summary); }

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
    SearchRequest request;
    RecordingEvents events;
    SearchResult result;
    std::vector<std::string> opened;
    std::string refused;  // why the frame page was not opened

private:
    SearchRun* m_current = nullptr;
};

TEST_F(ResultsOutputTest, ClassicPageForTwoHitsByteForByte) {
    tree.Write("b.htm", "<title>Beta</title><p>gold</p>");
    tree.Write("sub/a.htm", "<TITLE>The Alpha</TITLE> GOLD");
    tree.Write("sub/c.htm", "<title>Gamma</title> lead");
    request.Config.ClassicPage = true;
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
    EXPECT_EQ(Outcome(), "found 2");
}

TEST_F(ResultsOutputTest, PageDeclaresUtf8AndListsTheReadableTitles) {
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
    // Shown whole, ordered (neither title holds the text, each has one match)
    // by the titles as they read, the article passed over: "Béta" before
    // "Αlpha" (Greek).
    const std::size_t beta = page.find(">Béta</a>"), alpha = page.find(">The Αlpha &amp; co</a>");
    EXPECT_NE(alpha, std::string::npos) << page;
    EXPECT_LT(beta, alpha) << page;
    EXPECT_EQ(page.find("<BR>"), std::string::npos);
}

// Each entry names its document's path under the collection, so that two
// documents of one folder with the same title can be told apart.
TEST_F(ResultsOutputTest, PageNamesEachDocumentsPathUnderTheCollection) {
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

TEST_F(ResultsOutputTest, PageTakesTheTypedTextColoursAndOpensTheFramePage) {
    tree.Write("a.htm", "Gold Rush");
    tree.Write("folder #2/100% pure?.htm", "gold  rush");
    request.Text = "Gold Rush";
    request.Config.BGCOL = "fffff";
    request.Config.TEXTCOL = "red";
    request.Config.FramePage = tree / "frame.html";
    request.Config.ClassicPage = true;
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

TEST_F(ResultsOutputTest, PageShowsASearchTextHoldingMarkupAsTyped) {
    // "<" and "&" would open a tag or an entity in the heading.
    tree.Write("a.htm", "x a&lt;b &amp; \"c\" y");
    request.Text = "a<b & \"c\"";
    request.Config.ClassicPage = true;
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
    request.Text = "café Ελλ€";
    ASSERT_EQ(Run(), "");
    EXPECT_NE(
        ReadBytes(PagePath()).find("<H2>Search Results: \"caf\xE9 &#917;&#955;&#955;\x80\" (1)"),
        std::string::npos);

    // The page escapes the same characters, and quotes too.
    request.Config.ClassicPage = false;
    request.Text = "a<b & \"c\"";
    ASSERT_EQ(Run(), "");
    EXPECT_NE(
        ReadBytes(PagePath())
            .find("<title>Search Results: \u201Ca&lt;b &amp; &quot;c&quot;\u201D (1)</title>"),
        std::string::npos);
}

TEST_F(ResultsOutputTest, AHaltAfterSomeHitsWritesThemWithTheHaltedLine) {
    for (const char* file : {"a.htm", "b.htm", "c.htm", "sub/d.htm"}) tree.Write(file, "gold");
    events.OnDocumentFound = [this] { Current().Halt(); };
    request.Config.ClassicPage = true;
    ASSERT_EQ(Run(), "");
    const std::string page = ReadBytes(PagePath());
    EXPECT_NE(page.find("Search Results: \"gold\" (1)"), std::string::npos);
    const std::string ending =
        "</A><BR>\r\n<BR><I>Search halted with Halt or ESC.</I>\r\n"
        "</P></BLOCKQUOTE></BODY></HTML>\r\n";
    EXPECT_EQ(page.substr(page.size() - ending.size()), ending);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ResultsOutputTest, AHaltBeforeAnyHitWritesNoPage) {
    tree.Write("big.htm", std::string(30000, 'x'));
    tree.Write("sub/hit.htm", "gold");
    events.OnFileProgress = [this] { Current().Halt(); };
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(Outcome(), "not found");
    ExpectNoPage();
}

TEST_F(ResultsOutputTest, TheSamePageWhateverTheNumberOfWorkers) {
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
        EXPECT_EQ(result.Unreadable.size(), 16u);
        if (workers == 1) {
            firstPage = page;
            firstUnreadable = result.Unreadable;
        } else {
            EXPECT_EQ(page, firstPage);
            EXPECT_EQ(result.Unreadable, firstUnreadable);
        }
    }
}

TEST_F(ResultsOutputTest, AFramePageThatCannotBeOpenedGivesWayToTheResultsPage) {
    // The page is written and opened in the frame page's place; the reason
    // names the frame page as configured.
    tree.Write("a.htm", "gold");
    const struct {
        std::string Setting;
        std::string Why;
    } cases[] = {{"file:///etc/passwd", "only a file inside the collection can be opened"},
                 {"start.htm", "no such file"}};
    for (const auto& c : cases) {
        request.Config.FRAME = c.Setting;
        request.Config.FramePage = c.Setting.front() == 'f' ? c.Setting : tree / c.Setting;
        ASSERT_EQ(Run(), "");
        EXPECT_EQ(refused, "Cannot open the frame page \"" + c.Setting + "\": " + c.Why);
        EXPECT_EQ(opened, std::vector<std::string>{PagePath()});
        EXPECT_NE(ReadBytes(PagePath()).find("(1)"), std::string::npos);
    }
    // Once it is there, it is opened.
    tree.Write("start.htm", "<FRAMESET>");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(refused, "");
    EXPECT_EQ(opened, std::vector<std::string>{tree / "start.htm"});
}

TEST_F(ResultsOutputTest, APageThatIsALinkIsReplacedNotWrittenThrough) {
    tree.Write("a.htm", "gold");
    TempTree elsewhere;
    elsewhere.Write("victim", "kept");
    std::filesystem::create_symlink(elsewhere / "victim", PagePath());
    ASSERT_EQ(Run(), "");
    EXPECT_FALSE(std::filesystem::is_symlink(PagePath()));
    EXPECT_NE(ReadBytes(PagePath()).find("(1)"), std::string::npos);
    EXPECT_EQ(ReadBytes(elsewhere / "victim"), "kept");
}

TEST_F(ResultsOutputTest, APageThatCannotBeWrittenEndsTheRunAndKeepsTheOldPage) {
    tree.Write("a.htm", "gold");
    // The folder is missing.
    const std::string missing = pages / "gone/$Search.html";
    EXPECT_EQ(Run(1, missing), "Cannot create file " + missing + ": No such file or directory");
    EXPECT_TRUE(opened.empty());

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
    }

    // And a run that succeeds replaces it whole, leaving nothing beside it.
    ASSERT_EQ(Run(), "");
    EXPECT_NE(ReadBytes(PagePath()).find("(1)"), std::string::npos);
    EXPECT_EQ(PageFolderNames(), std::vector<std::string>{"$Search.html"});
}

// The page names the ticked scopes, as the menu shows them, unless All is
// ticked; the classic page stays as it was.
TEST_F(ResultsOutputTest, ThePageNamesTheTickedScopes) {
    tree.Write("docs/d.htm", "gold");
    tree.Write("birds/b.htm", "gold");
    request.Scopes.Visible = true;
    request.Scopes.Items = {{"&Docs", "DOCS", true}, {"Birds && B\xEAtes", "BIRDS", true}};
    const struct {
        std::vector<bool> Ticks;
        std::string Scope;  // "" when the page names none
    } cases[] = {{{true, false, false}, ""},
                 {{false, true, false}, "Scope: Docs"},
                 {{false, true, true}, "Scope: Docs, Birds &amp; B\u00EAtes"}};
    for (const auto& c : cases) {
        request.ScopeTicks = c.Ticks;
        ASSERT_EQ(Run(), "");
        const std::string page = ReadBytes(PagePath());
        if (c.Scope.empty()) {
            EXPECT_EQ(page.find("Scope:"), std::string::npos);
        } else {
            EXPECT_NE(page.find("<p class=\"about\">" + c.Scope + "</p>"), std::string::npos)
                << page.substr(0, 1500);
        }
    }
    request.Config.ClassicPage = true;
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(ReadBytes(PagePath()).find("Scope"), std::string::npos);
}

TEST_F(ResultsOutputTest, TheOutcomeNamesWhatWasFoundAndWhatCouldNotBeRead) {
    for (const char* file : {"a.htm", "sub/b.htm"}) tree.Write(file, "lead");
    const std::string blocked = tree / "sub/b.htm";
    {
        ScopedFileFault fault([&](FileOp failing, const std::string& path) {
            return failing == FileOp::Open && path == blocked;
        });
        ASSERT_EQ(Run(), "");
    }
    EXPECT_EQ(Outcome(), "not found (1 file could not be read)");
    ExpectNoPage();
    tree.Write("c.htm", "gold");
    tree.Write("d.htm", "gold");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(Outcome(), "found 2");
}

}  // namespace
