#include "engine/collection_listing.h"

#include "engine/directory_walk.h"
#include "engine/hit_recorder.h"
#include "engine/result_list.h"
#include "platform/collation.h"

std::shared_ptr<const CollectionListing> CollectionListing::List(
    const SearchRequest& request, const Watch& watch, const std::atomic<bool>& halt) {
    auto listing = std::make_shared<CollectionListing>();
    listing->m_made = MadeFor(request);
    struct WalkEvents : SearchEvents {
        bool PassedOver = false;
        void FileUnreadable(const UnreadableFile&) override { PassedOver = true; }
    } events;
    // The walk only lists: its scanner and recorder are never used.
    FileScanner scanner("-", SearchOptions{}, halt);
    const Collator collator;
    ResultList results(collator);
    HitRecorder recorder(results, events);
    DirectoryWalk walk(request.Config, request.Collection, scanner, recorder, nullptr, events,
                       halt);
    std::vector<ListedFolder>& folders = listing->m_folders;
    walk.SetFolderAction(watch.BeforeListing);
    std::string path;
    walk.SetListAction([&](const OpenFolder& folder, const std::string& name, FileMode mode) {
        if (folders.empty() || folders.back().Path != folder.Path() ||
            folders.back().Mode != mode) {
            folders.push_back({folder.Path(), mode, {}});
        }
        ListedFile& file = folders.back().Files.emplace_back();
        file.Name = name;
        std::uint64_t names = 0;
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
