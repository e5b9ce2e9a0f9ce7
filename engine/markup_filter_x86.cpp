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
using markup_block::BlockBytes;
using markup_block::BlockWalk;
using markup_block::KeptBytes;
using markup_block::PassSpecial;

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

// Whether the byte at position is white space (none past the data).
inline bool SpaceAfter(const char* bytes, std::size_t size, std::size_t position) {
    return position < size && static_cast<unsigned char>(bytes[position]) < 33;
}

// The walk from the filter's state, and back.
BlockWalk WalkOf(const MarkupFilterState& state) {
    return {state.Position, state.PreviousIsSpace, state.InTag, state.Tag == TagKind::Block};
}

// Whether state stands where only PassSpecial reads on: in skipped content,
// or in a tag that opens some.
bool InSpecial(const MarkupFilterState& state) {
    return state.Skipping != SkippedContent::None ||
           (state.InTag && state.Tag != TagKind::Inline && state.Tag != TagKind::Block);
}

// The state from the walk, unless the data ended in what PassSpecial reads.
// (The walk goes by value here and below, so that the block loop keeps it in
// registers rather than in memory.)
void SetState(const char* bytes, std::size_t size, BlockWalk walk, MarkupFilterState& state) {
    state.Position = walk.Position;
    state.PreviousIsSpace = walk.PreviousIsSpace;
    if (InSpecial(state)) return;
    state.InTag = walk.InTag;
    if (walk.InTag) {
        markup_block::ResolveOpenTag(reinterpret_cast<const unsigned char*>(bytes), size, walk);
    }
    if (walk.InTag) state.Tag = walk.TagIsBlock ? TagKind::Block : TagKind::Inline;
}

// Passes what state is in when the data begins in it (skipped content, or a
// tag that opens some).
BlockWalk PassSpecialFirst(const char* bytes, std::size_t size, BlockWalk walk,
                           MarkupFilterState& state) {
    if (!InSpecial(state)) return walk;
    const std::size_t position =
        PassSpecial(reinterpret_cast<const unsigned char*>(bytes), size, walk.Position, state);
    return {position, walk.PreviousIsSpace, false, false};
}

// Passes the comment or the tag that opens skipped content whose "<" is at
// position, and the content: the walk goes on from there, outside any tag.
BlockWalk PassSpecialAt(const char* bytes, std::size_t size, std::size_t position,
                        bool previousIsSpace, MarkupFilterState& state) {
    state.InTag = false;
    position = PassSpecial(reinterpret_cast<const unsigned char*>(bytes), size, position, state);
    return {position, previousIsSpace, false, false};
}

// After the block that fills the window: where the filter stands is just past
// the byte that filled it, which is never inside a tag.
std::uint64_t StopAtLimit(std::uint64_t keep, std::uint64_t blanks, std::size_t needed,
                          std::size_t position, MarkupFilterState& state)
    __attribute__((target("bmi2")));
std::uint64_t StopAtLimit(std::uint64_t keep, std::uint64_t blanks, std::size_t needed,
                          std::size_t position, MarkupFilterState& state) {
    const unsigned last =
        static_cast<unsigned>(__builtin_ctzll(_pdep_u64(std::uint64_t{1} << (needed - 1), keep)));
    state.Position = position + last + 1;
    state.PreviousIsSpace = (blanks >> last) & 1;
    state.InTag = false;
    return keep & BitsUpTo(last);
}

// The k-th byte after each byte of the block at position (as it stands);
// Whole: the data holds the 64 bytes, else they are read through a masked
// load that stops at the data's end (zeros past it).
template <bool Whole>
__attribute__((target("avx512f,avx512bw,bmi2"), always_inline)) inline __m512i LoadAfter512(
    const char* bytes, std::size_t size, std::size_t position, std::size_t k) {
    const char* from = bytes + position + k + 1;
    if (Whole) return _mm512_loadu_si512(from);
    const std::size_t left = size - position;
    const std::size_t n = left > k + 1 ? left - k - 1 : 0;
    return _mm512_maskz_loadu_epi8(
        _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(n < 64 ? n : 64)), from);
}

// The constants of the block loop, set once: broadcast in the loop, they
// were made again for every block.
struct Constants512 {
    __m512i Open, Close, Space, Slash, Low5, Two, Upper, LetterA, Letters, P, NameEnd;
    __m512i Bits;                     // 1 << (i & 7) in byte i of each lane
    __m512i BlockLow, BlockHigh;      // the block element pairs' table
    __m512i SpecialLow, SpecialHigh;  // the pairs that may open skipped content
};

