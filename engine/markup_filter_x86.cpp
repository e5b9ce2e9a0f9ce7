// The markup filter's vector kernels for x86-64: AVX-512 (byte compress) and
// AVX2 (shuffle-table compress). Each block of 64 bytes is classified at once
// ("<", ">", white space), the kept bytes are worked out with bit operations,
// and they are packed into the window in one store (AVX-512) or eight
// (AVX2). Only the functions marked with a target use the wider instructions,
// so nothing else in the program depends on them.

#include <array>
#include <cstring>

#include "engine/markup_filter_kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

namespace {

using markup_block::BitsUpTo;
using markup_block::EndsInSpace;
using markup_block::KeptBytes;

// For each 8-bit mask, the shuffle that packs the bytes whose bits are set
// to the front, in order.
std::array<std::uint64_t, 256> MakeCompressTable() {
    std::array<std::uint64_t, 256> table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        std::uint64_t shuffle = 0;
        unsigned out = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (mask & (1u << bit)) shuffle |= std::uint64_t{bit} << (8 * out++);
        }
        // Unused lanes repeat byte 0; they land past the kept bytes.
        table[mask] = shuffle;
    }
    return table;
}

const std::array<std::uint64_t, 256> CompressTable = MakeCompressTable();

// The blocks of one call, with the state that passes from block to block.
struct BlockWalk {
    std::size_t Position;
    bool PreviousIsSpace;
    bool InTag = false;
};

// After the block that fills the window: where the filter stands is just past
// the byte that filled it, which is never inside a tag.
std::uint64_t StopAtLimit(std::uint64_t keep, std::uint64_t spaces, std::size_t needed,
                          BlockWalk& walk, MarkupFilterState& state)
    __attribute__((target("bmi2")));
std::uint64_t StopAtLimit(std::uint64_t keep, std::uint64_t spaces, std::size_t needed,
                          BlockWalk& walk, MarkupFilterState& state) {
    const unsigned last =
        static_cast<unsigned>(__builtin_ctzll(_pdep_u64(std::uint64_t{1} << (needed - 1), keep)));
    state.Position = walk.Position + last + 1;
    state.PreviousIsSpace = (spaces >> last) & 1;
    return keep & BitsUpTo(last);
}

// One block of count bytes (valid: their bits) into the window; true when it
// filled the window. Inlined into a loop over whole blocks, where valid is
// known to be all ones and the masking drops out, and once for the last block.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2,popcnt"), always_inline)) inline bool
FilterBlockAvx512(__m512i block, std::size_t count, std::uint64_t valid, bool hypertext,
                  BlockWalk& walk, MarkupFilterState& state, char* window, std::size_t& length,
                  std::size_t limit) {
    std::uint64_t opens = 0, closes = 0;
    if (hypertext) {
        opens = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('<'))) & valid;
        closes = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('>'))) & valid;
    }
    // The blend takes the comparison's own mask: blending on the mask with
    // the valid bits applied ran the loop at half the speed.
    const __mmask64 spaceMask = _mm512_cmplt_epu8_mask(block, _mm512_set1_epi8(33));
    const std::uint64_t spaces = _cvtmask64_u64(spaceMask) & valid;
    std::uint64_t keep = KeptBytes(opens, closes, spaces, walk.InTag, walk.PreviousIsSpace) & valid;
    const std::size_t kept = static_cast<std::size_t>(_mm_popcnt_u64(keep));
    const __m512i shown = _mm512_mask_blend_epi8(spaceMask, block, _mm512_set1_epi8(' '));
    if (length + kept >= limit) {
        keep = StopAtLimit(keep, spaces, limit - length, walk, state);
        _mm512_storeu_si512(window + length, _mm512_maskz_compress_epi8(keep, shown));
        length = limit;
        return true;
    }
    // Compressed in a register and stored whole: a compressing store to
    // memory is slow on some processors.
    _mm512_storeu_si512(window + length, _mm512_maskz_compress_epi8(keep, shown));
    length += kept;
    walk.Position += count;
    walk.PreviousIsSpace = EndsInSpace(spaces, count, walk.InTag);
    return false;
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2,popcnt"))) std::size_t FilterMarkupAvx512(
    std::string_view data, MarkupFilterState& state, bool hypertext, char* window,
    std::size_t length, std::size_t limit) {
    // A window already at its limit (a search text as long as the window)
    // stops after single steps; the portable kernel takes those.
    if (length >= limit) return FilterMarkupPortable(data, state, hypertext, window, length, limit);
    const char* bytes = data.data();
    const std::size_t size = data.size();
    BlockWalk walk{state.Position, state.PreviousIsSpace};
    while (size - walk.Position > 64) {
        if (FilterBlockAvx512(_mm512_loadu_si512(bytes + walk.Position), 64, ~std::uint64_t{0},
                              hypertext, walk, state, window, length, limit)) {
            return limit;
        }
    }
    if (walk.Position < size) {
        // The last bytes through a masked load, which reads nothing past the data.
        const std::size_t count = size - walk.Position;
        const std::uint64_t valid = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(count));
        if (FilterBlockAvx512(_mm512_maskz_loadu_epi8(valid, bytes + walk.Position), count, valid,
                              hypertext, walk, state, window, length, limit)) {
            return limit;
        }
    }
    state.Position = walk.Position;
    state.PreviousIsSpace = walk.PreviousIsSpace;
    return length;
}

