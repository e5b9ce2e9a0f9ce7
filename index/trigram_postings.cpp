#include "index/trigram_postings.h"

#include <algorithm>
#include <bit>

#include "engine/accent_fold.h"

namespace {

constexpr std::uint64_t KeyMask = (std::uint64_t{1} << 63) - 1;
constexpr std::uint64_t Taken = std::uint64_t{1} << 63;
constexpr std::size_t ChecksumBytes = 4;
// Numbers far above any collection's documents are damage.
constexpr std::int64_t MostNumber = std::int64_t{1} << 48;

// The three characters of an ASCII trigram's key, 7 bits each: where it is
// in the tables kept for those (most of a collection's trigrams).
constexpr std::uint64_t NotAscii =
    ~((std::uint64_t{0x7F} << 42) | (std::uint64_t{0x7F} << 21) | 0x7F);
constexpr std::size_t AsciiTrigrams = std::size_t{1} << 21;

bool IsAscii(std::uint64_t key) {
    return (key & NotAscii) == 0;
}

std::size_t AsciiIndex(std::uint64_t key) {
    return static_cast<std::size_t>(((key >> 28) & (0x7F << 14)) | ((key >> 14) & (0x7F << 7)) |
                                    (key & 0x7F));
}

// Calls each(key) for each trigram of text, in order: each character (a
// byte that is not a UTF-8 continuation byte, and the continuation bytes
// after it) taken to its code point, 21 bits of it. Continuation bytes
// before any character are left out. Spaces: every run of characters up to
// U+0020 and no-break spaces taken for one space, as FoldForTrigrams takes
// them.
template <bool Spaces = false, typename Each>
void ForEachTrigramKey(std::string_view text, Each&& each) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::uint64_t key = 0;
    std::size_t characters = 0;
    bool lastIsSpace = false;
    for (std::size_t i = 0; i < size;) {
        const unsigned b = bytes[i++];
        std::uint32_t code = b;
        if (b >= 0x80) {
            if (b < 0xC0) continue;
            code = b >= 0xF0 ? b & 0x07u : b >= 0xE0 ? b & 0x0Fu : b & 0x1Fu;
            while (i < size && (bytes[i] & 0xC0) == 0x80) code = (code << 6) | (bytes[i++] & 0x3Fu);
        }
        if constexpr (Spaces) {
            if (code <= 0x20 || code == 0xA0) {
                if (lastIsSpace) continue;
                code = 0x20;
                lastIsSpace = true;
            } else {
                lastIsSpace = false;
            }
        }
        key = ((key << 21) | (code & 0x1FFFFF)) & KeyMask;
        if (++characters >= 3) each(key);
    }
}

// value in LEB128 into bytes (room for 10); returns how many.
std::size_t EncodeVarint(std::uint64_t value, char* bytes) {
    std::size_t size = 0;
    while (value >= 0x80) {
        bytes[size++] = static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    bytes[size++] = static_cast<char>(value);
    return size;
}

void AppendVarint(std::string& out, std::uint64_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
        return;
    }
    char bytes[10];
    out.append(bytes, EncodeVarint(value, bytes));
}

// Appends the numbers of deltas (each above the one before, the first
// above 0) to numbers; false when they are not well formed.
bool AppendNumbers(std::string_view deltas, std::vector<std::int64_t>& numbers) {
    std::int64_t last = 0;
    const auto* at = reinterpret_cast<const unsigned char*>(deltas.data());
    const auto* end = at + deltas.size();
    while (at < end) {
        std::uint64_t delta = 0;
        int shift = 0;
        for (;;) {
            if (at == end || shift > 56) return false;
            const unsigned char b = *at++;
            delta |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            shift += 7;
            if (b < 0x80) break;
        }
        if (delta == 0 || delta > static_cast<std::uint64_t>(MostNumber - last)) return false;
        last += static_cast<std::int64_t>(delta);
        numbers.push_back(last);
    }
    return true;
}

