#pragma once
// The markup filter's kernels, one per vector path, and the block logic that
// the vector paths share. Internal to markup_filter*.cpp.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/markup_filter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t FilterMarkupPortable(std::string_view data, MarkupFilterState& state, bool hypertext,
                                 char* window, std::size_t length, std::size_t limit);
std::size_t FilterMarkupAvx2(std::string_view data, MarkupFilterState& state, bool hypertext,
                             char* window, std::size_t length, std::size_t limit);
std::size_t FilterMarkupAvx512(std::string_view data, MarkupFilterState& state, bool hypertext,
                               char* window, std::size_t length, std::size_t limit);

namespace markup_block {

// The longest element name that is not inline ("blockquote", "figcaption").
inline constexpr std::size_t MaxNameLength = 10;

// An element name that is not inline: its first 8 bytes and the 2 after them
// (zero-filled), lower-cased by setting bit 5 of each byte, which is exact
// for the names in the table (letters and digits) once white space, "/" and
// ">" have ended the name.
struct NameSlot {
    std::uint64_t Low = 0;  // 0: no name
    std::uint16_t High = 0;
    TagKind Kind = TagKind::Inline;
};

// The names in a table where each has a slot of its own (a multiplier is
// searched for at start), so that a tag is classified without a branch.
struct NameTable {
    static constexpr unsigned SlotBits = 9;
    std::uint64_t Multiplier = 1;
    NameSlot Slots[std::size_t{1} << SlotBits];

    std::size_t SlotOf(std::uint64_t low, std::uint16_t high) const {
        return static_cast<std::size_t>(((low ^ (std::uint64_t{high} << 48)) * Multiplier) >>
                                        (64 - SlotBits));
    }
    // Without a branch: which kind a tag has is as good as random.
    TagKind KindOf(std::uint64_t low, std::uint16_t high, bool closing) const {
        const NameSlot& slot = Slots[SlotOf(low, high)];
        const bool same = (slot.Low == low) & (slot.High == high);
        // An end tag of a script, style sheet or template opens nothing.
        const bool opens = !closing | (slot.Kind == TagKind::Block);
        return Only(slot.Kind, same & opens);
    }
    // kind when keep, else Inline (which is 0).
    static TagKind Only(TagKind kind, bool keep) {
        return static_cast<TagKind>(static_cast<std::uint8_t>(kind) &
                                    static_cast<std::uint8_t>(0 - static_cast<unsigned>(keep)));
    }
};

extern const NameTable ElementNameTable;

// The first two bytes of a name (each with bit 5 set) that some element that
// is not inline begins with ("p" and a byte that ends a name for "p"): a tag
// whose name begins otherwise ("span", "a", "em"...) is inline, told without
// the table.
struct NamePairs {
    std::uint64_t Bits[65536 / 64];
    bool May(unsigned first, unsigned second) const {
        const unsigned pair = ((first | 0x20u) << 8) | (second | 0x20u);
        return ((Bits[pair >> 6] >> (pair & 63)) & 1) != 0;
    }
};

extern const NamePairs ElementNamePairs;

// The same pairs for block elements only, for a look at 64 bytes at once:
// bit (second & 7) of byte (first & 31) * 4 + (second & 31) / 8, for the
// first two bytes of each block element's name longer than one (lower case).
// Letters and digits fall on slots of their own but for a digit and a letter
// 16 apart ("h1" and "hq"), which only makes a tag looked up for nothing;
// "p" is told apart by its own test.
struct BlockPairBits {
    alignas(64) std::uint8_t Bytes[128];
};

extern const BlockPairBits BlockNamePairs;

// The same for the names of the elements whose content is skipped
// ("script", "style", "template") and for "!-" (a comment's start).
extern const BlockPairBits SpecialNamePairs;

// Whether the tag whose "<" precedes afterOpen (with at least 3 bytes) may be
// anything but inline.
inline bool MayNotBeInline(const unsigned char* afterOpen) {
    const std::size_t skip = afterOpen[0] == '/' ? 1 : 0;
    return ElementNamePairs.May(afterOpen[skip], afterOpen[skip + 1]);
}

// ClassifyTag byte by byte, for the last bytes of the data.
TagKind ClassifyTagSlowly(const unsigned char* afterOpen, std::size_t available);

// ClassifyTag: from the 16 bytes after the "/" of an end tag or after the
// "<", at once where the data holds them.
__attribute__((always_inline)) inline TagKind ClassifyTagAt(const unsigned char* afterOpen, std::size_t available) {
#if defined(__SSE2__)
    if (available >= 17) {
        const bool closing = afterOpen[0] == '/';
        const __m128i name =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(afterOpen + (closing ? 1 : 0)));
        const __m128i ends = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(name, _mm_set1_epi8('>')),
                         _mm_cmpeq_epi8(name, _mm_set1_epi8('/'))),
            _mm_cmpeq_epi8(_mm_min_epu8(name, _mm_set1_epi8(32)), name));
        const auto length = static_cast<unsigned>(
            __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(ends)) | 0x10000u));
        // Bytes from the name's length on are cleared; a name longer than
        // any in the table (or none) finds no slot.
        const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i inName = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(length)));
        const __m128i lower = _mm_and_si128(_mm_or_si128(name, _mm_set1_epi8(0x20)), inName);
        const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(lower));
        const auto high = static_cast<std::uint16_t>(_mm_extract_epi16(lower, 4));
        return NameTable::Only(ElementNameTable.KindOf(low, high, closing),
                               length <= MaxNameLength);
    }
