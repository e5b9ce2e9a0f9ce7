/*
 * Converts between RRGGBB text and colour values one byte at a time. Writing takes bytes from the
 * low end, reading takes pairs from the text's end, so red comes first in both.
 */
#include "ui/colour_conversion.h"

#include "platform/text.h"

namespace {

constexpr std::string_view HexDigits = "0123456789ABCDEF";

// The digit's value, -1 for any other character.
int DigitValue(char c) {
    const std::size_t at = HexDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::uint8_t HexPairToByte(char c1, char c2) {
    const int sum = 16 * DigitValue(c1) + DigitValue(c2);
    // The sum can be as low as -17 ("GG"), and % keeps the sign; adding 256 gives 239, 0xEF.
    return static_cast<std::uint8_t>((sum % 256 + 256) % 256);
}

std::string ByteToHex(std::uint8_t b) {
    return {HexDigits[b / 16], HexDigits[b % 16]};
}

std::string ColourToHex(Colour colour) {
    return ByteToHex(colour & 0xFF) + ByteToHex((colour >> 8) & 0xFF) +
           ByteToHex((colour >> 16) & 0xFF);
}

Colour HexToColour(std::string_view text, const ColourWarning& warn) {
    std::string t = UpperCaseAscii(text);
    if (t.size() != 6) {
        if (warn) {
            warn("Dud hexadecimal RGB colour value: " + t);
        }
        return 0;
    }
    // The pairs are taken from the end, so the last (blue) ends up highest.
    Colour result = 0;
    while (!t.empty()) {
        result += HexPairToByte(t[t.size() - 2], t[t.size() - 1]);
        t.resize(t.size() - 2);
        // No shift follows the last pair, so red stays lowest: "FF8000" builds 0, 0x80, then
        // 0x80FF.
        if (!t.empty()) {
            result *= 256;
        }
    }
    return result;
}
