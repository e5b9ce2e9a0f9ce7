#include "index/search_session.h"

#include "engine/collection_listing.h"
#include "engine/match_finder.h"
#include "engine/search_run.h"
#include "index/index_location.h"
#include "index/search_index.h"
#include "platform/change_watch.h"

SearchSession::SearchSession() = default;
SearchSession::~SearchSession() = default;

void SearchSession::Prepare(SearchRequest& request, const std::atomic<bool>& halt,
                            std::string& whyNot) {
    const std::lock_guard lock(m_mutex);
    whyNot.clear();
    m_listingKept = false;
    request.Index = nullptr;
    request.Listing = nullptr;
    // The quick scan compares each file as it stands.
    if (request.Options.QuickSearch) return;
    request.Collection = SearchedCollection(std::move(request.Collection));
    const std::string& collection = request.Collection;

    const std::string path = IndexPathFor(collection, request.Config.INDEX);
    FileIdentity identity;
    if (!IdentifyFile(path, identity)) {
        m_index = nullptr;
        return;
    }
    if (!m_index || path != m_indexPath || identity != m_indexIdentity) {
        m_index = SearchIndex::Open(path, collection, {}, whyNot);
        m_indexPath = path;
        m_indexIdentity = identity;
        m_unchanged = nullptr;
        if (!m_index) return;
    }

    if (m_listing && (!m_listing->ListsFor(request) || !m_watch->Unchanged())) {
        m_listing = nullptr;
        m_unchanged = nullptr;
    }
    m_listingKept = m_listing != nullptr;
    if (!m_listing && collection != m_unwatchable) {
        // Each folder is watched before it is read, so that a change after
        // the listing saw it is heard.
        m_watch = ChangeWatch::Start();
        std::shared_ptr<const CollectionListing> listing;
        if (m_watch) {
            CollectionListing::Watch watch;
            watch.BeforeListing = [&](const std::string& folder) { m_watch->AddFolder(folder); };
            watch.FileWithOtherNames = [&](const std::string& path) {
                return m_watch->AddFile(path);
            };
            listing = CollectionListing::List(request, watch, halt);
        }
        // Not listed again while it cannot be watched; a change heard while
        // it was listed makes the listing stale, and the next search lists
        // it again.
        if (!m_watch || m_watch->Refused()) {
            m_unwatchable = collection;
        } else if (listing && m_watch->Unchanged()) {
            m_listing = std::move(listing);
        }
    }
    if (m_listing && !m_unchanged) m_unchanged = m_index->Unchanged(*m_listing);
    const std::shared_ptr<const SearchIndex> index = m_index->ForTerms(
        SearchTerms(request.Text, request.Options.AllWords), m_listing ? m_unchanged : nullptr,
        whyNot);
    if (!index) {
        // Opened again by the next search, which then says why it cannot be.
        m_index = nullptr;
        return;
    }
    if (m_listing) {
        request.Listing = m_listing;
        request.ListedUnread = index->ListedUnread();
    }
    request.Index = index;
}
