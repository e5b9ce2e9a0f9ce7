#include "index/index_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/translation.h"

namespace {

// "VSCI" in the SQLite header's application id: the file is an index of ours.
constexpr std::int32_t ApplicationId = 0x56534349;

const char* const Schema = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
CREATE TABLE document(
    number INTEGER PRIMARY KEY,
    path TEXT NOT NULL,
    size INTEGER NOT NULL,
    modified INTEGER NOT NULL,
    charset TEXT NOT NULL,
    head BLOB NOT NULL,
    text BLOB NOT NULL);
CREATE VIRTUAL TABLE trigrams USING fts5(text, tokenize='trigram case_sensitive 1',
                                         detail=none, content='');
)";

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
    std::array<unsigned char, 100> header{};
    struct stat status {};
    const ssize_t got = ::pread(fd, header.data(), header.size(), 0);
    const bool stated = ::fstat(fd, &status) == 0;
    ::close(fd);
    if (got != static_cast<ssize_t>(header.size()) || !stated ||
        std::memcmp(header.data(), "SQLite format 3", 16) != 0 ||
        static_cast<std::int32_t>(BigEndian(&header[68], 4)) != ApplicationId) {
        return notOurs();
    }
    if (static_cast<std::int32_t>(BigEndian(&header[60], 4)) != IndexFormatVersion) {
        return FormatMessage(Translate("Index", "%s was made by another version of volscout"),
                             path);
    }
    // The page count is that of the whole file when the header's change
    // counter says it is current, which SQLite keeps so in every file it
    // writes whole.
    std::uint64_t pageSize = BigEndian(&header[16], 2);
    if (pageSize == 1) pageSize = 65536;
    const std::uint64_t pages = BigEndian(&header[28], 4);
    if (BigEndian(&header[24], 4) != BigEndian(&header[92], 4) || pages == 0) return notOurs();
    if (static_cast<std::uint64_t>(status.st_size) < pageSize * pages) {
        return FormatMessage(Translate("Index", "%s is cut short"), path);
    }
    return {};
}

