#pragma once
// The documents a walk lists for a search, folder by folder, as a later run
// scans them without walking (engine/collection_listing.h keeps them).

#include <string>
#include <vector>

#include "engine/file_scanner.h"
#include "platform/dir_listing.h"

struct ListedFile {
    std::string Name;
    FileIdentity Identity;
    // Examined, not a link, and watched: its folder's watch hears every
    // change to it, or (a file with several names) its own.
    bool Watchable = false;
};

// The documents of one folder read in one mode, as one pass of the walk
// takes them.
struct ListedFolder {
    std::string Path;  // ending in a separator
    FileMode Mode = FileMode::Hypertext;
    std::vector<ListedFile> Files;
};
