/*
 * Keeps an index as an SQLite database, with separate paths for reading and writing. IndexFile
 * opens a finished file read-only, finds the documents that hold a set of trigrams by intersecting
 * their postings, and loads a document by number. IndexWriter fills a part file beside the index,
 * new or a checked copy, inside one transaction. Documents are stored as they come while their
 * postings wait in memory. Commit writes the postings, syncs the part file and renames it over the
 * index. A writer destroyed before that removes its part file.
 */
#include "index/index_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <iterator>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "platform/translation.h"

namespace {

// "VSCI" in the SQLite header's application id: the file is an index of ours.
// The part file's writing to disc is started every this many bytes added.
constexpr std::uint64_t FlushEvery = 16 << 20;
constexpr std::int32_t ApplicationId = 0x56534349;

// IndexWriter inserts into these tables without naming columns, so the column order here and the
// VALUES lists there must change together. Both integer primary keys are SQLite's rowid, which is
// why rows can be walked by ascending trigram key without a sort.
const char* const Schema = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
CREATE TABLE document(
    number INTEGER PRIMARY KEY,
    path TEXT NOT NULL,
    size INTEGER NOT NULL,
    modified INTEGER NOT NULL,
    hypertext INTEGER NOT NULL,
    charset TEXT NOT NULL,
    head BLOB NOT NULL,
    text BLOB NOT NULL);
-- The documents' identities together, so that a search reads them without
-- passing over the texts they stand between (a few megabytes, not the
-- whole file: a slow disc reads the difference for every search).
CREATE INDEX identity ON document(number, path, size, modified, hypertext);
CREATE TABLE trigram(key INTEGER PRIMARY KEY, postings BLOB NOT NULL);
)";

// SQLite stores its header numbers with the highest byte first. At most four bytes fit the result:
// 0x10 0x00 gives 0x10 * 256 + 0 = 4096.
std::uint32_t BigEndian(const unsigned char* bytes, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes[i];
    return value;
}

// What the header of the file at path says against it, or "" when it is the
// header of a whole index of ours in this format.
std::string HeaderFault(const std::string& path) {
    const auto notOurs = [&] {
        return FormatMessage(Translate("Index", "%s is not an index of volscout"), path);
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return FormatMessage(Translate("Messages", "Cannot open file %s"), path) + ": " +
               SystemErrorText(errno);
    }
    // An SQLite database begins with a 100-byte header; a file too short to fill it fails the
    // count check below and is reported as not an index.
    std::array<unsigned char, 100> header{};
    struct stat status {};
    const ssize_t got = ::pread(fd, header.data(), header.size(), 0);
    const bool stated = ::fstat(fd, &status) == 0;
    ::close(fd);
    // Comparing 16 bytes takes in the zero that ends the 15-character literal, as the SQLite
    // signature includes it.
    if (got != static_cast<ssize_t>(header.size()) || !stated ||
        std::memcmp(header.data(), "SQLite format 3", 16) != 0 ||
        static_cast<std::int32_t>(BigEndian(&header[68], 4)) != ApplicationId) {
        return notOurs();
    }
    // Bytes 60 to 63 hold SQLite's user version, which Start sets to IndexFormatVersion. It is
    // tested after the application id, so that a foreign database is not called an index of
    // another version.
    if (static_cast<std::int32_t>(BigEndian(&header[60], 4)) != IndexFormatVersion) {
        return FormatMessage(Translate("Index", "%s was made by another version of volscout"),
                             path);
    }
    // The page count is that of the whole file when the header's change
    // counter says it is current, which SQLite keeps so in every file it
    // writes whole.
    std::uint64_t pageSize = BigEndian(&header[16], 2);
    // The field has two bytes and cannot hold 65536, so SQLite writes 1 for that page size.
    if (pageSize == 1) pageSize = 65536;
    const std::uint64_t pages = BigEndian(&header[28], 4);
    if (BigEndian(&header[24], 4) != BigEndian(&header[92], 4) || pages == 0) return notOurs();
    // With 4096-byte pages and a page count of 1000, a file under 4,096,000 bytes has lost its
    // end. A longer file passes, since only missing pages matter here.
    if (static_cast<std::uint64_t>(status.st_size) < pageSize * pages) {
        return FormatMessage(Translate("Index", "%s is cut short"), path);
    }
    return {};
}

