/*
 * Builds the listing that lets a later run of the same folders skip the walk. List drives a
 * DirectoryWalk with a list action in place of scanning and gathers the files by folder and mode,
 * in walk order. MadeFor keeps the parts of the request that decide which files the walk meets,
 * and ListsFor compares them with those of a new request.
 */
#include "engine/collection_listing.h"

// The walk gets no pool. It keeps references to config, events and halt, so all three must outlive
// this object.
ListingWalk::ListingWalk(const SearchConfig& config, const std::string& collection,
                         SearchEvents& events, const std::atomic<bool>& halt)
    : m_scanner("-", SearchOptions{}, halt),
      m_results(m_collator),
      m_recorder(m_results, events),
      m_walk(config, collection, m_scanner, m_recorder, nullptr, events, halt) {}

std::shared_ptr<const CollectionListing> CollectionListing::List(
    const SearchRequest& request, const Watch& watch, const std::atomic<bool>& halt) {
    auto listing = std::make_shared<CollectionListing>();
    listing->m_made = MadeFor(request);
    struct WalkEvents : SearchEvents {
        bool PassedOver = false;
        void FileUnreadable(const UnreadableFile&) override { PassedOver = true; }
    } events;
    ListingWalk listingWalk(request.Config, request.Collection, events, halt);
    DirectoryWalk& walk = listingWalk.Walk();
    std::vector<ListedFolder>& folders = listing->m_folders;
    walk.SetFolderAction(watch.BeforeListing);
    std::string path;
    walk.SetListAction([&](const OpenFolder& folder, const std::string& name, FileMode mode) {
        // The walk passes over a folder once for each mode, so a folder holding both kinds of
        // document gets two entries, hypertext first.
        if (folders.empty() || folders.back().Path != folder.Path() ||
            folders.back().Mode != mode) {
            folders.push_back({folder.Path(), mode, {}});
        }
        ListedFile& file = folders.back().Files.emplace_back();
        file.Name = name;
        std::uint64_t names = 0;
        // A file that cannot be identified stays listed, since a run would come to it too.
        if (!folder.IdentifyUnlinked(name, file.Identity, names)) return;
        file.Watchable = names == 1;
        if (!file.Watchable) {
            path.assign(folder.Path());
            path += name;
            // Its size and time taken again once it is watched.
            file.Watchable = watch.FileWithOtherNames(path) &&
                             folder.IdentifyUnlinked(name, file.Identity, names);
        }
    });
    walk.SearchRequested(request);
    if (events.PassedOver || halt.load(std::memory_order_relaxed)) return nullptr;
    listing->m_fileCount = walk.FilesSearched();
    return listing;
}

bool CollectionListing::ListsFor(const SearchRequest& request) const {
    return MadeFor(request) == m_made;
}

CollectionListing::Made CollectionListing::MadeFor(const SearchRequest& request) {
    Made made;
    made.Collection = request.Collection;
    made.EXT = request.Config.EXT;
    made.TXTFILES = request.Config.TXTFILES;
    made.ScopesVisible = request.Scopes.Visible;
    if (made.ScopesVisible) {
        made.ROOT = request.Config.ROOT;
        // Tick 0 is the root and tick i belongs to scope i - 1, so two scopes give three ticks.
        for (std::size_t i = 0; i <= request.Scopes.Items.size(); ++i) {
            made.Ticks.push_back(request.ScopeTicked(i));
            if (i > 0) {
                const Scope& scope = request.Scopes.Items[i - 1];
                made.Scopes.emplace_back(scope.Path, scope.Recursive);
            }
        }
    }
    return made;
}
