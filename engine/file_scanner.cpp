#include "engine/file_scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/byte_scan.h"
#include "engine/html_references.h"
#include "engine/markup_filter.h"
#include "engine/page_text.h"
#include "engine/scan_window.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/utf8.h"

namespace {

// The bytes of a hypertext hit handed to the hit recorder for its title.
constexpr std::size_t HitBufferSize = 1000;

// The quick scan's text view is made in pieces of about this many characters
// when the needle holds a line break, so that no copy of a whole file is made.
constexpr std::size_t TextViewPiece = 64 * 1024;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The first "&" at or after from in window that may begin a reference that
// counts: a numeric one, or one whose name begins as a name that counts does
// (SearchNeedles::NameMayMatter); npos if none.
std::size_t NextReferenceStart(std::string_view window, std::size_t from,
                               const SearchNeedles& needles) {
    return byte_scan::Find<false>(window, from, '&', [&](std::size_t at) {
        return at + 1 >= window.size() || window[at + 1] == '#' ||
               needles.NameMayMatter(window.substr(at + 1, 2));
    });
}

// Whether text holds any of bytes.
bool HoldsAny(std::string_view text, std::string_view bytes) {
    for (const char b : bytes) {
        if (std::memchr(text.data(), b, text.size()) != nullptr) return true;
    }
    return false;
}

}  // namespace

// What the full scan carries from one piece of a document to the next.
//
// A document read whole is filtered whole into the window buffer, each window
// a stretch of it (the next one starting where the last one's overlap
// begins), so that after a hit the page's text is read from the same
// filtered text rather than filtered a second time. A document read in
// pieces keeps one window, moving its overlap to the front.
struct FileScanner::WindowState {
    MarkupFilterState Filter;
    bool Whole = false;       // the document is read whole
    std::size_t Start = 0;    // of the window in the buffer
    std::size_t Length = 0;   // of the text in the buffer
    bool Uncompared = false;  // the window holds text not yet compared
};

FileScanner::FileScanner(std::string searchText, const SearchOptions& options,
                         const std::atomic<bool>& halt, SearchEvents* progress)
    : m_searchText(std::move(searchText)), m_options(options), m_halt(halt), m_progress(progress) {
    for (const std::string& term : SearchTerms(m_searchText, m_options.AllWords)) {
        m_terms.push_back(std::make_unique<SearchNeedles>(
            term, FoldMode{m_options.MatchCase, m_options.MatchAccents}));
        m_overlap = std::max(m_overlap, m_terms.back()->Overlap());
    }
    m_windowSize = std::max(WindowSize, 4 * m_overlap);
    m_window.resize(m_windowSize + FilterSlack);
}

FileScanner::~FileScanner() = default;

bool FileScanner::ScanReadable(const std::string& fullPath, const std::string& name,
                               FileMode mode, const OpenFolder* folder,
                               std::optional<std::string>& unreadable) {
    unreadable.reset();
    try {
        return ScanFile(fullPath, name, mode, folder);
    } catch (const EVolscoutError& error) {
        unreadable = error.Reason().empty() ? error.what() : error.Reason();
    } catch (const std::bad_alloc&) {
        unreadable = NotEnoughMemoryText();
    }
    return false;
}

