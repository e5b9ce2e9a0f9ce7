// Searches of one collection in a session (as the window makes them): the
// index opened once, the collection listed once and its listing scanned by
// the later searches while nothing changes, with the results of a search
// that reads every file; and every kind of change heard, so that the next
// search lists the collection again.

#include "index/search_session.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/search_run.h"
#include "tests/index/built_index.h"
#include "platform/change_watch.h"
#include "platform/file_faults.h"
#include "tests/support/temp_files.h"

namespace {

struct NoEvents : SearchEvents {};

// Most tests make a search in two ways and compare them as text through Described: Run alone,
// whose request has no index and so reads the files, and InSession, which goes through the
// session. The constructor writes the folders and the index before SetUp decides whether the test
// can run.
class SearchSessionTest : public testing::Test {
protected:
    SearchSessionTest() { WriteCollection(m_collection, m_elsewhere); }

    // Five documents, one of them also named in elsewhere, and their index.
    static void WriteCollection(const TempFolder& collection, const TempFolder& elsewhere) {
        collection.Write("gold.htm", "<title>Gold</title><p>gold &amp; silver</p>");
        collection.Write("lead.htm", "<title>Lead</title><p>lead, not gold</p>");
        collection.Write("deep/tin.htm", "<title>Tin</title><p>tin and gold leaf</p>");
        collection.Write("notes.txt", "gold in a text file");
        collection.Write("linked.htm", "<title>Linked</title><p>silver</p>");
        // The link gives one file two names, so a write through elsewhere changes linked.htm
        // without using its name in the collection. The index is built last so that it covers all
        // five documents as they stand.
        std::filesystem::create_hard_link(collection / "linked.htm", elsewhere / "linked.htm");
        BuildIndexOf(collection.Folder(), collection / "volscout.idx");
    }

    void SetUp() override {
        // A temporary folder on a file system no watch can vouch for leaves
        // nothing to test here.
        const auto watch = ChangeWatch::Start();
        if (!watch || !watch->AddFolder(m_collection.Folder())) {
            GTEST_SKIP() << "the temporary folder cannot be watched";
        }
    }

    // TXTFILES is what brings notes.txt into the search. Index is left unset here; a session's
    // Prepare fills it in.
    SearchRequest Request(const std::string& text, int workers = 2,
                          const SearchOptions& options = {}) const {
        SearchRequest request;
        request.Text = text;
        request.Options = options;
        request.Collection = m_collection.Folder();
        request.Config.TXTFILES = true;
        request.Workers = workers;
        return request;
    }

    // What a page would show of a result, in its order.
    static std::string Described(const SearchResult& result) {
        // Order, scores and the text around a match are all written out, so a difference in any of
        // them fails a comparison. Summary.FromIndex is left out, since it tells how a result was
        // obtained, not what it is.
        std::ostringstream out;
        for (const ResultLine& line : result.Documents) {
            out << line.Path << " | " << line.Title << " | " << line.Score << " | "
                << line.Match.Count << " | " << line.Match.Before << "[" << line.Match.Match
                << "]" << line.Match.After << "\n";
        }
        out << result.Summary.DocumentsFound << " found in " << result.Summary.FilesSearched
            << ", " << result.Unreadable.size() << " unreadable\n";
        return out.str();
    }

    static SearchResult Run(SearchRequest request) {
        NoEvents events;
        SearchRun run(std::move(request), events);
        return run.Execute();
    }

    // The search in the session; kept: whether it scanned a listing made
    // before it.
    SearchResult InSession(SearchRequest request, bool& kept, std::size_t* fromIndex = nullptr) {
        std::string whyNot;
        const std::atomic<bool> halt{false};
        // Prepare sets the index in this function's own copy of the request, so the caller's
        // request stays without one and can still be given to Run to read the files. ListingKept
        // is asked right after the Prepare it speaks of, before the search itself runs.
        m_session->Prepare(request, halt, whyNot);
        EXPECT_NE(request.Index, nullptr) << whyNot;
        kept = m_session->ListingKept();
        SearchResult result = Run(std::move(request));
        if (fromIndex != nullptr) *fromIndex = result.Summary.FromIndex;
        return result;
    }

