/*
 * Builds real indexes of small collections in temporary folders and checks them against what the
 * document reader and the markup filter give for the same files. Build() runs BuildIndex() with
 * two workers; Contents() and Postings() read the finished file back, the first through IndexFile,
 * the second straight through SQLite, both naming documents by path so that two builds can be
 * compared. ScopedFileFault hooks file operations while it is in scope, to fail them or, in
 * OpenCounter, to record them. Tests of an update build once, change the collection, then build
 * again at the same path.
 */
#include "index/index_builder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "engine/charset.h"
#include "engine/document_reader.h"
#include "engine/markup_filter.h"
#include "engine/page_text.h"
#include "index/document_head.h"
#include "index/packed_text.h"
#include "index/trigram_filter.h"
#include "index/trigram_postings.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "tests/support/temp_files.h"

namespace {

// Puts a zero byte after each character, which is right for ASCII alone; other letters must be
// passed as references, as in Gr&uuml;&szlig;e.
std::string Utf16Le(const std::string& ascii) {
    // The byte order mark of little-endian UTF-16.
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A collection of the documents the index must keep exactly: markup,
// references, scripts and comments; UTF-16; Windows-1252; a document read
// as ASCII until a UTF-8 character near its end; a long one; a text file;
// and files no search reads.
void WriteCollection(const TempFolder& folder) {
    // The tag inside "<b>co</b>in" and the list items without a space between them are there for
    // the searches for "coin" and "one two" below.
    folder.Write("a.htm",
                 "<html><head><title>Caf&eacute; &amp; co</title><script>var x = '<b>';</script>"
                 "</head><body><p>Le caf&eacute; du <b>co</b>in<!-- hidden --> xylophone</p>"
                 "<li>one</li><li>two</li></body></html>");
    // Sixty paragraphs of 80 or 81 bytes come to about 4,850 bytes, so that small pieces end
    // inside tags, references and comments many times over.
    std::string longer = "<html><head><title>Long</title></head><body>\n";
    for (int i = 0; i < 60; ++i) {
        longer += "<p>Paragraph " + std::to_string(i) +
                  " with <a href=\"x.htm\">a link</a> &#233;t&eacute; <!-- c --> </p>\r\n";
    }
    folder.Write("sub/long.html", longer + "<script>if (a < b) {}</script>tail</body></html>");
    folder.Write("sub/utf16.htm", Utf16Le("<html><body><h1>Gr&uuml;&szlig;e</h1> aus K&ouml;ln"
                                          "</body></html>"));
    // A lone E9 or E8 byte is not valid UTF-8, so this document has to be taken for windows-1252.
    folder.Write("latin.htm", "<p>caf\xE9 cr\xE8me</p>");
    // The first byte above ASCII comes after more than 1,500 others, so with pieces of 100 the
    // first fifteen say nothing of the character set.
    folder.Write("late-utf8.htm",
                 "<p>" + std::string(1500, 'a') + " <i>x</i> caf\xC3\xA9 na\xC3\xAFve</p>");
    folder.Write("notes.txt", "plain  text\n\nwith <b>no</b> markup &amp; more");
    // Neither this document nor the style sheet counts among the six the tests expect.
    folder.Write(".hidden/x.htm", "<p>hidden</p>");
    folder.Write("style.css", "p { color: red }");
}

SearchConfig WithTextFiles() {
    SearchConfig config;
    config.TXTFILES = true;
    return config;
}

// The full form, for tests that halt the build, listen to its events or search other folders. A
// pieceSize of 0 is the request's ordinary value, and unless a config is given, text files are
// included.
IndexBuildSummary Build(const TempFolder& collection, const std::string& index,
                        const std::atomic<bool>& halt, IndexBuildEvents& events,
                        std::size_t pieceSize = 0, SearchConfig config = WithTextFiles(),
                        ScopeMenu scopes = {}) {
    IndexBuildRequest request;
    request.Collection = collection.Folder();
    request.Config = std::move(config);
    request.Scopes = std::move(scopes);
    request.IndexPath = index;
    request.Workers = 2;
    request.PieceSize = pieceSize;
    return BuildIndex(request, events, halt);
}

// For builds that run to their end: the halt flag is never set and the events are ignored.
IndexBuildSummary Build(const TempFolder& collection, const std::string& index,
                        std::size_t pieceSize = 0) {
    std::atomic<bool> halt{false};
    IndexBuildEvents events;
    return Build(collection, index, halt, events, pieceSize);
}

// What a document of the index holds, unpacked.
struct Unpacked {
    DocumentIdentity Identity;
    std::string Charset;
    std::string FirstBytes;
    std::string FirstText;
    std::string Text;
    // Compares all five fields. The document's number is not among them, so an updated index can
    // equal a fresh one that numbers its documents differently.
    bool operator==(const Unpacked&) const = default;
};

// Unpacks every document of the index, keyed by its path within the collection. An index that does
// not open fails the test with the reason and gives an empty map, so the caller goes on without a
// null pointer.
std::map<std::string, Unpacked> Contents(const std::string& path, const std::string& collection) {
    std::string whyNot;
    const auto index = IndexFile::Open(path, collection, whyNot);
    EXPECT_NE(index, nullptr) << whyNot;
    std::map<std::string, Unpacked> contents;
    if (!index) return contents;
    // Texts and heads are packed with separate dictionaries, so each needs its own packer.
    TextPacker packer(index->Dictionary());
    TextPacker headPacker(index->HeadDictionary());
    for (const auto& [identity, number] : index->Documents()) {
        StoredDocument stored;
        EXPECT_TRUE(index->Load(number, stored));
        Unpacked& document = contents[identity.Path];
        document.Identity = stored.Identity;
        document.Charset = stored.Charset;
        std::string head;
        EXPECT_TRUE(packer.Unpack(stored.Text, document.Text)) << identity.Path;
        EXPECT_TRUE(headPacker.Unpack(stored.Head, head)) << identity.Path;
        // The first bytes and the first text are stored as one packed head and have to be split
        // after unpacking.
        EXPECT_TRUE(SplitHead(head, document.FirstBytes, document.FirstText)) << identity.Path;
    }
    return contents;
}

// Each trigram of the index with the paths of the documents that hold it.
std::map<std::uint64_t, std::set<std::string>> Postings(const std::string& path) {
    std::map<std::uint64_t, std::set<std::string>> postings;
    sqlite3* db = nullptr;
    // Read only, so that looking at the index cannot change the file under test.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::map<std::int64_t, std::string> paths;
    sqlite3_stmt* statement = nullptr;
    // The postings name documents by number; this table turns the numbers into paths, which mean
    // the same in any index of the collection.
    sqlite3_prepare_v2(db, "SELECT number, path FROM document", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        paths[sqlite3_column_int64(statement, 0)] =
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT key, postings FROM trigram", -1, &statement, nullptr);
    std::vector<std::int64_t> numbers;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto key = static_cast<std::uint64_t>(sqlite3_column_int64(statement, 0));
        // The view points into SQLite's own memory, which lasts until the next step, so it is
        // decoded within the same row.
        const std::string_view blob(static_cast<const char*>(sqlite3_column_blob(statement, 1)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        EXPECT_TRUE(DecodePostings(key, blob, numbers));
        // A trigram whose last document was taken out must lose its row, not keep an empty list.
        EXPECT_FALSE(numbers.empty());
        for (const std::int64_t number : numbers) {
            // A number without a document would mean that an update removed the document but left
            // its postings behind.
            EXPECT_TRUE(paths.contains(number)) << number;
            postings[key].insert(paths[number]);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return postings;
}

// Sorted, since a directory is listed in no fixed order. Folders are named too, but not entered,
// so a part file or a new subfolder beside the index shows up in the comparison.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the access and the modification time to a whole second. A failed assertion leaves only this
// helper, not the test that called it.
void SetModified(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Counts the documents opened for reading.
class OpenCounter {
public:
    // Gives a copy made under the lock, which stays valid after the counter is gone.
    std::multiset<std::string> Opened() const {
        const std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    // The hook can run on the build's worker threads, so the names are guarded.
    mutable std::mutex m_mutex;
    // A multiset, so that a document opened twice is seen as two entries.
    std::multiset<std::string> m_opened;
    // Declared last: it is then made after the mutex and the names its hook uses, and unhooked
    // before they are destroyed.
    ScopedFileFault m_fault{[this](FileOp op, const std::string& path) {
        if (op == FileOp::Open) {
            const std::lock_guard lock(m_mutex);
            // Only the file name is kept, so sub/renamed.txt is counted as renamed.txt.
            m_opened.insert(std::filesystem::path(path).filename().string());
        }
        // False lets the operation go ahead; the hook only watches.
        return false;
    }};
};

}  // namespace

// Each document as the full scan reads it: the filter's text over the whole
// document in the reader's form, the reader's head and character set; read
// in small pieces, the same. The trigrams come from the page text, and the
// page text comes back from the stored text.
TEST(IndexBuilder, KeepsWhatTheFullScanReadsOfEveryDocument) {
    TempFolder collection;
    WriteCollection(collection);
    collection.Write("broken.htm", "<p>unreadable</p>");
    // The file is listed and can be opened, but each read of it fails. The build must report it
    // and go on with the others.
    const ScopedFileFault fault([](FileOp op, const std::string& path) {
        return op == FileOp::Read && path.ends_with("broken.htm");
    });
    // 0 leaves the usual piece size. A piece of 7 is shorter than the eight characters of
    // &eacute;, so such a reference is always split between pieces.
    for (const std::size_t pieceSize : {std::size_t{0}, std::size_t{7}, std::size_t{100}}) {
        SCOPED_TRACE(pieceSize);
        TempFolder place;
        const std::string path = place / "volscout.idx";
        const IndexBuildSummary summary = Build(collection, path, pieceSize);
        EXPECT_FALSE(summary.Halted);
        // The unreadable document is counted in neither number; it appears only among the
        // unreadable ones.
        EXPECT_EQ(summary.Documents, 6u);
        EXPECT_EQ(summary.Read, 6u);
        ASSERT_EQ(summary.Unreadable.size(), 1u);
        EXPECT_EQ(summary.Unreadable[0].Path, collection / "broken.htm");
        EXPECT_EQ(summary.Unreadable[0].Reason, "Input/output error");
        EXPECT_EQ(summary.FileSize, std::filesystem::file_size(path));

        const auto contents = Contents(path, collection.Folder());
        std::set<std::string> paths;
        for (const auto& [relative, document] : contents) {
            SCOPED_TRACE(relative);
            paths.insert(relative);
            const bool hypertext = !relative.ends_with(".txt");
            EXPECT_EQ(document.Identity.Hypertext, hypertext);
            EXPECT_EQ(document.Identity.Size, std::filesystem::file_size(collection / relative));
            // The whole document in one pass.
            DocumentReader reader;
            const std::string_view text =
                reader.Open(collection / relative, relative, nullptr, hypertext);
            // The comparison below needs the whole document in one piece; were there more to come,
            // text would be only its beginning.
            ASSERT_FALSE(reader.More());
            std::string filtered(text.size() + 1 + FilterSlack, '\0');
            MarkupFilterState state;
            // FilterMarkup() returns the length of what it wrote, and the buffer, made larger than
            // the text, is cut to that.
            filtered.resize(
                FilterMarkup(text, state, hypertext, filtered.data(), 0, text.size() + 1));
            EXPECT_EQ(document.Text, filtered);
            EXPECT_EQ(document.Charset, reader.TextCharset().Name());
            std::string page;
            std::string scratch;
            // The page text is made twice, from the document itself and from the stored text. Both
            // must agree, or a search of the index would see other words than a search of the
            // files. The second needs the stored character set, as the stored text is still in the
            // document's encoding.
            ReadPageText(text, reader.TextCharset(), hypertext, scratch, page);
            std::string fromStored;
            ReadPageText(document.Text, Charset::ForEncoding(document.Charset), hypertext,
                         scratch, fromStored);
            EXPECT_EQ(fromStored, page);
            // The head as a reader of the same piece size gives it.
            DocumentReader pieces;
            // With 0 the reader keeps its own default, as the build does.
            if (pieceSize > 0) pieces.SetPieceSize(pieceSize);
            pieces.Open(collection / relative, relative, nullptr, hypertext);
            EXPECT_EQ(document.FirstBytes, pieces.FirstBytes());
            EXPECT_EQ(document.FirstText, pieces.FirstText());
        }
        EXPECT_EQ(paths, (std::set<std::string>{"a.htm", "late-utf8.htm", "latin.htm",
                                                "notes.txt", "sub/long.html", "sub/utf16.htm"}));
        EXPECT_EQ(contents.at("sub/utf16.htm").Charset, "UTF-16LE");
        EXPECT_EQ(contents.at("late-utf8.htm").Charset, "UTF-8");
        EXPECT_EQ(contents.at("latin.htm").Charset, "windows-1252");

        std::string whyNot;
        const auto index = IndexFile::Open(path, collection.Folder(), whyNot);
        ASSERT_NE(index, nullptr);
        std::map<std::int64_t, std::string> numbers;
        for (const auto& [identity, number] : index->Documents()) numbers[number] = identity.Path;
        // Gives the paths of the documents the trigrams of the terms allow. The query is
        // dereferenced unchecked, so each term must be long enough to give one; "ete", exactly one
        // trigram, is the shortest used. An unknown document number makes at() throw and fails the
        // test.
        const auto found = [&](const std::vector<std::string>& terms) {
            std::set<std::string> documents;
            for (const std::int64_t number : index->Candidates(*TrigramQuery(terms))) {
                documents.insert(numbers.at(number));
            }
            return documents;
        };
        // References decoded, accents folded, markup and scripts left out.
        EXPECT_EQ(found({"cafe"}), (std::set<std::string>{"a.htm", "late-utf8.htm", "latin.htm"}));
        // The tag within the word leaves no gap: "<b>co</b>in" is read as one word.
        EXPECT_EQ(found({"coin"}), std::set<std::string>{"a.htm"});
        // Letter case is folded along with the accents, and the sharp s counts as two letters, so
        // GRUSSE finds Gr&uuml;&szlig;e.
        EXPECT_EQ(found({"GRUSSE"}), std::set<std::string>{"sub/utf16.htm"});
        EXPECT_EQ(found({"ete"}), std::set<std::string>{"sub/long.html"});
        // The word stands in a comment of a.htm and in a folder that is not indexed, so no
        // document may be found.
        EXPECT_EQ(found({"hidden"}), std::set<std::string>{});
        EXPECT_EQ(found({"href"}), std::set<std::string>{});
        // The end of one list item and the start of the next part the words by a space, though the
        // markup has none there.
        EXPECT_EQ(found({"one two"}), std::set<std::string>{"a.htm"});
        // A text file is read as text: its white space runs as one space.
        EXPECT_EQ(found({"plain text with"}), std::set<std::string>{"notes.txt"});
    }
}

TEST(IndexBuilder, CoversEveryFolderAnyScopeSearches) {
    TempFolder collection;
    collection.Write("docs/a.htm", "<p>a</p>");
    collection.Write("docs/deep/b.htm", "<p>b</p>");
    collection.Write("extra/c.htm", "<p>c</p>");
    collection.Write("extra/deeper/d.htm", "<p>d</p>");  // its scope is not recursive
    collection.Write("other/e.htm", "<p>e</p>");
    collection.Write("top.htm", "<p>top</p>");
    SearchConfig config;
    // ROOT and the scopes are in capitals and one uses a backslash, while the folders on disk are
    // lower case with slashes; they must match all the same.
    config.ROOT = "DOCS";
    ScopeMenu scopes;
    scopes.Visible = true;
    // The second scope lies within ROOT, so docs/deep/b.htm is reached by both. The folder "other"
    // and top.htm belong to neither ROOT nor a scope and must stay out.
    scopes.Items = {{"&Extra", "EXTRA", false}, {"&Docs again", "DOCS\\DEEP", true}};
    TempFolder place;
    std::atomic<bool> halt{false};
    IndexBuildEvents events;
    Build(collection, place / "i.idx", halt, events, 0, config, scopes);
    std::set<std::string> paths;
    for (const auto& [path, document] : Contents(place / "i.idx", collection.Folder())) {
        paths.insert(path);
    }
    EXPECT_EQ(paths, (std::set<std::string>{"docs/a.htm", "docs/deep/b.htm", "extra/c.htm"}));

    // An index inside the collection whose name the pattern takes is no
    // document of it, nor is a build's part file.
    TempFolder own;
    own.Write("a.idx", "<p>a document</p>");
    config = {};
    config.EXT = "idx*";
    // In the second round volscout.idx exists and fits the pattern idx*, yet the count stays at
    // one document. That one, a.idx, is unchanged, so it is kept and nothing is read.
    for (int round = 0; round < 2; ++round) {
        const IndexBuildSummary summary =
            Build(own, own / "volscout.idx", halt, events, 0, config);
        EXPECT_EQ(summary.Documents, 1u);
        EXPECT_EQ(summary.Read, round == 0 ? 1u : 0u);
    }
}

// Only the documents whose identity changed are read again; the result is
// the index a build from nothing makes, with the dictionary kept.
TEST(IndexBuilder, UpdatesOnlyWhatChanged) {
    TempFolder collection;
    WriteCollection(collection);
    for (int i = 0; i < 40; ++i) {
        collection.Write("many/d" + std::to_string(i) + ".htm", "<p>document " + std::to_string(i));
    }
    // An old time for the files that are changed later: a file written again during the test then
    // surely has another time than the one the index recorded.
    for (const char* name : {"a.htm", "latin.htm", "late-utf8.htm", "notes.txt"}) {
        SetModified(collection / name, 1'600'000'000);
    }
    TempFolder place;
    const std::string path = place / "volscout.idx";
    Build(collection, path);
    std::string whyNot;
    // Copied into a string, since the opened index is gone at the end of the statement.
    const std::string dictionary = IndexFile::Open(path, collection.Folder(), whyNot)->Dictionary();
    const std::string headDictionary =
        IndexFile::Open(path, collection.Folder(), whyNot)->HeadDictionary();

    // Changed in place (same size, another time), added, removed, renamed.
    collection.Write("a.htm",
                     "<html><head><title>Caf&eacute; &amp; co</title><script>var x = '<b>';</script>"
                     "</head><body><p>Le caf&eacute; du <b>co</b>in<!-- hidden --> marimbaphon</p>"
                     "<li>one</li><li>two</li></body></html>");
    collection.Write("new.htm", "<p>fresh words</p>");
    std::filesystem::remove(collection / "latin.htm");
    // A rename keeps size and time, so the path alone makes this a new document: notes.txt is
    // dropped and sub/renamed.txt is read.
    std::filesystem::rename(collection / "notes.txt", collection / "sub/renamed.txt");
    // A time alone counts as a change; a file touched to its old time does not.
    SetModified(collection / "late-utf8.htm", 1'600'000'001);
    struct stat status {};
    ASSERT_EQ(::stat((collection / "sub/long.html").c_str(), &status), 0);
    collection.Write("sub/long.html", ReadBytes(collection / "sub/long.html"));
    // The full time is put back, nanoseconds included, which SetModified() could not do. Path,
    // size and time are then as recorded, and the document must not be opened.
    const timespec times[2] = {status.st_mtim, status.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, (collection / "sub/long.html").c_str(), times, 0), 0);

    IndexBuildSummary summary;
    std::multiset<std::string> opened;
    {
        // The block ends the watching before the checks below; the names are copied out while the
        // counter still lives.
        OpenCounter counter;
        summary = Build(collection, path);
        opened = counter.Opened();
    }
    EXPECT_TRUE(summary.Updated);
    EXPECT_EQ(opened, (std::multiset<std::string>{"a.htm", "late-utf8.htm", "new.htm",
                                                  "renamed.txt"}));
    EXPECT_EQ(summary.Read, 4u);
    // The first build held 6 + 40 = 46 documents. Two were changed and two dropped, which leaves
    // 42 kept; with the 4 read there are 46 again.
    EXPECT_EQ(summary.Kept, 42u);
    EXPECT_EQ(summary.Dropped, 2u);
    EXPECT_EQ(summary.Documents, 46u);

    const auto index = IndexFile::Open(path, collection.Folder(), whyNot);
    ASSERT_NE(index, nullptr) << whyNot;
    // The kept documents are still packed with the old dictionaries, and an index has just one of
    // each kind for all its documents, so an update may not replace them.
    EXPECT_EQ(index->Dictionary(), dictionary);
    EXPECT_EQ(index->HeadDictionary(), headDictionary);
    // The trigrams of what was taken out went with it.
    std::map<std::int64_t, std::string> numbers;
    for (const auto& [identity, number] : index->Documents()) numbers[number] = identity.Path;
    const auto found = [&](const std::string& term) {
        std::set<std::string> documents;
        for (const std::int64_t number : index->Candidates(*TrigramQuery({term}))) {
            documents.insert(numbers.at(number));
        }
        return documents;
    };
    // The old words of a changed document must go, not only those of a removed one such as
    // "creme".
    EXPECT_EQ(found("xylophone"), std::set<std::string>{});
    EXPECT_EQ(found("marimbaphon"), std::set<std::string>{"a.htm"});
    EXPECT_EQ(found("creme"), std::set<std::string>{});
    EXPECT_EQ(found("fresh words"), std::set<std::string>{"new.htm"});
    EXPECT_EQ(found("markup"), std::set<std::string>{"sub/renamed.txt"});

    // Nothing changed since: nothing read, and the index in place left as it is.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        OpenCounter counter;
        const IndexBuildSummary again = Build(collection, path);
        EXPECT_TRUE(counter.Opened().empty());
        EXPECT_EQ(again.Read, 0u);
        EXPECT_EQ(again.Kept, 46u);
        EXPECT_EQ(again.Documents, 46u);
    }
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A new file moved over the old one would have another inode, even with the same contents.
    EXPECT_EQ(after.st_ino, before.st_ino);

    TempFolder elsewhere;
    const std::string fresh = elsewhere / "fresh.idx";
    Build(collection, fresh);
    auto expected = Contents(fresh, collection.Folder());
    auto updated = Contents(path, collection.Folder());
    // The unpacked contents are compared, not the bytes of the files, because the two indexes may
    // have different dictionaries and numbers.
    EXPECT_EQ(updated, expected);
    // Every trigram's documents too: those taken out left every trigram
    // (none left with no document), those added joined theirs.
    EXPECT_EQ(Postings(path), Postings(fresh));
}

TEST(IndexBuilder, AnIndexInPlaceThatCannotBeTrustedIsMadeAnew) {
    TempFolder collection;
    WriteCollection(collection);
    TempFolder other;
    other.Write("x.htm", "<p>x</p>");
    // Make leaves an unusable file at the path it is given; Why is the end of the message that
    // must follow that path.
    const struct {
        const char* Name;
        std::function<void(const std::string& path)> Make;
        const char* Why;
    } cases[] = {
        {"not an index", [](const std::string& path) { WriteBytes(path, "no index"); },
         "is not an index of volscout"},
        {"another collection's",
         [&](const std::string& path) { Build(other, path); },
         "is the index of another collection"},
        {"cut short",
         [&](const std::string& path) {
             Build(collection, path);
             const std::string bytes = ReadBytes(path);
             // The index must be longer than 4096 bytes: for a shorter one the subtraction would
             // wrap round and substr() would keep it whole.
             WriteBytes(path, bytes.substr(0, bytes.size() - 4096));
         },
         "is cut short"},
        {"with garbled postings",
         [&](const std::string& path) {
             Build(collection, path);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             // Replaces the first byte of one trigram's postings and leaves the database itself in
             // order, so the damage shows only when the postings are decoded. The cast is needed
             // because joining with || gives text, and the column must still hold a blob.
             ASSERT_EQ(sqlite3_exec(db,
                                    "UPDATE trigram SET postings = "
                                    "CAST(x'7F' || substr(postings, 2) AS BLOB) "
                                    "WHERE key = (SELECT max(key) FROM trigram)",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         },
         "is damaged: the documents of a trigram cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder place;
        const std::string path = place / "volscout.idx";
        c.Make(path);
        struct : IndexBuildEvents {
            std::vector<std::string> Why;
            // Collects every call, so the comparison below also fails if the reason is given
            // twice.
            void MadeAnew(const std::string& whyNot) override { Why.push_back(whyNot); }
        } events;
        std::atomic<bool> halt{false};
        const IndexBuildSummary summary = Build(collection, path, halt, events);
        EXPECT_EQ(events.Why, std::vector<std::string>{path + " " + c.Why});
        // The result counts as a new index, not an update, even where the file in place was nearly
        // whole.
        EXPECT_FALSE(summary.Updated);
        EXPECT_EQ(summary.Documents, 6u);
        EXPECT_EQ(Contents(path, collection.Folder()).size(), 6u);
        EXPECT_EQ(Names(place.Path()), std::vector<std::string>{"volscout.idx"});
    }
}

// A halt at any point leaves the index in place (or none) and no part file.
TEST(IndexBuilder, AHaltedBuildLeavesTheIndexInPlace) {
    TempFolder collection;
    WriteCollection(collection);
    for (int i = 0; i < 40; ++i) {
        collection.Write("many/d" + std::to_string(i) + ".htm", "<p>document " + std::to_string(i));
    }
    TempFolder place;
    const std::string path = place / "volscout.idx";
    // Sets the halt flag from within the build's own events, so the moment is fixed by progress,
    // not by time. At 0 it halts once the documents are listed, at 1000, more than there are
    // documents, when the build is finishing, and otherwise after that many documents.
    struct HaltAt : IndexBuildEvents {
        std::atomic<bool>& Halt;
        std::size_t At;
        std::size_t Read = 0;
        HaltAt(std::atomic<bool>& halt, std::size_t at) : Halt(halt), At(at) {}
        void Listed(std::size_t, std::size_t) override {
            if (At == 0) Halt = true;
        }
        void DocumentRead(std::size_t done, std::size_t, std::string_view) override {
            Read = done;
            if (done == At) Halt = true;
        }
        void Finishing() override {
            if (At == 1000) Halt = true;
        }
    };
    for (const std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{1000}}) {
        SCOPED_TRACE(at);
        // None in place: none made.
        std::atomic<bool> halt{false};
        HaltAt events(halt, at);
        EXPECT_TRUE(Build(collection, path, halt, events).Halted);
        EXPECT_TRUE(Names(place.Path()).empty());
        if (at == 3) {
            // Three documents were done when the halt came. The limit of 20 leaves room for work
            // already in hand, yet is far below the 46 of a full build.
            EXPECT_LT(events.Read, 20u);
        }
    }
    Build(collection, path);
    const std::string before = ReadBytes(path);
    collection.Write("a.htm", "<p>changed</p>");
    collection.Write("many/new.htm", "<p>new</p>");
    // This update has only two documents to read, a.htm and many/new.htm, so the halt in the
    // middle has to come after the first; 3 would never be reached.
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
        SCOPED_TRACE(at);
        std::atomic<bool> halt{false};
        HaltAt events(halt, at);
        EXPECT_TRUE(Build(collection, path, halt, events).Halted);
        // Compared inside EXPECT_TRUE, so a failure does not print two whole binary files.
        EXPECT_TRUE(ReadBytes(path) == before);
        EXPECT_EQ(Names(place.Path()), std::vector<std::string>{"volscout.idx"});
    }
}

TEST(IndexBuilder, TwoBuildsAtOnceLeaveOneWholeIndex) {
    TempFolder collection;
    WriteCollection(collection);
    for (int i = 0; i < 100; ++i) {
        collection.Write("many/d" + std::to_string(i) + ".htm", "<p>document " + std::to_string(i));
    }
    TempFolder place;
    const std::string path = place / "volscout.idx";
    // The first round starts with no index in place, the second with one that has a single changed
    // document, so both ways of building are run against each other.
    for (const bool updating : {false, true}) {
        SCOPED_TRACE(updating);
        if (updating) collection.Write("many/d7.htm", "<p>changed</p>");
        IndexBuildSummary first;
        IndexBuildSummary second;
        // The thread writes its summary into first, which may be read only after join().
        std::thread other([&] { first = Build(collection, path); });
        second = Build(collection, path);
        other.join();
        // 6 documents of the collection and 100 added ones; each build must report them all,
        // whichever finishes last.
        EXPECT_EQ(first.Documents, 106u);
        EXPECT_EQ(second.Documents, 106u);
        EXPECT_EQ(Contents(path, collection.Folder()).size(), 106u);
        EXPECT_EQ(Names(place.Path()), std::vector<std::string>{"volscout.idx"});
    }
}

// The folder of the index cannot be made, or the file cannot be created
// there: the build says why and leaves what was there.
TEST(IndexBuilder, AnIndexThatCannotBeWrittenIsAnErrorAndChangesNothing) {
    TempFolder collection;
    WriteCollection(collection);
    TempFolder place;
    const std::string path = place / "volscout.idx";
    Build(collection, path);
    const std::string before = ReadBytes(path);
    // Without a change the build would leave the index as it is and have nothing to write, and no
    // error would come.
    collection.Write("a.htm", "<p>changed</p>");
    // The second target lies in folders that do not exist. Should the build leave an empty "cache"
    // behind, the list of names below would show it.
    for (const std::string& target : {path, place / "cache/volscout/x.idx"}) {
        SCOPED_TRACE(target);
        // Refuses to create anything under this folder, while documents can still be read, so the
        // build gets as far as writing.
        const ScopedFileFault fault([&](FileOp op, const std::string& file) {
            return op == FileOp::Create && file.starts_with(place.Path());
        });
        try {
            Build(collection, target);
            ADD_FAILURE() << "no error";
        } catch (const EVolscoutError& error) {
            // The message must name the index that was asked for, whatever file or folder was
            // refused on the way to it.
            EXPECT_EQ(std::string(error.what()),
                      "Cannot create file " + target + ": Permission denied");
        }
        EXPECT_TRUE(ReadBytes(path) == before);
        EXPECT_EQ(Names(place.Path()), std::vector<std::string>{"volscout.idx"});
    }
}
