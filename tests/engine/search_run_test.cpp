// The search run: the old form of the search texts, the scopes it walks, the
// events it tells, halts, documents that cannot be read (after each of which
// a new run works), and an index's answers.

#include "engine/search_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/search_needles.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/thread_start.h"
#include "recording_events.h"
#include "temp_tree.h"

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

// One run over a temporary tree, as a front end makes it.
class SearchRunTest : public testing::Test {
protected:
    SearchRunTest() { request.Text = "gold"; }

    // One run, on the run's own thread unless workers says otherwise; a test
    // may halt it from an event through Current().
    SearchResult Run(int workers = 1) {
        events.Calls.clear();
        events.Unreadable.clear();
        request.Collection = tree.Root();
        request.Workers = workers;
        SearchRun run(request, events);
        m_current = &run;
        if (haltFirst) run.Halt();
        result = run.Execute();
        m_current = nullptr;
        return result;
    }
    SearchRun& Current() { return *m_current; }

    std::vector<std::string> DocumentPaths() const {
        std::vector<std::string> paths;
        for (const ResultLine& document : result.Documents) paths.push_back(document.Path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    TempTree tree;
    SearchRequest request;
    RecordingEvents events;
    SearchResult result;
    bool haltFirst = false;

private:
    SearchRun* m_current = nullptr;
};

TEST_F(SearchRunTest, TellsOfTheRunAsItGoesAndReturnsTheDocumentsInPageOrder) {
    tree.Write("b.htm", "<title>Beta</title><p>gold</p>");
    tree.Write("sub/a.htm", "<TITLE>The Alpha</TITLE> GOLD");
    tree.Write("sub/c.htm", "<title>Gamma</title> lead");
    Run();
    ASSERT_EQ(result.Documents.size(), 2u);
    // Equally relevant: in title order, the article passed over but shown.
    EXPECT_EQ(result.Documents[0].Title, "The Alpha");
    EXPECT_EQ(result.Documents[0].Path, tree / "sub/a.htm");
    EXPECT_EQ(result.Documents[1].Title, "Beta");
    EXPECT_EQ(events.Calls.front(), "Started");
    EXPECT_EQ(events.Calls.back(), "Finished");
    EXPECT_EQ(events.CallsStartingWith("FileBegun").size(), 3u);
    EXPECT_EQ(events.CallsStartingWith("DocumentFound"),
              (std::vector<std::string>{"DocumentFound:Beta 1", "DocumentFound:The Alpha 2"}));
    EXPECT_EQ(result.Summary.DocumentsFound, 2u);
    EXPECT_EQ(result.Summary.FilesSearched, 3u);
    EXPECT_EQ(result.Summary.FilesUnreadable, 0u);
    EXPECT_FALSE(result.Summary.Halted);
    EXPECT_EQ(events.Summary.DocumentsFound, 2u);

    // The classic page's order: by its whole lines, whose titles come first.
    request.Config.ClassicPage = true;
    Run();
    ASSERT_EQ(result.Documents.size(), 2u);
    EXPECT_EQ(result.Documents[0].ClassicTitle, "Alpha");
}

TEST_F(SearchRunTest, AHaltFromAnEventEndsTheWalkWithWhatWasFound) {
    for (const char* file : {"a.htm", "b.htm", "c.htm", "sub/d.htm"}) tree.Write(file, "gold");
    events.OnDocumentFound = [this] { Current().Halt(); };
    Run();
    EXPECT_EQ(result.Documents.size(), 1u);
    EXPECT_TRUE(result.Summary.Halted);
    EXPECT_EQ(events.Calls.back(), "Finished");

    // Within a long file, before any hit.
    tree.Write("big.htm", std::string(30000, 'x'));
    events.OnDocumentFound = nullptr;
    events.OnFileProgress = [this] { Current().Halt(); };
    for (const char* file : {"a.htm", "b.htm", "c.htm"}) std::filesystem::remove(tree / file);
    Run();
    EXPECT_TRUE(result.Documents.empty());
    EXPECT_TRUE(result.Summary.Halted);
    EXPECT_EQ(events.CallsStartingWith("FileProgress").size(), 1u);
}

TEST_F(SearchRunTest, AHaltAskedBeforeTheRunBeginsHaltsIt) {
    for (const char* file : {"a.htm", "sub/b.htm", "sub/deeper/c.htm"}) tree.Write(file, "gold");
    haltFirst = true;
    for (const int workers : {1, 2}) {
        Run(workers);
        EXPECT_TRUE(result.Summary.Halted) << workers;
        // The first file's first comparison still happens.
        EXPECT_LE(result.Documents.size(), 1u) << workers;
    }
    // Each run owns its halt: the next one is not halted.
    haltFirst = false;
    Run();
    EXPECT_FALSE(result.Summary.Halted);
    EXPECT_EQ(result.Documents.size(), 3u);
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
    request.Config.ROOT = "DOCS";
    Run();
    EXPECT_EQ(DocumentPaths(), Paths({"top.htm", "docs/d.htm", "docs/sub/ds.htm", "other/o.htm",
                                   "other/sub/os.htm", "outside/x.htm"}));
}

TEST_F(ScopedRun, AllSearchesTheRootFolderAndItsSubfolders) {
    request.Config.ROOT = "DOCS";
    request.Scopes.Visible = true;
    request.Scopes.Items = {{"&Other", "OTHER", true}};
    request.ScopeTicks = {true, true};
    Run();
    EXPECT_EQ(DocumentPaths(), Paths({"docs/d.htm", "docs/sub/ds.htm"}));
}

TEST_F(ScopedRun, TickedScopesAreSearchedEachInItsOwnWay) {
    const std::string outside = tree / "outside";
    request.Scopes.Visible = true;
    request.Scopes.Items = {{"&Docs", "DOCS", false},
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
        request.ScopeTicks = c.ticks;
        Run();
        EXPECT_EQ(DocumentPaths(), c.found);
    }
}

TEST_F(ScopedRun, NothingTickedFindsNothing) {
    request.Scopes.Visible = true;
    request.Scopes.Items = {{"&Docs", "DOCS", true}};
    request.ScopeTicks = {false, false};
    Run();
    EXPECT_TRUE(result.Documents.empty());
    EXPECT_EQ(result.Summary.FilesSearched, 0u);
}

TEST_F(ScopedRun, OnlyTheLastOfThreeHundredTicked) {
    request.Scopes.Visible = true;
    for (int i = 0; i < 299; ++i) request.Scopes.Items.push_back({"Nowhere", "NOWHERE", true});
    request.Scopes.Items.push_back({"&Other", "OTHER", false});
    request.ScopeTicks.assign(301, false);
    request.ScopeTicks[300] = true;
    Run();
    EXPECT_EQ(DocumentPaths(), Paths({"other/o.htm"}));
}

TEST_F(ScopedRun, OverlappingScopesGiveEachDocumentOnce) {
    request.Scopes.Visible = true;
    request.Scopes.Items = {{"&Docs", "DOCS", true}, {"&Docs again", "docs\\", false}};
    request.ScopeTicks = {false, true, true};
    Run();
    EXPECT_EQ(DocumentPaths(), Paths({"docs/d.htm", "docs/sub/ds.htm"}));
    EXPECT_EQ(events.CallsStartingWith("DocumentFound").size(), 2u);
}

// After a halt no worker opens another file of the batches queued: a run
// halted before it begins opens none of a folder's documents.
TEST_F(SearchRunTest, AHaltedRunOpensNoMoreFiles) {
    for (int file = 0; file < 40; ++file) tree.Write("d" + std::to_string(file) + ".htm", "gold");
    haltFirst = true;
    std::vector<std::string> opened;
    {
        const ScopedFileFault counter([&](FileOp op, const std::string& path) {
            if (op == FileOp::Open) opened.push_back(path);
            return false;
        });
        Run(2);
    }
    EXPECT_TRUE(opened.empty()) << opened.size();
    EXPECT_TRUE(result.Summary.Halted);
}

// A process limit can refuse the pool its threads: the run scans with those
// it got, down to the run's own thread, and finds the same documents.
TEST_F(SearchRunTest, ThreadsTheSystemRefusesLeaveTheWorkToThoseStarted) {
    for (int file = 0; file < 40; ++file) {
        tree.Write("f" + std::to_string(file % 4) + "/d" + std::to_string(file) + ".htm",
                   file % 3 == 0 ? "lead" : "gold");
    }
    Run(1);
    const std::vector<std::string> expected = DocumentPaths();
    ASSERT_EQ(expected.size(), 26u);
    for (const int allowed : {0, 1, 3}) {
        const ScopedThreadLimit limit(allowed);
        Run(8);
        EXPECT_EQ(DocumentPaths(), expected) << allowed;
    }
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
            Run();
        }
        EXPECT_EQ(DocumentPaths(),
                  (std::vector<std::string>{tree / "a.htm", tree / "sub/deeper/c.htm"}));
        const std::string reason = op == FileOp::Open ? "Permission denied" : "Input/output error";
        const std::vector<UnreadableFile> expected = {{blocked, reason}};
        EXPECT_EQ(result.Unreadable, expected);
        EXPECT_EQ(events.Unreadable, expected);
        EXPECT_EQ(result.Summary.FilesUnreadable, 1u);
    }
}

}  // namespace

