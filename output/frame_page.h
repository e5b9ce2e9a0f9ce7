#pragma once
// The page a search hands to the desktop's opener: the configured frame page
// only when it is a file inside the collection, else the results page. FRAME
// comes with the collection, so unchecked it could have the opener start any
// URL (a scheme the desktop runs as a program) or any file of the reader's.
// OpenResults calls it before opening; volscout-find calls it before the
// search too, so that a page that would be refused stops it early.

#include <string>

#include "engine/search_config.h"

// resultsPage when config.FramePage is empty or names the results page;
// config.FramePage when it names a regular file that lies under
// collectionRoot once every link and ".." is resolved. Otherwise throws
// 'Cannot open the frame page "FRAME": ...' with the value as configured.
std::string FramePageToOpen(const SearchConfig& config, const std::string& collectionRoot,
                            const std::string& resultsPage);
