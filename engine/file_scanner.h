#pragma once
// The file scanner: decides whether one file contains the search text, with
// the full scan (markup dropped, white space runs as one space, character
// references decoded, a bounded window compared as it fills) or the quick scan
// (one comparison over the file's text as it stands), each in the document's
// own encoding. It keeps what the hit recorder takes the titles from. The
// directory walk and the scan pool's workers call it for every candidate
// file of a run, each worker with a scanner of its own.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document_index.h"
#include "engine/document_reader.h"
#include "engine/match_finder.h"
#include "engine/page_text.h"
#include "engine/search_events.h"
#include "engine/search_match.h"
#include "engine/search_needles.h"
#include "engine/search_request.h"
#include "platform/dir_listing.h"

enum class FileMode {
    Hypertext,  // "*." + EXT: markup skipped, references decoded
    Text,       // "*.txt": every character counts
};

class FileScanner {
public:
    // searchText: UTF-8, as the reader typed it. A scan stops at its next
    // window once halt is set. With progress, the full scan reports how far
    // it has read after each window of a file.
    FileScanner(std::string searchText, const SearchOptions& options,
                const std::atomic<bool>& halt, SearchEvents* progress = nullptr);
    ~FileScanner();
    FileScanner(const FileScanner&) = delete;
    FileScanner& operator=(const FileScanner&) = delete;

    // Throws "Cannot open file %s" (fullPath) or "Stream read error". With
    // folder (the open folder of fullPath), the file is opened relative to it.
    bool ScanFile(const std::string& fullPath, const std::string& name, FileMode mode,
                  const OpenFolder* folder = nullptr);
    // ScanFile for a document the walk passes over when it cannot be read
    // (no permission, a scratched disc, a file deleted since the listing,
    // too little memory): then no hit, and unreadable says why, in the
    // system's words where it has them.
    bool ScanReadable(const std::string& fullPath, const std::string& name, FileMode mode,
                      const OpenFolder* folder, std::optional<std::string>& unreadable);

    // The full scan answers from index where it covers a document unchanged
    // (document_index.h); the quick scan, which compares the file as it
    // stands, always reads the file.
    void UseIndex(const DocumentIndex* index);
    // The documents the scans since the last call answered from the index
    // (NoMatch or Stored), and those of them whose stored text could not be
    // read (the file was read instead), added into the counts and started
    // again from none.
    void TakeIndexCounts(std::size_t& answered, std::size_t& failed);

    // Has the kernel read ahead the files of a folder that follow the one
    // at index while they come from the disk (DocumentReader::ReadAheadOf),
    // unless an index answers.
    template <typename NameAt>
    void ReadAheadOf(const OpenFolder* folder, const std::string& folderPath, std::size_t count,
                     std::size_t index, std::size_t& asked, NameAt nameAt) {
        // With an index, most files are never read: none is asked for ahead.
        if (m_index != nullptr) return;
        m_reader.ReadAheadOf(folder, folderPath, count, index, asked, nameAt);
    }

    // After a hit: where the document matched, how often, the text around
    // the first match, and what its title is read from.
    const DocumentHit& Hit() const { return m_hit; }
    // The character set of the document scanned last.
    const Charset& DocumentCharset() const { return TextCharset(); }

    // All Words: how many of the documents scanned so far hold each word
    // (in the order of SearchTerms), added into counts (grown to fit) and
    // started again from none. Relevance weighs a rare word more.
    void TakeTermDocuments(std::vector<std::size_t>& counts);

    // Documents larger than the piece size are read piece by piece; tests
    // make the pieces small.
    void SetPieceSize(std::size_t size) { m_reader.SetPieceSize(size); }

private:
    struct WindowState;

