// The folded search's vector kernels for x86-64. For every start position of
// a block the needle's two anchor bytes are tested against the block moved by
// their offsets, each in its one or two unfolded forms; only positions where
// both agree are verified byte by byte, in order, so the first match is the
// one returned.
// Only the functions marked with a target use the wider instructions.

#include "engine/folded_search_kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

namespace {

// The positions after the last whole block, one at a time.
std::size_t FindInTail(const FoldedNeedle& needle, const unsigned char* bytes, std::size_t at,
                       std::size_t lastStart) {
    const unsigned char a0 = needle.AnchorForm(0, 0), a1 = needle.AnchorForm(0, 1);
    const unsigned char b0 = needle.AnchorForm(1, 0), b1 = needle.AnchorForm(1, 1);
    const std::size_t offsetA = needle.AnchorOffset(0), offsetB = needle.AnchorOffset(1);
    for (; at <= lastStart; ++at) {
        const unsigned char a = bytes[at + offsetA], b = bytes[at + offsetB];
        if ((a == a0 || a == a1) && (b == b0 || b == b1) && needle.MatchesAt(bytes + at)) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

// The start positions of a block whose two anchor bytes agree. Forms that
// differ in one bit alone (a letter and its capital) are told by one
// comparison after setting that bit; others take one comparison each.
template <bool OneBitForms>
__attribute__((target("avx512f,avx512bw,bmi2,popcnt"), always_inline)) inline std::size_t
FindFoldedBlocksAvx512(const FoldedNeedle& needle, const unsigned char* bytes,
                       std::size_t lastStart, std::size_t& at) {
    const std::size_t offsetA = needle.AnchorOffset(0), offsetB = needle.AnchorOffset(1);
    const unsigned char a0 = needle.AnchorForm(0, 0), a1 = needle.AnchorForm(0, 1);
    const unsigned char b0 = needle.AnchorForm(1, 0), b1 = needle.AnchorForm(1, 1);
    const __m512i aBit = _mm512_set1_epi8(static_cast<char>(a0 ^ a1));
    const __m512i bBit = _mm512_set1_epi8(static_cast<char>(b0 ^ b1));
    const __m512i aForm0 = _mm512_set1_epi8(static_cast<char>(OneBitForms ? a0 | a1 : a0));
    const __m512i aForm1 = _mm512_set1_epi8(static_cast<char>(a1));
    const __m512i bForm0 = _mm512_set1_epi8(static_cast<char>(OneBitForms ? b0 | b1 : b0));
    const __m512i bForm1 = _mm512_set1_epi8(static_cast<char>(b1));
    // A block of 64 start positions needs the whole needle of its last one in
    // the data, so both anchors' loads stay inside it.
    for (; at + 64 <= lastStart + 1; at += 64) {
        const __m512i as = _mm512_loadu_si512(bytes + at + offsetA);
        const __m512i bs = _mm512_loadu_si512(bytes + at + offsetB);
        std::uint64_t candidates;
        if constexpr (OneBitForms) {
            candidates = _mm512_cmpeq_epi8_mask(_mm512_or_si512(as, aBit), aForm0) &
                         _mm512_cmpeq_epi8_mask(_mm512_or_si512(bs, bBit), bForm0);
        } else {
            candidates =
                (_mm512_cmpeq_epi8_mask(as, aForm0) | _mm512_cmpeq_epi8_mask(as, aForm1)) &
                (_mm512_cmpeq_epi8_mask(bs, bForm0) | _mm512_cmpeq_epi8_mask(bs, bForm1));
        }
        while (candidates != 0) {
            const std::size_t offset = static_cast<std::size_t>(__builtin_ctzll(candidates));
            if (needle.MatchesAt(bytes + at + offset)) return at + offset;
            candidates &= candidates - 1;
        }
    }
    return std::string_view::npos;
}

__attribute__((target("avx512f,avx512bw,bmi2,popcnt"))) std::size_t FindFoldedAvx512(
    const FoldedNeedle& needle, std::string_view text) {
    const std::size_t length = needle.Needle().size();
    if (length == 0 || needle.Impossible() || length > text.size()) return std::string_view::npos;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t lastStart = text.size() - length;
    const auto oneBit = [](unsigned char forms) { return (forms & (forms - 1)) == 0; };
    std::size_t at = 0;
    const std::size_t found =
        oneBit(needle.AnchorForm(0, 0) ^ needle.AnchorForm(0, 1)) &&
                oneBit(needle.AnchorForm(1, 0) ^ needle.AnchorForm(1, 1))
            ? FindFoldedBlocksAvx512<true>(needle, bytes, lastStart, at)
            : FindFoldedBlocksAvx512<false>(needle, bytes, lastStart, at);
    if (found != std::string_view::npos) return found;
    return FindInTail(needle, bytes, at, lastStart);
}

__attribute__((target("avx2,bmi2,popcnt"))) std::size_t FindFoldedAvx2(const FoldedNeedle& needle,
                                                                       std::string_view text) {
    const std::size_t length = needle.Needle().size();
    if (length == 0 || needle.Impossible() || length > text.size()) return std::string_view::npos;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t lastStart = text.size() - length;
    const std::size_t offsetA = needle.AnchorOffset(0), offsetB = needle.AnchorOffset(1);
    const __m256i a0 = _mm256_set1_epi8(static_cast<char>(needle.AnchorForm(0, 0)));
    const __m256i a1 = _mm256_set1_epi8(static_cast<char>(needle.AnchorForm(0, 1)));
    const __m256i b0 = _mm256_set1_epi8(static_cast<char>(needle.AnchorForm(1, 0)));
    const __m256i b1 = _mm256_set1_epi8(static_cast<char>(needle.AnchorForm(1, 1)));
    std::size_t at = 0;
    for (; at + 32 <= lastStart + 1; at += 32) {
        const __m256i as =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + offsetA));
        const __m256i bs =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + offsetB));
        const __m256i aHits = _mm256_or_si256(_mm256_cmpeq_epi8(as, a0), _mm256_cmpeq_epi8(as, a1));
        const __m256i bHits = _mm256_or_si256(_mm256_cmpeq_epi8(bs, b0), _mm256_cmpeq_epi8(bs, b1));
        auto candidates =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(aHits, bHits)));
        while (candidates != 0) {
            const std::size_t offset = static_cast<std::size_t>(__builtin_ctz(candidates));
            if (needle.MatchesAt(bytes + at + offset)) return at + offset;
            candidates &= candidates - 1;
        }
    }
    return FindInTail(needle, bytes, at, lastStart);
}

#else  // not x86-64: only the portable path is ever chosen

std::size_t FindFoldedAvx512(const FoldedNeedle& needle, std::string_view text) {
    return FindFoldedPortable(needle, text);
}

std::size_t FindFoldedAvx2(const FoldedNeedle& needle, std::string_view text) {
    return FindFoldedPortable(needle, text);
}

#endif
