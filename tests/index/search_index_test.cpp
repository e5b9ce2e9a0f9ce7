// An index opened for a search: what it answers for each document (covered
// unchanged and a candidate, covered and no candidate, changed, not
// covered), the stored texts it gives back, and the times a disc or a FAT
// stick keeps in whole seconds.

#include "index/search_index.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>

#include "tests/index/built_index.h"
#include "platform/error.h"
#include "tests/support/temp_files.h"

namespace {

class SearchIndexTest : public testing::Test {
protected:
    SearchIndexTest() {
        m_collection.Write("gold.htm", "<title>Gold</title><p>gold &amp; silver</p>");
        m_collection.Write("lead.htm", "<title>Lead</title><p>lead</p>");
        m_collection.Write("notes.txt", "gold in a text file");
        BuildIndexOf(m_collection.Folder(), m_collection / "volscout.idx");
    }

    std::shared_ptr<const SearchIndex> Open(const std::vector<std::string>& terms) {
        std::string whyNot;
        auto index = SearchIndex::Open(m_collection / "volscout.idx", m_collection.Folder(), terms,
                                       whyNot);
        EXPECT_NE(index, nullptr) << whyNot;
        return index;
    }

    DocumentIndex::Answer Look(const SearchIndex& index, const std::string& name,
                               bool hypertext = true) {
        return index.Look(m_collection / name, nullptr, name, hypertext);
    }

    // Sets the modification time of name.
    void Touch(const std::string& name, std::int64_t seconds, long nanoseconds) {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, (m_collection / name).c_str(), times, 0), 0);
    }

    TempFolder m_collection;
};

using Answer = DocumentIndex::Answer;

TEST_F(SearchIndexTest, AnswersForEachDocumentByItsIdentityAndTrigrams) {
    const auto index = Open({"gold"});
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->DocumentCount(), 3u);
    EXPECT_EQ(index->Candidates(), 2u);
    EXPECT_EQ(Look(*index, "gold.htm"), Answer::Stored);
    EXPECT_EQ(Look(*index, "lead.htm"), Answer::NoMatch);
    EXPECT_EQ(Look(*index, "notes.txt", false), Answer::Stored);
    // Read as the other kind, or never indexed: the file is read.
    EXPECT_EQ(Look(*index, "notes.txt", true), Answer::NotCovered);
    m_collection.Write("new.htm", "gold");
    EXPECT_EQ(Look(*index, "new.htm"), Answer::NotCovered);
    EXPECT_EQ(index->Look("/elsewhere/gold.htm", nullptr, "gold.htm", true), Answer::NotCovered);
    // Changed since: read.
    m_collection.Write("lead.htm", "<title>Lead</title><p>gold now</p>");
    EXPECT_EQ(Look(*index, "lead.htm"), Answer::NotCovered);

    // With All Words, a document that may hold any one word is compared:
    // how many documents hold each word weighs in the order.
    const auto words = Open({"silver", "zinc"});
    EXPECT_EQ(Look(*words, "gold.htm"), Answer::Stored);
    // A term too short to narrow anything makes every document a candidate.
    const auto shortTerm = Open({"zinc", "au"});
    EXPECT_EQ(Look(*shortTerm, "gold.htm"), Answer::Stored);
}

// A disc keeps whole seconds, a FAT stick even ones: the time kept with a
// fraction, seen without it, is the same time; any other is a change.
TEST_F(SearchIndexTest, AWholeSecondTimeIsTheKeptTimeRounded) {
    Touch("gold.htm", 1700000000, 123456789);
    Touch("lead.htm", 1700000000, 123456789);
    IndexBuildRequest request;
    request.Collection = m_collection.Folder();
    request.IndexPath = m_collection / "volscout.idx";
    IndexBuildEvents events;
    const std::atomic<bool> halt{false};
    BuildIndex(request, events, halt);
    const auto index = Open({"gold"});
    const struct {
        std::int64_t Seconds;
        long Nanoseconds;
        bool Same;
    } cases[] = {
        {1700000000, 123456789, true},  {1700000000, 0, true},  {1700000002, 0, true},
        {1699999999, 0, true},          {1700000005, 0, false}, {1700000000, 123456788, false},
        {1700000001, 123456789, false},
    };
    for (const auto& c : cases) {
        Touch("gold.htm", c.Seconds, c.Nanoseconds);
        EXPECT_EQ(Look(*index, "gold.htm"), c.Same ? Answer::Stored : Answer::NotCovered)
            << c.Seconds << "." << c.Nanoseconds;
    }
}

TEST_F(SearchIndexTest, GivesBackTheStoredTextOfADocument) {
    const auto index = Open({"gold"});
    const std::unique_ptr<StoredTextReader> reader = index->Reader();
    StoredDocumentText stored;
    reader->Load(m_collection / "gold.htm", true, stored);
    EXPECT_EQ(stored.Text, " Gold gold &amp; silver ");
    EXPECT_EQ(stored.FirstText, "<title>Gold</title><p>gold &amp; silver</p>");
    EXPECT_EQ(stored.Charset, "windows-1252");
    EXPECT_THROW(reader->Load(m_collection / "absent.htm", true, stored), EVolscoutError);
}

TEST_F(SearchIndexTest, AnIndexThatCannotBeTrustedIsRefusedWithTheReason) {
    m_collection.Write("volscout.idx", "not an index");
    std::string whyNot;
    EXPECT_EQ(SearchIndex::Open(m_collection / "volscout.idx", m_collection.Folder(), {"gold"},
                                whyNot),
              nullptr);
    EXPECT_NE(whyNot.find("volscout.idx"), std::string::npos) << whyNot;
}

}  // namespace