namespace {

// All Words weighs each word by how many of the files searched hold it,
// counted by the scanners of the run (one, or each of the pool's): the
// title holding the rare word comes first. Weighed alike (no counts), the
// two titles would tie and fall to title order, "Common" first.
TEST_F(SearchRunTest, AllWordsWeighsTheWordsByTheFilesHoldingThem) {
    tree.Write("a.htm", "<title>Common</title> rare common");
    tree.Write("b.htm", "<title>Rare</title> rare common");
    for (const char* name : {"c.htm", "d.htm", "e.htm", "f.htm"}) tree.Write(name, "common");
    request.Text = "rare common";
    request.Options.AllWords = true;
    for (const int workers : {1, 2}) {
        Run(workers);
        ASSERT_EQ(result.Documents.size(), 2u) << workers;
        EXPECT_EQ(result.Documents[0].Title, "Rare") << workers;
        EXPECT_EQ(result.Documents[1].Title, "Common") << workers;
        // The title is part of the page's text.
        EXPECT_EQ(result.Documents[0].Match.TermCounts, (std::vector<int>{2, 1})) << workers;
    }
}

}  // namespace

namespace {

// An index as the engine meets it: answers given per file, stored texts
// given back, and a load that fails.
class FakeIndex : public DocumentIndex {
public:
    struct Entry {
        Answer Given = Answer::NotCovered;
        StoredDocumentText Stored;
        bool LoadFails = false;
    };
    std::map<std::string, Entry> Entries;  // by full path

