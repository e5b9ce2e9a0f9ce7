#pragma once
// The results page writers: each takes the lines of a finished run, in the
// order of its page, and gives the whole page as one text.
// - The page: HTML5 in UTF-8, the titles as the pages read them.
// - The classic page: the page of old, byte for byte: no character set
//   declared, each title as it stands in its document, each line ended by
//   CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "engine/result_list.h"
#include "engine/search_config.h"

struct TPageRequest {
    std::string_view SearchText;  // UTF-8, as typed
    const TSearchConfig& Config;
    bool Halted = false;
};

std::string ResultsPage(const std::vector<TResultLine>& lines, const TPageRequest& request);
std::string ClassicResultsPage(const std::vector<TResultLine>& lines,
                               const TPageRequest& request);

// Text for HTML: "&", "<", ">" and '"' as references.
std::string EscapeHtml(std::string_view text);
