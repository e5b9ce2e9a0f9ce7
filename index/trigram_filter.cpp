#include "index/trigram_filter.h"

#include <algorithm>
#include <set>

#include "engine/accent_fold.h"
#include "engine/charset.h"
#include "engine/search_needles.h"
#include "index/references_as_written.h"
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
    AppendAroundReferences(filtered, charset, source);
    return source;
}

std::optional<std::vector<std::string>> TrigramQuery(const std::vector<std::string>& terms) {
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
    return std::vector<std::string>(trigrams.begin(), trigrams.end());
}