    Answer Look(const std::string& fullPath, const OpenFolder*, const std::string&,
                bool) const override {
        const auto found = Entries.find(fullPath);
        return found == Entries.end() ? Answer::NotCovered : found->second.Given;
    }
    std::unique_ptr<StoredTextReader> Reader() const override {
        struct Texts : StoredTextReader {
            const FakeIndex& Index;
            explicit Texts(const FakeIndex& index) : Index(index) {}
            void Load(const std::string& fullPath, bool, StoredDocumentText& out) override {
                const Entry& entry = Index.Entries.at(fullPath);
                if (entry.LoadFails) RaiseError("%s", "damaged");
                out = entry.Stored;
            }
        };
        return std::make_unique<Texts>(*this);
    }
};

// The full scan answers from the index where it covers a document (never
// opening the file): no match, or its stored text compared as the file's
// would be. A document not covered, and one whose stored text cannot be
// read, is read from the collection; the quick scan reads every file.
TEST_F(SearchRunTest, AnIndexAnswersForTheDocumentsItCoversAndTheRestIsRead) {
    tree.Write("read.htm", "<title>Read</title> gold");
    tree.Write("stored.htm", "<title>On disk</title> lead");
    tree.Write("nomatch.htm", "<title>No match</title> gold");
    tree.Write("damaged.htm", "<title>Damaged</title> gold");
    auto index = std::make_shared<FakeIndex>();
    // The stored text is what the file held when the index was built.
    index->Entries[tree / "stored.htm"] = {
        DocumentIndex::Answer::Stored,
        {"windows-1252", "<title>Stored</title> gold", "<title>Stored</title> gold",
         "Stored gold"},
        false};
    index->Entries[tree / "nomatch.htm"] = {DocumentIndex::Answer::NoMatch, {}, false};
    index->Entries[tree / "damaged.htm"] = {DocumentIndex::Answer::Stored, {}, true};
    request.Index = index;
    for (const bool quick : {false, true}) {
        for (const int workers : {1, 2}) {
            const std::string label = (quick ? "quick, " : "full, ") + std::to_string(workers);
            request.Options.QuickSearch = quick;
            std::vector<std::string> opened;
            std::mutex mutex;
            const ScopedFileFault recorder([&](FileOp op, const std::string& path) {
                const std::lock_guard lock(mutex);
                if (op == FileOp::Open) opened.push_back(path.substr(path.rfind('/') + 1));
                return false;
            });
            Run(workers);
            std::sort(opened.begin(), opened.end());
            std::vector<std::string> titles;
            for (const ResultLine& document : result.Documents) titles.push_back(document.Title);
            std::sort(titles.begin(), titles.end());
            if (quick) {
                EXPECT_EQ(opened, (std::vector<std::string>{"damaged.htm", "nomatch.htm",
                                                            "read.htm", "stored.htm"}))
                    << label;
                EXPECT_EQ(titles, (std::vector<std::string>{"Damaged", "No match", "Read"}))
                    << label;
                EXPECT_EQ(result.Summary.FromIndex, 0u) << label;
                continue;
            }
            EXPECT_EQ(opened, (std::vector<std::string>{"damaged.htm", "read.htm"})) << label;
            EXPECT_EQ(titles, (std::vector<std::string>{"Damaged", "Read", "Stored"})) << label;
            EXPECT_EQ(result.Summary.FilesSearched, 4u) << label;
            EXPECT_EQ(result.Summary.FromIndex, 2u) << label;
            EXPECT_EQ(result.Summary.IndexFailures, 1u) << label;
            const auto stored =
                std::find_if(result.Documents.begin(), result.Documents.end(),
                             [](const ResultLine& d) { return d.Title == "Stored"; });
            ASSERT_NE(stored, result.Documents.end()) << label;
            EXPECT_EQ(stored->Match.Match, "gold") << label;
            EXPECT_EQ(stored->Match.Before, "Stored ") << label;
        }
    }
}

}  // namespace