    TempFolder m_collection;
    TempFolder m_elsewhere;
    // Held by pointer so that a test can put a new session in its place and begin with no listing
    // kept.
    std::unique_ptr<SearchSession> m_session = std::make_unique<SearchSession>();
};

}  // namespace

TEST_F(SearchSessionTest, LaterSearchesScanTheKeptListingWithTheSameResults) {
    const SearchOptions optionSets[] = {
        {}, {.MatchCase = true}, {.WholeWords = true}, {.AllWords = true},
        {.MatchAccents = true}, {.WholeWords = true, .AllWords = true}};
    for (const int workers : {1, 2}) {
        m_session = std::make_unique<SearchSession>();
        bool first = true;
        for (const SearchOptions& options : optionSets) {
            for (const std::string text :
                 {"gold", "Silver", "text file", "xylophone", "g", "amp", "leaf gold"}) {
                const std::string what = text + ", options " +
                                         std::to_string(&options - optionSets) + ", workers " +
                                         std::to_string(workers);
                const std::string read = Described(Run(Request(text, workers, options)));
                bool kept = false;
                EXPECT_EQ(Described(InSession(Request(text, workers, options), kept)), read)
                    << what;
                // Only the first search of each session has to list the collection; another text
                // or other options are no reason to list it again.
                EXPECT_EQ(kept, !first) << what;
                first = false;
                // Nothing walked: no folder opened, no document read but
                // from the index.
                std::size_t opened = 0;
                // Counts during the repeated search only, as the result in read was made earlier.
                // The callback returns false so that operations are counted but not made to fail.
                const ScopedFileFault count([&](FileOp op, const std::string&) {
                    opened += op == FileOp::OpenFolder || op == FileOp::Open;
                    return false;
                });
                std::size_t fromIndex = 0;
                EXPECT_EQ(
                    Described(InSession(Request(text, workers, options), kept, &fromIndex)),
                    read)
                    << what;
                EXPECT_TRUE(kept) << what;
                EXPECT_EQ(opened, 0u) << what;
                // Five even for xylophone, which no document holds: the figure counts the
                // documents answered from the index, not those that match.
                EXPECT_EQ(fromIndex, 5u) << what;
            }
        }
    }
}

TEST_F(SearchSessionTest, AListingIsKeptForTheScopesTicked) {
    // Written after the index was built in the constructor, so the index has no entry for it.
    m_collection.Write("deep/more/iron.htm", "<title>Iron</title><p>iron and gold</p>");
    ScopeMenu scopes;
    scopes.Visible = true;
    scopes.Items = {{"&Deep", "DEEP", true}, {"&Top", "", false}};
    // One session serves all the tick lists, so from the second list on a kept listing does exist,
    // but it was made for other ticks.
    for (const std::vector<bool>& ticks :
         {std::vector<bool>{true}, {false, true}, {false, false, true}, {false, true, true}}) {
        SearchRequest request = Request("gold");
        request.Scopes = scopes;
        request.ScopeTicks = ticks;
        const std::string read = Described(Run(request));
        bool kept = false;
        EXPECT_EQ(Described(InSession(request, kept)), read);
        EXPECT_FALSE(kept) << "other scopes are listed anew";
        EXPECT_EQ(Described(InSession(request, kept)), read);
        EXPECT_TRUE(kept);
    }
}