__attribute__((target("avx512f,avx512bw"))) Constants512 MakeConstants512() {
    Constants512 c;
    c.Open = _mm512_set1_epi8('<');
    c.Close = _mm512_set1_epi8('>');
    c.Space = _mm512_set1_epi8(33);
    c.Slash = _mm512_set1_epi8('/');
    c.Low5 = _mm512_set1_epi8(0x1F);
    c.Two = _mm512_set1_epi8(0x03);
    c.Upper = _mm512_set1_epi8(static_cast<char>(0xDF));
    c.LetterA = _mm512_set1_epi8('A');
    c.Letters = _mm512_set1_epi8(26);
    c.P = _mm512_set1_epi8('P');
    c.NameEnd = _mm512_set1_epi8(0x40);
    c.Bits = _mm512_set4_epi32(static_cast<int>(0x80402010), 0x08040201,
                               static_cast<int>(0x80402010), 0x08040201);
    c.BlockLow = _mm512_load_si512(markup_block::BlockNamePairs.Bytes);
    c.BlockHigh = _mm512_load_si512(markup_block::BlockNamePairs.Bytes + 64);
    c.SpecialLow = _mm512_load_si512(markup_block::SpecialNamePairs.Bytes);
    c.SpecialHigh = _mm512_load_si512(markup_block::SpecialNamePairs.Bytes + 64);
    return c;
}

// What the tags whose "<" may be any byte of the block begin, from the bytes
// after it (first, second, third): the name is looked up by its first two
// bytes (after the "/" of an end tag) in the tables of pairs, two permutes
// and two tests for 64 bytes at once. mayBlock: the name may be that of a
// block element ("p" and a byte below 64 stands for "p" and the end of the
// name, and for "p1"...: more is harmless, those tags are looked up);
// mayOpen: a start tag's name may be "script", "style" or "template", or
// the bytes begin a comment ("!-").
struct NameLook512 {
    std::uint64_t MayBlock;
    std::uint64_t MayOpen;
};

__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline NameLook512
LookAtNames512(__m512i first, __m512i second, __m512i third, const Constants512& c) {
    const __mmask64 closing = _mm512_cmpeq_epi8_mask(first, c.Slash);
    const __m512i name0 = _mm512_mask_mov_epi8(first, closing, second);
    const __m512i name1 = _mm512_mask_mov_epi8(second, closing, third);
    // Byte (name0 & 31) * 4 + (name1 & 31) / 8 of a table, bit name1 & 7:
    // bit 5, which case sets, is in neither. (0xF8: a | (b & c); a byte above
    // 127 has no bit.)
    const __m512i index = _mm512_ternarylogic_epi32(
        _mm512_slli_epi16(_mm512_and_si512(name0, c.Low5), 2), _mm512_srli_epi16(name1, 3), c.Two,
        0xF8);
    const __m512i bit = _mm512_shuffle_epi8(c.Bits, name1);
    const __m512i block = _mm512_permutex2var_epi8(c.BlockLow, index, c.BlockHigh);
    const __m512i special = _mm512_permutex2var_epi8(c.SpecialLow, index, c.SpecialHigh);
    const __m512i upper0 = _mm512_and_si512(name0, c.Upper);
    const __mmask64 letter = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(upper0, c.LetterA), c.Letters);
    const __mmask64 paragraph =
        _mm512_mask_cmplt_epu8_mask(_mm512_cmpeq_epi8_mask(upper0, c.P), name1, c.NameEnd);
    const __mmask64 mayBlock =
        _kor_mask64(_mm512_mask_test_epi8_mask(letter, block, bit), paragraph);
    const __mmask64 mayOpen = _mm512_mask_test_epi8_mask(_knot_mask64(closing), special, bit);
    return {_cvtmask64_u64(mayBlock), _cvtmask64_u64(mayOpen)};
}

// One block of count bytes (valid: their bits) into the window; true when it
// filled the window. Inlined into a loop over whole blocks (Whole: the data
// holds the block and the 3 bytes after it), where valid is known to be all
// ones and the masking drops out, and into one for the last blocks.
template <bool Whole>
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"),
               always_inline)) inline bool
