#include "index/search_index.h"

#include <algorithm>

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
    if (nowNs % Second != 0) return false;
    const std::int64_t apart = keptNs / Second - nowNs / Second;
    return apart >= -2 && apart <= 2;
}

std::string DamagedText(const std::string& path, const std::string& why) {
    return FormatMessage(Translate("Index", "%s is damaged"), path) + ": " + why;
}

}  // namespace

// One scanner's reader: a connection of its own to the file, and a packer
// with the collection's dictionary.
class SearchIndex::Texts : public StoredTextReader {
public:
    explicit Texts(const SearchIndex& index)
        : m_index(index), m_packer(index.m_dictionary), m_headPacker(index.m_headDictionary) {}

    void Load(const std::string& fullPath, bool hypertext, StoredDocumentText& out) override {
        const Covered* covered = m_index.Find(fullPath, hypertext);
        if (covered == nullptr) RaiseError("%s", DamagedText(m_index.m_path, fullPath));
        if (!m_file) {
            std::string whyNot;
            m_file = IndexFile::Open(m_index.m_path, m_index.m_collection, whyNot);
            if (!m_file) RaiseError("%s", whyNot);
        }
        if (!m_file->Load(covered->Number, m_document) ||
            !m_headPacker.Unpack(m_document.Head, m_head) ||
            !SplitHead(m_head, out.FirstBytes, out.FirstText) ||
            !m_packer.Unpack(m_document.Text, out.Text)) {
            RaiseError("%s", DamagedText(m_index.m_path, fullPath));
        }
        out.Charset = m_document.Charset;
    }

private:
    const SearchIndex& m_index;
    TextPacker m_packer;
    TextPacker m_headPacker;
    std::unique_ptr<IndexFile> m_file;
    StoredDocument m_document;
    std::string m_head;
};

std::shared_ptr<const SearchIndex> SearchIndex::Open(const std::string& path,
                                                     const std::string& collection,
                                                     const std::vector<std::string>& terms,
                                                     std::string& whyNot) {
    std::unique_ptr<IndexFile> file = IndexFile::Open(path, collection, whyNot);
    if (!file) return nullptr;
    std::shared_ptr<SearchIndex> index(
        new SearchIndex(path, collection, file->Dictionary(), file->HeadDictionary()));
    try {
        std::vector<std::pair<DocumentIdentity, std::int64_t>> documents = file->Documents();
        index->m_hypertext.reserve(documents.size());
        // By number, ascending as the candidates come.
        std::vector<std::pair<std::int64_t, Covered*>> byNumber;
        byNumber.reserve(documents.size());
        for (auto& [identity, number] : documents) {
            Covered& covered =
                (identity.Hypertext ? index->m_hypertext : index->m_text)[std::move(identity.Path)];
            covered = {number, identity.Size, identity.ModifiedNs, false};
            byNumber.emplace_back(number, &covered);
        }
        std::sort(byNumber.begin(), byNumber.end());
        // A document is a candidate when it may hold any one term: with All
        // Words, how many documents hold each word counts too. A term too
        // short to narrow anything makes every document one.
        for (const std::string& term : terms) {
            const auto query = TrigramQuery({term});
            if (!query) {
                for (auto& [number, covered] : byNumber) covered->Candidate = true;
                break;
            }
            auto next = byNumber.begin();
            for (const std::int64_t number : file->Candidates(*query)) {
                next = std::lower_bound(
                    next, byNumber.end(), number,
                    [](const auto& entry, std::int64_t n) { return entry.first < n; });
                if (next != byNumber.end() && next->first == number) next->second->Candidate = true;
            }
        }
    } catch (const EVolscoutError& error) {
        whyNot = error.what();
        return nullptr;
    }
    for (const Documents* documents : {&index->m_hypertext, &index->m_text}) {
        for (const auto& [path, covered] : *documents) index->m_candidates += covered.Candidate;
    }
    return index;
}

const SearchIndex::Covered* SearchIndex::Find(const std::string& fullPath, bool hypertext) const {
    if (!fullPath.starts_with(m_collection)) return nullptr;
    const Documents& documents = hypertext ? m_hypertext : m_text;
    const auto found = documents.find(std::string_view(fullPath).substr(m_collection.size()));
    return found == documents.end() ? nullptr : &found->second;
}

DocumentIndex::Answer SearchIndex::Look(const std::string& fullPath, const OpenFolder* folder,
                                        const std::string& name, bool hypertext) const {
    const Covered* covered = Find(fullPath, hypertext);
    if (covered == nullptr) return Answer::NotCovered;
    FileIdentity identity;
    const bool identified =
        folder != nullptr ? folder->Identify(name, identity) : IdentifyFile(fullPath, identity);
    if (!identified || identity.Size != covered->Size ||
        !SameTime(covered->ModifiedNs, identity.ModifiedNs)) {
        return Answer::NotCovered;
    }
    return covered->Candidate ? Answer::Stored : Answer::NoMatch;
}

std::unique_ptr<StoredTextReader> SearchIndex::Reader() const {
    return std::make_unique<Texts>(*this);
}

std::shared_ptr<const SearchIndex> IndexForSearch(const SearchRequest& request,
                                                  const std::string* path, std::string& whyNot) {
    whyNot.clear();
    if (request.Options.QuickSearch) return nullptr;
    const std::string chosen =
        path != nullptr ? *path : IndexPathFor(request.Collection, request.Config.INDEX);
    FileIdentity identity;
    if (path == nullptr && !IdentifyFile(chosen, identity)) return nullptr;
    return SearchIndex::Open(chosen, request.Collection,
                             SearchTerms(request.Text, request.Options.AllWords), whyNot);
}