bool FileScanner::ScanFile(const std::string& fullPath, const std::string& name, FileMode mode,
                           const OpenFolder* folder) {
    m_hit.HitBuffer.clear();
    m_hit.TitleSource.clear();
    const bool hypertext = mode == FileMode::Hypertext;
    m_stored = nullptr;
    if (m_index != nullptr && !LookInIndex(fullPath, name, mode, folder)) return false;
    const std::string_view text = m_stored != nullptr
                                      ? std::string_view(m_stored->Text)
                                      : m_reader.Open(fullPath, name, folder, hypertext);
    const bool inPieces = More();
    m_filteredWhole.reset();
    bool found = ScanDocument(text, name, mode);
    if (m_terms.size() > 1) {
        m_termDocuments.resize(m_terms.size());
        for (std::size_t t = 0; t < m_terms.size(); ++t) m_termDocuments[t] += m_termFound[t];
    }
    if (found) {
        // Where and how often the page reads it, and whether the word rules
        // hold there.
        const bool wholeWords = m_options.WholeWords;
        if (!m_finder) {
            m_finder = std::make_unique<MatchFinder>(
                m_searchText, FoldMode{m_options.MatchCase, m_options.MatchAccents},
                WordRules{wholeWords, m_options.AllWords});
        }
        if (m_filteredWhole) {
            ReadFilteredPageText(*m_filteredWhole, TextCharset(), hypertext, m_pageText);
            m_hit.Match = m_finder->Find(m_pageText);
        } else if (!inPieces) {
            // text is still the whole document's.
            ReadPageText(text, TextCharset(), hypertext, m_decoded, m_pageText);
            m_hit.Match = m_finder->Find(m_pageText);
        } else {
            // A document too large to hold at once is read again from its
            // start, its page's text piece by piece.
            m_hit.Match = MatchInPieces(fullPath, name, folder, hypertext, *m_finder);
        }
        if (m_hit.Match.Count == 0) {
            // Found only in a form the page does not show (in markup, or in
            // the entity form of old): a hit, unless the words must be whole.
            found = !wholeWords;
            m_hit.Match = inPieces ? m_finder->PartsOpening() : MatchFinder::Opening(m_pageText);
        }
    }
    if (found && hypertext) {
        const std::string_view head = FirstBytes();
        if (m_options.QuickSearch) {
            // Every byte gives at least one character of the line-list view,
            // so its first 1,000 characters come from the first 1,001 bytes
            // (the one past them can only pair with a CR, which gives CR LF
            // either way).
            std::string& buffer = m_hit.HitBuffer;
            AppendTextView(CutAtFirstNul(head.substr(0, HitBufferSize + 1)), 0, buffer,
                           HitBufferSize);
            if (buffer.size() > HitBufferSize) buffer.resize(HitBufferSize);
        } else {
            m_hit.HitBuffer.assign(head.substr(0, HitBufferSize));
        }
        m_hit.TitleSource.assign(FirstText());
    }
    if (found) m_hit.TextCharset = &TextCharset();
    return found;
}

void FileScanner::UseIndex(const DocumentIndex* index) {
    m_index = m_options.QuickSearch ? nullptr : index;
    m_storedTexts = m_index != nullptr ? m_index->Reader() : nullptr;
}

void FileScanner::TakeIndexCounts(std::size_t& answered, std::size_t& failed) {
    answered += m_indexAnswered;
    failed += m_indexFailed;
    m_indexAnswered = m_indexFailed = 0;
}

bool FileScanner::LookInIndex(const std::string& fullPath, const std::string& name,
                              FileMode mode, const OpenFolder* folder) {
    switch (m_index->Look(fullPath, folder, name, mode == FileMode::Hypertext)) {
        case DocumentIndex::Answer::NotCovered:
            return true;
        case DocumentIndex::Answer::NoMatch:
            // Neither a hit nor any of the words.
            ++m_indexAnswered;
            return false;
        case DocumentIndex::Answer::Stored:
            break;
    }
    try {
        m_storedTexts->Load(fullPath, mode == FileMode::Hypertext, m_storedText);
    } catch (const EVolscoutError&) {
        // The file itself says the same.
        ++m_indexFailed;
        return true;
    }
    ++m_indexAnswered;
    m_stored = &m_storedText;
    m_storedCharset = &Charset::ForEncoding(m_storedText.Charset);
    return true;
}

void FileScanner::TakeTermDocuments(std::vector<std::size_t>& counts) {
    if (counts.size() < m_termDocuments.size()) counts.resize(m_termDocuments.size());
    for (std::size_t t = 0; t < m_termDocuments.size(); ++t) counts[t] += m_termDocuments[t];
    m_termDocuments.assign(m_termDocuments.size(), 0);
}

template <typename Found>
bool FileScanner::FindTerms(Found found) {
    for (std::size_t t = 0; t < m_terms.size(); ++t) {
        if (!m_termFound[t] && found(*m_terms[t])) {
            m_termFound[t] = true;
            --m_missing;
        }
    }
    return m_missing == 0;
}

bool FileScanner::ScanDocument(std::string_view text, const std::string& name, FileMode mode) {
    m_termFound.assign(m_terms.size(), false);
    m_missing = m_terms.size();
    m_carry.clear();
    WindowState window;
    window.Whole = !More();
    for (;;) {
        const bool more = More();
        // The piece itself, or (to read on from what the last one left) a
        // copy after that rest.
        if (!m_carry.empty()) {
            m_pieceText.assign(m_carry).append(text);
            m_carry.clear();
            text = m_pieceText;
        }
        const bool decided =
            m_options.QuickSearch
                ? QuickScanPiece(text, mode, more)
                : FullScanPiece(text, name, mode == FileMode::Hypertext, more, window);
        if (decided) return m_missing == 0;
        text = m_reader.Next();
    }
}

