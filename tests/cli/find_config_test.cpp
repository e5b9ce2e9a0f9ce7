// volscout-find honours the collection's VOLSCOUT.CFG: the Scope menu and
// its ticks choose exactly the folders searched, and the document pattern,
// text files, number alignment, colours, title and frame page apply.

#include <algorithm>
#include <filesystem>

#include "find_fixture.h"

namespace {

// Checks that the settings file of a collection steers the search, on temporary folders built by
// each test. A test writes documents and settings, runs the program through Find, and compares the
// paths, messages, exit status and opened pages that come back. Where only the choice of documents
// matters, both sides are sorted before they are compared; sorting keeps duplicates, so a document
// listed twice still fails. The test of number alignment compares the lines unsorted, because
// there the order is the point.
std::vector<std::string> Sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

// Folders on disk in mixed case, the configuration in lower case and its
// paths as publishers write them (upper case, "\" separators).
class ScopedCollection : public FindTest {
protected:
    void SetUp() override {
        FindTest::SetUp();
        m_tree.Write("volscout.cfg",
                     "TITLE=Scoped\r\n"
                     "ROOT=Reports\r\n"
                     "SCOPE=&Reports>REPORTS /S\r\n"
                     "SCOPE=&Annex>REPORTS\\ANNEX\r\n"
                     "SCOPE=&Top>\r\n"
                     "SCOPE=&Maps>maps/s\r\n");
        // Each document has its own path as title and holds "gold", so the scope alone decides
        // what is found. The one in .hidden is in no expected list.
        for (const char* path :
             {"top.htm", "Reports/r.htm", "Reports/Annex/a.htm", "Reports/Annex/Deep/d.htm",
              "maps/m.htm", "maps/Old/o.htm", ".hidden/h.htm"}) {
            m_tree.Write(path, Doc(path, "gold"));
        }
    }

    // Turns paths relative to the collection into the full paths the program prints, sorted like
    // the results they are compared with.
    std::vector<std::string> Under(std::vector<std::string> relatives) const {
        for (std::string& relative : relatives) relative = m_tree / relative;
        return Sorted(relatives);
    }

