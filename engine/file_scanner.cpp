#include "engine/file_scanner.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/document_encoding.h"
#include "engine/html_references.h"
#include "engine/markup_filter.h"
#include "engine/page_text.h"
#include "engine/scan_window.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/translation.h"

namespace {

// The bytes of a hypertext hit handed to the hit recorder for its title.
constexpr std::size_t HitBufferSize = 1000;

// The quick scan's text view is made in pieces of about this many characters
// when the needle holds a line break, so that no copy of a whole file is made.
constexpr std::size_t TextViewPiece = 64 * 1024;

bool HasHighBytes(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) return true;
    }
    for (; i < text.size(); ++i) {
        if (bytes[i] >= 0x80) return true;
    }
    return false;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

const Charset& Utf8Charset() {
    static const Charset& utf8 = Charset::ForEncoding("UTF-8");
    return utf8;
}

}  // namespace

FileScanner::FileScanner(SearchObserver& observer, std::string searchText)
    : m_observer(&observer),
      m_searchText(std::move(searchText)),
      m_charset(&Charset::ForEncoding("windows-1252")) {}

FileScanner::FileScanner(const ScanOptions& options, std::string searchText)
    : m_options(options),
      m_searchText(std::move(searchText)),
      m_charset(&Charset::ForEncoding("windows-1252")) {}

FileScanner::~FileScanner() {
    for (auto& entry : m_converters) ucnv_close(entry.second);
}

FileScanner::Terms& FileScanner::TermsFor(bool matchCase, bool allWords) {
    Terms& terms = m_terms[{matchCase, allWords}];
    if (terms.empty()) {
        for (const std::string& term : SearchTerms(m_searchText, allWords)) {
            terms.push_back(std::make_unique<SearchNeedles>(term, matchCase));
        }
    }
    return terms;
}

MatchFinder& FileScanner::FinderFor(bool matchCase, WordRules rules) {
    auto& finder = m_finders[{matchCase, rules.WholeWords, rules.AllWords}];
    if (!finder) finder = std::make_unique<MatchFinder>(m_searchText, matchCase, rules);
    return *finder;
}

std::string_view FileScanner::LoadFirstPiece(const std::string& fullPath, const std::string& name,
                                              const OpenFolder* folder) {
    return folder != nullptr ? m_loader.Load(*folder, name, fullPath, m_pieceSize)
                             : m_loader.Load(fullPath, m_pieceSize);
}

bool FileScanner::ScanReadable(const std::string& fullPath, const std::string& name,
                                FileMode mode, const OpenFolder* folder,
                                std::optional<std::string>& unreadable) {
    unreadable.reset();
    try {
        return ScanFile(fullPath, name, mode, folder);
    } catch (const EVolscoutError& error) {
        unreadable = error.Reason().empty() ? error.what() : error.Reason();
    } catch (const std::bad_alloc&) {
        unreadable = Translate("Messages", "not enough memory to read it");
    }
    return false;
}

bool FileScanner::ScanFile(const std::string& fullPath, const std::string& name, FileMode mode,
                            const OpenFolder* folder) {
    if (m_observer != nullptr) {
        m_options = {m_observer->MatchCase(), m_observer->QuickSearch(), m_observer->WholeWords(),
                     m_observer->AllWords()};
    }
    const bool matchCase = m_options.MatchCase;
    const bool quick = m_options.QuickSearch;
    const WordRules rules{m_options.WholeWords, m_options.AllWords};
    Terms& terms = TermsFor(matchCase, rules.AllWords);
    m_hitBuffer.clear();
    m_titleSource.clear();
    const bool hypertext = mode == FileMode::Hypertext;
    const std::string_view data = LoadFirstPiece(fullPath, name, folder);
    std::string_view text;
    std::string_view head = data;
    const bool inPieces = m_loader.More();
    bool found;
    if (!inPieces) {
        text = AsciiBasedText(data, hypertext);
        m_firstText.assign(text.substr(0, TitleSourceSize));
        found = quick ? std::all_of(terms.begin(), terms.end(),
                                    [&](auto& needles) { return QuickScan(text, mode, *needles); })
                      : FullScan(text, name, mode, terms);
    } else {
        m_firstRaw.assign(data.substr(0, HitBufferSize + 1));
        head = m_firstRaw;
        found = ScanInPieces(data, name, mode, terms, quick);
    }
    if (found) {
        // Where and how often the page reads it, and whether the word rules
        // hold there.
        // Whole words are read as the page lays them out, block by block.
        MatchFinder& finder = FinderFor(matchCase, rules);
        if (!inPieces) {
            ReadPageText(text, *m_charset, hypertext, m_decoded, m_pageText, rules.WholeWords);
            m_match = finder.Find(m_pageText);
        } else {
            // A document too large to hold at once is read again from its
            // start, its page's text piece by piece.
            m_match = MatchInPieces(fullPath, name, folder, hypertext, rules.WholeWords, finder);
        }
        if (m_match.Count == 0) {
            // Found only in a form the page does not show (in markup, or in
            // the entity form of old): a hit, unless the words must be whole.
            found = !rules.WholeWords;
            m_match = inPieces ? finder.PartsOpening() : MatchFinder::Opening(m_pageText);
        }
    }
    if (found && hypertext) {
        if (quick) {
            // Every byte gives at least one character of the line-list view,
            // so its first 1,000 characters come from the first 1,001 bytes
            // (the one past them can only pair with a CR, which gives CR LF
            // either way).
            AppendTextView(CutAtFirstNul(head.substr(0, HitBufferSize + 1)), 0, m_hitBuffer,
                           HitBufferSize);
            if (m_hitBuffer.size() > HitBufferSize) m_hitBuffer.resize(HitBufferSize);
        } else {
            m_hitBuffer.assign(head.substr(0, HitBufferSize));
        }
        m_titleSource.assign(m_firstText);
    }
    return found;
}