bool FileScanner::QuickScanPiece(std::string_view text, FileMode mode, bool more) {
    // The text as it stands up to its first NUL: QuickScan passes over what
    // follows a NUL in the piece, and no later piece counts.
    if (FindTerms([&](SearchNeedles& needles) { return QuickScan(text, mode, needles); })) {
        return true;
    }
    if (!more || std::memchr(text.data(), '\0', text.size()) != nullptr) return true;
    // Each piece keeps the end of the one before, for a match that
    // straddles them.
    m_carry.assign(text.substr(text.size() - std::min(text.size(), m_overlap + 4)));
    return false;
}

bool FileScanner::FullScanPiece(std::string_view text, const std::string& name, bool hypertext,
                                bool more, WindowState& state) {
    if (m_stored != nullptr) return StoredScan(text, hypertext);
    if (more && hypertext) {
        // A tag whose name the piece cuts is read whole with the next; a
        // longer one the filter passes over from piece to piece.
        const std::size_t cut = MarkupCarryStart(text);
        m_carry.assign(text.substr(cut));
        text = text.substr(0, cut);
    }
    // Every byte gives at most one character, and a window may be asked to
    // fill past the text's end.
    if (state.Whole && m_window.size() < text.size() + m_windowSize + 1 + FilterSlack) {
        m_window.resize(text.size() + m_windowSize + 1 + FilterSlack);
    }
    const auto compare = [&](bool last) {
        const std::string_view window(m_window.data() + state.Start, state.Length - state.Start);
        state.Uncompared = false;
        return FindTerms([&](SearchNeedles& needles) {
            return WindowMatches(window, hypertext, last, needles);
        });
    };
    // After a hit in a document read whole: the rest of its text, for the
    // page's text.
    const auto filterToEnd = [&] {
        if (!state.Whole || m_missing != 0 || Halted()) return;
        state.Length = FilterMarkup(text, state.Filter, hypertext, m_window.data(), state.Length,
                                    state.Length + text.size() - state.Filter.Position + 1);
        m_filteredWhole = std::string_view(m_window.data(), state.Length);
    };
    state.Filter.Position = 0;
    while (state.Filter.Position < text.size()) {
        const std::size_t limit = state.Start + m_windowSize;
        state.Length =
            FilterMarkup(text, state.Filter, hypertext, m_window.data(), state.Length, limit);
        state.Uncompared = true;
        const bool pieceEnd = state.Filter.Position >= text.size();
        // A window that is not full at a piece's end fills on from the next.
        if (pieceEnd && more && state.Length < limit) break;
        if (compare(pieceEnd && !more)) {
            filterToEnd();
            return true;
        }
        if (state.Whole) {
            state.Start = state.Length - std::min(state.Length - state.Start, m_overlap);
        } else {
            state.Length = KeepOverlap(m_window.data(), state.Length, m_overlap, m_windowSize);
        }
        if (m_progress != nullptr) {
            m_progress->FileProgress(name, Consumed() + state.Filter.Position);
        }
        if (Halted()) return true;
    }
    if (more) return false;
    // The end of the document: what the window still holds is compared last.
    if (state.Uncompared) compare(true);
    filterToEnd();
    return true;
}

bool FileScanner::StoredScan(std::string_view text, bool hypertext) {
    // The filter gives a stored text back as it stands (it holds no tag and
    // no run of white space): its windows are stretches of it, as they are
    // of the window buffer of a document filtered whole.
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.size(), start + m_windowSize);
        const bool last = end == text.size();
        const std::string_view window = text.substr(start, end - start);
        if (FindTerms([&](SearchNeedles& needles) {
                return WindowMatches(window, hypertext, last, needles);
            })) {
            m_filteredWhole = text;
            return true;
        }
        if (last || Halted()) return true;
        start = end - std::min(end - start, m_overlap);
    }
}

SearchMatch FileScanner::MatchInPieces(const std::string& fullPath, const std::string& name,
                                       const OpenFolder* folder, bool hypertext,
                                       MatchFinder& finder) {
    std::string_view text = m_reader.Open(fullPath, name, folder, hypertext);
    m_pageReader.Start(hypertext);
    finder.Start();
    for (;;) {
        const bool more = m_reader.More();
        finder.Add(m_pageReader.Read(text, m_reader.TextCharset(), !more));
        if (!more || Halted()) break;
        text = m_reader.Next();
    }
    return finder.Finish();
}

