#pragma once
// The configuration editor's colour conversions: the six hexadecimal digits of
// a configuration line (red, green, blue, as HTML writes them) to and from a
// colour value holding red in bits 0-7, green in 8-15 and blue in 16-23.
// Used by ConfigEditor's colour items; free of Qt so they are testable alone.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

using Colour = std::uint32_t;

// Receives a warning for the reader, in the code page.
using ColourWarning = std::function<void(const std::string& message)>;

// Two characters of "0123456789ABCDEF" (upper case only) to a byte. A character
// outside the sixteen digits counts as -1 and the sum is taken modulo 256, so
// "9G" gives 0x8F and "GG" gives 0xEF; nothing is reported.
std::uint8_t HexPairToByte(char c1, char c2);

// Two upper-case hexadecimal digits.
std::string ByteToHex(std::uint8_t b);

// Six digits: red, green, blue.
std::string ColourToHex(Colour colour);

// text upper-cased (ASCII) and read as six digits RRGGBB. Text of any other
// length passes "Dud hexadecimal RGB colour value: " + the upper-cased text to
// warn and gives black (0).
Colour HexToColour(std::string_view text, const ColourWarning& warn);