std::string_view FileScanner::AsciiBasedText(std::string_view data, bool hypertext) {
    const DocumentEncoding encoding = DetectEncoding(data, hypertext, m_loader.More());
    m_charset = &Charset::ForEncoding(encoding.Name);
    m_undecided = encoding.Undecided;
    data.remove_prefix(encoding.BomSize);
    return ConvertedText(data, false);
}

std::string_view FileScanner::ConvertedText(std::string_view data, bool continued) {
    if (m_charset->Kind() != CharsetKind::Converted) return data;

    UConverter*& converter = m_converters[m_charset->Name()];
    UErrorCode status = U_ZERO_ERROR;
    if (converter == nullptr) converter = ucnv_open(m_charset->Name().c_str(), &status);
    if (U_FAILURE(status) || converter == nullptr) {
        RaiseError(Translate("Messages", "Cannot read the encoding %s"), m_charset->Name());
    }
    // A piece that follows another of the same document goes on from the
    // bytes of a character the last one cut; one that more pieces follow
    // keeps the bytes of the character it cuts for the next.
    if (!continued) ucnv_reset(converter);
    // Every byte gives at most one UTF-16 unit, and every unit at most three
    // UTF-8 bytes; the slack takes the character a piece before cut.
    m_utf16.resize(data.size() + 16);
    UChar* target = m_utf16.data();
    const char* source = data.data();
    ucnv_toUnicode(converter, &target, m_utf16.data() + m_utf16.size(), &source,
                   data.data() + data.size(), nullptr, !m_loader.More(), &status);
    if (U_FAILURE(status))
        RaiseError(Translate("Messages", "Cannot read the encoding %s"), m_charset->Name());
    const auto units = static_cast<int32_t>(target - m_utf16.data());
    m_converted.resize(3 * static_cast<std::size_t>(units) + 16);
    int32_t length = 0;
    u_strToUTF8WithSub(m_converted.data(), static_cast<int32_t>(m_converted.size()), &length,
                       m_utf16.data(), units, 0xFFFD, nullptr, &status);
    if (U_FAILURE(status))
        RaiseError(Translate("Messages", "Cannot read the encoding %s"), m_charset->Name());
    m_converted.resize(static_cast<std::size_t>(length));
    return m_converted;
}

bool FileScanner::FullScan(std::string_view text, const std::string& name, FileMode mode,
                            Terms& terms) {
    const bool hypertext = mode == FileMode::Hypertext;
    // The tail kept after a window without a match, so that a match
    // straddling two windows is still found.
    std::size_t overlap = 0;
    for (const auto& needles : terms) overlap = std::max(overlap, needles->Overlap());
    m_termFound.assign(terms.size(), false);
    std::size_t missing = terms.size();
    const std::size_t windowSize = std::max(WindowSize, 4 * overlap);
    if (m_window.size() < windowSize + FilterSlack) m_window.resize(windowSize + FilterSlack);
    MarkupFilterState state;
    std::size_t length = 0;
    bool found = false;
    while (state.Position < text.size()) {
        length = FilterMarkup(text, state, hypertext, m_window.data(), length, windowSize);
        const bool last = state.Position >= text.size();
        const std::string_view window(m_window.data(), length);
        for (std::size_t t = 0; t < terms.size(); ++t) {
            if (!m_termFound[t] && WindowMatches(window, hypertext, last, *terms[t])) {
                m_termFound[t] = true;
                --missing;
            }
        }
        found = missing == 0;
        if (found) break;
        length = KeepOverlap(m_window.data(), length, overlap, windowSize);
        if (m_observer != nullptr) {
            ShowProgress(name, state.Position);
            m_observer->UiPump();
        }
        if (StoppedFlag) break;
    }
    return found;
}