// The checksum is FNV-1a, 64 bits, over the key's eight bytes (low first)
// and the blob's bytes, folded to 32 bits. Begun, carried on and finished
// apart so that the postings gathered carry theirs along.
std::uint64_t ChecksumStart(std::uint64_t key) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<unsigned char>(key >> (8 * i));
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::uint64_t ChecksumGo(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::uint32_t ChecksumEnd(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t Checksum(std::uint64_t key, std::string_view bytes) {
    return ChecksumEnd(ChecksumGo(ChecksumStart(key), bytes));
}

void AppendChecksum(std::string& blob, std::uint32_t checksum) {
    for (std::size_t i = 0; i < ChecksumBytes; ++i) blob += static_cast<char>(checksum >> (8 * i));
}

std::size_t TableSizeFor(std::size_t entries) {
    return std::bit_ceil(std::max<std::size_t>(64, 2 * entries));
}

std::size_t SlotOf(std::uint64_t key, int shift) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift);
}

}  // namespace

std::uint64_t TrigramKey(std::string_view trigram) {
    std::uint64_t last = 0;
    ForEachTrigramKey(trigram, [&](std::uint64_t key) { last = key; });
    return last;
}

std::span<const std::uint64_t> TrigramKeys::Of(std::string_view folded) {
    return Collect<false>(folded);
}

std::span<const std::uint64_t> TrigramKeys::OfText(std::string_view text) {
    // FoldForTrigrams folds, then takes the spaces: the spaces are taken
    // here, on the way.
    m_folded.clear();
    AppendFolded(text, FoldMode{}, m_folded);
    return Collect<true>(m_folded);
}

