#pragma once
// What an index of the collection tells the full scan, document by document.
// The index only narrows: a document it covers unchanged (same path, size
// and modification time as when it was built) is either one that cannot
// hold the search text, or one whose stored text the scanner compares as it
// would the file's (the same windows, the same comparisons, the same page
// text), so a search gives the same results with the index as without it.
// Any other document is read from the collection as always. The index itself
// (its file, its store) lives outside the engine; the engine knows it only
// through this interface.

#include <memory>
#include <string>

class OpenFolder;

// The stored text of one document, as the full scan of the file would see it.
struct StoredDocumentText {
    std::string Charset;     // the name of the set it is read in (Charset::ForEncoding)
    std::string FirstBytes;  // DocumentReader::FirstBytes
    std::string FirstText;   // DocumentReader::FirstText
    std::string Text;        // the markup filter's text of the whole document
};

// Reads stored texts for one scanner (one thread).
class StoredTextReader {
public:
    virtual ~StoredTextReader() = default;
    // The stored text of the document at fullPath, which Look answered
    // Stored for. Throws EVolscoutError when the index cannot give it
    // (damage): the scanner then reads the file instead.
    virtual void Load(const std::string& fullPath, StoredDocumentText& out) = 0;
};

class DocumentIndex {
public:
    enum class Answer {
        NotCovered,  // read the file: new, changed, or not in the index
        NoMatch,     // covered unchanged, and cannot hold the search text
        Stored,      // covered unchanged: compare its stored text
    };
    virtual ~DocumentIndex() = default;
    // The document at fullPath, the file name of folder (null: by its path),
    // scanned as hypertext or as a text file. NoMatch only when it can hold
    // none of the search's terms (with All Words, how many documents hold
    // each word weighs in the order). Called from every scanning thread at
    // once.
    virtual Answer Look(const std::string& fullPath, const OpenFolder* folder,
                        const std::string& name, bool hypertext) const = 0;
    // A reader for one scanner.
    virtual std::unique_ptr<StoredTextReader> Reader() const = 0;
};
