/*
 * Builds small index files in temporary folders, opens them again and checks what comes back.
 * BuildIndex packs two documents, files their trigrams under the numbers the writer gives, and
 * commits; the tests then read that file through IndexFile, often after damaging, cutting or
 * copying its bytes. One number ties a document to its postings, so what Candidates returns can be
 * passed to Load. A refusal by Open is a null index with a reason, while damage met later, in
 * Documents or Candidates, is an EVolscoutError. The last test checks TextPacker alone, without an
 * index.
 */
#include "index/index_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include <unistd.h>

#include "index/packed_text.h"
#include "index/trigram_filter.h"
#include "platform/error.h"
#include "tests/support/temp_files.h"

namespace {

// Makes a document with no file behind it. The size is that of the text in bytes before packing,
// and the last part of the identity is a constant, so nothing depends on the clock.
StoredDocument Document(const std::string& path, const std::string& text, TextPacker& packer) {
    StoredDocument document;
    document.Identity = {path, text.size(), 1'700'000'000'000'000'000};
    document.Charset = "UTF-8";
    document.Head = packer.Pack("<title>" + path + "</title>");
    document.Text = packer.Pack(text);
    return document;
}

// An index of two documents built from collection, at path.
void BuildIndex(const std::string& path, const std::string& collection) {
    TextPacker packer("");
    IndexWriter writer(path, collection, packer.Dictionary());
    TrigramPostings postings;
    TrigramKeys keys;
    std::int64_t number = writer.NextNumber();
    for (const auto& [name, text] : {std::pair{"a.htm", "Le caf\xC3\xA9 du coin"},
                                     std::pair{"b/c.htm", "Return of the xylophone"}}) {
        writer.Add(number, Document(name, text, packer));
        // The keys come from the folded text, which is why a query for CAFE finds the accented
        // lower-case word.
        postings.Add(number, keys.Of(FoldForTrigrams(text)));
        ++number;
    }
    // The postings go in after the last document, and Commit has to follow: a writer destroyed
    // without it leaves no new index at path.
    writer.AddPostings(std::move(postings));
    writer.Commit();
}

std::vector<std::string> Folder(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(IndexFile, KeepsEachDocumentAndNarrowsToThoseThatCanHoldTheText) {
    TempFolder folder;
    const std::string path = folder / "volscout.idx";
    BuildIndex(path, folder.Folder());
    std::string whyNot;
    const auto index = IndexFile::Open(path, folder.Folder(), whyNot);
    ASSERT_NE(index, nullptr) << whyNot;

    const auto documents = index->Documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1].first.Path, "b/c.htm");
    // Bytes of the unpacked text: 6 + 1 + 2 + 1 + 3 + 1 + 9 = 23.
    EXPECT_EQ(documents[1].first.Size, 23u);

    // Folding turns the query into the trigrams caf and afe, which only a.htm holds.
    EXPECT_EQ(index->Candidates(*TrigramQuery({"CAFE"})),
              std::vector<std::int64_t>{documents[0].second});
    EXPECT_EQ(index->Candidates(*TrigramQuery({"xylophone", "return"})),
              std::vector<std::int64_t>{documents[1].second});
    EXPECT_TRUE(index->Candidates(*TrigramQuery({"absent"})).empty());

    StoredDocument stored;
    ASSERT_TRUE(index->Load(documents[1].second, stored));
    EXPECT_EQ(stored.Identity, documents[1].first);
    TextPacker packer(index->Dictionary());
    std::string text;
    ASSERT_TRUE(packer.Unpack(stored.Text, text));
    EXPECT_EQ(text, "Return of the xylophone");
    EXPECT_FALSE(index->Load(999, stored));
}

