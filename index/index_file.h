#pragma once
// The index file of a collection: one SQLite database holding, for each
// document it covers, its identity (path, size, modification time), what the
// scan needs to decide and show a match without opening it (its character
// set, its first bytes, and the text the full scan compares, each packed
// with the collection's dictionary), and for each trigram of the folded
// texts the numbers of the documents that hold it (trigram_postings.h: one
// row per trigram, no positions), which a search reads for its own trigrams
// and intersects.
//
// A search trusts an index only when it is whole and ours: its header and
// size are read before SQLite opens it, and every error SQLite gives later
// ends its use. It is opened immutable: an index is never changed in place
// but written aside and renamed over the old one, so a search that opened
// the old one reads it whole to its end.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "index/trigram_postings.h"

struct sqlite3;
struct sqlite3_stmt;

// A document as the walk sees it: its path relative to the collection
// ("/"-separated), its size, its modification time in nanoseconds, and
// whether it is read as hypertext or as a text file (a name both patterns
// take is listed as both).
struct DocumentIdentity {
    std::string Path;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    bool Hypertext = true;
    bool operator==(const DocumentIdentity&) const = default;
};

// What the index keeps of one document.
struct StoredDocument {
    DocumentIdentity Identity;
    std::string Charset;  // the set the scan read it in
    std::string Head;     // packed with the head dictionary: its first bytes and text (document_head.h)
    std::string Text;     // packed: the text the full scan compares
};

// The format this build writes and reads; an index of another is made again.
inline constexpr std::int32_t IndexFormatVersion = 3;

class IndexFile {
public:
    ~IndexFile();
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    // Opens the index at path for a search of collection (absolute, ending
    // in a separator). An index is of the collection when it lies inside it
    // (a publisher's, wherever the disc is mounted) or was built from that
    // folder. Null, with whyNot in the reader's language, when the file is
    // not an index of ours, is of another format version or another
    // collection, is cut short, or SQLite cannot read it.
    static std::unique_ptr<IndexFile> Open(const std::string& path, const std::string& collection,
                                           std::string& whyNot);

    const std::string& Path() const { return m_path; }
    // The dictionary the texts are packed with ("" for none), and the one
    // the heads are packed with.
    const std::string& Dictionary() const { return m_dictionary; }
    const std::string& HeadDictionary() const { return m_headDictionary; }

    // Each document covered, with its number. Throws on damage (as do the
    // two below).
    std::vector<std::pair<DocumentIdentity, std::int64_t>> Documents();
    // The numbers of the documents that hold every one of trigrams (as
    // TrigramQuery gives them), ascending.
    std::vector<std::int64_t> Candidates(const std::vector<std::string>& trigrams);
    // The stored document of that number; false when there is none.
    bool Load(std::int64_t number, StoredDocument& document);

private:
    IndexFile(std::string path, sqlite3* db);
    std::string m_path;
    sqlite3* m_db;
    std::string m_dictionary;
    std::string m_headDictionary;
    sqlite3_stmt* m_load = nullptr;
    sqlite3_stmt* m_postings = nullptr;
};

// Writes a new index aside ("<path>.part-<process>-<n>", n counting the
// writers of the process) and puts it in path's place only when Commit is
// called: a build halted or failed midway leaves the old index (or none) as
// it was, and no part file. Two builds into one place each write their own
// part; the last to finish takes the place.
class IndexWriter {
public:
    // A new, empty index. collection: absolute, ending in a separator.
    // Throws "Cannot create file %s: REASON". Once halt (if any) is set,
    // the writer's next step throws.
    IndexWriter(std::string path, const std::string& collection, const std::string& dictionary,
                const std::atomic<bool>* halt = nullptr);
    // A copy of the index at path, to be changed and put in its place: null,
    // with whyNot, when that is no whole index of collection (as
    // IndexFile::Open tells) or cannot be copied; no part file is left then.
    static std::unique_ptr<IndexWriter> Updating(std::string path, const std::string& collection,
                                                 std::string& whyNot,
                                                 const std::atomic<bool>* halt = nullptr);
    ~IndexWriter();
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    const std::string& PartPath() const { return m_partPath; }
    // The dictionaries of the index written (kept from the index updated).
    const std::string& Dictionary() const { return m_dictionary; }
    const std::string& HeadDictionary() const { return m_headDictionary; }
    // The documents written so far (those of the index updated, less those
    // removed, and those added), as IndexFile::Documents gives them.
    std::vector<std::pair<DocumentIdentity, std::int64_t>> Documents();
    // As IndexFile::Load.
    bool Load(std::int64_t number, StoredDocument& document);

    // Replaces the dictionaries the index says its texts and heads are
    // packed with (a new index's, trained on a sample of its documents).
    void SetDictionaries(const std::string& dictionary, const std::string& headDictionary);

    // The lowest number a document added may take: above every number the
    // index updated holds (so that the postings of the documents added
    // follow those kept).
    std::int64_t NextNumber() const { return m_nextNumber; }
    // Adds a document under number (at least NextNumber(), each once).
    void Add(std::int64_t number, const StoredDocument& document);
    // The trigrams of the documents added, as they were gathered; written at
    // Commit (one set as it stands, several merged).
    void AddPostings(TrigramPostings postings);
    // Takes out the document of that number; its number leaves the postings
    // at Commit.
    void Remove(std::int64_t number);
    // Writes the postings (merged with those of the index updated), finishes
    // the file and renames it over path.
    void Commit();

private:
    IndexWriter(std::string path, const std::atomic<bool>* halt);
    void Start(const std::string& collection, const std::string& dictionary);
    // Opens the part file; setUp: the statements run on it first.
    void OpenPart(int flags);
    void Prepare();
    // A new index's postings; an updated index's rows changed.
    void WritePostings();
    void UpdatePostings();
    // Starts the writing to disc of what the part file holds so far.
    void StartFlush();
    bool Halted() const;
    // Closes and removes the part file.
    void Discard();
    [[noreturn]] void Fail(const std::string& pattern);
    std::string m_path;
    std::string m_partPath;
    std::string m_dictionary;
    std::string m_headDictionary;
    const std::atomic<bool>* m_halt;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_addDocument = nullptr;
    sqlite3_stmt* m_removeDocument = nullptr;
    sqlite3_stmt* m_load = nullptr;
    bool m_updating = false;
    std::int64_t m_nextNumber = 1;
    std::vector<TrigramPostings> m_parts;
    std::vector<std::int64_t> m_removed;
    // The part file's bytes added since its writing to disc was last
    // started, and a descriptor to start it with (-1 until then).
    std::uint64_t m_unflushed = 0;
    int m_flushFd = -1;
};
