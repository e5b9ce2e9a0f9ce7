#pragma once
// What the index tests share: a collection's index built as
// volscout-find --build-index builds it, text files included.

#include <atomic>
#include <string>

#include "index/index_builder.h"

// Builds the index of collection (ending in a separator) at indexPath.
inline void BuildIndexOf(const std::string& collection, const std::string& indexPath) {
    IndexBuildRequest request;
    request.Collection = collection;
    request.Config.TXTFILES = true;
    request.IndexPath = indexPath;
    IndexBuildEvents events;
    const std::atomic<bool> halt{false};
    BuildIndex(request, events, halt);
}