#endif
    return ClassifyTagSlowly(afterOpen, available);
}

// Whether the bytes after a "<" begin a comment ("!--").
bool OpensComment(const unsigned char* afterOpen, std::size_t available);

// The content state.Skipping names, passed over from position: returns where
// it ends (at the "<" of the end tag, or past the comment's "-->"; state then
// skips nothing), or size when the data ends first.
std::size_t SkipContent(const unsigned char* bytes, std::size_t size, std::size_t position,
                        MarkupFilterState& state);

// What a tag of kind opens.
SkippedContent ContentOf(TagKind kind);

// For the vector paths, which leave these to scalar code: a comment or a tag
// that opens skipped content, from its "<" at position (or, with state in
// such a tag or content, from where the last data ended), with the content
// it opens; returns where the filter reads on. None of it gives a character.
std::size_t PassSpecial(const unsigned char* bytes, std::size_t size, std::size_t position,
                        MarkupFilterState& state);

// Bits 0 to last, last in 0..63.
inline std::uint64_t BitsUpTo(unsigned last) {
    return last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << last) - 1;
}

// Where the vector paths stand between blocks: the filter's state (never in
// skipped content, and in a tag only of kind Inline or Block).
struct BlockWalk {
    // TagStart when the kind of the tag still open is not yet known.
    static constexpr std::size_t Known = ~std::size_t{0};
    std::size_t Position;
    bool PreviousIsSpace;
    bool InTag;
    bool TagIsBlock;
    // Where the "<" of the tag still open lies (from the start of the data)
    // when its kind is looked up only once it matters; else Known.
    std::size_t TagStart = Known;
};

// The kind of the tag still open in walk (TagIsBlock), looked up now if it
// was left for later; data points at the data's first byte, size its size.
inline void ResolveOpenTag(const unsigned char* data, std::size_t size, BlockWalk& walk) {
    if (walk.TagStart == BlockWalk::Known) return;
    const std::size_t left = size - walk.TagStart - 1;
    walk.TagIsBlock = (left < 3 || MayNotBeInline(data + walk.TagStart + 1)) &&
                      ClassifyTagAt(data + walk.TagStart + 1, left) == TagKind::Block;
    walk.TagStart = BlockWalk::Known;
}

// What one block gives: the bytes kept (bit i for byte i), those of them
// shown as a space (white space, and the ">" of a block tag), and how many
// of the block's bytes it covers: all, or those before a comment or a tag
// that opens skipped content, which the caller passes with PassSpecial.
struct BlockBytes {
    std::uint64_t Keep;
    std::uint64_t Blanks;
    std::size_t Count;
    bool Special;  // Count stops at such a "<"
};


// Runs of ones in runs seeded at their first bit (each seed the first bit
// of its run): one addition floods them all, the carry running through each
// seeded run and clearing it.
inline std::uint64_t Flood(std::uint64_t runs, std::uint64_t seeds) {
    return ((runs + seeds) ^ runs) & runs;
}

// Where the first of the "<" in candidates (those whose next bytes may begin
// one) begins a comment or a tag that opens skipped content; 64 if none.
// Out of the block loop: needed for one block in ten, and the block loop
// runs faster with fewer values to keep (the tags' lookup below, needed for
// one in five, measured faster inline).
__attribute__((noinline)) inline unsigned SpecialStart(std::uint64_t candidates,
                                                       const unsigned char* block,
                                                       std::size_t available) {
    for (; candidates != 0; candidates &= candidates - 1) {
        const auto at = static_cast<unsigned>(__builtin_ctzll(candidates));
        const TagKind kind = ClassifyTagAt(block + at + 1, available - at - 1);
        if (OpensComment(block + at + 1, available - at - 1) ||
            (kind != TagKind::Inline && kind != TagKind::Block)) {
            return at;
        }
    }
    return 64;
}