TEST(IndexFile, ABuildThatDoesNotFinishLeavesTheOldIndexAndNoPartFile) {
    TempFolder folder;
    const std::string path = folder / "volscout.idx";
    BuildIndex(path, folder.Folder());
    const std::string before = ReadBytes(path);
    {
        // The inner block ends the writer's life before the checks below, so they see the folder
        // as its destructor leaves it.
        TextPacker packer("");
        IndexWriter writer(path, folder.Folder(), "");
        writer.Add(writer.NextNumber(), Document("new.htm", "new text", packer));
        // halted here: no Commit
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(Folder(folder), std::vector<std::string>{"volscout.idx"});
}

// A build killed midway leaves its part file; the next build of the same
// index removes it, but never the part of a build still running.
TEST(IndexFile, ABuildRemovesThePartsOfBuildsNoLongerRunning) {
    TempFolder folder;
    const std::string path = folder / "volscout.idx";
    const std::string running = "volscout.idx.part-" + std::to_string(::getpid()) + "-999";
    // Linux process ids stay far below 2147483000, so the first two names belong to no running
    // process, with or without a last number. The part of other.idx belongs to another index, and
    // part-x carries no process id, so both must stay.
    for (const std::string& name : {std::string("volscout.idx.part-2147483000-1"),
                                    std::string("volscout.idx.part-2147483001"), running,
                                    std::string("other.idx.part-2147483000-1"),
                                    std::string("volscout.idx.part-x")}) {
        folder.Write(name, "part");
    }
    BuildIndex(path, folder.Folder());
    EXPECT_EQ(Folder(folder), (std::vector<std::string>{"other.idx.part-2147483000-1",
                                                        "volscout.idx", running,
                                                        "volscout.idx.part-x"}));
}

TEST(IndexFile, AnIndexThatIsNotWholeAndOursIsNeverTrusted) {
    TempFolder folder;
    const std::string good = folder / "good.idx";
    BuildIndex(good, folder.Folder());
    const std::string bytes = ReadBytes(good);
    const auto patched = [&](std::size_t at, std::string with) {
        std::string copy = bytes;
        copy.replace(at, with.size(), with);
        return copy;
    };
    // A plain SQLite database, not an index.
    const std::string plain = folder / "plain.db";
    sqlite3* db = nullptr;
    sqlite3_open(plain.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    // Bytes 60 to 63 of a SQLite header hold the user version, highest byte first, so the patch
    // sets it to 99. Its string is given a length of 4 because it begins with zero bytes, which
    // would otherwise end it. The cut file loses its last 4096 bytes but keeps its header.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Why;
    } cases[] = {
        {"empty.idx", "", "is not an index of volscout"},
        {"text.idx", "just some text, not a database at all, " + std::string(100, 'x'),
         "is not an index of volscout"},
        {"plain.idx", ReadBytes(plain), "is not an index of volscout"},
        {"version.idx", patched(60, std::string("\0\0\0\x63", 4)),
         "was made by another version of volscout"},
        {"cut.idx", bytes.substr(0, bytes.size() - 4096), "is cut short"},
    };
    for (const auto& c : cases) {
        WriteBytes(folder / c.Name, c.Bytes);
        std::string whyNot;
        EXPECT_EQ(IndexFile::Open(folder / c.Name, folder.Folder(), whyNot), nullptr) << c.Name;
        EXPECT_EQ(whyNot, folder / c.Name + " " + c.Why) << c.Name;
    }

    // Another collection's index, found outside this collection.
    TempFolder elsewhere;
    std::string whyNot;
    EXPECT_EQ(IndexFile::Open(good, elsewhere.Folder(), whyNot), nullptr);
    EXPECT_EQ(whyNot, good + " is the index of another collection");
    // Inside the collection it is the publisher's, wherever that is mounted.
    TempFolder shipped;
    shipped.Write("volscout.idx", bytes);
    EXPECT_NE(IndexFile::Open(shipped / "volscout.idx", shipped.Folder(), whyNot), nullptr)
        << whyNot;
}

TEST(IndexFile, DamageFoundWhileSearchingEndsTheIndexUse) {
    TempFolder folder;
    const std::string path = folder / "volscout.idx";
    BuildIndex(path, folder.Folder());
    std::string bytes = ReadBytes(path);
    // The pages of the documents and the trigrams overwritten; the header
    // and the first pages (the schema, what the index is of) whole.
    for (std::size_t i = 2 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    // The file keeps its length, so Open cannot find it cut short, and its first 8192 bytes are as
    // they were. Open therefore succeeds, and the damage is left for the two reads below to meet.
    WriteBytes(path, bytes);
    std::string whyNot;
    const auto index = IndexFile::Open(path, folder.Folder(), whyNot);
    ASSERT_NE(index, nullptr) << whyNot;
    EXPECT_THROW(index->Documents(), EVolscoutError);
    EXPECT_THROW(index->Candidates(*TrigramQuery({"cafe"})), EVolscoutError);
}

// SQLite's pages whole, but the documents of a trigram garbled, cut, or
// filed under another trigram: a search that reads them is told, never
// given other documents.
TEST(IndexFile, GarbledPostingsAreDamageNotOtherDocuments) {
    // Binds two keys for any of the statements below. A failed ASSERT inside it returns from the
    // lambda only, not from the test.
    const auto change = [](const std::string& path, const char* sql, std::uint64_t key,
                           std::uint64_t otherKey) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(key));
        sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(otherKey));
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        // One changed row proves that the trigram was in the index and was altered; with none, the
        // case would search an undamaged file.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    };
    const std::uint64_t caf = TrigramKey("caf");
    const std::uint64_t xyl = TrigramKey("xyl");
    // The first two statements replace or drop the first byte of the postings. The third copies in
    // those of xyl, well formed but listing b/c.htm instead of a.htm, so only a tie between
    // postings and key can reveal it. The clause ?2 = ?2 gives all three statements the same two
    // parameters.
    const struct {
        const char* Name;
        const char* Sql;
    } cases[] = {
        {"garbled", "UPDATE trigram SET postings = CAST(x'02' || substr(postings, 2) AS BLOB) "
                    "WHERE key = ?1 AND ?2 = ?2"},
        {"cut", "UPDATE trigram SET postings = substr(postings, 2) WHERE key = ?1 AND ?2 = ?2"},
        {"another trigram's",
         "UPDATE trigram SET postings = (SELECT postings FROM trigram WHERE key = ?2) "
         "WHERE key = ?1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::string path = folder / "volscout.idx";
        BuildIndex(path, folder.Folder());
        change(path, c.Sql, caf, xyl);
        std::string whyNot;
        const auto index = IndexFile::Open(path, folder.Folder(), whyNot);
        ASSERT_NE(index, nullptr) << whyNot;
        try {
            index->Candidates(*TrigramQuery({"cafe"}));
            ADD_FAILURE() << "no error";
        } catch (const EVolscoutError& error) {
            EXPECT_EQ(std::string(error.what()),
                      path + " is damaged: the documents of a trigram cannot be read");
        }
        // What does not read that trigram is answered.
        EXPECT_EQ(index->Candidates(*TrigramQuery({"xylophone"})).size(), 1u);
    }
}

TEST(TextPacker, PacksWithTheCollectionsDictionaryAndTellsDamage) {
    std::vector<std::string> samples;
    for (int i = 0; i < 200; ++i) {
        samples.push_back("Python 3.12 documentation Navigation index modules next previous | " +
                          std::to_string(i) + " The tutorial: an informal introduction " +
                          std::to_string(i * 7919));
    }
    const std::string dictionary = TextPacker::Train(samples, 4096);
    ASSERT_FALSE(dictionary.empty());
    TextPacker withDictionary(dictionary);
    TextPacker without("");
    const std::string text = samples[17];
    const std::string packed = withDictionary.Pack(text);
    EXPECT_LT(packed.size(), without.Pack(text).size());

    std::string unpacked;
    ASSERT_TRUE(withDictionary.Unpack(packed, unpacked));
    EXPECT_EQ(unpacked, text);
    // unpacked still holds the earlier text here, so the next check also shows that Unpack
    // replaces its output and does not add to it.
    EXPECT_TRUE(without.Unpack(without.Pack(""), unpacked));
    EXPECT_EQ(unpacked, "");

    std::string damaged = packed;
    // Flips a single bit and keeps the length, so the damage can be told only from the content.
    damaged[damaged.size() / 2] ^= 0x10;
    EXPECT_FALSE(withDictionary.Unpack(damaged, unpacked));
    EXPECT_FALSE(withDictionary.Unpack(packed.substr(0, packed.size() - 1), unpacked));
    EXPECT_FALSE(withDictionary.Unpack("not a frame", unpacked));
}