// ForEachTrigramKey, with each key kept once: the keys of ASCII trigrams
// (the last three characters' codes below 0x80) by a bit each, tested and
// set without a branch, the others in the hash table.
template <bool Spaces>
std::span<const std::uint64_t> TrigramKeys::Collect(std::string_view text) {
    // Those of the text before, taken out of the table of ASCII trigrams.
    for (std::size_t i = 0; i < m_count; ++i) {
        if (IsAscii(m_keys[i])) {
            const std::size_t index = AsciiIndex(m_keys[i]);
            m_ascii[index >> 6] &= ~(std::uint64_t{1} << (index & 63));
        }
    }
    m_count = 0;
    if (m_ascii.empty()) m_ascii.resize(AsciiTrigrams / 64);
    // At most one trigram per byte.
    if (m_keys.size() < text.size()) m_keys.resize(text.size());
    // The others' table sized to the text, so that a short one works in a
    // small table (the table of the longest text met would make every
    // look-up a cache miss), and grown as it fills.
    Resize(TableSizeFor(std::min<std::size_t>(text.size() / 16, std::size_t{1} << 12)));

    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::uint64_t* const keys = m_keys.data();
    std::size_t count = 0;
    std::uint64_t key = 0;
    std::uint32_t index = 0;  // the last ASCII codes, 7 bits each
    unsigned ascii = 0;       // how many of the last three characters are ASCII
    std::size_t characters = 0;
    bool lastIsSpace = false;
    for (std::size_t i = 0; i < size;) {
        const unsigned b = bytes[i++];
        std::uint32_t code = b;
        if (b >= 0x80) [[unlikely]] {
            if (b < 0xC0) continue;
            code = b >= 0xF0 ? b & 0x07u : b >= 0xE0 ? b & 0x0Fu : b & 0x1Fu;
            while (i < size && (bytes[i] & 0xC0) == 0x80) code = (code << 6) | (bytes[i++] & 0x3Fu);
            code &= 0x1FFFFF;
        }
        if constexpr (Spaces) {
            const bool space = code <= 0x20 || code == 0xA0;
            if (space && lastIsSpace) continue;
            lastIsSpace = space;
            code = space ? 0x20 : code;
        }
        key = ((key << 21) | code) & KeyMask;
        if (code < 0x80) [[likely]] {
            index = ((index << 7) | code) & 0x1FFFFF;
            ascii += ascii < 3 ? 1 : 0;
        } else {
            ascii = 0;
        }
        if (++characters < 3) continue;
        if (ascii == 3) [[likely]] {
            std::uint64_t& word = m_ascii[index >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (index & 63);
            keys[count] = key;
            count += (word & bit) == 0 ? 1 : 0;
            word |= bit;
        } else {
            m_count = count;
            if (Insert(key)) keys[count++] = key;
        }
    }
    m_count = count;
    return {keys, count};
}

void TrigramKeys::Resize(std::size_t size) {
    if (m_table.size() < size) m_table.resize(size);
    std::fill(m_table.begin(), m_table.begin() + static_cast<std::ptrdiff_t>(size), 0);
    m_shift = 64 - std::countr_zero(size);
    m_used = 0;
}

bool TrigramKeys::Insert(std::uint64_t key) {
    const std::size_t mask = (std::size_t{1} << (64 - m_shift)) - 1;
    const std::uint64_t stored = key | Taken;
    for (std::size_t slot = SlotOf(key, m_shift);; slot = (slot + 1) & mask) {
        if (m_table[slot] == stored) return false;
        if (m_table[slot] == 0) {
            m_table[slot] = stored;
            break;
        }
    }
    if (2 * ++m_used > mask + 1) {
        // Twice the size, with the keys met so far.
        Resize(2 * (mask + 1));
        for (std::size_t i = 0; i < m_count; ++i) {
            if (!IsAscii(m_keys[i])) Insert(m_keys[i]);
        }
        Insert(key);
    }
    return true;
}

std::size_t TrigramPostings::Slot(std::uint64_t key) const {
    const std::size_t mask = m_table.size() - 1;
    std::size_t slot = SlotOf(key, m_shift);
    while (m_table[slot].Index != 0 && m_table[slot].Key != key) slot = (slot + 1) & mask;
    return slot;
}

void TrigramPostings::Grow() {
    const std::size_t size = TableSizeFor(std::max<std::size_t>(1024, 2 * m_others));
    std::vector<Entry> old(size);
    old.swap(m_table);
    m_shift = 64 - std::countr_zero(size);
    for (const Entry& entry : old) {
        if (entry.Index != 0) m_table[Slot(entry.Key)] = entry;
    }
}

void TrigramPostings::Add(std::int64_t number, std::span<const std::uint64_t> keys) {
    if (m_ascii.empty()) m_ascii.resize(AsciiTrigrams);
    // Most look-ups miss the caches: each key's slot, then its posting, asked
    // for a few keys ahead.
    constexpr std::size_t SlotAhead = 16;
    constexpr std::size_t PostingAhead = 8;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k + SlotAhead < keys.size() && IsAscii(keys[k + SlotAhead])) {
            __builtin_prefetch(&m_ascii[AsciiIndex(keys[k + SlotAhead])]);
        }
        if (k + PostingAhead < keys.size() && IsAscii(keys[k + PostingAhead])) {
            const std::uint32_t ahead = m_ascii[AsciiIndex(keys[k + PostingAhead])];
            if (ahead != 0) __builtin_prefetch(&m_postings[ahead - 1]);
        }
        const std::uint64_t key = keys[k];
        std::uint32_t* index = nullptr;
        if (IsAscii(key)) {
            index = &m_ascii[AsciiIndex(key)];
        } else {
            if (2 * (m_others + 1) > m_table.size()) Grow();
            Entry& entry = m_table[Slot(key)];
            if (entry.Index == 0) {
                entry.Key = key;
                ++m_others;
            }
            index = &entry.Index;
        }
        if (*index == 0) {
            m_postings.push_back({key, 0, ChecksumStart(key), {}});
            *index = static_cast<std::uint32_t>(m_postings.size());
        }
        Posting& posting = m_postings[*index - 1];
        // The checksum takes the delta's bytes as they are made, not read
        // back from the posting's own (mostly out of the caches: a write
        // there need not be waited for, a read must).
        char bytes[10];
        const std::size_t size =
            EncodeVarint(static_cast<std::uint64_t>(number - posting.Last), bytes);
        posting.Checksum = ChecksumGo(posting.Checksum, std::string_view(bytes, size));
        posting.Deltas.append(bytes, size);
        posting.Last = number;
    }
}

