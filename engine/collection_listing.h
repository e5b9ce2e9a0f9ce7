#pragma once
// A collection listed ahead of its search: the documents the walk of a
// request would scan, folder by folder in the order it meets them, each with
// its size and time. A front end that runs many searches keeps the listing
// while something vouches that nothing in its folders changed
// (platform/change_watch.h), and hands it to the next run of the same
// folders, which scans the documents listed without walking again.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/directory_walk.h"
#include "engine/hit_recorder.h"
#include "engine/listed_files.h"
#include "engine/result_list.h"
#include "engine/search_request.h"
#include "platform/collation.h"

// A directory walk that only lists the documents a search would scan
// (DirectoryWalk::SetListAction or SetFileAction): the scanner and the
// recorder every walk is made with are its own, and never used.
class ListingWalk {
public:
    ListingWalk(const SearchConfig& config, const std::string& collection, SearchEvents& events,
                const std::atomic<bool>& halt);
    DirectoryWalk& Walk() { return m_walk; }

private:
    FileScanner m_scanner;
    Collator m_collator;
    ResultList m_results;
    HitRecorder m_recorder;
    DirectoryWalk m_walk;
};

class CollectionListing {
public:
    // What the listing tells of the folders and files it reads, so that
    // they can be watched from then on.
    struct Watch {
        // Each folder, before its entries are read.
        std::function<void(const std::string& folder)> BeforeListing;
        // A file that has other names besides its own (hard links), before
        // its size and time are taken: true when a change through any of
        // them will be heard.
        std::function<bool(const std::string& path)> FileWithOtherNames;
    };
    // What a run of request would scan. Null when halted, or when a folder
    // could not be opened (a run lists it as unreadable, so it walks
    // itself).
    static std::shared_ptr<const CollectionListing> List(const SearchRequest& request,
                                                         const Watch& watch,
                                                         const std::atomic<bool>& halt);

    const std::vector<ListedFolder>& Folders() const { return m_folders; }
    std::size_t FileCount() const { return m_fileCount; }
    // Whether a run of request would list the same: the same collection,
    // patterns, root and scopes ticked.
    bool ListsFor(const SearchRequest& request) const;

private:
    struct Made {
        std::string Collection;
        std::string EXT;
        bool TXTFILES = false;
        std::string ROOT;
        bool ScopesVisible = false;
        std::vector<std::pair<std::string, bool>> Scopes;  // path, recursive
        std::vector<bool> Ticks;
        bool operator==(const Made&) const = default;
    };
    static Made MadeFor(const SearchRequest& request);

    Made m_made;
    std::vector<ListedFolder> m_folders;
    std::size_t m_fileCount = 0;
};
