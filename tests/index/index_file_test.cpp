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
    for (const auto& [name, text] : {std::pair{"a.htm", "Le caf\xC3\xA9 du coin"},
                                     std::pair{"b/c.htm", "Return of the xylophone"}}) {
        writer.Add(Document(name, text, packer), TrigramList(FoldForTrigrams(text)));
    }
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
    EXPECT_EQ(documents[1].first.Size, 23u);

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
        TextPacker packer("");
        IndexWriter writer(path, folder.Folder(), "");
        writer.Add(Document("new.htm", "new text", packer), TrigramList("new text"));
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
    WriteBytes(path, bytes);
    std::string whyNot;
    const auto index = IndexFile::Open(path, folder.Folder(), whyNot);
    ASSERT_NE(index, nullptr) << whyNot;
    EXPECT_THROW(index->Documents(), EVolscoutError);
    EXPECT_THROW(index->Candidates(*TrigramQuery({"cafe"})), EVolscoutError);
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
    EXPECT_TRUE(without.Unpack(without.Pack(""), unpacked));
    EXPECT_EQ(unpacked, "");

    std::string damaged = packed;
    damaged[damaged.size() / 2] ^= 0x10;
    EXPECT_FALSE(withDictionary.Unpack(damaged, unpacked));
    EXPECT_FALSE(withDictionary.Unpack(packed.substr(0, packed.size() - 1), unpacked));
    EXPECT_FALSE(withDictionary.Unpack("not a frame", unpacked));
}
