#pragma once
// The results page writers: each takes the lines of a finished run, in the
// order of its page, and gives the whole page as one text.
// - The page: HTML5 in UTF-8: what was searched and how, then an ordered
//   list of the documents, each with its title as a link that goes straight
//   to the first match, its folder, how often it matched and the text around
//   the first match. Where script runs, a filter box narrows the list and a
//   switch orders it by relevance, title or path in place (the choice kept
//   for the next page). A long list stays quick: the first entries are
//   written in full, and the script renders the others from data in the
//   page as the reader scrolls to them; without script they are written in
//   full after the first (in a <noscript>), so every document is reachable.
// - The classic page: the page of old, byte for byte: no character set
//   declared, each title as it stands in its document, each line ended by
//   CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "engine/result_list.h"
#include "engine/search_config.h"
#include "engine/search_events.h"

struct PageRequest {
    std::string_view SearchText;  // UTF-8, as typed
    const SearchConfig& Config;
    bool Halted = false;
    std::string_view Collection{};  // the folder searched, ending in a separator
    // The order the lines come in (the page's first order).
    ResultOrder Order = ResultOrder::Relevance;
    // The options in force, for the page's heading.
    bool MatchCase = false;
    bool MatchAccents = false;
    bool QuickSearch = false;
    bool WholeWords = false;
    bool AllWords = false;
    // The ticked scopes as the menu shows them, in UTF-8; "" when All is
    // ticked or the collection defines no scopes.
    std::string Scope{};
    // The documents that could not be read, listed after the hits.
    const std::vector<UnreadableFile>* Unreadable = nullptr;
};

// The entries the page writes in full before the script takes over.
constexpr std::size_t PageFirstEntries = 100;

std::string ResultsPage(const std::vector<ResultLine>& lines, const PageRequest& request);
std::string ClassicResultsPage(const std::vector<ResultLine>& lines,
                               const PageRequest& request);

// Text for HTML: "&", "<", ">" and '"' as references.
std::string EscapeHtml(std::string_view text);

// The text fragment that has a browser scroll to and mark text: "#:~:text="
// and text percent-encoded; "" for an empty text.
std::string TextFragment(std::string_view text);