    TempFolder m_tree;
};

TEST_F(ScopedCollection, TicksChooseExactlyTheScopedFolders) {
    // Ticks are menu numbers: 0 is All, and the SCOPE lines count from 1 in file order. For {"4",
    // "3"}, Maps has /s and brings both documents under maps, while Top has an empty path and no
    // /S and brings only top.htm. Annex has no /S either, so {"2"} leaves out Deep/d.htm.
    const struct {
        std::vector<std::string> Ticks;
        std::vector<std::string> Expected;
    } cases[] = {
        // All searches ROOT and its subfolders, once the menu shows.
        {{}, {"Reports/r.htm", "Reports/Annex/a.htm", "Reports/Annex/Deep/d.htm"}},
        {{"0", "2"}, {"Reports/r.htm", "Reports/Annex/a.htm", "Reports/Annex/Deep/d.htm"}},
        {{"2"}, {"Reports/Annex/a.htm"}},
        {{"3"}, {"top.htm"}},
        {{"4", "3"}, {"top.htm", "maps/m.htm", "maps/Old/o.htm"}},
        // Overlapping scopes: each document once.
        {{"1", "2"}, {"Reports/r.htm", "Reports/Annex/a.htm", "Reports/Annex/Deep/d.htm"}},
        {{"none"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-C", m_tree.Path(), "--page", Page()};
        // Each tick becomes its own --scope option. An empty list passes none at all, which
        // searches All, unlike the word "none", which searches nothing.
        for (const std::string& tick : c.Ticks) {
            args.push_back("--scope");
            args.push_back(tick);
        }
        args.push_back("gold");
        const FindResult result = Find(args);
        SCOPED_TRACE(testing::PrintToString(c.Ticks) + "\n" + result.Err);
        EXPECT_EQ(Sorted(result.Paths()), Under(c.Expected));
        EXPECT_EQ(result.Status, c.Expected.empty() ? ExitNotFound : ExitFound);
    }
}

TEST_F(ScopedCollection, NothingTickedWritesNoPageAndOpensNothing) {
    const std::string page = Page();
    const FindResult result =
        Find({"-C", m_tree.Path(), "--scope", "none", "--page", page, "gold"});
    // The outcome line starts with the TITLE from the settings.
    EXPECT_EQ(result.Err, "Scoped: not found\n");
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_TRUE(result.Opened.empty());
}

TEST_F(ScopedCollection, ListScopesShowsTheConfiguredMenu) {
    const FindResult result = Find({"-C", m_tree.Path(), "--list-scopes", "--scope", "4"});
    // The tab-separated fields are number, tick, name without its "&", folder, and whether
    // subfolders count. The line "maps/s" is read as folder MAPS with the /S switch, although no
    // blank parts them.
    EXPECT_EQ(result.Out,
              "0\t-\tAll\tReports\trecursive\n"
              "1\t-\tReports\tREPORTS\trecursive\n"
              "2\t-\tAnnex\tREPORTS\\ANNEX\tnot recursive\n"
              "3\t-\tTop\t\tnot recursive\n"
              "4\tx\tMaps\tMAPS\trecursive\n");
}

TEST_F(FindTest, ThreeHundredScopesWithOnlyTheLastTicked) {
    TempFolder tree;
    std::string config;
    for (int i = 1; i <= 300; ++i) {
        const std::string folder = "F" + std::to_string(i);
        // Odd numbers get /S and even ones do not, so scope 300 is not recursive; its document
        // lies directly in F300 and is found all the same.
        config += "SCOPE=Scope " + std::to_string(i) + ">" + folder + (i % 2 ? " /S" : "") + "\n";
        tree.Write(folder + "/doc.htm", Doc(folder, "gold"));
    }
    tree.Write("VOLSCOUT.CFG", config);
    const FindResult result =
        Find({"-C", tree.Path(), "--scope", "300", "--page", Page(), "gold"});
    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    EXPECT_EQ(result.Paths(), std::vector<std::string>{tree / "F300/doc.htm"});
    // The 300 scopes and the entry All make 301 lines. As All is number 0, the highest valid tick
    // is 300, and 301 is refused below.
    EXPECT_EQ(Find({"-C", tree.Path(), "--list-scopes"}).OutLines().size(), 301u);
    EXPECT_EQ(Find({"-C", tree.Path(), "--scope", "301", "gold"}).Status, ExitError);
}

TEST_F(FindTest, WithoutScopesTheWholeCollectionIsSearchedWhateverRootSays) {
    TempFolder tree;
    tree.Write("VOLSCOUT.CFG", "ROOT=sub\n");
    tree.Write("a.htm", Doc("A", "gold"));
    tree.Write("sub/b.htm", Doc("B", "gold"));
    const FindResult result = Find({"-C", tree.Path(), "--page", Page(), "gold"});
    // a.htm lies outside ROOT and is found all the same: ROOT limits All only when there are SCOPE
    // lines, as in the scoped collection above.
    EXPECT_EQ(Sorted(result.Paths()), Sorted({tree / "a.htm", tree / "sub/b.htm"}));
}

TEST_F(FindTest, ConfigurationShapesTheSearchAndThePage) {
    TempFolder tree;
    tree.Write("VOLSCOUT.CFG",
               "TITLE=Caf\xE9 Archive\n"
               "EXT=html\n"
               "TXTFILES=Y\n"
               "SMARTNUM=Y\n"
               "BGCOL=#336699\n"
               "TEXTCOL=abcdef\n"
               "FRAME=start.htm\n");
    tree.Write("start.htm", "<FRAMESET>");
    tree.Write("part9.html", Doc("Part 9", "gold"));
    tree.Write("part10.html", Doc("Part 10", "gold"));
    // Holds the search text but ends in .htm, so EXT=html must keep it out of the four results.
    tree.Write("skipped.htm", Doc("Not html", "gold"));
    tree.Write("notes.txt", "gold");
    tree.Write("caf.html", Doc("Caf\xE9 \xC0 la carte", "gold"));
    const std::string page = Page();
    const FindResult result = Find({"-C", tree.Path(), "--page", page, "gold"});

    EXPECT_EQ(result.Status, ExitFound) << result.Err;
    // Titles come back from the code page as UTF-8; ordered with their
    // numbers aligned, but printed as they read.
    EXPECT_EQ(result.OutLines(), (std::vector<std::string>{
                                     "Café À la carte\t" + tree / "caf.html",
                                     "Notes.txt\t" + tree / "notes.txt",
                                     "Part 9\t" + tree / "part9.html",
                                     "Part 10\t" + tree / "part10.html",
                                 }));
    EXPECT_EQ(result.Err, "Café Archive: found 4\n");
    // The frame page is opened in place of the results page, which is still written, as the colour
    // check below reads it.
    EXPECT_EQ(result.Opened, std::vector<std::string>{tree / "start.htm"});
    // "#336699", as HTML writes a colour, is that colour.
    EXPECT_NE(ReadBytes(page).find("background:#336699;color:#abcdef"), std::string::npos);
    // The classic page, when the configuration asks for it.
    tree.Write("VOLSCOUT.CFG", "BGCOL=#336699\nTEXTCOL=abcdef\nPAGE=classic\n");
    // The new settings have no EXT line, so skipped.htm now matches and there is a page to write.
    // The ASSERT stops the test before it could read the page left by the first run.
    ASSERT_EQ(Find({"-C", tree.Path(), "--page", page, "gold"}).Status, ExitFound);
    EXPECT_NE(ReadBytes(page).find("<BODY BGCOLOR=\"#336699\" TEXT=\"#abcdef\">"),
              std::string::npos);
}

// A frame page that cannot be opened (outside the collection, missing) gives
// way to the results page: the search succeeds, the reason is told once.
TEST_F(FindTest, AFramePageThatCannotBeOpenedGivesWayToTheResultsPage) {
    TempFolder outside;
    outside.Write("secret.htm", "private");
    // Takes the last part of the other folder's path and climbs to it with "..": for a folder
    // /tmp/abc this gives "..\abc\secret.htm". It reaches a file that exists only if both
    // temporary folders share a parent, so that the refusal is for the place and not for a missing
    // file.
    const std::string away =
        "..\\" + outside.Path().substr(outside.Path().rfind('/') + 1) + "\\secret.htm";
    TempFolder tree;
    tree.Write("a.htm", Doc("A", "gold"));
    const std::string page = Page();
    const struct {
        std::string Frame;
        std::string Why;
    } cases[] = {{away, "it lies outside the collection"}, {"start.htm", "no such file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Frame);
        tree.Write("VOLSCOUT.CFG", "FRAME=" + c.Frame + "\n");
        const FindResult result = Find({"-C", tree.Path(), "--page", page, "gold"});
        EXPECT_EQ(result.Status, ExitFound);
        // The whole of standard error is compared, so a reason told twice would fail.
        EXPECT_EQ(result.Err, "volscout-find: Cannot open the frame page \"" + c.Frame + "\": " +
                                  c.Why + "\nvolscout: found 1\n");
        EXPECT_EQ(result.Opened, std::vector<std::string>{page});
        EXPECT_TRUE(std::filesystem::exists(page));
    }
    // Nothing is opened with --no-open, so nothing is refused.
    const FindResult quiet = Find({"-C", tree.Path(), "--page", page, "--no-open", "gold"});
    EXPECT_EQ(quiet.Status, ExitFound);
    EXPECT_EQ(quiet.Err, "volscout: found 1\n");
}

TEST_F(FindTest, NoOpenOpensNothingAndDefaultPageGoesToTheDataFolder) {
    TempFolder tree;
    tree.Write("a.htm", Doc("A", "gold"));
    const std::string page = DataFolder() + "/$Search.html";

    const FindResult quiet = Find({"-C", tree.Path(), "--no-open", "gold"});
    EXPECT_EQ(quiet.Status, ExitFound);
    EXPECT_TRUE(quiet.Opened.empty());
    // Has to come before the second run, which writes the same page; here it proves that --no-open
    // still writes it.
    EXPECT_TRUE(std::filesystem::exists(page));

    const FindResult opened = Find({"-C", tree.Path(), "gold"});
    EXPECT_EQ(opened.Opened, std::vector<std::string>{page});
}

}  // namespace
