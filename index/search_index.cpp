/*
 * Tells a search which documents of a collection it can skip and which it can compare from stored
 * text, using the trigrams, sizes and times kept in an index file. Open reads the document list
 * into a Catalogue, and FindCandidates marks by ordinal the documents that may hold a term;
 * ForTerms repeats only the marking, over the same Catalogue. Look then joins that mark with a
 * check that the file is unchanged, and Texts unpacks the stored copy. The Catalogue is complete
 * before an index is handed out and is only read afterwards, save its connection, which FileMutex
 * guards.
 */
#include "index/search_index.h"

#include <algorithm>

#include "engine/collection_listing.h"
#include "engine/match_finder.h"
#include "index/document_head.h"
#include "index/index_file.h"
#include "index/index_location.h"
#include "index/packed_text.h"
#include "index/trigram_filter.h"
#include "platform/dir_listing.h"
#include "platform/error.h"
#include "platform/translation.h"

namespace {

// Whether a file's modification time as the index keeps it (from the
// medium it was built from) is the one it has now. A disc (ISO 9660) or a
// FAT stick keeps whole seconds (FAT even ones): a time without a fraction of
// a second that is the kept one so rounded is the same.
bool SameTime(std::int64_t keptNs, std::int64_t nowNs) {
    constexpr std::int64_t Second = 1000000000;
    if (keptNs == nowNs) return true;
    // Only a time now in whole seconds is given any tolerance; with a fraction it had to match
    // exactly above.
    if (nowNs % Second != 0) return false;
    // Both are cut to whole seconds before subtracting: 11.7 s kept against 10 s now gives 11 - 10
    // = 1, the same; against 8 s it gives 3, a change.
    const std::int64_t apart = keptNs / Second - nowNs / Second;
    return apart >= -2 && apart <= 2;
}

std::string DamagedText(const std::string& path, const std::string& why) {
    return FormatMessage(Translate("Index", "%s is damaged"), path) + ": " + why;
}

}  // namespace

// Shared by the index Open makes and those ForTerms derives from it, so an ordinal means the same
// document in all of them.
struct SearchIndex::Catalogue {
    std::string Path;
    std::string Collection;
    std::string Dictionary;
    std::string HeadDictionary;
    // By path relative to the collection, those read as hypertext and
    // those read as text files (a name both patterns take is both).
    Documents Hypertext;
    Documents Text;
    // The ordinals by document number, ascending as the candidates come.
    std::vector<std::pair<std::int64_t, std::size_t>> ByNumber;
    // The connection the candidates are read through, one search at a time.
    std::mutex FileMutex;
    std::unique_ptr<IndexFile> File;
};

// One scanner's reader: a connection of its own to the file, and a packer
// with the collection's dictionary.
class SearchIndex::Texts : public StoredTextReader {
public:
    // Keeps references to the index and its catalogue, so the index must outlive the reader.
    explicit Texts(const SearchIndex& index)
        : m_index(index),
          m_catalogue(*index.m_catalogue),
          m_packer(m_catalogue.Dictionary),
          m_headPacker(m_catalogue.HeadDictionary) {}

    void Load(const std::string& fullPath, bool hypertext, StoredDocumentText& out) override {
        const Covered* covered = m_index.Find(fullPath, hypertext);
        if (covered == nullptr) RaiseError("%s", DamagedText(m_catalogue.Path, fullPath));
        // The connection is opened at the first Load and kept for the later ones; a reader never
        // asked for a document opens none.
        if (!m_file) {
            std::string whyNot;
            m_file = IndexFile::Open(m_catalogue.Path, m_catalogue.Collection, whyNot);
            if (!m_file) RaiseError("%s", whyNot);
        }
        // The order matters: the head must be unpacked into m_head before SplitHead can divide it.
        // The first step that fails ends the chain, and out may then be partly filled when the
        // error is raised.
        if (!m_file->Load(covered->Number, m_document) ||
            !m_headPacker.Unpack(m_document.Head, m_head) ||
            !SplitHead(m_head, out.FirstBytes, out.FirstText) ||
            !m_packer.Unpack(m_document.Text, out.Text)) {
            RaiseError("%s", DamagedText(m_catalogue.Path, fullPath));
        }
        out.Charset = m_document.Charset;
    }

private:
    const SearchIndex& m_index;
    const Catalogue& m_catalogue;
    TextPacker m_packer;
    TextPacker m_headPacker;
    std::unique_ptr<IndexFile> m_file;
    StoredDocument m_document;
    std::string m_head;
};

