#include "index/trigram_filter.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <set>

namespace {

// Letters that no decomposition relates to the Latin letters they are read
// as, but that a search ignoring accents takes for them.
std::u32string_view PlainLetters(char32_t c) {
    switch (c) {
        case U'æ': return U"ae";
        case U'œ': return U"oe";
        case U'ø': return U"o";
        case U'đ': return U"d";
        case U'ð': return U"d";
        case U'ł': return U"l";
        case U'ħ': return U"h";
        case U'ŧ': return U"t";
        case U'ı': return U"i";
        case U'ŀ': return U"l";
        case U'ß': return U"ss";
        case U'þ': return U"th";
        default: return {};
    }
}

bool IsSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) || c == 0xA0; }

void AppendUtf8(std::string& out, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    UBool error = false;
    U8_APPEND(bytes, length, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (error) return;  // not a character: folding gives none
    out.append(bytes, static_cast<std::size_t>(length));
}

}  // namespace

std::string FoldForTrigrams(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
    if (U_FAILURE(status)) return std::string(text);
    std::string folded;
    folded.reserve(text.size());
    bool lastIsSpace = false;
    UChar units[4];
    UChar decomposed[32];
    UChar caseFolded[64];
    std::int32_t i = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (i < length) {
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) c = 0xFFFD;
        if (c < 0x80) {
            // ASCII, by far the most of the text, without ICU.
            const bool space = c <= ' ';
            if (space && lastIsSpace) continue;
            folded += space ? ' ' : static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            lastIsSpace = space;
            continue;
        }
        // Case folded, then decomposed (folding may compose: "ǰ" folds to j +
        // caron), then each part folded again.
        std::int32_t count = 0;
        U16_APPEND_UNSAFE(units, count, c);
        status = U_ZERO_ERROR;
        const std::int32_t foldedLength =
            u_strFoldCase(caseFolded, 64, units, count, U_FOLD_CASE_DEFAULT, &status);
        if (U_FAILURE(status)) continue;
        status = U_ZERO_ERROR;
        const std::int32_t parts =
            unorm2_normalize(nfkd, caseFolded, foldedLength, decomposed, 32, &status);
        if (U_FAILURE(status)) continue;
        for (std::int32_t k = 0; k < parts;) {
            UChar32 part;
            U16_NEXT(decomposed, k, parts, part);
            if (u_charType(part) == U_NON_SPACING_MARK ||
                u_charType(part) == U_COMBINING_SPACING_MARK ||
                u_charType(part) == U_ENCLOSING_MARK) {
                continue;
            }
            const char32_t lower = static_cast<char32_t>(u_foldCase(part, U_FOLD_CASE_DEFAULT));
            if (IsSpace(lower)) {
                if (!lastIsSpace) folded += ' ';
                lastIsSpace = true;
                continue;
            }
            lastIsSpace = false;
            if (const std::u32string_view plain = PlainLetters(lower); !plain.empty()) {
                for (const char32_t letter : plain) folded += static_cast<char>(letter);
            } else {
                AppendUtf8(folded, lower);
            }
        }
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
