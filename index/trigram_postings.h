#pragma once
// The index's narrowing structure: for each trigram of the folded texts
// (trigram_filter.h), the numbers of the documents that hold it. The index
// builder gathers the postings of the documents it reads in their order
// (TrigramPostings), and the writer stores one blob per trigram as they
// stand (Blobs; postings gathered apart are merged first, EncodePostings);
// a search reads the blobs of its trigrams back (DecodePostings) and keeps
// the documents common to all.
//
// A trigram's key is its three characters' code points, 21 bits each, so
// that two trigrams never share a key. A blob is the document numbers,
// ascending, each as its distance from the one before in LEB128, then a
// checksum of the key and those bytes: a blob that is cut, garbled or filed
// under another key is told, never read as other numbers.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The key of a trigram (three characters of UTF-8).
std::uint64_t TrigramKey(std::string_view trigram);

// The distinct trigram keys of one folded text, in the order first met.
// One per thread: its tables are reused from text to text.
// What they give is valid until the next call.
class TrigramKeys {
public:
    std::span<const std::uint64_t> Of(std::string_view folded);
    // The same for a text not yet folded: Of(FoldForTrigrams(text)), with
    // one pass over it less.
    std::span<const std::uint64_t> OfText(std::string_view text);

private:
    template <bool Spaces>
    std::span<const std::uint64_t> Collect(std::string_view text);
    bool Insert(std::uint64_t key);
    void Resize(std::size_t size);

    // ASCII trigrams met (most of any text), one bit each; the others by
    // key, with its top bit set (0 for none).
    std::vector<std::uint64_t> m_ascii;
    std::vector<std::uint64_t> m_table;
    std::size_t m_used = 0;
    int m_shift = 64;
    std::vector<std::uint64_t> m_keys;  // the first m_count of them
    std::size_t m_count = 0;
    std::string m_folded;
};

// The postings of the documents one thread reads. Each document is added
// once, with a number above those added before it.
class TrigramPostings {
public:
    void Add(std::int64_t number, std::span<const std::uint64_t> keys);
    bool Empty() const { return m_postings.empty(); }

    // Gives each key, ascending, with the blob EncodePostings makes of its
    // numbers (those of one thread need no merge: its deltas are the blob's);
    // the postings are emptied. Stops and returns false as soon as each
    // returns false.
    bool Blobs(const std::function<bool(std::uint64_t, std::string_view)>& each);

    // Gives each key of parts, ascending, with the numbers every part holds
    // for it (no number is in two parts), ascending; the parts are emptied.
    // Stops and returns false as soon as each returns false.
    static bool Merge(
        std::vector<TrigramPostings>& parts,
        const std::function<bool(std::uint64_t, const std::vector<std::int64_t>&)>& each);

private:
    struct Posting {
        std::uint64_t Key = 0;
        std::int64_t Last = 0;
        std::uint64_t Checksum = 0;  // of the key and the deltas so far, not yet finished
        std::string Deltas;          // LEB128, the first from 0
    };
    std::size_t Slot(std::uint64_t key) const;
    void Grow();

    struct Entry {
        std::uint64_t Key = 0;
        std::uint32_t Index = 0;
    };
    std::vector<Posting> m_postings;
    // Where each trigram's posting is (an index into m_postings plus one, 0
    // for none): those of ASCII trigrams by their characters, the others by
    // key.
    std::vector<std::uint32_t> m_ascii;
    std::vector<Entry> m_table;
    std::size_t m_others = 0;
    int m_shift = 64;
};

// The blob stored for key: numbers must be ascending and above 0.
std::string EncodePostings(std::uint64_t key, const std::vector<std::int64_t>& numbers);
// The numbers of a blob stored for key (replacing numbers); false when it is
// not a whole blob of that key.
bool DecodePostings(std::uint64_t key, std::string_view blob, std::vector<std::int64_t>& numbers);
