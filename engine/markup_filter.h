#pragma once
// The full scan's filter: turns a file's bytes into the text of its comparison
// window, dropping markup tags and making every run of white space one space.
// The file scanner fills one window at a time with it; the vector paths
// (simd_path) give exactly the bytes and stopping points of the portable one.

#include <cstddef>
#include <string_view>

#include "engine/simd_path.h"

// Spare bytes a window needs past the characters the filter may leave in it:
// the vector paths store whole blocks and let the last one run over.
inline constexpr std::size_t FilterSlack = 64;

// Where the filter stands in one file between two windows.
struct MarkupFilterState {
    std::size_t Position = 0;      // the next byte of the file to read
    bool PreviousIsSpace = false;  // the last byte taken gave a space
    bool operator==(const MarkupFilterState&) const = default;
};

// Takes bytes of data from state.Position, one step at a time, into
// window[length ...]: a byte below 33 gives one space unless the previous byte
// taken did; in hypertext, "<" drops everything up to and including the next
// ">" (or to the end of the data) and counts as a byte that is not a space;
// every other byte is appended as it stands (no case folding). Stops after the
// step that leaves exactly limit characters, or at the end of the data, and
// returns the new length.
// window must hold max(limit, length + the bytes left) + FilterSlack bytes.
std::size_t FilterMarkup(std::string_view data, MarkupFilterState& state, bool hypertext,
                         char* window, std::size_t length, std::size_t limit);

// The same on a given path, which must be supported (tests, benchmarks).
std::size_t FilterMarkupWith(SimdPath path, std::string_view data, MarkupFilterState& state,
                             bool hypertext, char* window, std::size_t length, std::size_t limit);