// The reason is SQLite's message for the latest call on db, so call this before anything else uses
// the connection. A null db means that SQLite could not even allocate the handle.
std::string DamagedText(const std::string& path, sqlite3* db) {
    return FormatMessage(Translate("Index", "%s is damaged"), path) + ": " +
           (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

// For damage SQLite does not notice: the row reads well, but DecodePostings refuses the blob in
// it.
std::string PostingsDamagedText(const std::string& path) {
    return FormatMessage(
        Translate("Index", "%s is damaged: the documents of a trigram cannot be read"), path);
}

// Reads every row of the postings, giving each's key and numbers to each
// (which returns false to stop); throws on damage.
void ReadPostings(sqlite3* db, const std::string& path,
                  const std::function<bool(std::uint64_t, std::vector<std::int64_t>&)>& each) {
    sqlite3_stmt* statement = nullptr;
    // The result of the prepare seeds the loop: SQLITE_OK lets it start, while an error skips it
    // and is reported below as a failed step.
    int step = sqlite3_prepare_v2(db, "SELECT key, postings FROM trigram ORDER BY key", -1,
                                  &statement, nullptr);
    // One vector serves every row, so a callback that needs the numbers after it returns must copy
    // them.
    std::vector<std::int64_t> numbers;
    bool whole = true;
    while (step == SQLITE_OK || step == SQLITE_ROW) {
        step = sqlite3_step(statement);
        if (step != SQLITE_ROW) break;
        const auto key = static_cast<std::uint64_t>(sqlite3_column_int64(statement, 0));
        const void* bytes = sqlite3_column_blob(statement, 1);
        const std::string_view blob(static_cast<const char*>(bytes),
                                    static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        whole = DecodePostings(key, blob, numbers);
        if (!whole || !each(key, numbers)) break;
    }
    // SQLITE_DONE is the normal end. SQLITE_ROW means the loop was left early, by a bad blob
    // (whole is false) or by the callback; the latter returns without an error, so a caller that
    // can stop the walk must check for that itself.
    const bool failed = step != SQLITE_DONE && step != SQLITE_ROW;
    // The text is made before the statement is finalized, while the connection still holds the
    // message of the failed step.
    std::string why = failed ? DamagedText(path, db) : PostingsDamagedText(path);
    sqlite3_finalize(statement);
    if (failed || !whole) RaiseError("%s", why);
}

// An SQLite URI naming path, every byte that could end or change the path
// written as %XX.
std::string FileUri(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        // IndexFile::Open appends "?immutable=1" to the result, so a raw '?' in the path would
        // start the parameters too early. Spaces, control bytes and everything outside ASCII are
        // escaped as well: "/a b?" becomes "file:/a%20b%3F".
        if (c == '%' || c == '?' || c == '#' || b < 0x21 || b >= 0x7F) {
            uri += '%';
            uri += Hex[b >> 4];
            uri += Hex[b & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Copies the column's bytes by their count, so zero bytes inside survive, and the result outlives
// the next step or reset, which invalidates SQLite's pointer. For an empty blob SQLite gives a
// null pointer with count 0, which makes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const void* bytes = sqlite3_column_blob(statement, column);
    return std::string(static_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::vector<std::pair<DocumentIdentity, std::int64_t>> ReadDocuments(sqlite3* db,
                                                                      const std::string& path) {
    std::vector<std::pair<DocumentIdentity, std::int64_t>> documents;
    sqlite3_stmt* statement = nullptr;
    // These are exactly the columns of the identity index, so SQLite can answer from it without
    // reading the texts. Nothing orders the rows: a caller that needs the numbers ascending must
    // sort them.
    int step = sqlite3_prepare_v2(db, "SELECT number, path, size, modified, hypertext FROM document", -1,
                                  &statement, nullptr);
    while (step == SQLITE_OK || step == SQLITE_ROW) {
        step = sqlite3_step(statement);
        if (step != SQLITE_ROW) break;
        documents.push_back(
            {DocumentIdentity{ColumnText(statement, 1),
                              static_cast<std::uint64_t>(sqlite3_column_int64(statement, 2)),
                              sqlite3_column_int64(statement, 3),
                              sqlite3_column_int(statement, 4) != 0},
             sqlite3_column_int64(statement, 0)});
    }
    sqlite3_finalize(statement);
    // An error in the prepare or in a step ends here, so a partial list is never returned.
    if (step != SQLITE_DONE) RaiseError("%s", DamagedText(path, db));
    return documents;
}

bool LoadDocument(sqlite3* db, sqlite3_stmt*& load, const std::string& path, std::int64_t number,
                  StoredDocument& document) {
    // The statement is prepared on the first call and kept in the caller's load for the next ones.
    // Its owner must finalize it before closing the database.
    if (load == nullptr &&
        sqlite3_prepare_v2(db,
                           "SELECT path, size, modified, hypertext, charset, head, text FROM document "
                           "WHERE number = ?1",
                           -1, &load, nullptr) != SQLITE_OK) {
        RaiseError("%s", DamagedText(path, db));
    }
    // A statement that has been stepped must be reset before it takes a new binding; otherwise
    // SQLite refuses the bind and the old number would stay.
    sqlite3_reset(load);
    sqlite3_bind_int64(load, 1, number);
    const int step = sqlite3_step(load);
    // No document has this number: that is an answer, not damage, and document is left as it was.
    if (step == SQLITE_DONE) return false;
    if (step != SQLITE_ROW) RaiseError("%s", DamagedText(path, db));
    document.Identity.Path = ColumnText(load, 0);
    document.Identity.Size = static_cast<std::uint64_t>(sqlite3_column_int64(load, 1));
    document.Identity.ModifiedNs = sqlite3_column_int64(load, 2);
    document.Identity.Hypertext = sqlite3_column_int(load, 3) != 0;
    document.Charset = ColumnText(load, 4);
    document.Head = ColumnText(load, 5);
    document.Text = ColumnText(load, 6);
    return true;
}

// Why the index at path (opened as db) is not to be trusted for collection,
// or "": its facts could not be read, or it is another collection's. Its
// dictionaries go to dictionary and headDictionary.
std::string MetaFault(sqlite3* db, const std::string& path, const std::string& collection,
                      std::string& dictionary, std::string& headDictionary) {
    sqlite3_stmt* meta = nullptr;
    std::string builtFrom;
    bool read =
        sqlite3_prepare_v2(db, "SELECT key, value FROM meta", -1, &meta, nullptr) == SQLITE_OK;
    // If the prepare fails the loop never steps, and read alone reports the failure; this value
    // only keeps step defined.
    int step = SQLITE_DONE;
    while (read && (step = sqlite3_step(meta)) == SQLITE_ROW) {
        const std::string key = ColumnText(meta, 0);
        if (key == "collection") builtFrom = ColumnText(meta, 1);
        if (key == "dictionary") dictionary = ColumnText(meta, 1);
        if (key == "head dictionary") headDictionary = ColumnText(meta, 1);
    }
    sqlite3_finalize(meta);
    if (!read || step != SQLITE_DONE) return DamagedText(path, db);
    // An index lying inside the collection is accepted even if the stored path differs, so a
    // folder moved with its index still works: built from "/old/docs/", now at "/new/docs/", it
    // passes for the collection "/new/docs/". The prefix test relies on collection ending in a
    // separator, else "/doc" would also match "/docs/x". An index kept elsewhere must match the
    // stored path exactly.
    const bool inside = path.starts_with(collection);
    if (!inside && builtFrom != collection) {
        return FormatMessage(Translate("Index", "%s is the index of another collection"), path);
    }
    return {};
}

// Copies the file at from to to (created); the errno of a failure, or 0.
int CopyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    if (FileFaultInjected(FileOp::Create, to)) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(in);
        return error;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    for (;;) {
        // The kernel copies (and may share the blocks) where it can.
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        // Each call copies up to 1 GiB and moves both file positions on, so the loop carries on
        // until a call returns 0 at the end of the file.
        if (copied > 0) continue;
        if (copied == 0) break;
        // These four codes mean that the kernel cannot copy between these two files, and the
        // buffer loop takes over. Any other code, such as a full disc, is a real failure. The null
        // offsets above made the kernel use the descriptors' own positions, so read and write
        // continue at the right place.
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) {
            error = errno;
            break;
        }
        // Through a buffer from where the kernel stopped.
        std::array<char, 1 << 16> buffer{};
        ssize_t got;
        while (error == 0 && (got = ::read(in, buffer.data(), buffer.size())) > 0) {
            // write may take fewer bytes than asked for, so the rest of the buffer is offered
            // again until all of it is out.
            for (ssize_t done = 0; done < got;) {
                const ssize_t put =
                    ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
                if (put < 0) {
                    error = errno;
                    break;
                }
                done += put;
            }
        }
        // The loop also ends when read fails, which must not pass for the end of the file.
        if (error == 0 && got < 0) error = errno;
        break;
    }
    // Some file systems report a failed write only at close, so its result counts, unless an
    // earlier error is already held.
    if (::close(out) != 0 && error == 0) error = errno;
    ::close(in);
    return error;
}

// Removes the part files of the index at path that builds of processes no
// longer running left (killed, or ended by a second Ctrl+C); those of a
// process still running are its own business.
void RemoveAbandonedParts(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // For "/a/docs.idx" the prefix is "docs.idx.part-", and "docs.idx.part-1234-1" leaves
    // "1234-1", from which the process number 1234 is read.
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".part-";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = name.substr(prefix.size());
        long process = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), process);
        // Skips names that do not have the writer's form: no number, a number out of range, or one
        // followed by something other than '-'. Zero and negative numbers must not reach kill,
        // where they stand for process groups.
        if (error != std::errc() || end == rest.data() || process <= 0 ||
            (end != rest.data() + rest.size() && *end != '-')) {
            continue;
        }
        // Signal 0 sends nothing and only tests whether the process exists. Just ESRCH proves it
        // gone; EPERM means it runs under another user, so its file stays.
        if (::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH) {
            ::unlink((folder + std::string(name)).c_str());
        }
    }
    ::closedir(dir);
}

}  // namespace

// Takes ownership of db, which may be null or a handle whose opening failed; the destructor closes
// it either way.
IndexFile::IndexFile(std::string path, sqlite3* db) : m_path(std::move(path)), m_db(db) {}

// Statements go before the connection, because sqlite3_close refuses to close while one is still
// open. Finalizing or closing null does nothing.
IndexFile::~IndexFile() {
    sqlite3_finalize(m_load);
    sqlite3_finalize(m_postings);
    sqlite3_close(m_db);
}

std::unique_ptr<IndexFile> IndexFile::Open(const std::string& path, const std::string& collection,
                                           std::string& whyNot) {
    // The header is judged first, as it tells a foreign, outdated or shortened file apart with one
    // small read, before SQLite is involved.
    whyNot = HeaderFault(path);
    if (!whyNot.empty()) return nullptr;
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes no locks and does not look for changes, which holds because
    // IndexWriter replaces an index by renaming and does not write into it. A reader with the old
    // file open goes on reading the old one.
    const int opened = sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // The handle gets its owner before the result is checked: SQLite usually gives one even when
    // opening fails, and it must be closed then too.
    std::unique_ptr<IndexFile> index(new IndexFile(path, db));
    if (opened != SQLITE_OK) {
        whyNot = DamagedText(path, db);
        return nullptr;
    }
    whyNot = MetaFault(db, path, collection, index->m_dictionary, index->m_headDictionary);
    if (!whyNot.empty()) return nullptr;
    return index;
}

std::vector<std::pair<DocumentIdentity, std::int64_t>> IndexFile::Documents() {
    return ReadDocuments(m_db, m_path);
}

// Returns, in ascending order, the numbers of the documents that hold every one of the trigrams. A
// trigram given twice changes nothing, since a list intersected with itself stays the same.
std::vector<std::int64_t> IndexFile::Candidates(const std::vector<std::string>& trigrams) {
    std::vector<std::int64_t> numbers;
    // Without trigrams there is nothing to narrow by, so every document is a candidate.
    if (trigrams.empty()) {
        for (const auto& [identity, number] : Documents()) numbers.push_back(number);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    if (m_postings == nullptr &&
        sqlite3_prepare_v2(m_db, "SELECT postings FROM trigram WHERE key = ?1", -1, &m_postings,
                           nullptr) != SQLITE_OK) {
        RaiseError("%s", DamagedText(m_path, m_db));
    }
    std::vector<std::pair<std::uint64_t, std::string>> blobs;
    for (const std::string& trigram : trigrams) {
        const std::uint64_t key = TrigramKey(trigram);
        sqlite3_reset(m_postings);
        sqlite3_bind_int64(m_postings, 1, static_cast<sqlite3_int64>(key));
        const int step = sqlite3_step(m_postings);
        // A missing row settles the whole query, whatever the other trigrams hold.
        if (step == SQLITE_DONE) return {};  // no document holds it
        if (step != SQLITE_ROW) RaiseError("%s", DamagedText(m_path, m_db));
        // The key is kept beside the blob because DecodePostings needs both, and the sort below
        // changes their order.
        blobs.emplace_back(key, ColumnText(m_postings, 0));
    }
    sqlite3_reset(m_postings);
    // The shortest first: what is left to intersect only shrinks.
    std::sort(blobs.begin(), blobs.end(),
              [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    std::vector<std::int64_t> more;
    // The first list is the starting set and each later one cuts it down: {2, 5, 9} with {1, 2, 9,
    // 12} leaves {2, 9}. This needs each decoded list to be ascending.
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        if (!DecodePostings(blobs[i].first, blobs[i].second, i == 0 ? numbers : more)) {
            RaiseError("%s", PostingsDamagedText(m_path));
        }
        if (i > 0) {
            const auto end = std::set_intersection(numbers.begin(), numbers.end(), more.begin(),
                                                   more.end(), numbers.begin());
            numbers.erase(end, numbers.end());
        }
        // Once nothing is left, the longer lists need not be decoded.
        if (numbers.empty()) break;
    }
    return numbers;
}

bool IndexFile::Load(std::int64_t number, StoredDocument& document) {
    return LoadDocument(m_db, m_load, m_path, number, document);
}

IndexWriter::IndexWriter(std::string path, const std::atomic<bool>* halt)
    : m_path(std::move(path)), m_halt(halt) {
    // The process number keeps the part files of different processes apart, and this counter those
    // of writers in the same process: "docs.idx.part-1234-1", then "docs.idx.part-1234-2".
    // RemoveAbandonedParts reads the process number back from the name, so both must agree on its
    // form.
    static std::atomic<unsigned> writers{0};
    m_partPath = m_path + ".part-" + std::to_string(::getpid()) + "-" +
                 std::to_string(++writers);
    RemoveAbandonedParts(m_path);
}

IndexWriter::IndexWriter(std::string path, const std::string& collection,
                         const std::string& dictionary, const std::atomic<bool>* halt)
    : IndexWriter(std::move(path), halt) {
    try {
        Start(collection, dictionary);
    } catch (...) {
        // The destructor runs as well when this body throws, since the constructor delegated to
        // has finished. Discard clears its handles, so a second call finds nothing left to close.
        Discard();
        throw;
    }
}

// Gives a writer that changes a copy of the index in place, or null with the reason in whyNot. The
// copy has to pass the header, the meta facts, SQLite's own check and a reading of all postings
// before anything in it is changed.
std::unique_ptr<IndexWriter> IndexWriter::Updating(std::string path,
                                                   const std::string& collection,
                                                   std::string& whyNot,
                                                   const std::atomic<bool>* halt) {
    // From here on every early return destroys the writer, which closes and removes the part file.
    std::unique_ptr<IndexWriter> writer(new IndexWriter(std::move(path), halt));
    const std::string& part = writer->m_partPath;
    // The copy is what is judged and changed: an index that another build
    // puts in place meanwhile does not change under it.
    ::unlink(part.c_str());
    if (const int error = CopyFile(writer->m_path, part); error != 0) {
        whyNot = FormatMessage(Translate("Messages", "Cannot create file %s"), part) + ": " +
                 SystemErrorText(error);
        return nullptr;
    }
    whyNot = HeaderFault(part);
    if (!whyNot.empty()) {
        // Told by the name the reader knows.
        whyNot.replace(whyNot.find(part), part.size(), writer->m_path);
        return nullptr;
    }
    try {
        writer->OpenPart(SQLITE_OPEN_READWRITE);
        // The path given is that of the index, not of the part file, so that messages name the
        // file the user knows.
        whyNot = MetaFault(writer->m_db, writer->m_path, collection, writer->m_dictionary,
                           writer->m_headDictionary);
        if (whyNot.empty()) {
            sqlite3_stmt* check = nullptr;
            // quick_check answers with a single row "ok" when it finds no fault; otherwise its
            // rows describe the faults.
            const bool whole =
                sqlite3_prepare_v2(writer->m_db, "PRAGMA quick_check", -1, &check, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
            sqlite3_finalize(check);
            if (!whole) whyNot = DamagedText(writer->m_path, writer->m_db);
        }
        if (!whyNot.empty()) return nullptr;
        // SQLite checks its pages, not what a blob says: every trigram's
        // documents are read once, so that an update never carries damage
        // on (their rows are changed at Commit).
        ReadPostings(writer->m_db, writer->m_path,
                     [&](std::uint64_t, std::vector<std::int64_t>&) { return !writer->Halted(); });
        // New documents are numbered from one above the highest number stored: 1, 2 and 7 give 8,
        // and a table without rows gives 1 through coalesce. UpdatePostings relies on this when it
        // appends added numbers after the kept ones.
        sqlite3_stmt* last = nullptr;
        const bool numbered =
            sqlite3_prepare_v2(writer->m_db, "SELECT coalesce(max(number), 0) FROM document", -1,
                               &last, nullptr) == SQLITE_OK &&
            sqlite3_step(last) == SQLITE_ROW;
        if (numbered) writer->m_nextNumber = sqlite3_column_int64(last, 0) + 1;
        sqlite3_finalize(last);
        if (!numbered) whyNot = DamagedText(writer->m_path, writer->m_db);
        if (!whyNot.empty()) return nullptr;
        // Makes Commit merge into the stored postings instead of writing them from nothing.
        writer->m_updating = true;
        // All changes up to Commit share one transaction, which spares SQLite a commit for each
        // document.
        if (sqlite3_exec(writer->m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            writer->Fail(Translate("Messages", "Cannot write file %s"));
        }
        writer->Prepare();
    } catch (const EVolscoutError& error) {
        whyNot = error.what();
        return nullptr;
    }
    return writer;
}

// Start passes SQLITE_OPEN_CREATE as well; Updating does not, as its copy must already exist.
// Errors name the index rather than the part file.
void IndexWriter::OpenPart(int flags) {
    if (FileFaultInjected(FileOp::Create, m_partPath)) {
        RaiseError(Translate("Messages", "Cannot create file %s"), m_path, SystemErrorText(errno));
    }
    // One thread at a time uses a writer: SQLite need not lock for it.
    if (sqlite3_open_v2(FileUri(m_partPath).c_str(), &m_db,
                        flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
    // The part file is thrown away whole if anything goes wrong: no journal.
    if (sqlite3_exec(m_db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
    if (m_halt != nullptr) {
        // SQLite calls this about every 1000 steps of its virtual machine, and a result other than
        // 0 interrupts the running statement. A halt during a long statement therefore surfaces as
        // a failed step, and in this class as an exception. The flag must outlive the writer,
        // which keeps only a pointer to it.
        sqlite3_progress_handler(
            m_db, 1000,
            [](void* halt) {
                return static_cast<const std::atomic<bool>*>(halt)->load(
                           std::memory_order_relaxed)
                           ? 1
                           : 0;
            },
            const_cast<std::atomic<bool>*>(m_halt));
    }
}

void IndexWriter::Start(const std::string& collection, const std::string& dictionary) {
    ::unlink(m_partPath.c_str());  // left by a build of a process of the same number
    m_dictionary = dictionary;
    OpenPart(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const std::string setUp = "PRAGMA application_id=" + std::to_string(ApplicationId) +
                              "; PRAGMA user_version=" + std::to_string(IndexFormatVersion) +
                              ";" + Schema;
    if (sqlite3_exec(m_db, setUp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
    sqlite3_stmt* meta = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT INTO meta VALUES (?1, ?2)", -1, &meta, nullptr) !=
        SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, which works because
    // the step runs before put returns.
    const auto put = [&](const char* key, const std::string& value, bool blob) {
        sqlite3_reset(meta);
        sqlite3_bind_text(meta, 1, key, -1, SQLITE_STATIC);
        if (blob) {
            sqlite3_bind_blob(meta, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_text(meta, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        }
        return sqlite3_step(meta) == SQLITE_DONE;
    };
    // The head dictionary gets its row already here because SetDictionaries stores with UPDATE,
    // which cannot create a missing one.
    const bool stored = put("collection", collection, false) &&
                        put("dictionary", dictionary, true) && put("head dictionary", "", true);
    sqlite3_finalize(meta);
    if (!stored) Fail(Translate("Messages", "Cannot create file %s"));
    Prepare();
}

void IndexWriter::Prepare() {
    const auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            Fail(Translate("Messages", "Cannot write file %s"));
        }
    };
    // The number is bound as ?8 although it is the first column, so that Add binds the other
    // columns as 1 to 7 in table order.
    prepare("INSERT INTO document VALUES (?8, ?1, ?2, ?3, ?4, ?5, ?6, ?7)", m_addDocument);
    prepare("DELETE FROM document WHERE number = ?1", m_removeDocument);
}

IndexWriter::~IndexWriter() {
    Discard();
}

// Abandons whatever is not committed: statements first, then the connection, then the part file.
// After a successful Commit the handles are null and m_partPath is empty, so it does nothing and
// the finished index stays.
void IndexWriter::Discard() {
    for (sqlite3_stmt** statement : {&m_addDocument, &m_removeDocument, &m_load}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
    if (m_flushFd >= 0) ::close(m_flushFd);
    m_flushFd = -1;
    if (!m_partPath.empty()) ::unlink(m_partPath.c_str());
}

// Throws with the index's path and the best reason at hand. The system's error, such as a full
// disc, is preferred to SQLite's more general message. The pattern takes the path as its %s.
void IndexWriter::Fail(const std::string& pattern) {
    std::string reason = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    if (const int error = m_db != nullptr ? sqlite3_system_errno(m_db) : 0; error != 0) {
        reason = SystemErrorText(error);
    }
    RaiseError(pattern, m_path, std::move(reason));
}

std::vector<std::pair<DocumentIdentity, std::int64_t>> IndexWriter::Documents() {
    return ReadDocuments(m_db, m_path);
}

bool IndexWriter::Load(std::int64_t number, StoredDocument& document) {
    return LoadDocument(m_db, m_load, m_path, number, document);
}

// Changes only the meta rows and the copies in memory. Documents already stored are not packed
// again, so whoever calls this must see to those packed with the former dictionaries.
void IndexWriter::SetDictionaries(const std::string& dictionary,
                                  const std::string& headDictionary) {
    sqlite3_stmt* statement = nullptr;
    bool set = sqlite3_prepare_v2(m_db, "UPDATE meta SET value = ?2 WHERE key = ?1", -1,
                                  &statement, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"dictionary", &dictionary},
                                     {"head dictionary", &headDictionary}}) {
        // The first failure turns set false and skips the remaining calls, so a statement that
        // could not be prepared is never used.
        set = set && sqlite3_reset(statement) == SQLITE_OK &&
              sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC) == SQLITE_OK &&
              sqlite3_bind_blob(statement, 2, value->data(), static_cast<int>(value->size()),
                                SQLITE_STATIC) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    if (!set) Fail(Translate("Messages", "Cannot write file %s"));
    m_dictionary = dictionary;
    m_headDictionary = headDictionary;
}

// Stores one document under number, which must be free: a number already in the table breaks the
// primary key and throws. Its postings are handed over separately, through AddPostings.
void IndexWriter::Add(std::int64_t number, const StoredDocument& document) {
    // The bytes are bound without a copy, so document must stay unchanged until the step below has
    // run.
    const auto blob = [](sqlite3_stmt* statement, int column, std::string_view bytes) {
        sqlite3_bind_blob(statement, column, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
    };
    const DocumentIdentity& identity = document.Identity;
    sqlite3_reset(m_addDocument);
    sqlite3_bind_text(m_addDocument, 1, identity.Path.data(),
                      static_cast<int>(identity.Path.size()), SQLITE_STATIC);
    sqlite3_bind_int64(m_addDocument, 2, static_cast<sqlite3_int64>(identity.Size));
    sqlite3_bind_int64(m_addDocument, 3, identity.ModifiedNs);
    sqlite3_bind_int(m_addDocument, 4, identity.Hypertext ? 1 : 0);
    sqlite3_bind_text(m_addDocument, 5, document.Charset.data(),
                      static_cast<int>(document.Charset.size()), SQLITE_STATIC);
    blob(m_addDocument, 6, document.Head);
    blob(m_addDocument, 7, document.Text);
    sqlite3_bind_int64(m_addDocument, 8, number);
    if (sqlite3_step(m_addDocument) != SQLITE_DONE)
        Fail(Translate("Messages", "Cannot write file %s"));
    // Only the two large columns are counted; an estimate is enough to space out the flushes,
    // which come about every 16 MiB.
    m_unflushed += document.Text.size() + document.Head.size();
    if (m_unflushed >= FlushEvery) StartFlush();
}

void IndexWriter::StartFlush() {
    // What is written so far starts on its way to the disc while the build
    // goes on, so that the sync before the rename finds little left to do.
    // Only a hint: a failure changes nothing.
    m_unflushed = 0;
    // The writer needs a descriptor of its own, and one opened for reading is enough to start
    // write-back. It stays open for later flushes until Commit or Discard closes it.
    if (m_flushFd < 0) m_flushFd = ::open(m_partPath.c_str(), O_RDONLY | O_CLOEXEC);
    // Offset 0 with length 0 means the whole file up to its end, and the flag starts the writing
    // without waiting for it.
    if (m_flushFd >= 0) ::sync_file_range(m_flushFd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// Takes the postings over and holds them in memory until Commit. Empty ones are left out, so that
// they do not turn the single-part case of WritePostings into a merge.
void IndexWriter::AddPostings(TrigramPostings postings) {
    if (!postings.Empty()) m_parts.push_back(std::move(postings));
}

// Deletes the row at once but only notes the number for the postings, which UpdatePostings cleans
// in one pass at Commit. WritePostings does not look at these notes, so this belongs to an update.
// A number without a row deletes nothing and is no error.
void IndexWriter::Remove(std::int64_t number) {
    sqlite3_reset(m_removeDocument);
    sqlite3_bind_int64(m_removeDocument, 1, number);
    if (sqlite3_step(m_removeDocument) != SQLITE_DONE)
        Fail(Translate("Messages", "Cannot write file %s"));
    m_removed.push_back(number);
}

// Relaxed order is enough, as no other data is read on the strength of the flag. A writer without
// a halt flag never stops.
bool IndexWriter::Halted() const {
    return m_halt != nullptr && m_halt->load(std::memory_order_relaxed);
}

void IndexWriter::WritePostings() {
    sqlite3_stmt* insert = nullptr;
    bool written = sqlite3_prepare_v2(m_db, "INSERT INTO trigram VALUES (?1, ?2)", -1, &insert,
                                      nullptr) == SQLITE_OK;
    // Stores one row; false tells the walk that feeds it to stop, and ends in the Fail below.
    const auto write = [&](std::uint64_t key, std::string_view blob) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(key));
        sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
        m_unflushed += blob.size();
        if (m_unflushed >= FlushEvery) StartFlush();
        return sqlite3_step(insert) == SQLITE_DONE;
    };
    if (m_parts.size() == 1) {
        // The builder gathers the postings in one, in the documents' order.
        written = written && m_parts.front().Blobs(write);
    } else {
        // Several parts may hold numbers for the same trigram, so they are merged and encoded key
        // by key; a single part hands out its blobs already encoded.
        std::string blob;
        written = written &&
                  TrigramPostings::Merge(
                      m_parts, [&](std::uint64_t key, const std::vector<std::int64_t>& numbers) {
                          blob = EncodePostings(key, numbers);
                          return write(key, blob);
                      });
    }
    // Frees the postings, which are no longer needed once their rows are written.
    m_parts.clear();
    sqlite3_finalize(insert);
    if (!written) Fail(Translate("Messages", "Cannot write file %s"));
}

void IndexWriter::UpdatePostings() {
    // The postings of the documents added, by key, all above those kept.
    std::vector<std::pair<std::uint64_t, std::vector<std::int64_t>>> added;
    TrigramPostings::Merge(m_parts, [&](std::uint64_t key, const std::vector<std::int64_t>& numbers) {
        added.emplace_back(key, numbers);
        return true;
    });
    // set_difference needs both of its lists sorted, and documents may be removed in any order.
    std::sort(m_removed.begin(), m_removed.end());
    // The rows that change: those that lose a document taken out or gain
    // one added (written anew, or dropped once they hold none).
    std::vector<std::pair<std::uint64_t, std::string>> written;
    std::vector<std::uint64_t> dropped;
    auto next = added.begin();
    std::vector<std::int64_t> kept;
    ReadPostings(m_db, m_path, [&](std::uint64_t key, std::vector<std::int64_t>& numbers) {
        // Added keys below the stored one have no row yet. With 5 and 8 added and 3 and 8 stored,
        // row 3 passes, then at row 8 key 5 is written as new and key 8 is joined to the row.
        for (; next != added.end() && next->first < key; ++next) {
            written.emplace_back(next->first, EncodePostings(next->first, next->second));
        }
        kept.clear();
        std::set_difference(numbers.begin(), numbers.end(), m_removed.begin(), m_removed.end(),
                            std::back_inserter(kept));
        // Numbers only ever leave in the difference, so an equal count means that this row lost
        // nothing.
        bool changed = kept.size() != numbers.size();
        if (next != added.end() && next->first == key) {
            // Appending keeps the list sorted because added numbers lie above all stored ones: {1,
            // 4, 6} without the removed 4 and with the new 9 becomes {1, 6, 9}.
            kept.insert(kept.end(), next->second.begin(), next->second.end());
            changed = true;
            ++next;
        }
        // Rows that hold no document any more are deleted, so that Candidates finds no row and
        // ends early. Rows that did not change are not written at all.
        if (kept.empty()) {
            dropped.push_back(key);
        } else if (changed) {
            written.emplace_back(key, EncodePostings(key, kept));
        }
        // A halt leaves the lists incomplete, but Commit tests the flag again before its COMMIT,
        // so they do not reach the index in place.
        return !Halted();
    });
    // Keys above the last stored one are still waiting here, and if the table had no rows, all of
    // them are.
    for (; next != added.end(); ++next) {
        written.emplace_back(next->first, EncodePostings(next->first, next->second));
    }
    sqlite3_stmt* drop = nullptr;
    sqlite3_stmt* write = nullptr;
    // INSERT OR REPLACE serves both new keys and rows that changed.
    bool done = sqlite3_prepare_v2(m_db, "DELETE FROM trigram WHERE key = ?1", -1, &drop,
                                   nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO trigram VALUES (?1, ?2)", -1,
                                   &write, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; done && i < dropped.size(); ++i) {
        sqlite3_reset(drop);
        sqlite3_bind_int64(drop, 1, static_cast<sqlite3_int64>(dropped[i]));
        done = sqlite3_step(drop) == SQLITE_DONE;
    }
    for (std::size_t i = 0; done && i < written.size(); ++i) {
        sqlite3_reset(write);
        sqlite3_bind_int64(write, 1, static_cast<sqlite3_int64>(written[i].first));
        sqlite3_bind_blob(write, 2, written[i].second.data(),
                          static_cast<int>(written[i].second.size()), SQLITE_STATIC);
        done = sqlite3_step(write) == SQLITE_DONE;
    }
    sqlite3_finalize(drop);
    sqlite3_finalize(write);
    if (!done) Fail(Translate("Messages", "Cannot write file %s"));
}

// Puts the part file in the index's place and ends the writer's use: afterwards it has no
// connection. If a step throws, the index in place is untouched and the destructor removes the
// part file.
void IndexWriter::Commit() {
    if (m_updating) {
        UpdatePostings();
    } else {
        WritePostings();
    }
    // A halt counts as a failure even when all rows are written, so a stopped build never replaces
    // the index.
    if (Halted() || sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot write file %s"));
    }
    // Open statements would make sqlite3_close refuse, and the sync below would then be skipped as
    // failed.
    for (sqlite3_stmt** statement : {&m_addDocument, &m_removeDocument, &m_load}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    const int closed = sqlite3_close(m_db);
    m_db = nullptr;
    if (m_flushFd >= 0) ::close(m_flushFd);
    m_flushFd = -1;
    // On disk whole before it takes the old one's place.
    const int fd = ::open(m_partPath.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = closed == SQLITE_OK && fd >= 0 && ::fsync(fd) == 0;
    // Kept now because closing fd may overwrite the error of the sync.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    // rename replaces the old index in one step, so a search opening the path finds either the old
    // file or the new one, whole. When the sync succeeded, errno comes from the rename; otherwise
    // the saved error is told.
    if (!synced || ::rename(m_partPath.c_str(), m_path.c_str()) != 0) {
        RaiseError(Translate("Messages", "Cannot write file %s"), m_path,
                   SystemErrorText(synced ? errno : error));
    }
    // The part file now bears the index's name; an empty path keeps Discard from unlinking
    // anything.
    m_partPath.clear();
}
