#pragma once
// Character references as a browser reads them in a page's text: every named
// reference of HTML (the legacy ones also without ";"), decimal "&#233;" and
// hexadecimal "&#xE9;" ones.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/utf8.h"

// The longest a reference is looked for: after so many bytes without its end,
// a "&" is taken as it stands.
inline constexpr std::size_t MaxReferenceLength = 40;

// The reference that text begins with (text[0] is "&"): appends its
// characters, in UTF-8, to out and returns how many bytes of text it takes;
// 0 (nothing appended) when text does not begin with one, and the "&" is an
// ordinary character.
std::size_t DecodeReference(std::string_view text, std::string& out);

// Whether a reference that begins at text[0] may continue past the end of
// text: the bytes so far could be the start of one that is not yet closed.
bool ReferenceMayContinue(std::string_view text);

// Calls visit with the name (without "&") and the characters (UTF-8) of every
// named reference.
void ForEachNamedReference(
    void (*visit)(std::string_view name, std::string_view characters, void* context),
    void* context);
