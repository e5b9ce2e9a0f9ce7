/*
 * Folds ASCII case by plain arithmetic, leaves other characters to ICU, and reads UTF-8 so that
 * malformed bytes still move the position on.
 */
#include "engine/case_fold.h"

#include <unicode/uchar.h>

#include "platform/utf8.h"

namespace {

constexpr CaseFoldTable MakeAsciiLowerFold() {
    CaseFoldTable table{};
    for (int b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    }
    return table;
}

}  // namespace

// Made when the program is loaded, before any other table that copies it.
constinit const CaseFoldTable AsciiLowerFold = MakeAsciiLowerFold();

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

char32_t NextUtf8(std::string_view text, std::size_t& position) {
    // Decoding works on a copy, so a failed try leaves position unmoved.
    std::size_t next = position;
    char32_t c;
    if (DecodeUtf8(text, next, c)) {
        position = next;
        return c;
    }
    // Skips one byte only, so C3 41 gives U+FFFD and then "A".
    ++position;
    return 0xFFFD;
}