SearchIndex::SearchIndex(std::shared_ptr<Catalogue> catalogue)
    : m_catalogue(std::move(catalogue)) {}

// With no terms the index opens with no candidate at all; SearchSession does this to keep the
// catalogue, and gets its candidates through ForTerms.
std::shared_ptr<const SearchIndex> SearchIndex::Open(const std::string& path,
                                                     const std::string& collection,
                                                     const std::vector<std::string>& terms,
                                                     std::string& whyNot) {
    std::unique_ptr<IndexFile> file = IndexFile::Open(path, collection, whyNot);
    if (!file) return nullptr;
    auto catalogue = std::make_shared<Catalogue>();
    catalogue->Path = path;
    catalogue->Collection = collection;
    catalogue->Dictionary = file->Dictionary();
    catalogue->HeadDictionary = file->HeadDictionary();
    std::shared_ptr<SearchIndex> index(new SearchIndex(catalogue));
    try {
        std::vector<std::pair<DocumentIdentity, std::int64_t>> documents = file->Documents();
        catalogue->Hypertext.reserve(documents.size());
        catalogue->ByNumber.reserve(documents.size());
        for (auto& [identity, number] : documents) {
            // Taken before the entry is appended, so ordinals run from 0 without gaps. Sorting
            // ByNumber later leaves them attached: numbers 7 and 3 get ordinals 0 and 1, and sort
            // to (3, 1), (7, 0).
            const std::size_t ordinal = catalogue->ByNumber.size();
            Documents& kind = identity.Hypertext ? catalogue->Hypertext : catalogue->Text;
            kind[std::move(identity.Path)] = {number, identity.Size, identity.ModifiedNs, ordinal};
            catalogue->ByNumber.emplace_back(number, ordinal);
        }
        std::sort(catalogue->ByNumber.begin(), catalogue->ByNumber.end());
        catalogue->File = std::move(file);
        // Needs ByNumber sorted and File in place, both done just above.
        index->FindCandidates(terms);
    } catch (const EVolscoutError& error) {
        whyNot = error.what();
        return nullptr;
    }
    return index;
}

std::shared_ptr<const SearchIndex> SearchIndex::ForTerms(
    const std::vector<std::string>& terms, std::shared_ptr<const ListedUnchanged> unchanged,
    std::string& whyNot) const {
    std::shared_ptr<SearchIndex> index(new SearchIndex(m_catalogue));
    // Its ordinals must come from this same catalogue, since Look and ListedUnread use them to
    // index this object's vectors.
    index->m_unchanged = std::move(unchanged);
    try {
        index->FindCandidates(terms);
    } catch (const EVolscoutError& error) {
        whyNot = error.what();
        return nullptr;
    }
    return index;
}

void SearchIndex::FindCandidates(const std::vector<std::string>& terms) {
    Catalogue& catalogue = *m_catalogue;
    m_candidate.assign(catalogue.ByNumber.size(), false);
    // A document is a candidate when it may hold any one term: with All
    // Words, how many documents hold each word counts too. A term too
    // short to narrow anything makes every document one.
    const std::lock_guard lock(catalogue.FileMutex);
    for (const std::string& term : terms) {
        // Each term is queried alone and the results are joined; one query of all the terms would
        // demand the trigrams of every one.
        const auto query = TrigramQuery({term});
        if (!query) {
            m_candidate.assign(m_candidate.size(), true);
            break;
        }
        // The search goes only forward through ByNumber, each lookup starting where the last
        // ended, and begins again for each term. With 3, 7, 9 listed and candidates 3 and 9, the
        // second lookup starts at 3.
        auto next = catalogue.ByNumber.begin();
        for (const std::int64_t number : catalogue.File->Candidates(*query)) {
            next = std::lower_bound(
                next, catalogue.ByNumber.end(), number,
                [](const auto& entry, std::int64_t n) { return entry.first < n; });
            if (next != catalogue.ByNumber.end() && next->first == number) {
                m_candidate[next->second] = true;
            }
        }
    }
    // Counted from the marks at the end, so a document found by two terms counts once.
    m_candidates = static_cast<std::size_t>(
        std::count(m_candidate.begin(), m_candidate.end(), true));
}