// Whether the tag whose "<" is at start in data (of size bytes) is a block tag.
__attribute__((noinline)) inline bool TagAtIsBlock(const unsigned char* data, std::size_t size,
                                                   std::size_t start) {
    const std::size_t left = size - start - 1;
    return (left < 3 || MayNotBeInline(data + start + 1)) &&
           ClassifyTagAt(data + start + 1, left) == TagKind::Block;
}

// The ">" of block tags among matters (the ">" whose tag's kind matters),
// each of a tag begun at one of starts in the block or, with none before it,
// of the tag carried in (of kind carriedIsBlock); gaps: the bytes not kept
// were every tag inline. Without PairsKnown, a name's first two bytes tell
// most inline tags (a, span, em...) without the table.
template <bool PairsKnown>
__attribute__((always_inline)) inline std::uint64_t BlockCloses(
    std::uint64_t matters, std::uint64_t starts, std::uint64_t gaps, bool carriedIsBlock,
    const unsigned char* block, std::size_t available) {
    std::uint64_t blockCloses = 0;
    for (std::uint64_t rest = matters; rest != 0;) {
        const auto at = static_cast<unsigned>(__builtin_ctzll(rest));
        // The tag's "<" is the last start before its ">".
        const std::uint64_t begun = starts & ((std::uint64_t{1} << at) - 1);
        bool isBlock = carriedIsBlock;
        if (begun != 0) {
            const auto start = static_cast<unsigned>(63 - __builtin_clzll(begun));
            const std::size_t left = available - start - 1;
            isBlock = (PairsKnown || left < 3 || MayNotBeInline(block + start + 1)) &&
                      ClassifyTagAt(block + start + 1, left) == TagKind::Block;
        }
        blockCloses |= static_cast<std::uint64_t>(isBlock) << at;
        // The other tags between the same two words ("x</td><td>y") need no
        // look once one of them gave the space: a space of theirs would be
        // dropped after it.
        const std::uint64_t sameGap = Flood(gaps, ((rest & (0 - rest)) << 1) & gaps);
        rest &= rest - 1;
        rest &= ~(sameGap & (0 - static_cast<std::uint64_t>(isBlock)));
    }
    return blockCloses;
}

