#include "platform/code_page.h"

#include "platform/utf8.h"

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) table[c] = static_cast<unsigned char>(c - 0x20);
    }
    table[0x9A] = 0x8A;  // š Š
    table[0x9C] = 0x8C;  // œ Œ
    table[0x9E] = 0x8E;  // ž Ž
    table[0xFF] = 0x9F;  // ÿ Ÿ
    return table;
}

// The code points of 0x80-0x9F; the five undefined bytes keep their own value
// (U+0081, U+008D, U+008F, U+0090, U+009D) so that they survive a round trip.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte for a code point, or '?' when the code page has none.
char AnsiFromCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

const std::array<unsigned char, 256> LocaleUpperTable = MakeUpperTable();

char32_t AnsiToCodePoint(unsigned char c) {
    return c >= 0x80 && c < 0xA0 ? HighControls[c - 0x80] : c;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) AppendUtf8(AnsiToCodePoint(static_cast<unsigned char>(c)), out);
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        // A broken sequence counts as one "?"; the byte that broke it starts
        // afresh.
        out += DecodeUtf8(utf8, i, cp) ? AnsiFromCodePoint(cp) : '?';
    }
    return out;
}

std::string DisplayUtf8(std::string_view text) {
    bool hasHighBytes = false;
    return IsWellFormedUtf8(text, hasHighBytes) ? std::string(text) : AnsiToUtf8(text);
}
