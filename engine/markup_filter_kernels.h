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

// The bytes of one block of count bytes (valid: their bits) that the filter
// keeps, from the bits of its "<", its ">" and its white-space bytes;
// mayOpen: the bytes whose next two may begin a comment or a tag that opens
// skipped content; nextIsSpace: whether the byte after the block is white
// space. Tags are classified from the data (block points at the block's
// first byte, available bytes from there to the data's end).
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
// whatever its kind, and most tags are one or the other. A tag that may
// open skipped content is looked at first; one that does (or a comment)
// ends the block before its "<".
__attribute__((always_inline)) inline BlockBytes KeptBytes(
    std::uint64_t opens, std::uint64_t closes, std::uint64_t spaces, std::uint64_t mayOpen,
    bool nextIsSpace, std::uint64_t valid, std::size_t count,
    const unsigned char* block, std::size_t available, BlockWalk& walk) {
    const std::uint64_t carried = walk.InTag ? 1 : 0;
    const std::uint64_t previous = walk.PreviousIsSpace ? 1 : 0;
    if (((opens | closes) | carried) == 0) {
        // Text alone: a space is dropped after another.
        const std::uint64_t collapsed = spaces & ((spaces << 1) | previous);
        if (count > 0) walk.PreviousIsSpace = ((spaces >> (count - 1)) & 1) != 0;
        return {valid & ~collapsed, spaces, count, false};
    }
    const auto inTags = [&](std::uint64_t& inside, std::uint64_t& ends, std::uint64_t& starts) {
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
    std::uint64_t inside, ends, starts;
    inTags(inside, ends, starts);
    bool special = false;
    for (std::uint64_t rest = starts & mayOpen; rest != 0; rest &= rest - 1) {
        const auto at = static_cast<unsigned>(__builtin_ctzll(rest));
        const TagKind kind = ClassifyTagAt(block + at + 1, available - at - 1);
        if (OpensComment(block + at + 1, available - at - 1) ||
            (kind != TagKind::Inline && kind != TagKind::Block)) {
            // The block ends before it; what came before is worked out again
            // (nothing before a byte depends on the bytes after it).
            count = at;
            valid &= (std::uint64_t{1} << at) - 1;
            opens &= valid;
            closes &= valid;
            spaces &= valid;
            inTags(inside, ends, starts);
            special = true;
            nextIsSpace = false;
            break;
        }
    }
    // Were every tag inline: the kept bytes, and whether the last kept byte
    // before each byte is a space.
    const std::uint64_t inlineKept = ~(inside | ends) & valid;
    const std::uint64_t spacesKept = spaces & ~inside & valid;
    const std::uint64_t inlineGaps = ~inlineKept;
    const std::uint64_t inlineSpaceBefore =
        spacesKept | Flood(inlineGaps, ((spacesKept << 1) & inlineGaps) | (inlineGaps & previous));
    const std::uint64_t afterSpace = (inlineSpaceBefore << 1) | previous;
    const std::uint64_t followedBySpace =
        (spaces >> 1) | (count == 64 && nextIsSpace ? std::uint64_t{1} << 63 : 0);
    // Most blocks hold no tag whose kind matters (each tag's ">" follows a
    // space or precedes white space, and the tag still open at the block's
    // end, if any, follows a space): then every tag reads as inline, and
    // the names are never looked at.
    //
    // The kind of a tag still open at the block's end is looked up only when
    // its ">" comes and matters: the walk keeps where it began.
    const unsigned last = count > 0 ? static_cast<unsigned>(count - 1) : 0;
    const bool endsInTag = count > 0 && ((inside >> last) & 1) != 0;
    const auto leaveOpenTag = [&] {
        // The block's last tag, unless the tag carried in spans it all.
        if (!endsInTag) {
            walk.TagIsBlock = false;
            walk.TagStart = BlockWalk::Known;
        }
        if (!endsInTag || starts == 0) return;
        const auto start = static_cast<unsigned>(63 - __builtin_clzll(starts));
        walk.TagIsBlock = false;
        walk.TagStart = BlockWalk::Known;
        // After a space it gives nothing whatever its kind.
        if (((afterSpace >> start) & 1) == 0) walk.TagStart = walk.Position + start;
    };
    const std::uint64_t carriedEnd = carried != 0 ? ends & (0 - ends) : 0;
    {
        const std::uint64_t carriedInline =
            walk.TagStart == BlockWalk::Known && !walk.TagIsBlock ? carriedEnd : 0;
        const std::uint64_t matters = ends & ~carriedInline & ~afterSpace & ~followedBySpace;
        if (matters == 0) {
            if (count > 0) {
                walk.InTag = endsInTag;
                leaveOpenTag();
                walk.PreviousIsSpace = ((inlineSpaceBefore >> last) & 1) != 0;
            }
            return {inlineKept & ~(spacesKept & afterSpace), spacesKept, count, special};
        }
    }
    if ((carriedEnd & ~afterSpace & ~followedBySpace) != 0) {
        ResolveOpenTag(block - walk.Position, walk.Position + available, walk);
    }
    // The ">" whose tag's kind matters, each of a tag begun in the block or
    // carried in: a name's first two bytes tell most inline tags (a, span,
    // em...) without the table.
    const std::uint64_t mayGiveSpace = ends;
    std::uint64_t blockCloses = 0;
    for (std::uint64_t rest = mayGiveSpace & ~afterSpace & ~followedBySpace; rest != 0;) {
        const auto at = static_cast<unsigned>(__builtin_ctzll(rest));
        const std::uint64_t begun = starts & ((std::uint64_t{1} << at) - 1);
        bool isBlock = walk.TagIsBlock;
        if (begun != 0) {
            const auto start = static_cast<unsigned>(63 - __builtin_clzll(begun));
            const std::size_t left = available - start - 1;
            isBlock = (left < 3 || MayNotBeInline(block + start + 1)) &&
                      ClassifyTagAt(block + start + 1, left) == TagKind::Block;
        }
        blockCloses |= static_cast<std::uint64_t>(isBlock) << at;
        // The other tags between the same two words ("x</td><td>y") need no
        // look once one of them gave the space: a space of theirs would be
        // dropped after it.
        // (The addition floods from the seed to the end of its run.)
        const std::uint64_t sameGap = Flood(inlineGaps, ((rest & (0 - rest)) << 1) & inlineGaps);
        rest &= rest - 1;
        rest &= ~(sameGap & (0 - static_cast<std::uint64_t>(isBlock)));
    }
    const std::uint64_t kept = (inlineKept | blockCloses) & valid;
    const std::uint64_t blanks = spacesKept | blockCloses;
    const std::uint64_t gaps = ~kept;
    const std::uint64_t spaceBefore =
        blanks | Flood(gaps, ((blanks << 1) & gaps) | (gaps & previous));
    const std::uint64_t collapsed = blanks & ((spaceBefore << 1) | previous);
    // The state after the block: inside a tag when its last byte is (of the
    // kind of the last tag begun, classified when it matters, or of the one
    // carried in), and a space last when the last byte kept up to there is one.
    if (count > 0) {
        walk.InTag = endsInTag;
        leaveOpenTag();
        walk.PreviousIsSpace = ((spaceBefore >> last) & 1) != 0;
    }
    return {kept & ~collapsed, blanks, count, special};
}

}  // namespace markup_block
