#pragma once
// Building a collection's index: the collection listed as a search lists it
// (the directory walk, with every scope of the Scope menu, so that the index
// covers every document any search could scan), each document read on every
// core into what the index keeps of it (index_file.h), and the file written
// from one thread, which gathers the trigram postings of the documents in
// their order as it writes them (stored at its end). Where an index of the
// collection is in place already, only the documents whose identity (path,
// size, modification time) changed are read again, those gone are dropped,
// and the others are kept as they are stored, with the dictionary they were
// packed with.
//
// What is kept of a document is exactly what the full scan reads of it:
// - Text: the markup filter's text over the whole document (tags dropped,
//   white space runs as one space, references as written), in the form the
//   reader gives it (the document's bytes where its set is ASCII-based, else
//   UTF-8), packed with the collection's dictionary;
// - Head: the reader's first bytes and first text (document_head.h), packed;
// - Charset: the name of the set the reader read it in once it was read
//   whole (Charset::ForEncoding gives the set back);
// - trigrams of its page text (page_text.h) folded by FoldForTrigrams.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search_config.h"
#include "engine/search_events.h"
#include "index/index_file.h"

struct IndexBuildRequest {
    // Absolute, ending in a separator.
    std::string Collection;
    SearchConfig Config;
    ScopeMenu Scopes;
    // Where the index is put (IndexBuildPathFor); its folder is made.
    std::string IndexPath;
    // Threads that read the documents; 0 or less: one per core.
    int Workers = 0;
    // Documents larger than this are read piece by piece (0: the reader's
    // own size); tests make it small.
    std::size_t PieceSize = 0;
};

// What a build tells its front end, on the thread that runs BuildIndex.
class IndexBuildEvents {
public:
    virtual ~IndexBuildEvents() = default;
    // The index in place could not be updated (damaged, of another version
    // or collection, not an index) and is made anew; whyNot says why.
    virtual void MadeAnew(const std::string& /*whyNot*/) {}
    // The collection is listed: documents in all, toRead of them to be read
    // (the others are kept as the index holds them).
    virtual void Listed(std::size_t /*documents*/, std::size_t /*toRead*/) {}
    // A document has been read (done of toRead); path relative to the
    // collection.
    virtual void DocumentRead(std::size_t /*done*/, std::size_t /*toRead*/,
                              std::string_view /*path*/) {}
    // A document or folder could not be read: it is left out of the index.
    virtual void FileUnreadable(const UnreadableFile& /*file*/) {}
    // Every document is read; the file is being finished.
    virtual void Finishing() {}
};

struct IndexBuildSummary {
    std::string Path;            // the index
    std::uint64_t FileSize = 0;  // its bytes
    std::size_t Documents = 0;   // it covers
    std::size_t Read = 0;        // read from the collection (new or changed)
    std::size_t Kept = 0;        // kept from the index in place, unchanged
    std::size_t Dropped = 0;     // in the index in place, no longer in the collection
    bool Updated = false;        // the index in place was updated, not made anew
    bool Halted = false;         // stopped by the halt: the index in place is as it was
    // The documents left out because they could not be read, and the
    // folders that could not be opened, in the order the walk met them.
    std::vector<UnreadableFile> Unreadable;
};

// Builds (or updates) the index of request.Collection at request.IndexPath.
// Once halt is set the build stops soon, leaving the index in place (or
// none) as it was and no part file. Throws EVolscoutError when the index
// cannot be written ("Cannot create file %s: REASON"); the index in place is
// then as it was too.
IndexBuildSummary BuildIndex(const IndexBuildRequest& request, IndexBuildEvents& events,
                             const std::atomic<bool>& halt);
