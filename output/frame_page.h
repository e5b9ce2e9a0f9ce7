#pragma once
// The page a search hands to the desktop's opener: the configured frame page
// only when it is a file inside the collection, else the results page. FRAME
// comes with the collection, so unchecked it could have the opener start any
// URL (a scheme the desktop runs as a program) or any file of the reader's.
// A frame page that cannot be opened never costs the reader the results: the
// results page is opened instead, and the reason is told once.

#include <string>

#include "engine/search_config.h"

struct FramePageChoice {
    std::string Page;  // the page to open
    // Why the configured frame page is not opened ('Cannot open the frame
    // page "FRAME": no such file', the value as configured), in the reader's
    // language; "" when it is, or when none is configured.
    std::string Refused;
};

// resultsPage when config.FramePage is empty or names the results page;
// config.FramePage when it names a regular file that lies under
// collectionRoot once every link and ".." is resolved; otherwise
// resultsPage, with the reason.
FramePageChoice ChooseFramePage(const SearchConfig& config, const std::string& collectionRoot,
                                const std::string& resultsPage);
