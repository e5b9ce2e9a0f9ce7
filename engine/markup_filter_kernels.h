#pragma once
// The markup filter's kernels, one per vector path, and the block logic that
// the vector paths share. Internal to markup_filter*.cpp.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/markup_filter.h"

std::size_t FilterMarkupPortable(std::string_view data, TMarkupFilterState& state,
                                 bool hypertext, char* window, std::size_t length,
                                 std::size_t limit);
std::size_t FilterMarkupAvx2(std::string_view data, TMarkupFilterState& state, bool hypertext,
                             char* window, std::size_t length, std::size_t limit);
std::size_t FilterMarkupAvx512(std::string_view data, TMarkupFilterState& state, bool hypertext,
                               char* window, std::size_t length, std::size_t limit);

namespace markup_block {

// Bits 0 to last, last in 0..63.
inline std::uint64_t BitsUpTo(unsigned last) {
    return last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << last) - 1;
}

// Bits first to 63; none when first is 64 or more.
inline std::uint64_t BitsFrom(unsigned first) {
    return first >= 64 ? 0 : ~std::uint64_t{0} << first;
}

// The bytes of one block of up to 64 bytes (bit i for byte i) that the filter
// keeps, from the bits of its "<", its ">" and its white-space bytes. inTag
// says whether the block starts inside a tag and becomes whether it ends in
// one; previousIsSpace whether the byte before the block gave a space.
// A space is dropped when the byte before it is white space too: that byte
// cannot lie inside a tag unless the space does, since a tag ends with ">".
inline std::uint64_t KeptBytes(std::uint64_t opens, std::uint64_t closes, std::uint64_t spaces,
                               bool& inTag, bool previousIsSpace) {
    std::uint64_t dropped = 0;
    unsigned from = 0;
    if (inTag) {
        if (closes == 0) return 0;  // the whole block lies inside a long tag
        const unsigned end = static_cast<unsigned>(__builtin_ctzll(closes));
        dropped = BitsUpTo(end);
        inTag = false;
        from = end + 1;
    }
    std::uint64_t pending = opens & BitsFrom(from);
    while (pending != 0) {
        const unsigned start = static_cast<unsigned>(__builtin_ctzll(pending));
        const std::uint64_t close = closes & BitsFrom(start + 1);
        if (close == 0) {
            dropped |= BitsFrom(start);
            inTag = true;
            break;
        }
        const unsigned end = static_cast<unsigned>(__builtin_ctzll(close));
        dropped |= BitsUpTo(end) & BitsFrom(start);
        pending = opens & BitsFrom(end + 1);
    }
    const std::uint64_t collapsed = spaces & ((spaces << 1) | std::uint64_t{previousIsSpace});
    return ~dropped & ~collapsed;
}

}  // namespace markup_block
