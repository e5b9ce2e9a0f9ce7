// The folded search's vector kernels for x86-64. For every start position of
// a block the needle's first byte is tested against the block and its last
// byte against the block moved by the needle's length, each in its one or two
// unfolded forms; only positions where both agree are verified byte by byte.
// Only the functions marked with a target use the wider instructions.

#include "engine/folded_search_kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

namespace {

// The positions after the last whole block, one at a time.
std::size_t FindInTail(const TFoldedNeedle& needle, const unsigned char* bytes, std::size_t at,
                       std::size_t lastStart) {
    const unsigned char first0 = needle.First(0), first1 = needle.First(1);
    const unsigned char last0 = needle.Last(0), last1 = needle.Last(1);
    const std::size_t lastOffset = needle.Needle().size() - 1;
    for (; at <= lastStart; ++at) {
        const unsigned char head = bytes[at], end = bytes[at + lastOffset];
        if ((head == first0 || head == first1) && (end == last0 || end == last1) &&
            needle.MatchesAt(bytes + at)) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

__attribute__((target("avx512f,avx512bw,bmi2,popcnt"))) std::size_t FindFoldedAvx512(
    const TFoldedNeedle& needle, std::string_view text) {
    const std::size_t length = needle.Needle().size();
    if (length == 0 || needle.Impossible() || length > text.size()) return std::string_view::npos;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t lastStart = text.size() - length;
    const std::size_t lastOffset = length - 1;
    const __m512i first0 = _mm512_set1_epi8(static_cast<char>(needle.First(0)));
    const __m512i first1 = _mm512_set1_epi8(static_cast<char>(needle.First(1)));
    const __m512i last0 = _mm512_set1_epi8(static_cast<char>(needle.Last(0)));
    const __m512i last1 = _mm512_set1_epi8(static_cast<char>(needle.Last(1)));
    std::size_t at = 0;
    // A block of 64 start positions needs its last needle byte in the data.
    for (; at + 64 <= lastStart + 1; at += 64) {
        const __m512i heads = _mm512_loadu_si512(bytes + at);
        const __m512i ends = _mm512_loadu_si512(bytes + at + lastOffset);
        std::uint64_t candidates =
            (_mm512_cmpeq_epi8_mask(heads, first0) | _mm512_cmpeq_epi8_mask(heads, first1)) &
            (_mm512_cmpeq_epi8_mask(ends, last0) | _mm512_cmpeq_epi8_mask(ends, last1));
        while (candidates != 0) {
            const std::size_t offset = static_cast<std::size_t>(__builtin_ctzll(candidates));
            if (needle.MatchesAt(bytes + at + offset)) return at + offset;
            candidates &= candidates - 1;
        }
    }
    return FindInTail(needle, bytes, at, lastStart);
}

__attribute__((target("avx2,bmi2,popcnt"))) std::size_t FindFoldedAvx2(const TFoldedNeedle& needle,
                                                                       std::string_view text) {
    const std::size_t length = needle.Needle().size();
    if (length == 0 || needle.Impossible() || length > text.size()) return std::string_view::npos;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t lastStart = text.size() - length;
    const std::size_t lastOffset = length - 1;
    const __m256i first0 = _mm256_set1_epi8(static_cast<char>(needle.First(0)));
    const __m256i first1 = _mm256_set1_epi8(static_cast<char>(needle.First(1)));
    const __m256i last0 = _mm256_set1_epi8(static_cast<char>(needle.Last(0)));
    const __m256i last1 = _mm256_set1_epi8(static_cast<char>(needle.Last(1)));
    std::size_t at = 0;
    for (; at + 32 <= lastStart + 1; at += 32) {
        const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
        const __m256i ends =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + lastOffset));
        const __m256i headHits =
            _mm256_or_si256(_mm256_cmpeq_epi8(heads, first0), _mm256_cmpeq_epi8(heads, first1));
        const __m256i endHits =
            _mm256_or_si256(_mm256_cmpeq_epi8(ends, last0), _mm256_cmpeq_epi8(ends, last1));
        auto candidates =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(headHits, endHits)));
        while (candidates != 0) {
            const std::size_t offset = static_cast<std::size_t>(__builtin_ctz(candidates));
            if (needle.MatchesAt(bytes + at + offset)) return at + offset;
            candidates &= candidates - 1;
        }
    }
    return FindInTail(needle, bytes, at, lastStart);
}

#else  // not x86-64: only the portable path is ever chosen

std::size_t FindFoldedAvx512(const TFoldedNeedle& needle, std::string_view text) {
    return FindFoldedPortable(needle, text);
}

std::size_t FindFoldedAvx2(const TFoldedNeedle& needle, std::string_view text) {
    return FindFoldedPortable(needle, text);
}

#endif
