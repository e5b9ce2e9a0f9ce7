#include "engine/folded_search.h"

#include <cstdint>

#include "engine/byte_frequency.h"
#include "engine/folded_search_kernels.h"

namespace {

CaseFoldTable MakeIdentityFold() {
    CaseFoldTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
    return table;
}

}  // namespace

const CaseFoldTable IdentityFold = MakeIdentityFold();

FoldedNeedle::FoldedNeedle(std::string_view needle, const CaseFoldTable& fold)
    : m_needle(needle), m_fold(fold) {
    if (needle.empty()) return;
    // For each needle byte: how many text bytes fold to it, and how often
    // those occur. The upper-casing table maps every byte onto itself or onto
    // its capital, so the needle's bytes (upper-cased already without Match
    // Case) have one or two forms; a byte with none can never be matched.
    int forms[256] = {};
    std::uint64_t frequency[256] = {};
    for (unsigned b = 0; b < 256; ++b) {
        ++forms[fold[b]];
        frequency[fold[b]] += ByteFrequency[b];
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(needle.data());
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (forms[bytes[i]] == 0) {
            m_impossible = true;
            return;
        }
    }
    // The anchors: the rarest byte the vector test can take (two forms at
    // most), then the rarest at another offset; the earliest on a tie.
    const auto rarest = [&](std::size_t skip) {
        std::size_t best = std::string_view::npos;
        for (std::size_t i = 0; i < needle.size(); ++i) {
            if (i == skip || forms[bytes[i]] > 2) continue;
            if (best == std::string_view::npos || frequency[bytes[i]] < frequency[bytes[best]]) {
                best = i;
            }
        }
        return best;
    };
    const std::size_t first = rarest(std::string_view::npos);
    if (first == std::string_view::npos) {
        m_vectorizable = false;
        return;
    }
    const std::size_t second = rarest(first);
    m_anchorOffset[0] = first;
    m_anchorOffset[1] = second == std::string_view::npos ? first : second;
    for (int anchor = 0; anchor < 2; ++anchor) {
        const unsigned char target = bytes[m_anchorOffset[anchor]];
        int found = 0;
        for (unsigned b = 0; b < 256; ++b) {
            if (fold[b] == target) m_anchorForm[anchor][found++] = static_cast<unsigned char>(b);
        }
        if (found == 1) m_anchorForm[anchor][1] = m_anchorForm[anchor][0];
    }
}

bool FoldedNeedle::MatchesAt(const unsigned char* text) const {
    const auto* needle = reinterpret_cast<const unsigned char*>(m_needle.data());
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (m_fold[text[i]] != needle[i]) return false;
    }
    return true;
}

std::size_t FindFoldedPortable(const FoldedNeedle& needle, std::string_view text) {
    const std::string_view pattern = needle.Needle();
    if (pattern.empty() || needle.Impossible() || pattern.size() > text.size()) {
        return std::string_view::npos;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const CaseFoldTable& fold = needle.Fold();
    const auto first = static_cast<unsigned char>(pattern.front());
    const std::size_t lastStart = text.size() - pattern.size();
    for (std::size_t at = 0; at <= lastStart; ++at) {
        if (fold[bytes[at]] == first && needle.MatchesAt(bytes + at)) return at;
    }
    return std::string_view::npos;
}

std::size_t FoldedNeedle::FindInWith(SimdPath path, std::string_view text) const {
    if (m_vectorizable) {
        switch (path) {
            case SimdPath::Avx512:
                return FindFoldedAvx512(*this, text);
            case SimdPath::Avx2:
                return FindFoldedAvx2(*this, text);
            case SimdPath::Portable:
                break;
        }
    }
    return FindFoldedPortable(*this, text);
}

std::size_t FoldedNeedle::FindIn(std::string_view text) const {
    return FindInWith(ActiveSimdPath(), text);
}