bool FileScanner::ScanInPieces(std::string_view piece, const std::string& name, FileMode mode,
                                Terms& terms, bool quick) {
    const bool hypertext = mode == FileMode::Hypertext;
    std::size_t overlap = 0;
    for (const auto& needles : terms) overlap = std::max(overlap, needles->Overlap());
    const std::size_t windowSize = std::max(WindowSize, 4 * overlap);
    if (m_window.size() < windowSize + FilterSlack) m_window.resize(windowSize + FilterSlack);
    m_termFound.assign(terms.size(), false);
    std::size_t missing = terms.size();
    MarkupFilterState state;
    std::size_t length = 0;
    bool uncompared = false;  // the window holds text not yet compared
    bool inTag = false;       // a tag longer than a piece is being passed over
    std::size_t consumed = 0;  // of the pieces before this one, for the progress
    m_carry.clear();
    std::string cut;  // the end of a first piece whose last character may go on
    for (bool first = true;; first = false) {
        const bool more = m_loader.More();
        const std::string_view converted = PieceText(piece, first, hypertext, cut);
        // The piece itself, or (to read on from what the last one left) a copy
        // after that rest.
        std::string_view text = converted;
        if (!m_carry.empty()) {
            m_pieceText.assign(m_carry).append(converted);
            m_carry.clear();
            text = m_pieceText;
        }
        if (quick) {
            // The text as it stands up to its first NUL; each piece keeps the
            // end of the one before, for a match that straddles them.
            const std::string_view view = CutAtFirstNul(text);
            for (std::size_t t = 0; t < terms.size(); ++t) {
                if (!m_termFound[t] && QuickScan(view, mode, *terms[t])) {
                    m_termFound[t] = true;
                    --missing;
                }
            }
            if (missing == 0) return true;
            if (!more || view.size() < text.size()) return false;
            m_carry.assign(text.substr(text.size() - std::min(text.size(), overlap + 4)));
        } else {
            if (inTag) {
                const std::size_t close = text.find('>');
                text = close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
                inTag = close == std::string_view::npos;
                state.PreviousIsSpace = false;
            }
            if (more && hypertext) {
                // A tag still open at the piece's end is read with the next.
                const std::size_t open = text.rfind('<');
                if (open != std::string_view::npos && text.find('>', open) == std::string_view::npos) {
                    if (text.size() - open > m_pieceSize / 2) {
                        inTag = true;  // too long to carry: passed over to its ">"
                    } else {
                        m_carry.assign(text.substr(open));
                    }
                    text = text.substr(0, open);
                }
            }
            state.Position = 0;
            while (state.Position < text.size()) {
                length = FilterMarkup(text, state, hypertext, m_window.data(), length, windowSize);
                uncompared = true;
                const bool pieceEnd = state.Position >= text.size();
                if (pieceEnd && more && length < windowSize) break;  // filled on from the next piece
                const std::string_view window(m_window.data(), length);
                for (std::size_t t = 0; t < terms.size(); ++t) {
                    if (!m_termFound[t] &&
                        WindowMatches(window, hypertext, pieceEnd && !more, *terms[t])) {
                        m_termFound[t] = true;
                        --missing;
                    }
                }
                uncompared = false;
                if (missing == 0) return true;
                length = KeepOverlap(m_window.data(), length, overlap, windowSize);
                if (m_observer != nullptr) {
                    ShowProgress(name, consumed + state.Position);
                    m_observer->UiPump();
                }
                if (StoppedFlag) return false;
            }
            if (!more) {
                if (!uncompared) return false;
                const std::string_view window(m_window.data(), length);
                for (std::size_t t = 0; t < terms.size(); ++t) {
                    if (!m_termFound[t] && WindowMatches(window, hypertext, true, *terms[t])) {
                        m_termFound[t] = true;
                        --missing;
                    }
                }
                return missing == 0;
            }
        }
        consumed += piece.size();
        piece = m_loader.LoadMore(0);
    }
}

