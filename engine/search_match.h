#pragma once
// A hit as a value: where in the document the first match is, how many
// matches it holds, and the text around the first match as the page reads
// it. The scanner makes one for every document it finds; it travels through
// the hit recorder to the result list and the page writers.

#include <cstddef>
#include <string>

struct SearchMatch {
    int Count = 0;                // matches in the document (at least 1 for a hit)
    std::size_t FirstOffset = 0;  // characters of the page's text before the first match
    // The snippet: about 30 words around the first match, as the page reads
    // them; Before and After begin or end with "…" where the text goes on.
    std::string Before;
    std::string Match;  // the first match as the page writes it ("" when none could be shown)
    std::string After;
};
