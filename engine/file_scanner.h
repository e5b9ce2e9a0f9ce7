#pragma once
// The file scanner: decides whether one file contains the search text, with
// the full scan (markup dropped, white space runs as one space, character
// references decoded, a bounded window compared as it fills) or the quick scan
// (one comparison over the file's text as it stands), each in the document's
// own encoding. It keeps what the hit recorder takes the titles from. The
// directory walk and the scan pool's workers call it for every candidate
// file of a run, each worker with a scanner of its own.

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/charset.h"
#include "engine/match_finder.h"
#include "engine/page_text.h"
#include "engine/search_match.h"
#include "engine/search_events.h"
#include "engine/search_needles.h"
#include "engine/search_request.h"
#include "platform/dir_listing.h"
#include "platform/file_loader.h"

struct UConverter;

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

    // While the files come from the disk rather than the page cache (the
    // last ones had to wait for it), has the kernel start reading the few of
    // a folder's files that follow the one at index, to be scanned soon.
    // nameAt(i) gives the name of file i of count; asked: the files before
    // it have been asked for, kept from call to call. folder may be null.
    template <typename NameAt>
    void ReadAheadOf(const OpenFolder* folder, const std::string& folderPath, std::size_t count,
                     std::size_t index, std::size_t& asked, NameAt nameAt) {
        if (!m_loader.ReadsFromDisk()) return;
        const std::size_t end = std::min(count, index + 1 + ReadAheadFiles);
        for (asked = std::max(asked, index + 1); asked < end; ++asked) {
            const std::string& name = nameAt(asked);
            if (folder != nullptr) {
                m_loader.ReadAhead(*folder, name, folderPath + name);
            } else {
                m_loader.ReadAhead(folderPath + name);
            }
        }
    }

    // After a hit: where the document matched, how often, the text around
    // the first match, and what its title is read from.
    const DocumentHit& Hit() const { return m_hit; }
    // The character set of the document scanned last.
    const Charset& DocumentCharset() const { return *m_charset; }

    // Documents larger than the piece size are read piece by piece, so that
    // memory stays flat whatever their size; tests make the pieces small.
    static constexpr std::size_t DefaultPieceSize = 4 << 20;
    // How many files are asked for ahead of the one being scanned while
    // they come from the disk.
    static constexpr std::size_t ReadAheadFiles = 8;
    void SetPieceSize(std::size_t size) { m_pieceSize = size; }

private:
    // The document's text with ASCII where ASCII is: its bytes after any
    // byte-order mark, or those read into UTF-8.
    std::string_view AsciiBasedText(std::string_view data, bool hypertext);
    // data in the character set found last, read into UTF-8 where needed;
    // continued: data is the next piece of the document read last.
    std::string_view ConvertedText(std::string_view data, bool continued);
    // The text of the next piece of a document read in pieces (first: its
    // first piece, whose bytes tell its encoding); cut keeps the bytes of a
    // character the first piece may cut while the set is not yet known.
    std::string_view PieceText(std::string_view piece, bool first, bool hypertext,
                               std::string& cut);
    // A document larger than the piece size, read and scanned piece by piece
    // from its first piece.
    using Terms = std::vector<std::unique_ptr<SearchNeedles>>;
    bool ScanInPieces(std::string_view piece, const std::string& name, FileMode mode,
                      Terms& terms, bool quick);
    // After a hit in a document larger than the piece size: its matches, as
    // Find gives them for its page's text, read from its start piece by piece.
    // The document whole, or its first piece; relative to folder when given.
    std::string_view LoadFirstPiece(const std::string& fullPath, const std::string& name,
                                    const OpenFolder* folder);
    SearchMatch MatchInPieces(const std::string& fullPath, const std::string& name,
                               const OpenFolder* folder, bool hypertext, bool blocksApart,
                               MatchFinder& finder);
    bool FullScan(std::string_view text, const std::string& name, FileMode mode, Terms& terms);
    bool WindowMatches(std::string_view window, bool hypertext, bool last,
                       SearchNeedles& needles);
    bool AnyReferenceMatters(std::string_view window, bool last, const SearchNeedles& needles);
    bool MatchesUtf8(std::string_view text, const SearchNeedles& needles);
    // MatchesUtf8 where the text must be folded to tell.
    bool MatchesFolded(std::string_view text, const SearchNeedles& needles);
    // A match in UTF-8 text compared by Unicode folding.
    bool FoldedMatch(std::string_view text, const SearchNeedles& needles);
    bool QuickScan(std::string_view text, FileMode mode, SearchNeedles& needles);
    bool QuickFind(std::string_view text, const FoldedNeedle& needle);
    bool Halted() const { return m_halt.load(std::memory_order_relaxed); }
    // The needles of the search text, or of each of its words with All Words,
    // made again only when a tick changes.
    Terms& TermsFor(bool matchCase, bool allWords);
    MatchFinder& FinderFor(bool matchCase, WordRules rules);

    std::string m_searchText;
    SearchOptions m_options;
    const std::atomic<bool>& m_halt;
    SearchEvents* m_progress;
    std::map<std::pair<bool, bool>, Terms> m_terms;
    std::map<std::tuple<bool, bool, bool>, std::unique_ptr<MatchFinder>> m_finders;
    std::vector<bool> m_termFound;
    DocumentHit m_hit;
    std::string m_pageText;
    PageTextReader m_pageReader;
    WholeFileLoader m_loader;
    const Charset* m_charset;
    std::map<std::string, UConverter*> m_converters;
    // Reused from window to window and file to file: no allocation per byte,
    // window or file once they have grown. The window holds the file's
    // filtered bytes as they stand; the search folds them as it compares.
    std::string m_window;
    std::string m_converted;
    std::u16string m_utf16;
    std::string m_decoded;
    std::string m_characters;
    std::string m_folded;
    std::string m_text;
    std::size_t m_pieceSize = DefaultPieceSize;
    std::string m_firstText;  // the start of the document's text, for its title
    std::string m_firstRaw;   // the start of its bytes, for the classic title
    std::string m_pieceText;
    std::string m_carry;
    bool m_undecided = false;  // the document's set is not yet known (ASCII so far)
};

// How much of a hit's text the title is looked for in.
inline constexpr std::size_t TitleSourceSize = 4096;
