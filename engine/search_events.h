#pragma once
// SearchEvents: what a search run tells the front end that started it, as
// typed values, on the thread that runs SearchRun::Execute. Each front end
// decides what to show of it and in which words (captions, progress text,
// the reader's language); nothing here is formatted to be read back. Every
// event has an empty default, so a front end takes only those it shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ResultLine;

// A document (or a folder, its path ending in a separator) the run could
// not read, and the system's reason ("Permission denied", "Input/output
// error"); the run passes it over and goes on.
struct UnreadableFile {
    std::string Path;
    std::string Reason;
    bool operator==(const UnreadableFile&) const = default;
};

// How a run ended.
struct SearchSummary {
    std::size_t DocumentsFound = 0;
    std::size_t FilesSearched = 0;  // the files the walk came to
    std::size_t FilesUnreadable = 0;
    bool Halted = false;
    // Of the files searched, those an index answered for (never read), and
    // those whose text the index could not give (read instead).
    std::size_t FromIndex = 0;
    std::size_t IndexFailures = 0;
};

class SearchEvents {
public:
    virtual ~SearchEvents() = default;

    // The run has begun its walk.
    virtual void Started() {}
    // The walk has come to a file of folder (ending in a separator), name as
    // listed: it is scanned now, or by a worker soon after.
    virtual void FileBegun(std::string_view /*folder*/, std::string_view /*name*/) {}
    // How far the scan of the file begun last has read, in bytes of the file
    // (markup included); reported after each window of a long file when one
    // thread scans.
    virtual void FileProgress(std::string_view /*name*/, std::uint64_t /*bytesRead*/) {}
    // A document holds the text; documentsFound counts it.
    virtual void DocumentFound(const ResultLine& /*document*/, std::size_t /*documentsFound*/) {}
    // A document or folder could not be read and was passed over; the result
    // lists every such file too.
    virtual void FileUnreadable(const UnreadableFile& /*file*/) {}
    // The walk is over (also after a halt); the result is being ordered.
    virtual void Finished(const SearchSummary& /*summary*/) {}
};
