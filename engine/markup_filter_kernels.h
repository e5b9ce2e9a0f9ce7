#pragma once
// The markup filter's kernels, one per vector path, and the block logic that
// the vector paths share. Internal to markup_filter*.cpp.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/markup_filter.h"

std::size_t FilterMarkupPortable(std::string_view data, MarkupFilterState& state, bool hypertext,
                                 char* window, std::size_t length, std::size_t limit);
std::size_t FilterMarkupAvx2(std::string_view data, MarkupFilterState& state, bool hypertext,
                             char* window, std::size_t length, std::size_t limit);
std::size_t FilterMarkupAvx512(std::string_view data, MarkupFilterState& state, bool hypertext,
                               char* window, std::size_t length, std::size_t limit);

namespace markup_block {

// Bits 0 to last, last in 0..63.
inline std::uint64_t BitsUpTo(unsigned last) {
    return last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << last) - 1;
}

// The bytes of one block of up to 64 bytes (bit i for byte i) that the filter
// keeps, from the bits of its "<", its ">" and its white-space bytes. inTag
// says whether the block starts inside a tag and becomes whether it ends in
// one; previousIsSpace whether the byte before the block gave a space.
//
// Without branches: a byte lies inside a tag exactly when the last "<" or ">"
// at or before it is a "<" (a "<" inside a tag and a ">" outside one change
// nothing), so each "<" floods the run of bracket-free bytes after it, one
// addition for all runs at once. A ">" is dropped when it closes a tag, that
// is when the byte before it lies inside one. A space is dropped when the
// byte before it is white space too: that byte cannot lie inside a tag unless
// the space does, since a tag ends with ">".
//
// Only the run before the block's first bracket depends on inTag, and inTag
// after the block depends on it only when the block holds no bracket: so the
// flooding is worked out without it, and the state passes from block to
// block through one selection rather than through the whole computation.
inline std::uint64_t KeptBytes(std::uint64_t opens, std::uint64_t closes, std::uint64_t spaces,
                               bool& inTag, bool previousIsSpace) {
    const std::uint64_t brackets = opens | closes;
    const std::uint64_t plain = ~brackets;
    // At most one seed per bracket-free run, at its first byte; adding it to
    // the run carries through the run's ones and clears them.
    const std::uint64_t seeds = (opens << 1) & plain;
    const std::uint64_t flooded = opens | (((plain + seeds) ^ plain) & plain);
    // The bytes before the first bracket (all of them without one).
    const std::uint64_t firstRun = (brackets ^ (brackets - 1)) & plain;
    const std::uint64_t carried = inTag ? 1 : 0;
    const std::uint64_t inside = flooded | (firstRun & (0 - carried));
    const std::uint64_t dropped = inside | (closes & ((inside << 1) | carried));
    inTag = brackets != 0 ? (flooded >> 63) != 0 : inTag;
    const std::uint64_t collapsed = spaces & ((spaces << 1) | std::uint64_t{previousIsSpace});
    return ~dropped & ~collapsed;
}

// Whether the last of a block's count bytes leaves a space before the next
// block: white space outside a tag (inTag as KeptBytes left it). Without a
// branch: whether a block ends inside a tag is as good as random, and a
// mispredicted jump costs more than the whole block.
inline bool EndsInSpace(std::uint64_t spaces, std::size_t count, bool inTag) {
    return ((spaces >> (count - 1)) & ~static_cast<std::uint64_t>(inTag) & 1) != 0;
}

}  // namespace markup_block
