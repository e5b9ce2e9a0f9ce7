#pragma once
// A hit as a value: where in the document the first match is, how many
// matches it holds, and the text around the first match as the page reads
// it. The scanner makes one for every document it finds; it travels through
// the hit recorder to the result list and the page writers.

#include <cstddef>
#include <string>
#include <vector>

// A snippet: about 30 words around a match, as the page reads them; Before
// and After begin or end with "…" where the text goes on.
struct SnippetText {
    std::string Before;
    std::string Match;
    std::string After;
    bool operator==(const SnippetText&) const = default;
};

struct SearchMatch {
    int Count = 0;                // matches in the document (at least 1 for a hit)
    std::size_t FirstOffset = 0;  // characters of the page's text before the first match
    // The snippet of the first match.
    std::string Before;
    std::string Match;  // the first match as the page writes it ("" when none could be shown)
    std::string After;
    // All Words: the matches of each word, in the order of the search text's
    // words (empty otherwise); relevance weighs a rare word's more.
    std::vector<int> TermCounts;
    // Up to two more snippets, around later matches that the snippet before
    // does not reach, in the order of the page's text.
    std::vector<SnippetText> More;
};

class Charset;

// What the scanner keeps of a document it found, handed as one value to the
// hit recorder: the match, and the beginning of the document from which the
// recorder reads its title.
struct DocumentHit {
    SearchMatch Match;
    // The first 1,000 bytes of a hypertext file as stored (for the full
    // scan) or in line-list form (for the quick scan), from which the classic
    // page takes its title; empty for a text file.
    std::string HitBuffer;
    // The beginning of the document's text in an ASCII-based form (UTF-16
    // and the like read into UTF-8), in TextCharset, from which the title is
    // read.
    std::string TitleSource;
    const Charset* TextCharset = nullptr;
};