namespace {

__attribute__((target("avx2,bmi2,popcnt"))) inline std::uint64_t ByteMask(__m256i low, __m256i high,
                                                                          __m256i value) {
    const auto lowBits =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, value)));
    const auto highBits =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, value)));
    return lowBits | (std::uint64_t{highBits} << 32);
}

// Bytes below 33: those that the minimum with 32 leaves unchanged.
__attribute__((target("avx2,bmi2,popcnt"))) inline __m256i SpaceBytes(__m256i half) {
    return _mm256_cmpeq_epi8(_mm256_min_epu8(half, _mm256_set1_epi8(32)), half);
}

// Packs the kept bytes of shown (64 bytes) into out, eight at a time; returns
// how many were written. Writes up to 8 bytes past them.
__attribute__((target("avx2,bmi2,popcnt"))) inline std::size_t PackKept(const unsigned char* shown,
                                                                        std::uint64_t keep,
                                                                        char* out) {
    // Every group is stored, an empty one too: a branch on it would be
    // mispredicted often enough to cost more than the store.
    std::size_t written = 0;
    for (unsigned group = 0; group < 8; ++group) {
        const unsigned mask = static_cast<unsigned>(keep >> (8 * group)) & 0xFF;
        const __m128i source = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(shown + 8 * group));
        const __m128i order = _mm_cvtsi64_si128(static_cast<long long>(CompressTable[mask]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written),
                         _mm_shuffle_epi8(source, order));
        written += static_cast<std::size_t>(_mm_popcnt_u32(mask));
    }
    return written;
}

}  // namespace

__attribute__((target("avx2,bmi2,popcnt"))) std::size_t FilterMarkupAvx2(
    std::string_view data, MarkupFilterState& state, bool hypertext, char* window,
    std::size_t length, std::size_t limit) {
    if (length >= limit) return FilterMarkupPortable(data, state, hypertext, window, length, limit);
    const char* bytes = data.data();
    const std::size_t size = data.size();
    const __m256i openChar = _mm256_set1_epi8('<');
    const __m256i closeChar = _mm256_set1_epi8('>');
    const __m256i blank = _mm256_set1_epi8(' ');
    alignas(32) unsigned char tail[64] = {};
    alignas(32) unsigned char shown[64];
    BlockWalk walk{state.Position, state.PreviousIsSpace};
    while (walk.Position < size) {
        const std::size_t count = size - walk.Position < 64 ? size - walk.Position : 64;
        const char* source = bytes + walk.Position;
        std::uint64_t valid = ~std::uint64_t{0};
        if (count < 64) {
            std::memcpy(tail, source, count);
            source = reinterpret_cast<const char*>(tail);
            valid = (std::uint64_t{1} << count) - 1;
        }
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 32));
        std::uint64_t opens = 0, closes = 0;
        if (hypertext) {
            opens = ByteMask(low, high, openChar) & valid;
            closes = ByteMask(low, high, closeChar) & valid;
        }
        const __m256i lowSpaces = SpaceBytes(low);
        const __m256i highSpaces = SpaceBytes(high);
        const std::uint64_t spaces =
            (static_cast<std::uint32_t>(_mm256_movemask_epi8(lowSpaces)) |
             (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(highSpaces))} << 32)) &
            valid;
        std::uint64_t keep =
            KeptBytes(opens, closes, spaces, walk.InTag, walk.PreviousIsSpace) & valid;
        const std::size_t kept = static_cast<std::size_t>(_mm_popcnt_u64(keep));
        _mm256_store_si256(reinterpret_cast<__m256i*>(shown),
                           _mm256_blendv_epi8(low, blank, lowSpaces));
        _mm256_store_si256(reinterpret_cast<__m256i*>(shown + 32),
                           _mm256_blendv_epi8(high, blank, highSpaces));
        if (length + kept >= limit) {
            keep = StopAtLimit(keep, spaces, limit - length, walk, state);
            PackKept(shown, keep, window + length);
            return limit;
        }
        if (keep == ~std::uint64_t{0}) {
            std::memcpy(window + length, shown, 64);
        } else {
            PackKept(shown, keep, window + length);
        }
        length += kept;
        walk.Position += count;
        walk.PreviousIsSpace = EndsInSpace(spaces, count, walk.InTag);
    }
    state.Position = walk.Position;
    state.PreviousIsSpace = walk.PreviousIsSpace;
    return length;
}

#else  // not x86-64: only the portable path is ever chosen

std::size_t FilterMarkupAvx512(std::string_view data, MarkupFilterState& state, bool hypertext,
                               char* window, std::size_t length, std::size_t limit) {
    return FilterMarkupPortable(data, state, hypertext, window, length, limit);
}

std::size_t FilterMarkupAvx2(std::string_view data, MarkupFilterState& state, bool hypertext,
                             char* window, std::size_t length, std::size_t limit) {
    return FilterMarkupPortable(data, state, hypertext, window, length, limit);
}

#endif