std::string_view FileScanner::PieceText(std::string_view piece, bool first, bool hypertext,
                                         std::string& cut) {
    const bool more = m_loader.More();
    if (!first && m_undecided && (HasHighBytes(piece) || !cut.empty())) {
        // The first bytes past ASCII decide between the two sets that read
        // ASCII alike.
        const std::string_view bytes = cut.empty() ? piece : std::string_view(cut.append(piece));
        bool hasHighBytes = false;
        const bool utf8 = ReadsAsUtf8(bytes, more, hasHighBytes);
        if (utf8 || hasHighBytes) {
            m_charset = &Charset::ForEncoding(utf8 ? "UTF-8" : "windows-1252");
            m_undecided = false;
            cut.clear();
        } else {
            // The only bytes past ASCII are those of a character the piece
            // cuts at its end: the next piece decides.
            const std::size_t tail = std::min<std::size_t>(3, bytes.size());
            cut = std::string(bytes.substr(bytes.size() - tail));
        }
    }
    const std::string_view converted =
        first ? AsciiBasedText(piece, hypertext) : ConvertedText(piece, true);
    if (first && m_undecided && HasHighBytes(piece)) {
        // Still undecided with a byte past ASCII: the first piece ends in
        // a character the next may complete, and its last bytes are read
        // again with that piece when the set is decided.
        cut.assign(piece.substr(piece.size() - std::min<std::size_t>(3, piece.size())));
    }
    if (first) m_firstText.assign(converted.substr(0, TitleSourceSize));
    return converted;
}

SearchMatch FileScanner::MatchInPieces(const std::string& fullPath, const std::string& name,
                                         const OpenFolder* folder, bool hypertext,
                                         bool blocksApart, MatchFinder& finder) {
    std::string_view piece = LoadFirstPiece(fullPath, name, folder);
    m_pageReader.Start(hypertext, blocksApart);
    finder.Start();
    std::string cut;
    for (bool first = true;; first = false) {
        const bool more = m_loader.More();
        const std::string_view text = PieceText(piece, first, hypertext, cut);
        finder.Add(m_pageReader.Read(text, *m_charset, !more));
        if (!more) break;
        if (m_observer != nullptr) m_observer->UiPump();
        if (StoppedFlag) break;
        piece = m_loader.LoadMore(0);
    }
    return finder.Finish();
}

bool FileScanner::WindowMatches(std::string_view window, bool hypertext, bool last,
                                 SearchNeedles& needles) {
    const Charset& charset = *m_charset;
    const bool singleByte = charset.Kind() == CharsetKind::SingleByte;
    const FoldedNeedle* inCharset = singleByte ? needles.ForSingleByte(charset) : nullptr;
    // The window as it stands: all there is without references, and where a
    // match in the raw text is a hit with them too.
    const auto asItStands = [&](std::string_view text) {
        if (!singleByte) return MatchesUtf8(text, needles);
        return inCharset != nullptr && inCharset->OccursIn(text);
    };
    if (!hypertext) return asItStands(window);
    // A search text with "&" compared with the source could meet the source
    // of a reference, which the page does not read: such a text is compared
    // only with the decoded window.
    const bool textHasAmpersand = needles.Canonical().find('&') != std::string::npos;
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
        if (!AnyReferenceMatters(window, last, needles)) return false;
    } else if (std::memchr(window.data(), '&', window.size()) == nullptr) {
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
    // Only an "&" followed by "#" or by the first letter of a name that
    // counts is looked at: one vector search passes over the rest ("&nbsp;").
    const auto next = [&](std::size_t from) {
        const std::size_t found = needles.ReferenceStart().FindIn(window.substr(from));
        return found == std::string_view::npos ? found : from + found;
    };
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
        for (std::size_t position = 0; position < m_characters.size();) {
            if (needles.CharacterMatters(NextUtf8(m_characters, position))) return true;
        }
    }
    return false;
}

bool FileScanner::MatchesUtf8(std::string_view text, const SearchNeedles& needles) {
    // Byte by byte wherever that is exact: an ASCII text (or Match Case) in
    // text without the few characters that fold into ASCII.
    if (needles.Bytewise() &&
        (needles.FoldSources().Empty() || !needles.FoldSources().OccurIn(text))) {
        return needles.Utf8Needle().OccursIn(text);
    }
    return MatchesFolded(text, needles);
}

