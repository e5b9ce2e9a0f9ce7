#pragma once
// UTF-8, the encoding of every text the program shows and of the documents
// of today: reading one character, writing one.

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the character at i and moves i past it; false for a stray
// continuation byte, an impossible lead byte or a broken sequence (overlong
// forms, surrogates and values past U+10FFFF included), after which i stands
// at the byte that broke it.
bool DecodeUtf8(std::string_view utf8, std::size_t& i, char32_t& cp);

// Appends c to out in UTF-8.
void AppendUtf8(char32_t c, std::string& out);

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF); hasHighBytes tells whether any byte is 0x80 or more.
bool IsWellFormedUtf8(std::string_view text, bool& hasHighBytes);

// Whether any byte of text is 0x80 or more.
bool HasHighBytes(std::string_view text);
