#pragma once
// The scanner's needle search: finds the search text in a window or a file's
// text, each text byte taken through a case-folding table on the fly (the
// code page's upper-casing, or no change with Match Case), so no upper-cased
// copy of the text is ever made. Vector paths (simd_path) test the needle's
// two rarest bytes at 32 or 64 places at once and verify the few candidates.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/simd_path.h"

using CaseFoldTable = std::array<unsigned char, 256>;

// A search text made ready for searching many texts.
class FoldedNeedle {
public:
    // The needle is compared as it stands with the text's bytes mapped through
    // fold. Both must outlive this object; making one allocates nothing.
    FoldedNeedle(std::string_view needle, const CaseFoldTable& fold);

    // The position of the first occurrence in text; npos when there is none,
    // and always for an empty needle.
    std::size_t FindIn(std::string_view text) const;
    bool OccursIn(std::string_view text) const { return FindIn(text) != std::string_view::npos; }

    // The same on a given path, which must be supported (tests, benchmarks).
    std::size_t FindInWith(SimdPath path, std::string_view text) const;

    // For the kernels.
    std::string_view Needle() const { return m_needle; }
    const CaseFoldTable& Fold() const { return m_fold; }
    // Some byte of the needle is no fold of any byte: it can never occur.
    bool Impossible() const { return m_impossible; }
    // The vector paths look for two anchors, the needle's rarest bytes at two
    // offsets (the same one twice in a needle of one byte), each through its
    // one or two unfolded forms (the same byte twice when only one).
    std::size_t AnchorOffset(int anchor) const { return m_anchorOffset[anchor]; }
    unsigned char AnchorForm(int anchor, int form) const { return m_anchorForm[anchor][form]; }
    // Whether the needle occurs in text at position (enough bytes remain).
    bool MatchesAt(const unsigned char* text) const;

private:
    std::string_view m_needle;
    const CaseFoldTable& m_fold;
    bool m_impossible = false;
    bool m_vectorizable = true;
    std::size_t m_anchorOffset[2] = {0, 0};
    unsigned char m_anchorForm[2][2] = {{0, 0}, {0, 0}};
};

// The identity table: every byte maps to itself (Match Case).
extern const CaseFoldTable IdentityFold;
