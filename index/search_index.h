#pragma once
// An index opened for a search: the engine's DocumentIndex over an index
// file. At its opening it reads which documents the index covers (kept for
// the later searches of a session, ForTerms) and, from the trigrams, which
// of them can hold any of the search's terms; during the run it tells the
// scanners, document by document, whether the file changed since the index
// was built (its size and modification time, unless a watch vouches for
// them), and gives them the stored texts, each scanner through a connection
// of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/document_index.h"
#include "engine/search_request.h"

class CollectionListing;

class SearchIndex : public DocumentIndex {
public:
    // The index at path for a search of collection (absolute, ending in a
    // separator) for terms (the whole search text, or its words with All
    // Words). Null, with whyNot in the reader's language, when the index
    // cannot be trusted (IndexFile::Open) or cannot be read.
    static std::shared_ptr<const SearchIndex> Open(const std::string& path,
                                                   const std::string& collection,
                                                   const std::vector<std::string>& terms,
                                                   std::string& whyNot);
    // The documents of a listing the index covers as they were listed (the
    // same size and time) and whose every change a watch hears
    // (ListedFile::Watchable): by place in the listing, each one's place
    // among the index's documents, and by that place, whether it is one.
    struct ListedUnchanged {
        std::vector<std::int64_t> Ordinals;  // -1: not one
        std::vector<bool> Unchanged;
    };
    std::shared_ptr<const ListedUnchanged> Unchanged(const CollectionListing& listing) const;
    // The same index for the terms of another search: what was read of it
    // at its opening is shared, not read again. unchanged (may be null):
    // the documents the caller vouches for since they were listed; their
    // sizes and times are not looked at again.
    std::shared_ptr<const SearchIndex> ForTerms(const std::vector<std::string>& terms,
                                                std::shared_ptr<const ListedUnchanged> unchanged,
                                                std::string& whyNot) const;
    // By place in the listing unchanged was found for: the documents this
    // index answers for without their being read (they cannot hold a term).
    std::vector<bool> ListedUnread() const;

    const std::string& Path() const;
    // How many documents it covers, and how many of them may hold a term.
    std::size_t DocumentCount() const;
    std::size_t Candidates() const { return m_candidates; }

    Answer Look(const std::string& fullPath, const OpenFolder* folder, const std::string& name,
                bool hypertext) const override;
    std::unique_ptr<StoredTextReader> Reader() const override;

private:
    struct Covered {
        std::int64_t Number = 0;
        std::uint64_t Size = 0;
        std::int64_t ModifiedNs = 0;
        std::size_t Ordinal = 0;  // of the documents, 0 .. DocumentCount() - 1
    };
    // Looked up by a view of the path, without a copy.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>()(path);
        }
    };
    using Documents = std::unordered_map<std::string, Covered, PathHash, std::equal_to<>>;
    // What the index's opening read, shared by every search that uses it.
    struct Catalogue;

    explicit SearchIndex(std::shared_ptr<Catalogue> catalogue);
    // The documents that may hold any one of terms.
    void FindCandidates(const std::vector<std::string>& terms);
    // The document at fullPath read as hypertext or as a text file, if the
    // index covers it.
    const Covered* Find(std::string_view fullPath, bool hypertext) const;

    class Texts;
    std::shared_ptr<Catalogue> m_catalogue;
    // By ordinal.
    std::vector<bool> m_candidate;
    std::shared_ptr<const ListedUnchanged> m_unchanged;
    std::size_t m_candidates = 0;
};

// The index a search of request uses: the one at path when given (--index),
// else the collection's own (IndexPathFor, VOLSCOUT.CFG's INDEX). Null when
// the search reads every file: a quick scan, no index at the usual places,
// or one that cannot be trusted, when whyNot says why in the reader's
// language (empty when there simply is none).
std::shared_ptr<const SearchIndex> IndexForSearch(const SearchRequest& request,
                                                  const std::string* path, std::string& whyNot);