FilterBlockAvx512(std::size_t count, std::uint64_t valid, bool hypertext, const Constants512& c,
                  const char* bytes, std::size_t size, BlockWalk& walk, MarkupFilterState& state,
                  char* window, std::size_t& length, std::size_t limit) {
    const __m512i block = Whole ? _mm512_loadu_si512(bytes + walk.Position)
                                : _mm512_maskz_loadu_epi8(valid, bytes + walk.Position);
    const __mmask64 spaceMask = _mm512_cmplt_epu8_mask(block, c.Space);
    const std::uint64_t spaces = _cvtmask64_u64(spaceMask) & valid;
    std::uint64_t opens = 0, closes = 0, followedBySpace = spaces >> 1;
    NameLook512 names{0, 0};
    if (hypertext) {
        opens = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(block, c.Open)) & valid;
        closes = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(block, c.Close)) & valid;
        const __m512i first = LoadAfter512<Whole>(bytes, size, walk.Position, 0);
        names = LookAtNames512(first, LoadAfter512<Whole>(bytes, size, walk.Position, 1),
                               LoadAfter512<Whole>(bytes, size, walk.Position, 2), c);
        // The byte after each, within the data (past it: none, which is no
        // white space).
        followedBySpace = _cvtmask64_u64(_mm512_cmplt_epu8_mask(first, c.Space));
        if (!Whole) {
            const std::size_t after = size - walk.Position - 1;
            followedBySpace &=
                _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(after < 64 ? after : 64));
        }
    }
    const BlockBytes kept = KeptBytes<true>(
        opens, closes, spaces, names.MayOpen, names.MayBlock, followedBySpace, valid, count,
        reinterpret_cast<const unsigned char*>(bytes) + walk.Position, size - walk.Position, walk);
    std::uint64_t keep = kept.Keep;
    const std::size_t taken = static_cast<std::size_t>(_mm_popcnt_u64(keep));
    // The blend takes the comparison's own mask (blending on a mask with the
    // valid bits applied ran the loop at half the speed), and the ">" of the
    // block tags besides.
    const __m512i shown = _mm512_mask_blend_epi8(
        _kor_mask64(spaceMask, _cvtu64_mask64(kept.Blanks)), block, _mm512_set1_epi8(' '));
    if (length + taken >= limit) {
        keep = StopAtLimit(keep, kept.Blanks, limit - length, walk.Position, state);
        _mm512_storeu_si512(window + length, _mm512_maskz_compress_epi8(keep, shown));
        length = limit;
        return true;
    }
    // Compressed in a register and stored whole: a compressing store to
    // memory is slow on some processors.
    _mm512_storeu_si512(window + length, _mm512_maskz_compress_epi8(keep, shown));
    length += taken;
    walk.Position += kept.Count;
    if (kept.Special) {
        walk = PassSpecialAt(bytes, size, walk.Position, walk.PreviousIsSpace, state);
    }
    return false;
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"))) std::size_t
FilterMarkupAvx512(std::string_view data, MarkupFilterState& state, bool hypertext, char* window,
                   std::size_t length, std::size_t limit) {
    // A window already at its limit (a search text as long as the window)
    // stops after single steps; the portable kernel takes those.
    if (length >= limit) return FilterMarkupPortable(data, state, hypertext, window, length, limit);
    const char* bytes = data.data();
    const std::size_t size = data.size();
    static const Constants512 constants = MakeConstants512();
    BlockWalk walk = WalkOf(state);
    walk = PassSpecialFirst(bytes, size, walk, state);
    for (;;) {
        // Whole blocks while the data holds each and the 3 bytes after it
        // (the tags' names); again after a comment or a script among the
        // last bytes.
        while (size - walk.Position >= 67) {
            if (FilterBlockAvx512<true>(64, ~std::uint64_t{0}, hypertext, constants, bytes, size,
                                        walk, state, window, length, limit)) {
                return limit;
            }
        }
        if (walk.Position >= size) break;
        // The last bytes through masked loads, which read nothing past the
        // data.
        const std::size_t count = size - walk.Position < 64 ? size - walk.Position : 64;
        const std::uint64_t valid = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(count));
        if (FilterBlockAvx512<false>(count, valid, hypertext, constants, bytes, size, walk, state,
                                     window, length, limit)) {
            return limit;
        }
    }
    SetState(bytes, size, walk, state);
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

__attribute__((target("avx2"), always_inline)) inline __m256i Is256(__m256i v, char c) {
    return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c));
}