bool FileScanner::WindowMatches(std::string_view window, bool hypertext, bool last,
                                SearchNeedles& needles) {
    const Charset& charset = TextCharset();
    const bool singleByte = charset.Kind() == CharsetKind::SingleByte;
    const FoldedNeedle* inCharset = singleByte ? needles.ForSingleByte(charset) : nullptr;
    // The window as it stands: all there is without references, and where a
    // match in the raw text is a hit with them too.
    const auto asItStands = [&](std::string_view text) {
        if (!singleByte) return MatchesUtf8(text, needles);
        if (HoldsAny(text, needles.SpecialBytes(charset))) {
            // A ligature or a mark that the byte comparison cannot take.
            m_unicode.clear();
            AppendUnicode(text, charset, false, m_unicode);
            return MatchesUtf8(m_unicode, needles);
        }
        return inCharset != nullptr && inCharset->OccursIn(text);
    };
    if (!hypertext) return asItStands(window);
    // A search text with "&" compared with the source could meet the source
    // of a reference, which the page does not read: such a text is compared
    // only with the decoded window.
    const bool textHasAmpersand = needles.Canonical().find('&') != std::string::npos;
    // A no-break space written as a character reads as a space, as "&nbsp;"
    // does: a search text with a space is compared with the decoded window
    // where one stands.
    const std::string_view noBreakSpace = charset.NoBreakSpace();
    const bool spaceMatters = !noBreakSpace.empty() && needles.CharacterMatters(0xA0) &&
                              window.find(noBreakSpace) != std::string_view::npos;
    // The old comparison found search texts in the source's entity form,
    // also inside and across references, and beside an "&" that begins no
    // reference ("&Amp;" for "&"); every such hit stays. A form without
    // entities is the text itself.
    const auto legacyFinds = [&] {
        const FoldedNeedle* legacy = needles.LegacyEncoded(charset);
        return legacy != nullptr && needles.Legacy()->Encoded.find('&') != std::string::npos &&
               legacy->OccursIn(window);
    };
    if (!textHasAmpersand) {
        if (asItStands(window) || legacyFinds()) return true;
        if (!spaceMatters && !AnyReferenceMatters(window, last, needles)) return false;
    } else if (!spaceMatters && std::memchr(window.data(), '&', window.size()) == nullptr) {
        return asItStands(window);
    } else if (legacyFinds()) {
        return true;
    }
    m_decoded.clear();
    if (!singleByte || inCharset != nullptr) {
        AppendReferencesDecoded(window, charset, last, false, m_decoded);
        if (asItStands(m_decoded)) return true;
        // A character the set cannot write became a NUL byte: whether it
        // folds into the search text ("&#8490;" for a "k") tells only in Unicode.
        if (!singleByte || std::memchr(m_decoded.data(), '\0', m_decoded.size()) == nullptr) {
            return false;
        }
        m_decoded.clear();
    }
    // A character the set cannot write can come only from a reference.
    AppendReferencesDecoded(window, charset, last, true, m_decoded);
    return MatchesUtf8(m_decoded, needles);
}

bool FileScanner::AnyReferenceMatters(std::string_view window, bool last,
                                       const SearchNeedles& needles) {
    // Only numeric references and the few named ones that give a character
    // that counts are decoded; with many such names, every reference is.
    const std::vector<std::string_view>& names = needles.NamesThatMatter();
    const bool everyName = names.size() > SearchNeedles::ManyNamesThatMatter;
    if (!last && window.ends_with('&')) return true;  // may become one with what follows
    // Only an "&" followed by "#" or by the first two letters of a name that
    // counts is looked at: the others ("&lt;", "&nbsp;") are passed over a
    // vector of bytes at a time.
    const auto next = [&](std::size_t from) { return NextReferenceStart(window, from, needles); };
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(at + 1)) {
        const std::string_view rest = window.substr(at);
        if (rest.size() < 2) continue;
        if (rest[1] != '#' && !everyName) {
            const std::string_view after = rest.substr(1);
            bool named = false;
            for (const std::string_view name : names) named = named || after.starts_with(name);
            if (!named) {
                // A start of a name cut by the window's end is decided with what follows.
                if (!last && ReferenceMayContinue(rest)) {
                    for (const std::string_view name : names) {
                        if (name.starts_with(after)) return true;
                    }
                }
                continue;
            }
        }
        if (!last && ReferenceMayContinue(rest)) return true;  // decided with what follows
        m_characters.clear();
        if (DecodeReference(rest, m_characters) == 0) continue;
        if (needles.ReferenceMatters(m_characters)) return true;
    }
    return false;
}