    // The document being scanned: the file as the reader reads it, or its
    // text stored in the index (one piece).
    bool More() const { return m_stored == nullptr && m_reader.More(); }
    const Charset& TextCharset() const {
        return m_stored != nullptr ? *m_storedCharset : m_reader.TextCharset();
    }
    std::string_view FirstBytes() const {
        return m_stored != nullptr ? std::string_view(m_stored->FirstBytes) : m_reader.FirstBytes();
    }
    std::string_view FirstText() const {
        return m_stored != nullptr ? std::string_view(m_stored->FirstText) : m_reader.FirstText();
    }
    std::uint64_t Consumed() const { return m_stored != nullptr ? 0 : m_reader.Consumed(); }
    // The document's stored text when the index covers it unchanged (null
    // when the file must be read); false when it cannot hold the text.
    bool LookInIndex(const std::string& fullPath, const std::string& name, FileMode mode,
                     const OpenFolder* folder);

    // Whether the document whose first piece's text is text holds every
    // term: the quick scan or the full scan, piece by piece.
    bool ScanDocument(std::string_view text, const std::string& name, FileMode mode);
    // One piece of the quick scan, or of the full scan; true once the
    // document is decided (every term found, its end reached, or a halt).
    bool QuickScanPiece(std::string_view text, FileMode mode, bool more);
    bool FullScanPiece(std::string_view text, const std::string& name, bool hypertext, bool more,
                       WindowState& state);
    // The full scan of a document's text stored in the index.
    bool StoredScan(std::string_view text, bool hypertext);
    // Marks each term not yet found that found(needles) finds; true once
    // every term is found.
    template <typename Found>
    bool FindTerms(Found found);
    // After a hit in a document larger than the piece size: its matches, as
    // Find gives them for its page's text, read from its start piece by piece.
    SearchMatch MatchInPieces(const std::string& fullPath, const std::string& name,
                              const OpenFolder* folder, bool hypertext, MatchFinder& finder);
    bool WindowMatches(std::string_view window, bool hypertext, bool last,
                       SearchNeedles& needles);
    bool AnyReferenceMatters(std::string_view window, bool last, const SearchNeedles& needles);
    // Whether UTF-8 text holds a match of the folded texts.
    bool MatchesUtf8(std::string_view text, const SearchNeedles& needles);
    bool QuickScan(std::string_view text, FileMode mode, SearchNeedles& needles);
    bool QuickFind(std::string_view text, const FoldedNeedle& needle);
    bool Halted() const { return m_halt.load(std::memory_order_relaxed); }

    std::string m_searchText;
    SearchOptions m_options;
    const std::atomic<bool>& m_halt;
    SearchEvents* m_progress;
    // The needles of the search text, or of each of its words with All Words.
    std::vector<std::unique_ptr<SearchNeedles>> m_terms;
    std::vector<bool> m_termFound;
    std::size_t m_missing = 0;  // terms not yet found in the document
    // The full scan's window: its size, and the tail kept after a window
    // without a match, so that a match straddling two windows is still found.
    std::size_t m_windowSize = 0;
    std::size_t m_overlap = 0;
    std::unique_ptr<MatchFinder> m_finder;  // made at the first hit
    DocumentHit m_hit;
    DocumentReader m_reader;
    const DocumentIndex* m_index = nullptr;
    std::unique_ptr<StoredTextReader> m_storedTexts;
    StoredDocumentText m_storedText;
    const StoredDocumentText* m_stored = nullptr;  // the document scanned is m_storedText
    const Charset* m_storedCharset = nullptr;
    std::size_t m_indexAnswered = 0;
    std::size_t m_indexFailed = 0;
    std::string m_pageText;
    // The filter's text of the document scanned last, when the full scan
    // read it whole and found it: the page's text is read from it.
    std::optional<std::string_view> m_filteredWhole;
    PageTextReader m_pageReader;
    // Reused from window to window and file to file: no allocation per byte,
    // window or file once they have grown. The window holds the file's
    // filtered bytes as they stand; the search folds them as it compares.
    std::string m_window;
    std::string m_decoded;
    std::string m_characters;
    std::string m_folded;
    std::string m_unicode;
    std::string m_text;
    std::string m_pieceText;
    std::string m_carry;  // the end of a piece, read again with the next
    std::vector<std::size_t> m_termDocuments;  // see TakeTermDocuments
};