// The bytes of a block whose next two bytes may begin a comment or a tag
// that opens skipped content ("!-", "s" and "c" or "t", "t" and "e"), from
// the block's 66 bytes at source.
__attribute__((target("avx2,bmi2,popcnt"))) inline std::uint64_t MayOpen(const char* source) {
    const __m256i lower = _mm256_set1_epi8(0x20);
    std::uint64_t mayOpen = 0;
    for (const int half : {0, 32}) {
        __m256i after[2];
        for (int k = 0; k < 2; ++k) {
            after[k] = _mm256_or_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + half + k + 1)), lower);
        }
        const __m256i may = _mm256_or_si256(
            _mm256_or_si256(_mm256_and_si256(Is256(after[0], 's'),
                                             _mm256_or_si256(Is256(after[1], 'c'),
                                                             Is256(after[1], 't'))),
                            _mm256_and_si256(Is256(after[0], 't'), Is256(after[1], 'e'))),
            _mm256_and_si256(Is256(after[0], '!'), Is256(after[1], '-')));
        mayOpen |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(may))} << half;
    }
    return mayOpen;
}

// Byte i all ones when bit i of bits is set.
__attribute__((target("avx2"))) inline __m256i ExpandBits(std::uint32_t bits) {
    // Byte i takes byte i / 8 of bits, then tests its bit i % 8.
    const __m256i spread = _mm256_shuffle_epi8(
        _mm256_set1_epi32(static_cast<int>(bits)),
        _mm256_setr_epi64x(0, 0x0101010101010101, 0x0202020202020202, 0x0303030303030303));
    const __m256i select = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201));
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, select), select);
}

// Packs the kept bytes of shown (64 bytes) into out, eight at a time; returns
// how many were written. Writes up to 8 bytes past them.
__attribute__((target("avx2,bmi2,popcnt"))) inline std::size_t PackKept(const unsigned char* shown,
                                                                        std::uint64_t keep,
                                                                        char* out) {
    // Every group is stored, an empty one too: a branch on it would be
    // mispredicted often enough to cost more than the store.
    std::size_t written = 0;
#pragma GCC unroll 8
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
    alignas(32) unsigned char tail[80] = {};
    alignas(32) unsigned char shown[64];
    BlockWalk walk = WalkOf(state);
    walk = PassSpecialFirst(bytes, size, walk, state);
    while (walk.Position < size) {
        const std::size_t count = size - walk.Position < 64 ? size - walk.Position : 64;
        const char* source = bytes + walk.Position;
        std::uint64_t valid = ~std::uint64_t{0};
        if (count < 64) valid = (std::uint64_t{1} << count) - 1;
        if (size - walk.Position < 68) {
            // The block and the bytes after it, for MayOpen.
            const std::size_t copied = size - walk.Position < 68 ? size - walk.Position : 68;
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, source, copied);
            source = reinterpret_cast<const char*>(tail);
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
        const std::uint64_t mayOpen = hypertext ? MayOpen(source) : 0;
        const BlockBytes kept = KeptBytes<false>(
            opens, closes, spaces, mayOpen, ~std::uint64_t{0},
            (spaces >> 1) |
                (count == 64 && SpaceAfter(bytes, size, walk.Position + 64) ? std::uint64_t{1} << 63
                                                                            : 0),
            valid, count, reinterpret_cast<const unsigned char*>(bytes) + walk.Position,
            size - walk.Position, walk);
        std::uint64_t keep = kept.Keep;
        const std::size_t taken = static_cast<std::size_t>(_mm_popcnt_u64(keep));
        // The kept white space and the ">" of each block tag show as a space.
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(shown),
            _mm256_blendv_epi8(low, blank, ExpandBits(static_cast<std::uint32_t>(kept.Blanks))));
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(shown + 32),
            _mm256_blendv_epi8(high, blank,
                               ExpandBits(static_cast<std::uint32_t>(kept.Blanks >> 32))));
        if (length + taken >= limit) {
            keep = StopAtLimit(keep, kept.Blanks, limit - length, walk.Position, state);
            PackKept(shown, keep, window + length);
            return limit;
        }
        if (keep == ~std::uint64_t{0}) {
            std::memcpy(window + length, shown, 64);
        } else {
            PackKept(shown, keep, window + length);
        }
        length += taken;
        walk.Position += kept.Count;
        if (kept.Special) {
            walk = PassSpecialAt(bytes, size, walk.Position, walk.PreviousIsSpace, state);
        }
    }
    SetState(bytes, size, walk, state);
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
