#pragma once
// An index opened for one search: the engine's DocumentIndex over an index
// file. At its opening it reads which documents the index covers and, from
// the trigrams, which of them can hold any of the search's terms; during the
// run it tells the scanners, document by document, whether the file changed
// since the index was built (its size and modification time), and gives
// them the stored texts, each scanner through a connection of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/document_index.h"
#include "engine/search_request.h"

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

    const std::string& Path() const { return m_path; }
    // How many documents it covers, and how many of them may hold a term.
    std::size_t DocumentCount() const { return m_hypertext.size() + m_text.size(); }
    std::size_t Candidates() const { return m_candidates; }

    Answer Look(const std::string& fullPath, const OpenFolder* folder, const std::string& name,
                bool hypertext) const override;
    std::unique_ptr<StoredTextReader> Reader() const override;

private:
    struct Covered {
        std::int64_t Number = 0;
        std::uint64_t Size = 0;
        std::int64_t ModifiedNs = 0;
        bool Candidate = false;
    };
    SearchIndex(std::string path, std::string collection, std::string dictionary,
                std::string headDictionary)
        : m_path(std::move(path)),
          m_collection(std::move(collection)),
          m_dictionary(std::move(dictionary)),
          m_headDictionary(std::move(headDictionary)) {}
    // The document at fullPath read as hypertext or as a text file, if the
    // index covers it.
    const Covered* Find(const std::string& fullPath, bool hypertext) const;
    // Looked up by a view of the path, without a copy.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>()(path);
        }
    };
    using Documents = std::unordered_map<std::string, Covered, PathHash, std::equal_to<>>;

    class Texts;
    std::string m_path;
    std::string m_collection;
    std::string m_dictionary;
    std::string m_headDictionary;
    // By path relative to the collection, those read as hypertext and
    // those read as text files (a name both patterns take is both).
    Documents m_hypertext;
    Documents m_text;
    std::size_t m_candidates = 0;
};

// The index a search of request uses: the one at path when given (--index),
// else the collection's own (IndexPathFor, VOLSCOUT.CFG's INDEX). Null when
// the search reads every file: a quick scan, no index at the usual places,
// or one that cannot be trusted, when whyNot says why in the reader's
// language (empty when there simply is none).
std::shared_ptr<const SearchIndex> IndexForSearch(const SearchRequest& request,
                                                  const std::string* path, std::string& whyNot);