bool FileScanner::MatchesUtf8(std::string_view text, const SearchNeedles& needles) {
    // Byte for byte wherever that is exact: in text without the characters
    // that fold into the search text or join the one before them.
    const FoldSources& sources = needles.Sources();
    std::size_t source = sources.Find(text);
    const FoldedNeedle& bytes = needles.Utf8Needle();
    if (source == std::string_view::npos) return bytes.OccursIn(text);
    // A match of the bytes is one of the folded texts, unless (with Match
    // Accents) a mark joins its last character ("cafe" + U+0301 is "café").
    const std::size_t length = bytes.Needle().size();
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t found = bytes.FindIn(text.substr(from));
        if (found == std::string_view::npos) break;
        const std::size_t end = from + found + length;
        std::size_t next = end;
        if (!needles.Mode().MatchAccents || end == text.size() ||
            !JoinsPrevious(NextUtf8(text, next))) {
            return true;
        }
        from += found + 1;
    }
    // Any other match holds such a character: the text around each of them
    // that a match could take is folded and compared.
    while (source != std::string_view::npos) {
        std::size_t start = 0;
        std::size_t end = 0;
        sources.Around(text, source, start, end);
        m_folded.clear();
        AppendFolded(text.substr(start, end - start), needles.Mode(), m_folded);
        if (needles.CanonicalNeedle().OccursIn(m_folded)) return true;
        source = sources.Find(text, end);
    }
    return false;
}

bool FileScanner::QuickScan(std::string_view text, FileMode mode, SearchNeedles& needles) {
    const Charset& charset = m_reader.TextCharset();
    if (mode == FileMode::Hypertext && needles.Legacy() != nullptr &&
        needles.Legacy()->Encoded.find('&') != std::string::npos) {
        // The old form of a text with entities differs from the text itself.
        const FoldedNeedle* legacy = needles.LegacyEncoded(charset);
        if (legacy != nullptr && QuickFind(text, *legacy)) return true;
    }
    if (charset.Kind() == CharsetKind::SingleByte) {
        const FoldedNeedle* needle = needles.ForSingleByte(charset);
        if (!HoldsAny(text, needles.SpecialBytes(charset))) {
            return needle != nullptr && QuickFind(text, *needle);
        }
        // A ligature or a mark that the byte comparison cannot take: the
        // text view in Unicode.
        const std::string_view view = CutAtFirstNul(text);
        m_text.clear();
        if (HasLineBreak(needles.Canonical())) {
            AppendTextView(view, 0, m_text, view.size() * 2 + 2);
        } else {
            m_text.assign(view);
        }
        m_unicode.clear();
        AppendUnicode(m_text, charset, false, m_unicode);
        return MatchesUtf8(m_unicode, needles);
    }
    // The text view: the file before its first NUL, with its line breaks as
    // CR LF where the search text holds one.
    if (HasLineBreak(needles.Canonical())) {
        const std::string_view view = CutAtFirstNul(text);
        m_text.clear();
        AppendTextView(view, 0, m_text, view.size() * 2 + 2);
        return MatchesUtf8(m_text, needles);
    }
    // Without a line break the view is the file's own bytes up to the first
    // NUL, which no match holds: the NUL is looked for only after a match.
    if (!MatchesUtf8(text, needles)) return false;
    const std::string_view view = CutAtFirstNul(text);
    return view.size() == text.size() || MatchesUtf8(view, needles);
}

bool FileScanner::QuickFind(std::string_view text, const FoldedNeedle& needle) {
    const std::string_view pattern = needle.Needle();
    if (!HasLineBreak(pattern)) {
        // A needle without a line break or NUL lies within one line of the text
        // view wherever it occurs, and the lines are the file's own bytes: so
        // it occurs in the view exactly when it occurs in the file before the
        // first NUL. One pass over the file's bytes, no copy; the NUL is
        // looked for only before a match, which holds none itself.
        const std::size_t at = needle.FindIn(text);
        return at != std::string_view::npos && std::memchr(text.data(), '\0', at) == nullptr;
    }
    // The view itself, piece by piece, each piece keeping the end of the one
    // before as overlap for a match that straddles them.
    const std::string_view view = CutAtFirstNul(text);
    const std::size_t keep = pattern.size() > 1 ? pattern.size() - 1 : 0;
    std::size_t position = 0;
    bool found = false;
    m_text.clear();
    while (!found && position < view.size()) {
        if (m_text.size() > keep) m_text.erase(0, m_text.size() - keep);
        position = AppendTextView(view, position, m_text, TextViewPiece + keep);
        found = needle.OccursIn(m_text);
    }
    return found;
}
