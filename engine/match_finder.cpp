#include "engine/match_finder.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>

#include "engine/charset.h"
#include "engine/html_references.h"
#include "platform/error.h"
#include "platform/translation.h"

namespace {

// The snippet takes this many words on either side of the match, and no more
// than this many bytes on either side (text without spaces, such as Chinese).
constexpr int SnippetWords = 15;
constexpr std::size_t SnippetBytes = 120;
constexpr std::string_view Ellipsis = "\u2026";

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

std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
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

TMatchFinder::TMatchFinder(std::string_view searchText, bool matchCase, TWordRules rules)
    : m_matchCase(matchCase), m_rules(rules) {
    const TCharset& utf8 = TCharset::ForEncoding("UTF-8");
    for (const std::string& term : SearchTerms(searchText, rules.AllWords)) {
        std::string folded;
        AppendUnicode(term, utf8, !matchCase, folded);
        if (folded.empty()) continue;
        bool ascii = true;
        for (const char c : folded) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        m_foldSources.push_back(matchCase ? TFoldSources() : TFoldSources(folded));
        m_terms.push_back(std::move(folded));
        m_byteComparable.push_back(matchCase || ascii);
    }
    for (std::size_t t = 0; t < m_terms.size(); ++t) {
        // Through ASCII folding in the page's text, or as it stands in its
        // folded copy.
        m_pageNeedles.push_back(std::make_unique<TFoldedNeedle>(
            m_terms[t], matchCase ? IdentityFold : AsciiLowerFold));
        m_foldedNeedles.push_back(std::make_unique<TFoldedNeedle>(m_terms[t], IdentityFold));
    }
    if (rules.WholeWords) {
        UErrorCode status = U_ZERO_ERROR;
        m_words = ubrk_open(UBRK_WORD, "en", nullptr, 0, &status);
        if (U_FAILURE(status))
            throw EVolscoutError(Translate("Messages", "Cannot open the word boundaries"));
    }
}

TMatchFinder::~TMatchFinder() {
    if (m_words != nullptr) ubrk_close(m_words);
}

bool TMatchFinder::IsWholeWord(std::size_t start, std::size_t end) const {
    return ubrk_isBoundary(m_words, static_cast<int32_t>(start)) &&
           ubrk_isBoundary(m_words, static_cast<int32_t>(end));
}

int TMatchFinder::CountMatches(std::string_view text, const TFoldedNeedle& term,
                               std::size_t& firstStart, std::size_t& firstEnd) const {
    int count = 0;
    const std::size_t length = term.Needle().size();
    for (std::size_t from = 0; from + length <= text.size();) {
        const std::size_t found = term.FindIn(text.substr(from));
        if (found == std::string_view::npos) break;
        const std::size_t at = from + found;
        from = at + 1;
        if (m_words != nullptr && !IsWholeWord(at, at + length)) continue;
        ++count;
        if (at < firstStart) {
            firstStart = at;
            firstEnd = at + length;
        }
        from = at + length;
    }
    return count;
}

TSearchMatch TMatchFinder::Find(std::string_view pageText) {
    // A term is found in the page's text itself where ASCII folding alone is
    // exact there; the others in its folded copy.
    m_inPageText.clear();
    for (std::size_t t = 0; t < m_terms.size(); ++t) {
        m_inPageText.push_back(m_byteComparable[t] && !m_foldSources[t].OccurIn(pageText));
    }
    const bool anyFolded = std::find(m_inPageText.begin(), m_inPageText.end(), false) !=
                           m_inPageText.end();
    m_folded.clear();
    m_pageOffset.clear();
    if (anyFolded) {
        // The page's text folded as the search text was, each byte
        // remembering where its character stands in the page's text.
        m_folded.reserve(pageText.size());
        m_pageOffset.reserve(pageText.size() + 1);
        for (std::size_t position = 0; position < pageText.size();) {
            const auto start = static_cast<std::uint32_t>(position);
            const char32_t c = NextUtf8(pageText, position);
            const std::size_t before = m_folded.size();
            AppendUtf8(m_matchCase ? c : FoldCase(c), m_folded);
            m_pageOffset.insert(m_pageOffset.end(), m_folded.size() - before, start);
        }
        m_pageOffset.push_back(static_cast<std::uint32_t>(pageText.size()));
    }

    TSearchMatch match;
    std::size_t firstStart = std::string::npos;
    std::size_t firstEnd = 0;
    bool everyTerm = true;
    // Terms found in the page's text come first, with word boundaries read
    // there; those of the folded copy after, with boundaries read in it.
    for (const bool inPageText : {true, false}) {
        const std::string_view text = inPageText ? pageText : std::string_view(m_folded);
        UText* words = nullptr;
        if (m_rules.WholeWords && (inPageText || anyFolded)) {
            UErrorCode status = U_ZERO_ERROR;
            words = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
            ubrk_setUText(m_words, words, &status);
            if (U_FAILURE(status))
                throw EVolscoutError(Translate("Messages", "Cannot open the word boundaries"));
        }
        std::size_t start = std::string::npos;
        std::size_t end = 0;
        for (std::size_t t = 0; t < m_terms.size(); ++t) {
            if (m_inPageText[t] != inPageText) continue;
            const int count = CountMatches(
                text, inPageText ? *m_pageNeedles[t] : *m_foldedNeedles[t], start, end);
            everyTerm = everyTerm && count > 0;
            match.Count += count;
        }
        if (words != nullptr) utext_close(words);
        if (start == std::string::npos) continue;
        if (!inPageText) {
            start = m_pageOffset[start];
            end = m_pageOffset[end];
        }
        if (start < firstStart) {
            firstStart = start;
            firstEnd = end;
        }
    }
    if (match.Count == 0 || (m_rules.AllWords && !everyTerm)) return {};

    const std::size_t start = firstStart;
    const std::size_t end = firstEnd;
    for (std::size_t i = 0; i < start; ++i) match.FirstOffset += !IsContinuation(pageText[i]);
    const std::size_t from = SnippetStart(pageText, start);
    const std::size_t to = SnippetEnd(pageText, end);
    // Spaces at the ends go; the match keeps the space next to it.
    std::string_view before = pageText.substr(from, start - from);
    while (!before.empty() && before.front() == ' ') before.remove_prefix(1);
    match.Before = (from > 0 ? std::string(Ellipsis) : std::string()) + std::string(before);
    match.Match = std::string(pageText.substr(start, end - start));
    std::string_view after = pageText.substr(end, to - end);
    while (!after.empty() && after.back() == ' ') after.remove_suffix(1);
    match.After = std::string(after) + (to < pageText.size() ? std::string(Ellipsis) : "");
    return match;
}

TSearchMatch TMatchFinder::Opening(std::string_view pageText) {
    TSearchMatch match;
    match.Count = 1;
    const std::size_t end = SnippetEnd(pageText, 0);
    match.After = Trimmed(pageText.substr(0, end));
    if (end < pageText.size()) match.After += Ellipsis;
    return match;
}
