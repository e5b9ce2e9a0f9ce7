#pragma once
// The 8-bit code page of all program text (Windows-1252): its upper-casing
// table and the conversions at the edges, where text comes from or goes to a
// person in UTF-8.

#include <array>
#include <string>
#include <string_view>

// Upper-case of every byte value: a-z, the accented small letters 0xE0-0xFE
// (not 0xF7), and 0x9A, 0x9C, 0x9E, 0xFF; every other byte maps to itself.
extern const std::array<unsigned char, 256> LocaleUpperTable;

inline unsigned char LocaleUpper(unsigned char c) { return LocaleUpperTable[c]; }

// UTF-8 from a person to the code page; a character the code page cannot hold,
// or a malformed sequence, becomes "?".
std::string Utf8ToAnsi(std::string_view utf8);
// Code page text to UTF-8 for display. The five bytes the code page leaves
// undefined become U+0081, U+008D, U+008F, U+0090 and U+009D.
std::string AnsiToUtf8(std::string_view ansi);
// Text for a person that may hold either kind: a message carrying a path of
// the file system (whose names are UTF-8) is shown as it is; code page text,
// which is seldom well-formed UTF-8 once it holds an accented letter, is
// converted.
std::string DisplayUtf8(std::string_view text);
// The Unicode code point of one code page byte.
char32_t AnsiToCodePoint(unsigned char c);