// The bytes of one block of count bytes (valid: their bits) that the filter
// keeps, from the bits of its "<", its ">" and its white-space bytes;
// mayOpen: the bytes whose next two may begin a comment or a tag that opens
// skipped content; mayBlock: the bytes whose tag (were they a "<") may be a
// block tag, by the first two bytes of its name (all of them on a path that
// leaves that to MayNotBeInline, PairsKnown false); followedBySpace: the
// bytes that white space follows in the data. Tags are classified from the data
// (block points at the block's first byte, available bytes from there to
// the data's end).
//
// Mostly without branches: a byte lies inside a tag exactly when the last
// "<" or ">" at or before it is a "<" (a "<" inside a tag and a ">" outside
// one change nothing), so each "<" floods the run of bracket-free bytes
// after it, one addition for all runs at once. A ">" is dropped when it
// closes a tag, that is when the byte before it lies inside one, unless it
// closes a block tag that gives a space. A kept space is dropped when the
// last byte kept before it (across dropped tags) is a space too: each kept
// space floods the run of dropped bytes after it.
//
// Only the tags whose kind changes the text are classified, one by one: a
// tag after a space, or followed by white space, gives nothing of its own
// whatever its kind, and most tags are one or the other; of the others,
// most are inline end tags in running text ("</a>", "</code>"), which the
// first two bytes of their name tell apart. A tag that may open skipped
// content is looked at first; one that does (or a comment) ends the block
// before its "<".
template <bool PairsKnown>
__attribute__((always_inline)) inline BlockBytes KeptBytes(
    std::uint64_t opens, std::uint64_t closes, std::uint64_t spaces, std::uint64_t mayOpen,
    std::uint64_t mayBlock, std::uint64_t followedBySpace, std::uint64_t valid, std::size_t count,
    const unsigned char* block, std::size_t available, BlockWalk& walk) {
    const std::uint64_t carried = walk.InTag ? 1 : 0;
    const std::uint64_t previous = walk.PreviousIsSpace ? 1 : 0;
    std::uint64_t inside, ends, starts;
    const auto inTags = [&] {
        const std::uint64_t brackets = opens | closes;
        const std::uint64_t plain = ~brackets;
        const std::uint64_t flooded = opens | Flood(plain, (opens << 1) & plain);
        // The bytes before the first bracket (all of them without one).
        const std::uint64_t firstRun = (brackets ^ (brackets - 1)) & plain;
        inside = flooded | (firstRun & (0 - carried));
        const std::uint64_t before = (inside << 1) | carried;  // the byte before is in a tag
        starts = opens & ~before;
        ends = closes & before;
    };
    inTags();
    bool special = false;
    if ((starts & mayOpen) != 0) {
        const unsigned at = SpecialStart(starts & mayOpen, block, available);
        if (at < 64) {
            // The block ends before it; what came before is worked out again
            // (nothing before a byte depends on the bytes after it).
            count = at;
            valid &= (std::uint64_t{1} << at) - 1;
            opens &= valid;
            closes &= valid;
            spaces &= valid;
            inTags();
            special = true;
        }
    }
    // Were every tag inline: the kept bytes, and whether the last kept byte
    // before each byte is a space. Block tags only add spaces, so a byte
    // after a space here is after one in the text too.
    const std::uint64_t inlineKept = ~(inside | ends) & valid;
    const std::uint64_t spacesKept = spaces & ~inside & valid;
    const std::uint64_t inlineGaps = ~inlineKept;
    const std::uint64_t inlineSpaceBefore =
        spacesKept | Flood(inlineGaps, ((spacesKept << 1) & inlineGaps) | (inlineGaps & previous));
    const std::uint64_t afterSpace = (inlineSpaceBefore << 1) | previous;
    // The ">" of the tags that may be block tags: those begun in the block
    // whose name may begin one, and the one carried in unless it is known to
    // be inline. Each tag is one run of bytes in a tag, from its "<" (or the
    // block's first byte) to the byte before its ">", whatever "<" it holds
    // ("<p a<b>", or a carried tag's "<" in this block: its run is not the
    // bytes before the block's first bracket), so one addition floods them
    // from their first bytes; a carried tag whose ">" is the block's first
    // byte has no run, only that ">".
    const std::uint64_t carriedMayBeBlock =
        walk.TagStart != BlockWalk::Known || walk.TagIsBlock ? carried : 0;
    const std::uint64_t blockStarts = starts & mayBlock;
    const std::uint64_t mayBeBlock = Flood(inside, blockStarts | carriedMayBeBlock);
    const std::uint64_t blockEnds = ends & ((mayBeBlock << 1) | carriedMayBeBlock);
    // Most blocks hold no such tag whose ">" matters: then every tag reads
    // as inline, and the names are never looked at.
    const std::uint64_t matters = blockEnds & ~afterSpace & ~followedBySpace;
    const auto leave = [&](std::uint64_t spaceBefore) {
        // The state after the block: inside a tag when its last byte is, and
        // a space last when the last byte kept up to there is one.
        if (count == 0) return;
        const auto last = static_cast<unsigned>(count - 1);
        // Written with selections: whether a block ends in a tag is as good
        // as random, and a mispredicted jump costs more than the block.
        const bool inTag = ((inside >> last) & 1) != 0;
        // The block's last tag, if one begins in it, is the one still open
        // (the tag carried in, had it spanned the block, would leave no
        // start): its kind matters only if it may be a block tag and does
        // not follow a space.
        const auto start = static_cast<unsigned>(63 - __builtin_clzll(starts | 1));
        const bool begunHere = starts != 0;
        const std::size_t lastStart =
            ((blockStarts & ~afterSpace) >> start) & 1 ? walk.Position + start : BlockWalk::Known;
        const std::size_t openStart = begunHere ? lastStart : walk.TagStart;
        walk.TagStart = inTag ? openStart : BlockWalk::Known;
        walk.TagIsBlock = inTag & !begunHere & walk.TagIsBlock;
        walk.InTag = inTag;
        walk.PreviousIsSpace = ((spaceBefore >> last) & 1) != 0;
    };
    if (matters == 0) {
        leave(inlineSpaceBefore);
        return {inlineKept & ~(spacesKept & afterSpace), spacesKept, count, special};
    }
    // The kind of a tag still open at a block's end is looked up only when
    // its ">" comes and matters: the walk keeps where it began. (The tag
    // carried in ends at the block's first ">".)
    if ((matters & ends & (0 - ends) & (0 - carried)) != 0 && walk.TagStart != BlockWalk::Known) {
        walk.TagIsBlock =
            TagAtIsBlock(block - walk.Position, walk.Position + available, walk.TagStart);
        walk.TagStart = BlockWalk::Known;
    }
    const std::uint64_t blockCloses = BlockCloses<PairsKnown>(matters, blockStarts, inlineGaps,
                                                              walk.TagIsBlock, block, available);
    const std::uint64_t kept = inlineKept | blockCloses;
    const std::uint64_t blanks = spacesKept | blockCloses;
    const std::uint64_t gaps = ~kept;
    const std::uint64_t spaceBefore =
        blanks | Flood(gaps, ((blanks << 1) & gaps) | (gaps & previous));
    const std::uint64_t collapsed = blanks & ((spaceBefore << 1) | previous);
    leave(spaceBefore);
    return {kept & ~collapsed, blanks, count, special};
}

}  // namespace markup_block