bool TrigramPostings::Merge(
    std::vector<TrigramPostings>& parts,
    const std::function<bool(std::uint64_t, const std::vector<std::int64_t>&)>& each) {
    struct Entry {
        std::uint64_t Key;
        std::uint32_t Part;
        std::uint32_t Index;
    };
    std::vector<Entry> entries;
    std::size_t count = 0;
    for (const TrigramPostings& part : parts) count += part.m_postings.size();
    entries.reserve(count);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        parts[p].m_table = {};
        parts[p].m_ascii = {};
        for (std::size_t i = 0; i < parts[p].m_postings.size(); ++i) {
            entries.push_back({parts[p].m_postings[i].Key, static_cast<std::uint32_t>(p),
                               static_cast<std::uint32_t>(i)});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Part < b.Part;
    });
    std::vector<std::int64_t> numbers;
    bool going = true;
    for (std::size_t at = 0; at < entries.size() && going;) {
        const std::uint64_t key = entries[at].Key;
        numbers.clear();
        for (; at < entries.size() && entries[at].Key == key; ++at) {
            std::string& deltas = parts[entries[at].Part].m_postings[entries[at].Index].Deltas;
            const auto middle = static_cast<std::ptrdiff_t>(numbers.size());
            AppendNumbers(deltas, numbers);  // made by Add: well formed
            std::string().swap(deltas);
            if (middle > 0)
                std::inplace_merge(numbers.begin(), numbers.begin() + middle, numbers.end());
        }
        going = each(key, numbers);
    }
    for (TrigramPostings& part : parts) part = TrigramPostings();
    return going;
}

bool TrigramPostings::Blobs(const std::function<bool(std::uint64_t, std::string_view)>& each) {
    m_table = {};
    m_ascii = {};
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
    order.reserve(m_postings.size());
    for (std::size_t i = 0; i < m_postings.size(); ++i) {
        order.emplace_back(m_postings[i].Key, static_cast<std::uint32_t>(i));
    }
    std::sort(order.begin(), order.end());
    bool going = true;
    // In the keys' order the postings are met at random: each asked for a
    // few ahead, then its bytes.
    constexpr std::size_t PostingAhead = 16;
    constexpr std::size_t BytesAhead = 8;
    for (std::size_t i = 0; i < order.size() && going; ++i) {
        if (i + PostingAhead < order.size()) {
            __builtin_prefetch(&m_postings[order[i + PostingAhead].second]);
        }
        if (i + BytesAhead < order.size()) {
            __builtin_prefetch(m_postings[order[i + BytesAhead].second].Deltas.data());
        }
        Posting& posting = m_postings[order[i].second];
        AppendChecksum(posting.Deltas, ChecksumEnd(posting.Checksum));
        going = each(order[i].first, posting.Deltas);
        std::string().swap(posting.Deltas);
    }
    *this = TrigramPostings();
    return going;
}

std::string EncodePostings(std::uint64_t key, const std::vector<std::int64_t>& numbers) {
    std::string blob;
    blob.reserve(numbers.size() + ChecksumBytes + 4);
    std::int64_t last = 0;
    for (const std::int64_t number : numbers) {
        AppendVarint(blob, static_cast<std::uint64_t>(number - last));
        last = number;
    }
    AppendChecksum(blob, Checksum(key, blob));
    return blob;
}

bool DecodePostings(std::uint64_t key, std::string_view blob, std::vector<std::int64_t>& numbers) {
    numbers.clear();
    if (blob.size() < ChecksumBytes) return false;
    const std::string_view deltas = blob.substr(0, blob.size() - ChecksumBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < ChecksumBytes; ++i) {
        stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(deltas.end()[i]))
                  << (8 * i);
    }
    if (stored != Checksum(key, deltas) || !AppendNumbers(deltas, numbers)) {
        numbers.clear();
        return false;
    }
    return true;
}
