#pragma once
// The index's narrowing structure: for each trigram of the folded texts
// (trigram_filter.h), the numbers of the documents that hold it. The index
// builder's reading threads each gather the postings of the documents they
// read (TrigramPostings), the writer merges them once and stores one blob
// per trigram (EncodePostings); a search reads the blobs of its trigrams
// back (DecodePostings) and keeps the documents common to all.
//
// A trigram's key is its three characters' code points, 21 bits each, so
// that two trigrams never share a key. A blob is the document numbers,
// ascending, each as its distance from the one before in LEB128, then a
// checksum of the key and those bytes: a blob that is cut, garbled or filed
// under another key is told, never read as other numbers.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The key of a trigram (three characters of UTF-8).
std::uint64_t TrigramKey(std::string_view trigram);

// The distinct trigram keys of one folded text, in the order first met.
// One per thread: its tables are reused from text to text.
class TrigramKeys {
public:
    const std::vector<std::uint64_t>& Of(std::string_view folded);

private:
    bool Insert(std::uint64_t key);
    void Resize(std::size_t size);

    std::vector<std::uint64_t> m_table;  // a key with its top bit set, or 0 for none
    std::size_t m_used = 0;
    int m_shift = 64;
    std::vector<std::uint64_t> m_keys;
};

// The postings of the documents one thread reads. Each document is added
// once, with a number above those added before it.
class TrigramPostings {
public:
    void Add(std::int64_t number, const std::vector<std::uint64_t>& keys);
    bool Empty() const { return m_postings.empty(); }

    // Gives each key of parts, ascending, with the numbers every part holds
    // for it (no number is in two parts), ascending; the parts are emptied.
    // Stops and returns false as soon as each returns false.
    static bool Merge(std::vector<TrigramPostings>& parts,
                      const std::function<bool(std::uint64_t, const std::vector<std::int64_t>&)>& each);

private:
    struct Posting {
        std::uint64_t Key = 0;
        std::int64_t Last = 0;
        std::string Deltas;  // LEB128, the first from 0
    };
    std::size_t Slot(std::uint64_t key) const;
    void Grow();

    std::vector<Posting> m_postings;
    // Index into m_postings plus one, 0 for none.
    std::vector<std::uint32_t> m_table;
    int m_shift = 64;
};

// The blob stored for key: numbers must be ascending and above 0.
std::string EncodePostings(std::uint64_t key, const std::vector<std::int64_t>& numbers);
// The numbers of a blob stored for key (replacing numbers); false when it is
// not a whole blob of that key.
bool DecodePostings(std::uint64_t key, std::string_view blob, std::vector<std::int64_t>& numbers);
