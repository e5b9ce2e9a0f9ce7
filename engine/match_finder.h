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

#include "engine/charset.h"
#include "engine/folded_search.h"
#include "engine/search_match.h"

struct UBreakIterator;

struct TWordRules {
    bool WholeWords = false;  // a match may not be part of a longer word
    bool AllWords = false;    // every word of the text, anywhere, in any order
};

// The words of a search text, split at its white space, or the whole text as
// one phrase when not allWords.
std::vector<std::string> SearchTerms(std::string_view searchText, bool allWords);

class TMatchFinder {
public:
    // searchText in UTF-8, as typed.
    TMatchFinder(std::string_view searchText, bool matchCase, TWordRules rules);
    ~TMatchFinder();
    TMatchFinder(const TMatchFinder&) = delete;
    TMatchFinder& operator=(const TMatchFinder&) = delete;

    // The matches in pageText; Count 0 when the rules leave none (with All
    // Words, when some word has none).
    TSearchMatch Find(std::string_view pageText);

    // The snippet of a document whose match the page's text does not show
    // (the quick scan found it in the markup): its first words.
    static TSearchMatch Opening(std::string_view pageText);

private:
    bool IsWholeWord(std::size_t start, std::size_t end) const;

    // Every match of a term in text (the page's text, or its folded copy),
    // counted, the first kept in firstStart/firstEnd when it comes before.
    int CountMatches(std::string_view text, const TFoldedNeedle& term, std::size_t& firstStart,
                     std::size_t& firstEnd) const;

    bool m_matchCase;
    TWordRules m_rules;
    std::vector<std::string> m_terms;  // folded unless Match Case
    // Whether ASCII folding alone finds a term (an ASCII term, or Match
    // Case) in text free of its fold sources.
    std::vector<bool> m_byteComparable;
    std::vector<TFoldSources> m_foldSources;
    std::vector<std::unique_ptr<TFoldedNeedle>> m_pageNeedles;
    std::vector<std::unique_ptr<TFoldedNeedle>> m_foldedNeedles;
    std::vector<bool> m_inPageText;  // for the document in hand
    std::string m_folded;
    std::vector<std::uint32_t> m_pageOffset;  // of each byte of m_folded, in the page's text
    UBreakIterator* m_words = nullptr;
};
