#include "index/trigram_filter.h"

#include <algorithm>
#include <set>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "engine/accent_fold.h"
#include "engine/charset.h"
#include "engine/search_needles.h"
#include "platform/code_page.h"

std::string FoldForTrigrams(std::string_view text) {
    std::string characters;
    AppendFolded(text, FoldMode{}, characters);
    std::string folded;
    folded.reserve(characters.size());
    bool lastIsSpace = false;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const auto c = static_cast<unsigned char>(characters[at]);
        // Bytes below 33 as the scan reads them; a no-break space too, which
        // the page reads as one where it is written as a reference.
        const bool nbsp = c == 0xC2 && at + 1 < characters.size() &&
                          static_cast<unsigned char>(characters[at + 1]) == 0xA0;
        if (c <= ' ' || nbsp) {
            if (!lastIsSpace) folded += ' ';
            lastIsSpace = true;
            at += nbsp ? 1 : 0;
            continue;
        }
        folded += static_cast<char>(c);
        lastIsSpace = false;
    }
    return folded;
}

namespace {

// Whether the scan's comparison with the old entity form of a search text
// may meet c written as an entity the page does not read ("&EACUTE;",
// "&Amp;"): the characters that form gives an entity, in either case.
bool HasEntityForm(char32_t c) {
    static const std::set<char32_t> characters = [] {
        std::set<char32_t> set;
        for (int b = 0; b < 256; ++b) {
            if (*EntityTable[b] == '\0') continue;
            const char32_t character = AnsiToCodePoint(static_cast<unsigned char>(b));
            set.insert(character);
            set.insert(FoldCase(character));
        }
        return set;
    }();
    return characters.contains(c) || characters.contains(FoldCase(c));
}

}  // namespace

std::string TrigramSource(std::string_view pageText, std::string_view filtered,
                          const Charset& charset) {
    std::string source(pageText);
    if (filtered.find('&') == std::string_view::npos) return source;
    source += ' ';
    AppendUnicode(filtered, charset, false, source);
    return source;
}

std::optional<std::string> TrigramQuery(const std::vector<std::string>& terms) {
    std::set<std::string> trigrams;
    const auto addTrigrams = [&](std::string_view piece) {
        const std::string folded = FoldForTrigrams(piece);
        // Where each character of the folded piece starts.
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < folded.size(); ++i) {
            if ((static_cast<unsigned char>(folded[i]) & 0xC0) != 0x80) starts.push_back(i);
        }
        starts.push_back(folded.size());
        for (std::size_t k = 0; k + 3 < starts.size(); ++k) {
            trigrams.insert(folded.substr(starts[k], starts[k + 3] - starts[k]));
        }
    };
    for (const std::string& term : terms) {
        // A match of the old entity form holds the text between such
        // characters as it stands, but neither them nor what is next to
        // them: only the pieces between them narrow.
        std::size_t pieceStart = 0;
        for (std::size_t at = 0; at < term.size();) {
            const std::size_t start = at;
            if (HasEntityForm(NextUtf8(term, at))) {
                addTrigrams(std::string_view(term).substr(pieceStart, start - pieceStart));
                pieceStart = at;
            }
        }
        addTrigrams(std::string_view(term).substr(pieceStart));
    }
    if (trigrams.empty()) return std::nullopt;
    std::string query;
    for (const std::string& trigram : trigrams) {
        if (!query.empty()) query += " AND ";
        query += '"';
        for (const char c : trigram) {
            if (c == '"') query += '"';
            query += c;
        }
        query += '"';
    }
    return query;
}

namespace {

// The trigrams of one text met so far, by a key of their bytes (those of at
// most 7 bytes: every one of a Latin or Greek text) or as text. Kept per
// thread and emptied by a new stamp, not cleared.
class TrigramSet {
public:
    void Start() {
        if (m_keys.empty()) Resize(1 << 14);
        if (++m_stamp == 0) {
            std::fill(m_stamps.begin(), m_stamps.end(), 0);
            m_stamp = 1;
        }
        m_count = 0;
        m_longer.clear();
    }
    // Whether the trigram is new.
    bool Insert(std::string_view trigram) {
        if (trigram.size() > 7) return m_longer.insert(trigram).second;
        std::uint64_t key = 0;
        std::memcpy(&key, trigram.data(), trigram.size());
        key = (key << 8) | trigram.size();
        std::size_t slot = Slot(key);
        while (m_stamps[slot] == m_stamp) {
            if (m_keys[slot] == key) return false;
            slot = (slot + 1) & (m_keys.size() - 1);
        }
        m_stamps[slot] = m_stamp;
        m_keys[slot] = key;
        if (2 * ++m_count > m_keys.size()) Grow();
        return true;
    }

private:
    std::size_t Slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & (m_keys.size() - 1);
    }
    void Resize(std::size_t size) {
        m_keys.assign(size, 0);
        m_stamps.assign(size, 0);
    }
    void Grow() {
        std::vector<std::uint64_t> keys;
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (m_stamps[i] == m_stamp) keys.push_back(m_keys[i]);
        }
        Resize(m_keys.size() * 2);
        for (const std::uint64_t key : keys) {
            std::size_t slot = Slot(key);
            while (m_stamps[slot] == m_stamp) slot = (slot + 1) & (m_keys.size() - 1);
            m_stamps[slot] = m_stamp;
            m_keys[slot] = key;
        }
    }

    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint32_t> m_stamps;
    std::uint32_t m_stamp = 0;
    std::size_t m_count = 0;
    std::unordered_set<std::string_view> m_longer;
};

}  // namespace

std::string TrigramList(std::string_view folded) {
    thread_local TrigramSet met;
    met.Start();
    std::string list;
    list.reserve(folded.size() / 2);
    // The starts of the last three characters.
    std::size_t starts[3] = {0, 0, 0};
    std::size_t characters = 0;
    for (std::size_t i = 0; i <= folded.size(); ++i) {
        if (i < folded.size() && (static_cast<unsigned char>(folded[i]) & 0xC0) == 0x80) continue;
        if (characters >= 3) {
            const std::size_t first = starts[characters % 3];
            const std::string_view trigram = folded.substr(first, i - first);
            // Each once, in the order first met.
            if (met.Insert(trigram)) {
                list += trigram;
                list += TrigramSeparator;
            }
        }
        if (i == folded.size()) break;
        starts[characters % 3] = i;
        ++characters;
    }
    return list;
}
