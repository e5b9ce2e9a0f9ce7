#include "index/trigram_filter.h"

#include <set>

#include "engine/accent_fold.h"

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

std::optional<std::string> TrigramQuery(const std::vector<std::string>& terms) {
    std::set<std::string> trigrams;
    for (const std::string& term : terms) {
        const std::string folded = FoldForTrigrams(term);
        // Where each character of the folded term starts.
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < folded.size(); ++i) {
            if ((static_cast<unsigned char>(folded[i]) & 0xC0) != 0x80) starts.push_back(i);
        }
        starts.push_back(folded.size());
        for (std::size_t k = 0; k + 3 < starts.size(); ++k) {
            trigrams.insert(folded.substr(starts[k], starts[k + 3] - starts[k]));
        }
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
