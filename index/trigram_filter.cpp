#include "index/trigram_filter.h"

#include <algorithm>
#include <set>
#include <cstdint>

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

std::string TrigramList(std::string_view folded) {
    // A trigram of at most 7 bytes (every one of a Latin or Greek text) is
    // sorted as a number: its bytes, then its length; longer ones as text.
    std::vector<std::uint64_t> keys;
    std::vector<std::string_view> longer;
    keys.reserve(folded.size());
    // The starts of the last three characters.
    std::size_t starts[3] = {0, 0, 0};
    std::size_t characters = 0;
    for (std::size_t i = 0; i <= folded.size(); ++i) {
        if (i < folded.size() && (static_cast<unsigned char>(folded[i]) & 0xC0) == 0x80) continue;
        if (characters >= 3) {
            const std::size_t first = starts[characters % 3];
            const std::size_t size = i - first;
            if (size <= 7) {
                std::uint64_t key = 0;
                for (std::size_t b = 0; b < 7; ++b) {
                    key = (key << 8) | (b < size ? static_cast<unsigned char>(folded[first + b]) : 0);
                }
                keys.push_back((key << 8) | size);
            } else {
                longer.push_back(folded.substr(first, size));
            }
        }
        if (i == folded.size()) break;
        starts[characters % 3] = i;
        ++characters;
    }
    // Each once, through a table of the keys met (no key is 0), then sorted.
    // Sized for the few thousand trigrams of a page, grown for more.
    std::vector<std::uint64_t> table(4096, 0);
    std::size_t distinct = 0;
    for (const std::uint64_t key : keys) {
        std::size_t slot = (key * 0x9E3779B97F4A7C15ULL) >> 40 & (table.size() - 1);
        while (table[slot] != 0 && table[slot] != key) slot = (slot + 1) & (table.size() - 1);
        if (table[slot] == key) continue;
        table[slot] = key;
        keys[distinct++] = key;
        if (2 * distinct > table.size()) {
            // Grown: every key met so far placed again.
            table.assign(table.size() * 2, 0);
            for (std::size_t k = 0; k < distinct; ++k) {
                std::size_t again = (keys[k] * 0x9E3779B97F4A7C15ULL) >> 40 & (table.size() - 1);
                while (table[again] != 0) again = (again + 1) & (table.size() - 1);
                table[again] = keys[k];
            }
        }
    }
    keys.resize(distinct);
    std::sort(keys.begin(), keys.end());
    std::sort(longer.begin(), longer.end());
    longer.erase(std::unique(longer.begin(), longer.end()), longer.end());
    std::string list;
    list.reserve(keys.size() * 4 + longer.size() * 10);
    for (const std::uint64_t key : keys) {
        const std::size_t size = key & 0xFF;
        for (std::size_t b = 0; b < size; ++b) list += static_cast<char>((key >> (56 - 8 * b)) & 0xFF);
        list += TrigramSeparator;
    }
    for (const std::string_view trigram : longer) {
        list += trigram;
        list += TrigramSeparator;
    }
    return list;
}
