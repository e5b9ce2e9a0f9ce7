/*
 * Decodes, encodes and checks UTF-8. DecodeUtf8 holds the rules for valid sequences, and
 * IsWellFormedUtf8 calls it for each character outside ASCII. The two scanning functions test
 * eight bytes at once to pass quickly over plain ASCII.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

bool DecodeUtf8(std::string_view utf8, std::size_t& i, char32_t& cp) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
    // The lead is consumed before any test, so i must be below the size, and a caller that goes on
    // after a false still advances.
    const unsigned char lead = byte(i++);
    if (lead < 0x80) {
        cp = lead;
        return true;
    }
    // The length of the sequence and the range its second byte must lie in,
    // which rules out overlong forms, surrogates and values past U+10FFFF.
    int trail = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        cp = lead & 0x0F;
        // E0 80 80 would be an overlong NUL, and ED A0 80 the surrogate U+D800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    for (int k = 0; k < trail; ++k) {
        // The offending byte is not consumed: in E2 82 41, i stops at 41, which can then be read
        // as "A".
        if (i >= utf8.size() || byte(i) < low || byte(i) > high) return false;
        // Each trail byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = cp << 6 | (byte(i++) & 0x3F);
        // The narrowed range holds for the second byte alone.
        low = 0x80;
        high = 0xBF;
    }
    return true;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top five bits, then the low six.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsWellFormedUtf8(std::string_view text, bool& hasHighBytes) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    hasHighBytes = false;
    while (i < size) {
        // Eight plain ASCII bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word;
            // memcpy reads at any alignment, and the mask is the same in each byte, so byte order
            // does not matter.
            std::memcpy(&word, bytes + i, 8);
            if ((word & 0x8080808080808080ULL) != 0) break;
            i += 8;
        }
        if (i >= size) break;
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Set before decoding, so it is true even when the sequence proves broken.
        hasHighBytes = true;
        char32_t c;
        if (!DecodeUtf8(text, i, c)) return false;
    }
    return true;
}

bool HasHighBytes(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) return true;
    }
    // The last bytes, seven at most, are tested singly.
    for (; i < text.size(); ++i) {
        if (bytes[i] >= 0x80) return true;
    }
    return false;
}