TEST_F(SearchSessionTest, AnyChangeIsHeardAndTheNextSearchListsTheCollectionAgain) {
    const auto append = [](const std::string& path) {
        std::ofstream(path, std::ios::app) << "<p>gold rush</p>";
    };
    // The touched case leaves the text alone and sets only the time. That still has to be heard,
    // because the index takes a document with another time as changed and no longer answers for
    // it.
    const struct {
        const char* What;
        std::function<void(const TempFolder& collection, const TempFolder& elsewhere)> Change;
    } changes[] = {
        {"written in place", [&](auto& c, auto&) { append(c / "lead.htm"); }},
        {"written in a subfolder", [&](auto& c, auto&) { append(c / "deep/tin.htm"); }},
        {"written through its other name", [&](auto&, auto& e) { append(e / "linked.htm"); }},
        {"touched only",
         [](auto& c, auto&) {
             const timespec times[2] = {{1000000, 0}, {1000000, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, (c / "gold.htm").c_str(), times, 0), 0);
         }},
        {"added", [](auto& c, auto&) { c.Write("deep/new.htm", "<p>gold</p>"); }},
        {"removed", [](auto& c, auto&) { std::filesystem::remove(c / "gold.htm"); }},
        {"renamed",
         [](auto& c, auto&) { std::filesystem::rename(c / "gold.htm", c / "deep/moved.htm"); }},
        {"a folder added", [](auto& c, auto&) { c.Write("more/x.htm", "<p>gold</p>"); }},
        {"a folder removed", [](auto& c, auto&) { std::filesystem::remove_all(c / "deep"); }},
    };
    for (const auto& c : changes) {
        // Each change gets folders of its own, so that no change builds on the one before it.
        TempFolder collection, elsewhere;
        WriteCollection(collection, elsewhere);

        m_session = std::make_unique<SearchSession>();
        SearchRequest request = Request("gold");
        request.Collection = collection.Folder();
        bool kept = false;
        InSession(request, kept);
        InSession(request, kept);
        // Without this, a session that never kept a listing would pass the check made after the
        // change.
        ASSERT_TRUE(kept) << c.What;
        c.Change(collection, elsewhere);
        const SearchResult after = InSession(request, kept);
        EXPECT_FALSE(kept) << c.What;
        EXPECT_EQ(Described(after), Described(Run(request))) << c.What;
        // Two empty results would also be equal. Each change leaves gold in some document, so
        // finding none would mean that the comparison above showed nothing.
        EXPECT_NE(after.Summary.DocumentsFound, 0u);
        // Listed again, and kept again.
        EXPECT_EQ(Described(InSession(request, kept)), Described(after)) << c.What;
        EXPECT_TRUE(kept) << c.What;
    }
}

TEST_F(SearchSessionTest, OtherFoldersOrPatternsOrARebuiltIndexAreListedAgain) {
    bool kept = false;
    InSession(Request("gold"), kept);
    SearchRequest noText = Request("gold");
    // No file changes here. The setting alone makes the kept listing unfit, as it decides whether
    // notes.txt belongs to the search.
    noText.Config.TXTFILES = false;
    EXPECT_EQ(Described(InSession(noText, kept)), Described(Run(noText)));
    EXPECT_FALSE(kept);
    EXPECT_EQ(Described(InSession(noText, kept)), Described(Run(noText)));
    EXPECT_TRUE(kept);

    // Rebuilt elsewhere (VOLSCOUT.CFG's INDEX), outside every folder watched.
    SearchRequest configured = noText;
    configured.Config.INDEX = m_elsewhere / "other.idx";
    BuildIndexOf(m_collection.Folder(), configured.Config.INDEX);
    // Has to come after the build above, so that the new index holds the old gold.htm and its
    // entry no longer fits the file.
    m_collection.Write("gold.htm", "<p>no longer</p>");
    // The collection changed since: the listing is made again, and the new
    // index answers for the document it does not cover unchanged by reading it.
    EXPECT_EQ(Described(InSession(configured, kept)), Described(Run(configured)));
    EXPECT_FALSE(kept);
    BuildIndexOf(m_collection.Folder(), configured.Config.INDEX);
    EXPECT_EQ(Described(InSession(configured, kept)), Described(Run(configured)));
    std::size_t fromIndex = 0;
    EXPECT_EQ(Described(InSession(configured, kept, &fromIndex)), Described(Run(configured)));
    EXPECT_TRUE(kept);
    // The four .htm documents, as notes.txt is out of this search. gold.htm is among them only
    // through the rebuilt index; with the one before, it would be read from its file and the count
    // would be 3.
    EXPECT_EQ(fromIndex, 4u);
}