std::string DamagedText(const std::string& path, sqlite3* db) {
    return FormatMessage(Translate("Index", "%s is damaged"), path) + ": " +
           (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

// An SQLite URI naming path, every byte that could end or change the path
// written as %XX.
std::string FileUri(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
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

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const void* bytes = sqlite3_column_blob(statement, column);
    return std::string(static_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

IndexFile::IndexFile(std::string path, sqlite3* db) : m_path(std::move(path)), m_db(db) {}

IndexFile::~IndexFile() {
    sqlite3_finalize(m_load);
    sqlite3_close(m_db);
}

std::unique_ptr<IndexFile> IndexFile::Open(const std::string& path, const std::string& collection,
                                           std::string& whyNot) {
    whyNot = HeaderFault(path);
    if (!whyNot.empty()) return nullptr;
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<IndexFile> index(new IndexFile(path, db));
    if (opened != SQLITE_OK) {
        whyNot = DamagedText(path, db);
        return nullptr;
    }
    sqlite3_stmt* meta = nullptr;
    std::string builtFrom;
    bool read =
        sqlite3_prepare_v2(db, "SELECT key, value FROM meta", -1, &meta, nullptr) == SQLITE_OK;
    int step = SQLITE_DONE;
    while (read && (step = sqlite3_step(meta)) == SQLITE_ROW) {
        const std::string key = ColumnText(meta, 0);
        if (key == "collection") builtFrom = ColumnText(meta, 1);
        if (key == "dictionary") index->m_dictionary = ColumnText(meta, 1);
    }
    sqlite3_finalize(meta);
    if (!read || step != SQLITE_DONE) {
        whyNot = DamagedText(path, db);
        return nullptr;
    }
    const bool inside = path.starts_with(collection);
    if (!inside && builtFrom != collection) {
        whyNot = FormatMessage(Translate("Index", "%s is the index of another collection"), path);
        return nullptr;
    }
    return index;
}

std::vector<std::pair<DocumentIdentity, std::int64_t>> IndexFile::Documents() {
    std::vector<std::pair<DocumentIdentity, std::int64_t>> documents;
    sqlite3_stmt* statement = nullptr;
    int step = sqlite3_prepare_v2(m_db, "SELECT number, path, size, modified FROM document", -1,
                                  &statement, nullptr);
    while (step == SQLITE_OK || step == SQLITE_ROW) {
        step = sqlite3_step(statement);
        if (step != SQLITE_ROW) break;
        documents.push_back(
            {DocumentIdentity{ColumnText(statement, 1),
                              static_cast<std::uint64_t>(sqlite3_column_int64(statement, 2)),
                              sqlite3_column_int64(statement, 3)},
             sqlite3_column_int64(statement, 0)});
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) RaiseError("%s", DamagedText(m_path, m_db));
    return documents;
}

std::vector<std::int64_t> IndexFile::Candidates(const std::string& query) {
    std::vector<std::int64_t> numbers;
    sqlite3_stmt* statement = nullptr;
    int step = sqlite3_prepare_v2(m_db, "SELECT rowid FROM trigrams WHERE trigrams MATCH ?1", -1,
                                  &statement, nullptr);
    if (step == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, query.data(), static_cast<int>(query.size()),
                          SQLITE_STATIC);
    }
    while (step == SQLITE_OK || step == SQLITE_ROW) {
        step = sqlite3_step(statement);
        if (step == SQLITE_ROW) numbers.push_back(sqlite3_column_int64(statement, 0));
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) RaiseError("%s", DamagedText(m_path, m_db));
    return numbers;
}

bool IndexFile::Load(std::int64_t number, StoredDocument& document) {
    if (m_load == nullptr &&
        sqlite3_prepare_v2(m_db,
                           "SELECT path, size, modified, charset, head, text FROM document "
                           "WHERE number = ?1",
                           -1, &m_load, nullptr) != SQLITE_OK) {
        RaiseError("%s", DamagedText(m_path, m_db));
    }
    sqlite3_reset(m_load);
    sqlite3_bind_int64(m_load, 1, number);
    const int step = sqlite3_step(m_load);
    if (step == SQLITE_DONE) return false;
    if (step != SQLITE_ROW) RaiseError("%s", DamagedText(m_path, m_db));
    document.Identity.Path = ColumnText(m_load, 0);
    document.Identity.Size = static_cast<std::uint64_t>(sqlite3_column_int64(m_load, 1));
    document.Identity.ModifiedNs = sqlite3_column_int64(m_load, 2);
    document.Charset = ColumnText(m_load, 3);
    document.Head = ColumnText(m_load, 4);
    document.Text = ColumnText(m_load, 5);
    return true;
}

IndexWriter::IndexWriter(std::string path, const std::string& collection,
                         const std::string& dictionary)
    : m_path(std::move(path)), m_partPath(m_path + ".part-" + std::to_string(::getpid())) {
    try {
        Start(collection, dictionary);
    } catch (...) {
        Discard();
        throw;
    }
}

void IndexWriter::Start(const std::string& collection, const std::string& dictionary) {
    ::unlink(m_partPath.c_str());  // left by a build of a process of the same number
    if (sqlite3_open_v2(FileUri(m_partPath).c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
    // The part file is thrown away whole if anything goes wrong: no journal.
    const std::string setUp =
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "PRAGMA application_id=" +
        std::to_string(ApplicationId) +
        "; PRAGMA user_version=" + std::to_string(IndexFormatVersion) + ";" + Schema;
    if (sqlite3_exec(m_db, setUp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
    sqlite3_stmt* meta = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT INTO meta VALUES (?1, ?2)", -1, &meta, nullptr) !=
        SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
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
    const bool stored = put("collection", collection, false) && put("dictionary", dictionary, true);
    sqlite3_finalize(meta);
    if (!stored ||
        sqlite3_prepare_v2(m_db, "INSERT INTO document VALUES (NULL, ?1, ?2, ?3, ?4, ?5, ?6)", -1,
                           &m_addDocument, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "INSERT INTO trigrams(rowid, text) VALUES (?1, ?2)", -1,
                           &m_addTrigrams, nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot create file %s"));
    }
}

IndexWriter::~IndexWriter() {
    Discard();
}

void IndexWriter::Discard() {
    sqlite3_finalize(m_addDocument);
    sqlite3_finalize(m_addTrigrams);
    sqlite3_close(m_db);
    m_addDocument = m_addTrigrams = nullptr;
    m_db = nullptr;
    if (!m_partPath.empty()) ::unlink(m_partPath.c_str());
}

void IndexWriter::Fail(const std::string& pattern) {
    std::string reason = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    if (const int error = m_db != nullptr ? sqlite3_system_errno(m_db) : 0; error != 0) {
        reason = SystemErrorText(error);
    }
    RaiseError(pattern, m_path, std::move(reason));
}

void IndexWriter::Add(const StoredDocument& document, std::string_view foldedText) {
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
    sqlite3_bind_text(m_addDocument, 4, document.Charset.data(),
                      static_cast<int>(document.Charset.size()), SQLITE_STATIC);
    blob(m_addDocument, 5, document.Head);
    blob(m_addDocument, 6, document.Text);
    if (sqlite3_step(m_addDocument) != SQLITE_DONE)
        Fail(Translate("Messages", "Cannot write file %s"));
    sqlite3_reset(m_addTrigrams);
    sqlite3_bind_int64(m_addTrigrams, 1, sqlite3_last_insert_rowid(m_db));
    sqlite3_bind_text(m_addTrigrams, 2, foldedText.data(), static_cast<int>(foldedText.size()),
                      SQLITE_STATIC);
    if (sqlite3_step(m_addTrigrams) != SQLITE_DONE)
        Fail(Translate("Messages", "Cannot write file %s"));
}

void IndexWriter::Commit() {
    if (sqlite3_exec(m_db, "INSERT INTO trigrams(trigrams) VALUES ('optimize'); COMMIT; VACUUM;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(Translate("Messages", "Cannot write file %s"));
    }
    sqlite3_finalize(m_addDocument);
    sqlite3_finalize(m_addTrigrams);
    m_addDocument = m_addTrigrams = nullptr;
    const int closed = sqlite3_close(m_db);
    m_db = nullptr;
    // On disk whole before it takes the old one's place.
    const int fd = ::open(m_partPath.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = closed == SQLITE_OK && fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced || ::rename(m_partPath.c_str(), m_path.c_str()) != 0) {
        RaiseError(Translate("Messages", "Cannot write file %s"), m_path,
                   SystemErrorText(synced ? errno : error));
    }
    m_partPath.clear();
}
