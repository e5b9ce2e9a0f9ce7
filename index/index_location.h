#pragma once
// Where a collection's index lives: beside the collection when its publisher
// ships one ("volscout.idx" in the collection folder, its name found
// whatever its case, or the file VOLSCOUT.CFG names), else in the reader's
// cache folder, keyed by the collection like its settings:
// "$XDG_CACHE_HOME/volscout/indexes/gazette-3f2a9c0d1e8b7a65.idx".

#include <string>

inline constexpr const char* IndexFileName = "volscout.idx";

// The index a search of collection (absolute, ending in a separator) uses:
// configured (a path relative to the collection, or absolute) when set, else
// the collection's own file when there is one, else the one in the cache
// folder. The file may not exist. On unwritable media an index the reader
// built (in the cache folder) comes first.
std::string IndexPathFor(const std::string& collection, const std::string& configured);

// Where a build puts the index of collection: the configured or shipped file
// when the collection can be written, else the cache folder.
std::string IndexBuildPathFor(const std::string& collection, const std::string& configured);
