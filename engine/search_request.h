#pragma once
// SearchRequest: everything one search is made with, built once by the front
// end that starts it (the window, volscout-find, a test). The run reads
// nothing else of its front end: what changes in the window during a run
// counts from the next search on.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/document_index.h"
#include "engine/search_config.h"

class CollectionListing;

// The options a search is made with.
struct SearchOptions {
    bool MatchCase = false;    // upper and lower case told apart
    bool QuickSearch = false;  // each file's text compared as it stands
    bool WholeWords = false;   // a match may not be part of a longer word
    bool AllWords = false;     // every word of the text anywhere, in any order
    bool MatchAccents = false; // accented letters told apart from bare ones
    bool operator==(const SearchOptions&) const = default;
};

// The orders of the page and of volscout-find's output: by relevance
// (engine/relevance.h), by title, by path. The classic page keeps its title
// order whatever is chosen.
enum class ResultOrder { Relevance, Title, Path };

struct SearchRequest {
    std::string Text;  // UTF-8, as the reader typed it
    SearchOptions Options;
    ResultOrder Order = ResultOrder::Relevance;
    // The ticks of the Scope menu: 0 is "All", 1 .. n the configured scopes;
    // an item missing here is unticked. Read only when Scopes is visible.
    std::vector<bool> ScopeTicks{true};
    // How many threads scan the documents; 0 or less: one per core.
    int Workers = 0;
    SearchConfig Config;
    ScopeMenu Scopes;
    // The collection: the folder searched and under which configured paths
    // are taken. A relative one is taken under the working directory.
    std::string Collection;
    // The reader's language ("de" of "de-CH"): the relevance order puts the
    // documents of a folder in another language after the others; "" for
    // no such rule.
    std::string ReaderLanguage;
    // An index of the collection the full scan answers from where it covers
    // a document unchanged (null: every document is read).
    std::shared_ptr<const DocumentIndex> Index;
    // The collection listed ahead (a front end keeps it while nothing in it
    // changes): the run scans the documents listed and walks nothing. Null,
    // or one listed for other folders: the run walks.
    std::shared_ptr<const CollectionListing> Listing;
    // By place in Listing (empty: none): the documents the index answers for
    // without reading them (covered unchanged, unable to hold the text),
    // counted as searched and never scanned.
    std::vector<bool> ListedUnread;

    bool ScopeTicked(std::size_t index) const {
        return index < ScopeTicks.size() && ScopeTicks[index];
    }
};
