#pragma once
// Finds every match of the search text in a document's text as the page reads
// it (tags dropped, white space runs as one space, references decoded, in
// UTF-8), checks the word rules, counts the matches and cuts the snippet
// around the first. The scanner runs it on the documents its fast comparison
// found (or, with the word rules, found to be candidates).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/accent_fold.h"
#include "engine/charset.h"
#include "engine/folded_search.h"
#include "engine/search_match.h"

struct UBreakIterator;

struct WordRules {
    bool WholeWords = false;  // a match may not be part of a longer word
    bool AllWords = false;    // every word of the text, anywhere, in any order
};

// The words of a search text, split at its white space, or the whole text as
// one phrase when not allWords.
std::vector<std::string> SearchTerms(std::string_view searchText, bool allWords);

class MatchFinder {
public:
    // searchText in UTF-8, as typed; matches are found as the scanner finds
    // them, in the folded texts (accent_fold.h), and shown in the page's own
    // spelling.
    MatchFinder(std::string_view searchText, FoldMode mode, WordRules rules);
    ~MatchFinder();
    MatchFinder(const MatchFinder&) = delete;
    MatchFinder& operator=(const MatchFinder&) = delete;

    // The matches in pageText; Count 0 when the rules leave none (with All
    // Words, when some word has none).
    SearchMatch Find(std::string_view pageText);

    // The snippet of a document whose match the page's text does not show
    // (the quick scan found it in the markup): its first words.
    static SearchMatch Opening(std::string_view pageText);

    // The same for a page's text given in parts, one after the other (a
    // document read in pieces): Start, Add for every part, then Finish gives
    // what Find gives for the parts' text as one, and PartsOpening what
    // Opening gives for it. Only a tail of the text is held between parts.
    void Start();
    void Add(std::string_view part);
    SearchMatch Finish();
    SearchMatch PartsOpening() const;

private:
    // Whether the word boundaries of text (which m_words reads) fall at at,
    // or at both start and end.
    bool IsBoundary(std::string_view text, std::size_t at) const;
    bool IsWholeWord(std::string_view text, std::size_t start, std::size_t end) const;

    // Every match of a term in text (the page's text, or its folded copy)
    // from position from on that ends by limit, counted, the first kept in
    // firstStart/firstEnd when it comes before; from is left past the last
    // one looked at, or at the first that ends past limit.
    // found(start, end) is told of each match counted.
    template <typename Found>
    int CountMatches(std::string_view text, const FoldedNeedle& term, std::size_t limit,
                     std::size_t& from, std::size_t& firstStart, std::size_t& firstEnd,
                     Found found) const;
    // Keeps a match of term t (in the page's text) where a later snippet may
    // be cut around it.
    void KeepForSnippet(std::size_t t, std::size_t start, std::size_t end);
    // The snippets after the first, from text (standing at base, of total
    // bytes) or, with parts, from the copies kept.
    std::vector<SnippetText> LaterSnippets(std::string_view text, std::size_t base,
                                           std::size_t total) const;

    // Counts the matches of every term that begin where its search stands and
    // end by limit (in region), in region, which stands at base in the
    // page's text and whose word boundaries are those of the whole text (it
    // runs between two places where the words are cut alike whatever lies
    // beyond them); the search of each term then stands at the first match
    // that could end past the limit.
    void SearchRegion(std::string_view region, std::size_t base, std::size_t limit);
    // Whether a term's matches in region may need its folded copy: some run
    // of text around a character that folds into the term holds a match.
    bool RunsMayMatch(std::string_view region, std::size_t term);
    // What was found, with the snippet taken from text, which stands at base
    // in the page's text of total bytes and holds the text around the first
    // match; firstOffset: the characters before that match.
    SearchMatch Result(std::string_view text, std::size_t base, std::size_t total,
                        std::size_t firstOffset) const;
    // Parts: the text around the first match, once no later part can hold
    // one before it.
    void TakeSnippet();

    std::vector<FoldMode> m_modes;  // of each term
    WordRules m_rules;
    std::vector<std::string> m_terms;  // folded
    // Byte for byte, a term is found exactly in text free of its sources.
    std::vector<FoldSources> m_foldSources;
    std::vector<std::unique_ptr<FoldedNeedle>> m_pageNeedles;
    std::vector<std::unique_ptr<FoldedNeedle>> m_foldedNeedles;
    std::vector<bool> m_inPageText;  // for the region in hand
    std::string m_folded;
    std::string m_run;  // a run of text folded
    std::vector<std::uint32_t> m_pageOffset;  // of each byte of m_folded, in the region
    UBreakIterator* m_words = nullptr;

    // The document in hand, in positions of its page's text.
    std::vector<std::size_t> m_next;  // where the search of each term stands
    std::vector<int> m_counts;        // the matches of each term
    std::size_t m_firstStart = 0;     // the first match, std::string::npos while none
    std::size_t m_firstEnd = 0;
    // For the later snippets: of each term, its first match and each next
    // one past the snippet of the one before (a few), with, for a page's
    // text in parts, a copy of the text around it.
    struct Kept {
        std::size_t Start = 0, End = 0;
        std::size_t TextStart = 0;  // where Text stands in the page's text
        std::string Text;
    };
    std::vector<std::vector<Kept>> m_kept;
    bool m_inParts = false;

    // Between parts: the text held (from m_heldStart), where the next region
    // begins, the characters before the held text, the first bytes of the
    // text and its size so far, and the text around the first match once it
    // is settled.
    std::string m_held;
    std::size_t m_heldStart = 0;
    std::size_t m_regionStart = 0;
    std::size_t m_charsBefore = 0;
    std::string m_opening;
    std::size_t m_total = 0;
    bool m_snippetTaken = false;
    std::string m_snippet;
    std::size_t m_snippetStart = 0;
    std::size_t m_firstOffset = 0;
};
