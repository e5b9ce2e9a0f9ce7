#include "index/search_index.h"

#include <algorithm>

#include "index/document_head.h"
#include "index/index_file.h"
#include "index/index_location.h"
#include "index/packed_text.h"
#include "index/trigram_filter.h"
#include "engine/match_finder.h"
#include "platform/dir_listing.h"
#include "platform/error.h"
#include "platform/translation.h"

namespace {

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
        std::unordered_map<std::int64_t, Covered*> byNumber;
        for (auto& [identity, number] : file->Documents()) {
            Covered& covered = index->m_documents[Key(identity.Path, identity.Hypertext)];
            covered = {number, identity.Size, identity.ModifiedNs, false};
            byNumber[number] = &covered;
        }
        // A document is a candidate when it may hold any one term: with All
        // Words, how many documents hold each word counts too. A term too
        // short to narrow anything makes every document one.
        for (const std::string& term : terms) {
            const auto query = TrigramQuery({term});
            if (!query) {
                for (auto& [relative, covered] : index->m_documents) covered.Candidate = true;
                break;
            }
            for (const std::int64_t number : file->Candidates(*query)) {
                const auto found = byNumber.find(number);
                if (found != byNumber.end()) found->second->Candidate = true;
            }
        }
    } catch (const EVolscoutError& error) {
        whyNot = error.what();
        return nullptr;
    }
    index->m_candidates = static_cast<std::size_t>(
        std::count_if(index->m_documents.begin(), index->m_documents.end(),
                      [](const auto& entry) { return entry.second.Candidate; }));
    return index;
}

std::string SearchIndex::Key(std::string_view relativePath, bool hypertext) {
    std::string key(1, hypertext ? 'h' : 't');
    key += relativePath;
    return key;
}

const SearchIndex::Covered* SearchIndex::Find(const std::string& fullPath, bool hypertext) const {
    if (!fullPath.starts_with(m_collection)) return nullptr;
    const auto found =
        m_documents.find(Key(std::string_view(fullPath).substr(m_collection.size()), hypertext));
    return found == m_documents.end() ? nullptr : &found->second;
}

DocumentIndex::Answer SearchIndex::Look(const std::string& fullPath, const OpenFolder* folder,
                                        const std::string& name, bool hypertext) const {
    const Covered* covered = Find(fullPath, hypertext);
    if (covered == nullptr) return Answer::NotCovered;
    FileIdentity identity;
    const bool identified =
        folder != nullptr ? folder->Identify(name, identity) : IdentifyFile(fullPath, identity);
    if (!identified || identity != FileIdentity{covered->Size, covered->ModifiedNs}) {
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
