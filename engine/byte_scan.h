#pragma once
// Passes over text a vector of bytes at a time, stopping only at the bytes
// of one kind (those past ASCII, or one given byte) to ask whether the
// search stops there. The scans for characters that fold into the search
// text and for references that may count use it: both stop seldom.

#include <cstddef>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VOLSCOUT_BYTE_SCAN_AVX2 1
#endif

namespace byte_scan {

#ifdef VOLSCOUT_BYTE_SCAN_AVX2
inline bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The mask of the bytes of a block of 32 that are of the kind.
template <bool High>
__attribute__((target("avx2"))) inline unsigned Mask32(const unsigned char* bytes,
                                                         unsigned char byte) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    if constexpr (High) {
        return static_cast<unsigned>(_mm256_movemask_epi8(block));
    } else {
        return static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(static_cast<char>(byte)))));
    }
}

template <bool High, typename Stops>
__attribute__((target("avx2"))) std::size_t ScanAvx2(const unsigned char* bytes, std::size_t size,
                                                     std::size_t& at, unsigned char byte,
                                                     const Stops& stops) {
    for (; at + 32 <= size; at += 32) {
        unsigned mask = Mask32<High>(bytes + at, byte);
        while (mask != 0) {
            const std::size_t found = at + static_cast<std::size_t>(__builtin_ctz(mask));
            if (stops(found)) return found;
            mask &= mask - 1;
        }
    }
    return std::string_view::npos;
}
#endif

// The first position from from on of a byte of the kind (High: 0x80 or
// more; else equal to byte) at which stops(position) is true; npos if none.
template <bool High, typename Stops>
std::size_t Find(std::string_view text, std::size_t from, unsigned char byte, const Stops& stops) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = from;
#ifdef VOLSCOUT_BYTE_SCAN_AVX2
    if (HasAvx2()) {
        const std::size_t found = ScanAvx2<High>(bytes, size, at, byte, stops);
        if (found != std::string_view::npos) return found;
    }
#endif
#ifdef __SSE2__
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            High ? block : _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(byte)))));
        while (mask != 0) {
            const std::size_t found = at + static_cast<std::size_t>(__builtin_ctz(mask));
            if (stops(found)) return found;
            mask &= mask - 1;
        }
    }
#endif
    for (; at < size; ++at) {
        if ((High ? bytes[at] >= 0x80 : bytes[at] == byte) && stops(at)) return at;
    }
    return std::string_view::npos;
}

}  // namespace byte_scan