bool FileScanner::MatchesFolded(std::string_view text, const SearchNeedles& needles) {
    // An anchor's places are few and cheap to pass over; without one, a text
    // of ASCII alone is compared as it stands rather than folded whole.
    if (needles.AsciiAnchor() == nullptr && !HasHighBytes(text)) {
        return needles.CanonicalIsAscii() && needles.Utf8Needle().OccursIn(text);
    }
    return FoldedMatch(text, needles);
}

bool FileScanner::FoldedMatch(std::string_view text, const SearchNeedles& needles) {
    const FoldedNeedle* anchor = needles.AsciiAnchor();
    if (anchor == nullptr || needles.AnchorFoldSources().OccurIn(text)) {
        m_folded.clear();
        AppendUnicode(text, Utf8Charset(), !needles.MatchCase(), m_folded);
        return needles.CanonicalNeedle().OccursIn(m_folded);
    }
    // Every match holds the anchor as bytes: only the text around each of its
    // places is folded and compared. A character is at most four bytes.
    const std::size_t before = 4 * needles.AnchorOffset() + 4;
    const std::size_t after = 4 * needles.Canonical().size() + 4;
    const auto continuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    // The anchor is the longest run of ASCII in the search text, so a
    // character past ASCII stands on each side of it there unless it begins
    // or ends the text; no ASCII character folds into one past ASCII, so a
    // place with an ASCII byte where such a character must begin or end is
    // passed over unfolded ("system" for "système").
    const std::size_t anchorSize = needles.AnchorSize();
    const bool highBefore = needles.AnchorOffset() > 0;
    const bool highAfter = needles.AnchorOffset() + anchorSize < needles.Canonical().size();
    const auto high = [&](std::size_t at) {
        return at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80;
    };
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t found = anchor->FindIn(text.substr(from));
        if (found == std::string_view::npos) return false;
        const std::size_t at = from + found;
        if ((highBefore && (at == 0 || !high(at - 1))) || (highAfter && !high(at + anchorSize))) {
            from = at + 1;
            continue;
        }
        std::size_t start = at > before ? at - before : 0;
        while (start > 0 && continuation(start)) --start;
        std::size_t end = std::min(text.size(), at + after);
        while (end < text.size() && continuation(end)) ++end;
        m_folded.clear();
        AppendUnicode(text.substr(start, end - start), Utf8Charset(), !needles.MatchCase(),
                      m_folded);
        if (needles.CanonicalNeedle().OccursIn(m_folded)) return true;
        from = at + 1;
    }
    return false;
}

bool FileScanner::QuickScan(std::string_view text, FileMode mode, SearchNeedles& needles) {
    const Charset& charset = *m_charset;
    if (mode == FileMode::Hypertext && needles.Legacy() != nullptr &&
        needles.Legacy()->Encoded.find('&') != std::string::npos) {
        // The old form of a text with entities differs from the text itself.
        const FoldedNeedle* legacy = needles.LegacyEncoded(charset);
        if (legacy != nullptr && QuickFind(text, *legacy)) return true;
    }
    if (charset.Kind() == CharsetKind::SingleByte) {
        const FoldedNeedle* needle = needles.ForSingleByte(charset);
        return needle != nullptr && QuickFind(text, *needle);
    }
    if (needles.Bytewise() && !needles.FoldSources().OccurIn(text)) {
        return QuickFind(text, needles.Utf8Needle());
    }
    // Unicode folding of the text view: the file before its first NUL, with
    // its line breaks as CR LF where the search text holds one.
    if (HasLineBreak(needles.Canonical())) {
        const std::string_view view = CutAtFirstNul(text);
        m_text.clear();
        AppendTextView(view, 0, m_text, view.size() * 2 + 2);
        return MatchesFolded(m_text, needles);
    }
    // Without a line break the view is the file's own bytes up to the first
    // NUL, which no match holds: the NUL is looked for only after a match.
    if (!MatchesFolded(text, needles)) return false;
    const std::string_view view = CutAtFirstNul(text);
    return view.size() == text.size() || MatchesFolded(view, needles);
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

void FileScanner::ShowProgress(const std::string& name, std::size_t position) {
    // Kilobytes consumed so far, markup included, in steps of five.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, position / 5120 * 5).ptr;
    m_status.assign(name);
    m_status += ' ';
    m_status.append(digits, end);
    m_status += 'k';
    m_observer->ShowStatus(m_status);
}
