#pragma once
// Characters one at a time, below the character sets and the accent folding
// that both build on them: simple Unicode case folding, ASCII lower case by
// table, and the next character of UTF-8 text.

#include <cstddef>
#include <string_view>

#include "engine/folded_search.h"

// Simple Unicode case folding of one character ("É" -> "é", "Σ" and "ς" -> "σ").
char32_t FoldCase(char32_t c);

// ASCII letters to lower case, every other byte unchanged.
extern const CaseFoldTable AsciiLowerFold;

// The next character of UTF-8 text at position (advanced); a malformed or
// cut sequence gives U+FFFD for its first byte.
char32_t NextUtf8(std::string_view text, std::size_t& position);