std::shared_ptr<const SearchIndex::ListedUnchanged> SearchIndex::Unchanged(
    const CollectionListing& listing) const {
    auto unchanged = std::make_shared<ListedUnchanged>();
    unchanged->Ordinals.reserve(listing.FileCount());
    unchanged->Unchanged.assign(DocumentCount(), false);
    std::string fullPath;
    for (const ListedFolder& folder : listing.Folders()) {
        for (const ListedFile& file : folder.Files) {
            // Stays -1 for a file that is unwatchable, not covered or changed. It is pushed all
            // the same, to keep Ordinals in step with the listing's files.
            std::int64_t ordinal = -1;
            if (file.Watchable) {
                fullPath.assign(folder.Path);
                fullPath += file.Name;
                const Covered* covered = Find(fullPath, folder.Mode == FileMode::Hypertext);
                if (covered != nullptr && file.Identity.Size == covered->Size &&
                    SameTime(covered->ModifiedNs, file.Identity.ModifiedNs)) {
                    ordinal = static_cast<std::int64_t>(covered->Ordinal);
                    unchanged->Unchanged[covered->Ordinal] = true;
                }
            }
            unchanged->Ordinals.push_back(ordinal);
        }
    }
    return unchanged;
}

std::vector<bool> SearchIndex::ListedUnread() const {
    std::vector<bool> unread;
    // Without vouched documents the result is empty, not a row of false.
    if (m_unchanged == nullptr) return unread;
    unread.reserve(m_unchanged->Ordinals.size());
    for (const std::int64_t ordinal : m_unchanged->Ordinals) {
        // With ordinals 2, -1, 0 and only document 0 no candidate, this gives false, false, true.
        unread.push_back(ordinal >= 0 && !m_candidate[static_cast<std::size_t>(ordinal)]);
    }
    return unread;
}

const std::string& SearchIndex::Path() const { return m_catalogue->Path; }

std::size_t SearchIndex::DocumentCount() const { return m_catalogue->ByNumber.size(); }

const SearchIndex::Covered* SearchIndex::Find(std::string_view fullPath, bool hypertext) const {
    const Catalogue& catalogue = *m_catalogue;
    // The collection ends in a separator, so "/docs/" does not take "/docs2/a". What follows the
    // prefix is the key the maps use.
    if (!fullPath.starts_with(catalogue.Collection)) return nullptr;
    const Documents& documents = hypertext ? catalogue.Hypertext : catalogue.Text;
    const auto found = documents.find(fullPath.substr(catalogue.Collection.size()));
    return found == documents.end() ? nullptr : &found->second;
}

// A file that is gone, changed or unknown to the index is NotCovered, whatever its trigrams said.
DocumentIndex::Answer SearchIndex::Look(const std::string& fullPath, const OpenFolder* folder,
                                        const std::string& name, bool hypertext) const {
    const Covered* covered = Find(fullPath, hypertext);
    if (covered == nullptr) return Answer::NotCovered;
    // Vouched for since it was listed: its size and time are the index's.
    if (m_unchanged == nullptr || !m_unchanged->Unchanged[covered->Ordinal]) {
        FileIdentity identity;
        const bool identified = folder != nullptr ? folder->Identify(name, identity)
                                                  : IdentifyFile(fullPath, identity);
        if (!identified || identity.Size != covered->Size ||
            !SameTime(covered->ModifiedNs, identity.ModifiedNs)) {
            return Answer::NotCovered;
        }
    }
    // Reached only for an unchanged file: NoMatch drawn from an outdated text could hide a match.
    return m_candidate[covered->Ordinal] ? Answer::Stored : Answer::NoMatch;
}

std::unique_ptr<StoredTextReader> SearchIndex::Reader() const {
    return std::make_unique<Texts>(*this);
}

std::shared_ptr<const SearchIndex> IndexForSearch(const SearchRequest& request,
                                                  const std::string* path, std::string& whyNot) {
    whyNot.clear();
    // The quick scan gets no index even when a path is given.
    if (request.Options.QuickSearch) return nullptr;
    const std::string chosen =
        path != nullptr ? *path : IndexPathFor(request.Collection, request.Config.INDEX);
    FileIdentity identity;
    // Only the usual place may be silently empty; a path that was given goes on to Open, which
    // fills whyNot if it fails.
    if (path == nullptr && !IdentifyFile(chosen, identity)) return nullptr;
    return SearchIndex::Open(chosen, request.Collection,
                             SearchTerms(request.Text, request.Options.AllWords), whyNot);
}
