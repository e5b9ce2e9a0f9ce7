#pragma once
// What the searches of one collection share in a front end that runs many
// (the window): its index, opened once, and the collection's listing, kept
// while a watch on its folders hears no change. A search after the first
// then neither walks the collection nor looks at its documents' sizes and
// times: it reads the postings of its text and compares its candidates'
// stored texts. Any change heard (a document written, touched, made, removed
// or renamed, a folder made or removed), a rebuilt index, other scopes or
// another configuration, and the collection is listed again. Where no watch
// can vouch (a network or user-space file system, the system's limit on
// watches reached), every search walks, as volscout-find's do; the index is
// still opened once.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/search_request.h"
#include "index/search_index.h"
#include "platform/dir_listing.h"

class ChangeWatch;
class CollectionListing;

class SearchSession {
public:
    SearchSession();
    ~SearchSession();
    SearchSession(const SearchSession&) = delete;
    SearchSession& operator=(const SearchSession&) = delete;

    // Gives request its index, as IndexForSearch would choose it (none for
    // the quick scan, none found, or one that cannot be trusted: whyNot says
    // why in the reader's language), and, where it can, a listing of its
    // collection that is current. A halt stops a listing under way. One
    // request at a time is prepared; the runs may overlap.
    void Prepare(SearchRequest& request, const std::atomic<bool>& halt, std::string& whyNot);

    // Whether the last request prepared was given a listing made before it
    // (its collection was not walked again).
    bool ListingKept() const { return m_listingKept; }

private:
    std::mutex m_mutex;
    std::string m_indexPath;
    FileIdentity m_indexIdentity;
    std::shared_ptr<const SearchIndex> m_index;
    std::unique_ptr<ChangeWatch> m_watch;
    std::shared_ptr<const CollectionListing> m_listing;
    // Of m_listing, against m_index.
    std::shared_ptr<const SearchIndex::ListedUnchanged> m_unchanged;
    // A collection whose folders no watch can vouch for.
    std::string m_unwatchable;
    bool m_listingKept = false;
};
