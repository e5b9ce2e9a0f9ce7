#include "engine/match_finder.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>

#include "engine/charset.h"
#include "engine/html_references.h"
#include "platform/error.h"

namespace {

// The snippet takes this many words on either side of the match, and no more
// than this many bytes on either side (text without spaces, such as Chinese).
constexpr int SnippetWords = 15;
constexpr std::size_t SnippetBytes = 120;
constexpr std::string_view Ellipsis = "\u2026";

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the text before end begins that holds at most SnippetWords words.
std::size_t SnippetStart(std::string_view text, std::size_t end) {
    std::size_t at = end;
    int spaces = 0;
    while (at > 0 && end - at < SnippetBytes) {
        if (text[at - 1] == ' ' && ++spaces > SnippetWords) break;
        --at;
    }
    while (at > 0 && at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

// Where the text after start ends that holds at most SnippetWords words.
std::size_t SnippetEnd(std::string_view text, std::size_t start) {
    std::size_t at = start;
    int spaces = 0;
    while (at < text.size() && at - start < SnippetBytes) {
        if (text[at] == ' ' && ++spaces > SnippetWords) break;
        ++at;
    }
    while (at < text.size() && IsContinuation(text[at])) --at;
    return at;
}

// The bytes of text held before and after a match for its snippet: more
// than the snippet takes, with room for a character it cuts.
constexpr std::size_t SnippetRoom = SnippetBytes + 8;

// Snippets for a document at most, and the matches of each term kept to cut
// the later ones around (a match may lie within reach of another term's
// snippet, so a few more than the snippets).
constexpr std::size_t MaxSnippets = 3;
constexpr std::size_t KeptPerTerm = 8;

// How much text without a place to cut its words is searched as one region
// when a page's text comes in parts, and how much of it goes before and after
// the part counted when it is cut anyway, to read its words by.
constexpr std::size_t MaxRegion = 1 << 20;
constexpr std::size_t WordContext = 1024;

std::size_t CharactersIn(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += !IsContinuation(c);
    return count;
}

// The last place in (from, to] of text (with a character after it) that
// follows a space and comes before a character that neither is one nor
// attaches to the one before (a combining mark, a format character), or
// npos. The words of a text are cut there whatever comes before or after it:
// a space ends every word, and no rule of word boundaries looks across it.
std::size_t LastWordCut(std::string_view text, std::size_t from, std::size_t to) {
    if (text.empty()) return std::string_view::npos;
    for (std::size_t at = std::min(to, text.size() - 1); at > from; --at) {
        if (text[at - 1] != ' ' || text[at] == ' ') continue;
        if (static_cast<unsigned char>(text[at]) < 0x80) return at;
        std::size_t position = at;
        const auto kind =
            u_getIntPropertyValue(static_cast<UChar32>(NextUtf8(text, position)), UCHAR_WORD_BREAK);
        if (kind != U_WB_EXTEND && kind != U_WB_FORMAT && kind != U_WB_ZWJ) return at;
    }
    return std::string_view::npos;
}

// The start of the character at or before position at of UTF-8 text.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && IsContinuation(text[at])) --at;
    return at;
}

SearchMatch OpeningOf(std::string_view text, std::size_t total) {
    SearchMatch match;
    match.Count = 1;
    const std::size_t end = SnippetEnd(text, 0);
    std::string_view opening = text.substr(0, end);
    while (!opening.empty() && opening.front() == ' ') opening.remove_prefix(1);
    while (!opening.empty() && opening.back() == ' ') opening.remove_suffix(1);
    match.After = std::string(opening);
    if (end < total) match.After += Ellipsis;
    return match;
}

}  // namespace

std::vector<std::string> SearchTerms(std::string_view searchText, bool allWords) {
    std::vector<std::string> terms;
    if (allWords) {
        std::size_t at = 0;
        while (at < searchText.size()) {
            while (at < searchText.size() && static_cast<unsigned char>(searchText[at]) <= ' ') ++at;
            std::size_t end = at;
            while (end < searchText.size() && static_cast<unsigned char>(searchText[end]) > ' ') ++end;
            if (end > at) {
                std::string term(searchText.substr(at, end - at));
                if (std::find(terms.begin(), terms.end(), term) == terms.end()) {
                    terms.push_back(std::move(term));
                }
            }
            at = end;
        }
    }
    if (terms.empty()) terms.emplace_back(searchText);
    return terms;
}

MatchFinder::MatchFinder(std::string_view searchText, FoldMode mode, WordRules rules)
    : m_rules(rules) {
    for (const std::string& term : SearchTerms(searchText, rules.AllWords)) {
        FoldMode termMode = mode;
        std::string folded;
        AppendFolded(term, termMode, folded);
        if (folded.empty() && !termMode.MatchAccents) {
            // Marks alone, looked for as they are written (as the scanner does).
            termMode.MatchAccents = true;
            AppendFolded(term, termMode, folded);
        }
        if (folded.empty()) continue;
        m_foldSources.emplace_back(folded, termMode);
        m_terms.push_back(std::move(folded));
        m_modes.push_back(termMode);
    }
    for (std::size_t t = 0; t < m_terms.size(); ++t) {
        // Through ASCII folding in the page's text, or as it stands in its
        // folded copy.
        m_pageNeedles.push_back(std::make_unique<FoldedNeedle>(
            m_terms[t], m_modes[t].MatchCase ? IdentityFold : AsciiLowerFold));
        m_foldedNeedles.push_back(std::make_unique<FoldedNeedle>(m_terms[t], IdentityFold));
    }
    if (rules.WholeWords) {
        UErrorCode status = U_ZERO_ERROR;
        m_words = ubrk_open(UBRK_WORD, "en", nullptr, 0, &status);
        if (U_FAILURE(status))
            RaiseWordBoundariesUnavailable();
    }
}

MatchFinder::~MatchFinder() {
    if (m_words != nullptr) ubrk_close(m_words);
}

bool MatchFinder::IsBoundary(std::string_view text, std::size_t at) const {
    // Between two ASCII characters the common cases need no rules: the ends
    // of the text, a space next to anything but a space, and two letters or
    // digits, which never part.
    if (at == 0 || at == text.size()) return true;
    const auto before = static_cast<unsigned char>(text[at - 1]);
    const auto after = static_cast<unsigned char>(text[at]);
    if (before < 0x80 && after < 0x80) {
        if ((before == ' ') != (after == ' ')) return true;
        if (IsAsciiAlnum(static_cast<char>(before)) && IsAsciiAlnum(static_cast<char>(after))) {
            return false;
        }
    }
    return ubrk_isBoundary(m_words, static_cast<int32_t>(at));
}

bool MatchFinder::IsWholeWord(std::string_view text, std::size_t start, std::size_t end) const {
    return IsBoundary(text, start) && IsBoundary(text, end);
}

template <typename Found>
int MatchFinder::CountMatches(std::string_view text, const FoldedNeedle& term, std::size_t limit,
                              std::size_t& from, std::size_t& firstStart, std::size_t& firstEnd,
                              Found found) const {
    int count = 0;
    const std::size_t length = term.Needle().size();
    while (from + length <= text.size()) {
        const std::size_t hit = term.FindIn(text.substr(from));
        if (hit == std::string_view::npos) break;
        const std::size_t at = from + hit;
        if (at + length > limit) {
            from = at;  // counted with what follows
            break;
        }
        from = at + 1;
        if (m_words != nullptr && !IsWholeWord(text, at, at + length)) continue;
        ++count;
        found(at, at + length);
        if (at < firstStart) {
            firstStart = at;
            firstEnd = at + length;
        }
        from = at + length;
    }
    return count;
}

void MatchFinder::KeepForSnippet(std::size_t t, std::size_t start, std::size_t end) {
    std::vector<Kept>& kept = m_kept[t];
    if (kept.size() >= KeptPerTerm ||
        (!kept.empty() && start < kept.back().End + SnippetBytes)) {
        return;
    }
    Kept match;
    match.Start = start;
    match.End = end;
    if (m_inParts) {
        // The text around it as far as it is held; the parts that follow
        // complete it.
        match.TextStart = std::max(m_heldStart, start - std::min(start, SnippetRoom));
        const std::size_t stop = std::min(m_heldStart + m_held.size(), end + SnippetRoom);
        match.Text.assign(m_held, match.TextStart - m_heldStart, stop - match.TextStart);
    }
    kept.push_back(std::move(match));
}

std::vector<SnippetText> MatchFinder::LaterSnippets(std::string_view text, std::size_t base,
                                                    std::size_t total) const {
    std::vector<SnippetText> snippets;
    // Where the snippet before ends, and the match it is cut around.
    std::size_t previousTo = base + SnippetEnd(text, m_firstEnd - base);
    std::size_t previousEnd = m_firstEnd;
    while (snippets.size() + 1 < MaxSnippets) {
        // The first match of any term past the reach of the snippet before.
        const Kept* next = nullptr;
        for (const std::vector<Kept>& kept : m_kept) {
            for (const Kept& match : kept) {
                if (match.Start < previousEnd + SnippetBytes) continue;
                if (next == nullptr || match.Start < next->Start) next = &match;
                break;
            }
        }
        if (next == nullptr) break;
        const std::string_view around = m_inParts ? std::string_view(next->Text) : text;
        const std::size_t aroundBase = m_inParts ? next->TextStart : base;
        const std::size_t start = next->Start - aroundBase;
        const std::size_t end = next->End - aroundBase;
        std::size_t from = SnippetStart(around, start);
        if (aroundBase + from < previousTo) {
            from = previousTo - aroundBase;
            while (from < start && IsContinuation(around[from])) ++from;
        }
        const std::size_t to = SnippetEnd(around, end);
        std::string_view before = around.substr(from, start - from);
        while (!before.empty() && before.front() == ' ') before.remove_prefix(1);
        std::string_view after = around.substr(end, to - end);
        while (!after.empty() && after.back() == ' ') after.remove_suffix(1);
        snippets.push_back(
            {(aroundBase + from > 0 ? std::string(Ellipsis) : std::string()) + std::string(before),
             std::string(around.substr(start, end - start)),
             std::string(after) + (aroundBase + to < total ? std::string(Ellipsis) : "")});
        previousTo = aroundBase + to;
        previousEnd = next->End;
    }
    return snippets;
}

bool MatchFinder::RunsMayMatch(std::string_view region, std::size_t term) {
    // With accents ignored, a match of the folded texts that holds none of
    // the characters that fold into the term is one of its bytes as they
    // stand (a mark after its last letter only folds away): the page's text
    // is folded only where the runs of text around those characters may
    // hold one. With Match Accents such a mark makes the match no match.
    if (m_modes[term].MatchAccents) return true;
    const FoldSources& sources = m_foldSources[term];
    for (std::size_t at = sources.Find(region); at != std::string_view::npos;) {
        std::size_t start = 0;
        std::size_t end = 0;
        sources.Around(region, at, start, end);
        m_run.clear();
        AppendFolded(region.substr(start, end - start), m_modes[term], m_run);
        if (m_foldedNeedles[term]->OccursIn(m_run)) return true;
        at = sources.Find(region, end);
    }
    return false;
}

void MatchFinder::SearchRegion(std::string_view region, std::size_t base, std::size_t limit) {
    // A term is found in the page's text itself where ASCII folding alone is
    // exact there; the others in its folded copy.
    m_inPageText.clear();
    for (std::size_t t = 0; t < m_terms.size(); ++t) {
        m_inPageText.push_back(!m_foldSources[t].OccurIn(region) || !RunsMayMatch(region, t));
    }
    const bool anyFolded = std::find(m_inPageText.begin(), m_inPageText.end(), false) !=
                           m_inPageText.end();
    m_folded.clear();
    m_pageOffset.clear();
    if (anyFolded) {
        // The text folded as the search text was, each byte remembering where
        // its character stands in the text. The terms share one mode but for
        // a term of marks alone, which is found in its own.
        m_folded.reserve(region.size());
        m_pageOffset.reserve(region.size() + 1);
        AppendFolded(region, m_modes.front(), m_folded, &m_pageOffset);
        m_pageOffset.push_back(static_cast<std::uint32_t>(region.size()));
    }

    // Where a place of the region stands in its folded copy.
    const auto folded = [&](std::size_t at) {
        return static_cast<std::size_t>(
            std::lower_bound(m_pageOffset.begin(), m_pageOffset.end(), at) - m_pageOffset.begin());
    };
    // Terms found in the page's text come first, with word boundaries read
    // there; those of the folded copy after, with boundaries read in it.
    for (const bool inPageText : {true, false}) {
        const std::string_view text = inPageText ? region : std::string_view(m_folded);
        UText* words = nullptr;
        if (m_rules.WholeWords && (inPageText || anyFolded)) {
            UErrorCode status = U_ZERO_ERROR;
            words =
                utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
            ubrk_setUText(m_words, words, &status);
            if (U_FAILURE(status))
                RaiseWordBoundariesUnavailable();
        }
        std::size_t start = std::string::npos;
        std::size_t end = 0;
        for (std::size_t t = 0; t < m_terms.size(); ++t) {
            if (m_inPageText[t] != inPageText) continue;
            const FoldedNeedle& needle = inPageText ? *m_pageNeedles[t] : *m_foldedNeedles[t];
            const std::size_t resume = m_next[t] > base ? m_next[t] - base : 0;
            std::size_t from = inPageText ? resume : folded(resume);
            const std::size_t textLimit = inPageText ? limit : folded(limit);
            m_counts[t] += CountMatches(text, needle, textLimit, from, start, end,
                                        [&](std::size_t matchStart, std::size_t matchEnd) {
                                            if (!inPageText) {
                                                matchStart = m_pageOffset[matchStart];
                                                matchEnd = m_pageOffset[matchEnd];
                                            }
                                            KeepForSnippet(t, base + matchStart, base + matchEnd);
                                        });
            // Every match that ends by the limit has been looked at: the
            // search goes on with the first place a match could end past it.
            const std::size_t length = needle.Needle().size();
            if (textLimit + 1 > length) from = std::max(from, textLimit + 1 - length);
            from = std::min(from, text.size());
            m_next[t] = base + (inPageText ? from : m_pageOffset[from]);
        }
        if (words != nullptr) utext_close(words);
        if (start == std::string::npos) continue;
        if (!inPageText) {
            // The characters the match's first and last bytes come from,
            // whole (a ligature half matched is marked whole).
            std::size_t after = end;
            while (after < m_folded.size() && end > 0 &&
                   m_pageOffset[after] == m_pageOffset[end - 1]) {
                ++after;
            }
            start = m_pageOffset[start];
            end = m_pageOffset[after];
        }
        if (base + start < m_firstStart) {
            m_firstStart = base + start;
            m_firstEnd = base + end;
        }
    }
}

SearchMatch MatchFinder::Result(std::string_view text, std::size_t base, std::size_t total,
                                  std::size_t firstOffset) const {
    SearchMatch match;
    bool everyTerm = true;
    for (const int count : m_counts) {
        match.Count += count;
        everyTerm = everyTerm && count > 0;
    }
    if (match.Count == 0 || (m_rules.AllWords && !everyTerm)) return {};
    if (m_rules.AllWords) match.TermCounts = m_counts;

    match.FirstOffset = firstOffset;
    const std::size_t start = m_firstStart - base;
    const std::size_t end = m_firstEnd - base;
    const std::size_t from = SnippetStart(text, start);
    const std::size_t to = SnippetEnd(text, end);
    // Spaces at the ends go; the match keeps the space next to it.
    std::string_view before = text.substr(from, start - from);
    while (!before.empty() && before.front() == ' ') before.remove_prefix(1);
    match.Before = (base + from > 0 ? std::string(Ellipsis) : std::string()) + std::string(before);
    match.Match = std::string(text.substr(start, end - start));
    std::string_view after = text.substr(end, to - end);
    while (!after.empty() && after.back() == ' ') after.remove_suffix(1);
    match.After = std::string(after) + (base + to < total ? std::string(Ellipsis) : "");
    match.More = LaterSnippets(text, base, total);
    return match;
}

SearchMatch MatchFinder::Find(std::string_view pageText) {
    m_inParts = false;
    m_kept.assign(m_terms.size(), {});
    m_next.assign(m_terms.size(), 0);
    m_counts.assign(m_terms.size(), 0);
    m_firstStart = std::string::npos;
    m_firstEnd = 0;
    SearchRegion(pageText, 0, pageText.size());
    if (m_firstStart == std::string::npos) return Result(pageText, 0, pageText.size(), 0);
    return Result(pageText, 0, pageText.size(), CharactersIn(pageText.substr(0, m_firstStart)));
}

void MatchFinder::Start() {
    m_inParts = true;
    m_kept.assign(m_terms.size(), {});
    m_next.assign(m_terms.size(), 0);
    m_counts.assign(m_terms.size(), 0);
    m_firstStart = std::string::npos;
    m_firstEnd = 0;
    m_held.clear();
    m_heldStart = 0;
    m_regionStart = 0;
    m_charsBefore = 0;
    m_opening.clear();
    m_total = 0;
    m_snippetTaken = false;
    m_snippet.clear();
    m_snippetStart = 0;
    m_firstOffset = 0;
}

void MatchFinder::Add(std::string_view part) {
    m_held.append(part);
    m_total += part.size();
    if (m_opening.size() < SnippetRoom) {
        m_opening.append(part.substr(0, SnippetRoom - m_opening.size()));
    }
    if (m_snippetTaken && m_snippetStart + m_snippet.size() < m_firstEnd + SnippetRoom) {
        m_snippet.append(
            part.substr(0, m_firstEnd + SnippetRoom - m_snippetStart - m_snippet.size()));
    }
    for (std::vector<Kept>& kept : m_kept) {
        for (Kept& match : kept) {
            if (match.TextStart + match.Text.size() < match.End + SnippetRoom) {
                match.Text.append(
                    part.substr(0, match.End + SnippetRoom - match.TextStart - match.Text.size()));
            }
        }
    }
    // The text up to the last place where words are cut alike whatever comes
    // after is searched now; what follows it waits for the next part.
    const std::size_t regionFrom = m_regionStart - m_heldStart;
    std::size_t end = LastWordCut(m_held, regionFrom, m_held.size());
    const bool cut = end != std::string::npos;
    if (cut) {
        SearchRegion(std::string_view(m_held).substr(regionFrom, end - regionFrom), m_regionStart,
                     end - regionFrom);
    } else {
        // Text without such a place for long (no space in it) is cut anyway,
        // where a character begins, with some of the text on either side to
        // read the words by (a word longer than that may be read differently
        // from the whole).
        if (m_held.size() - regionFrom <= MaxRegion) return;
        end = CharacterStart(m_held, m_held.size() - WordContext);
        SearchRegion(std::string_view(m_held).substr(regionFrom), m_regionStart, end - regionFrom);
    }

    std::size_t next = m_total;
    for (const std::size_t at : m_next) next = std::min(next, at);
    if (m_firstStart != std::string::npos && !m_snippetTaken && m_firstStart < next) TakeSnippet();
    // The next region begins at or before the first place a term's search
    // stands, where words are cut alike whatever came before.
    const std::size_t upTo = std::min(next, m_heldStart + end) - m_heldStart;
    const std::size_t nextFrom =
        cut ? LastWordCut(m_held, regionFrom, upTo)
            : CharacterStart(m_held, upTo > regionFrom + WordContext ? upTo - WordContext : 0);
    if (nextFrom != std::string::npos && nextFrom > regionFrom)
        m_regionStart = m_heldStart + nextFrom;
    // Before it, only the text a snippet may need is held.
    if (m_regionStart > m_heldStart + SnippetRoom) {
        const std::size_t drop = m_regionStart - SnippetRoom - m_heldStart;
        m_charsBefore += CharactersIn(std::string_view(m_held).substr(0, drop));
        m_held.erase(0, drop);
        m_heldStart += drop;
    }
}

void MatchFinder::TakeSnippet() {
    m_snippetStart = std::max(m_heldStart, m_firstStart - std::min(m_firstStart, SnippetRoom));
    m_snippet.assign(std::string_view(m_held).substr(m_snippetStart - m_heldStart,
                                                     m_firstEnd + SnippetRoom - m_snippetStart));
    m_firstOffset = m_charsBefore +
                    CharactersIn(std::string_view(m_held).substr(0, m_firstStart - m_heldStart));
    m_snippetTaken = true;
}

SearchMatch MatchFinder::Finish() {
    const std::size_t regionFrom = m_regionStart - m_heldStart;
    SearchRegion(std::string_view(m_held).substr(regionFrom), m_regionStart,
                 m_held.size() - regionFrom);
    if (m_firstStart == std::string::npos) return {};
    if (!m_snippetTaken) TakeSnippet();
    return Result(m_snippet, m_snippetStart, m_total, m_firstOffset);
}

SearchMatch MatchFinder::Opening(std::string_view pageText) {
    return OpeningOf(pageText, pageText.size());
}

SearchMatch MatchFinder::PartsOpening() const {
    return OpeningOf(m_opening, m_total);
}
