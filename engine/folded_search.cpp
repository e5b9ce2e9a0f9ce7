#include "engine/folded_search.h"

#include "engine/folded_search_kernels.h"

namespace {

TFoldTable MakeIdentityFold() {
    TFoldTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
    return table;
}

}  // namespace

const TFoldTable IdentityFold = MakeIdentityFold();

TFoldedNeedle::TFoldedNeedle(std::string_view needle, const TFoldTable& fold)
    : m_needle(needle), m_fold(fold) {
    if (needle.empty()) return;
    // A byte that no text byte folds to can never be matched. The upper-casing
    // table maps every byte onto itself or onto its capital, so the needle's
    // bytes (upper-cased already without Match Case) have one or two forms.
    bool folded[256] = {};
    for (const unsigned char b : fold) folded[b] = true;
    for (const char c : needle) {
        if (!folded[static_cast<unsigned char>(c)]) {
            m_impossible = true;
            return;
        }
    }
    const auto forms = [&fold](unsigned char target, unsigned char(&out)[2]) {
        int found = 0;
        for (unsigned b = 0; b < 256; ++b) {
            if (fold[b] != target) continue;
            if (found == 2) return false;
            out[found++] = static_cast<unsigned char>(b);
        }
        if (found == 1) out[1] = out[0];
        return true;
    };
    m_vectorizable = forms(static_cast<unsigned char>(needle.front()), m_first) &&
                     forms(static_cast<unsigned char>(needle.back()), m_last);
}

bool TFoldedNeedle::MatchesAt(const unsigned char* text) const {
    const auto* needle = reinterpret_cast<const unsigned char*>(m_needle.data());
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (m_fold[text[i]] != needle[i]) return false;
    }
    return true;
}

std::size_t FindFoldedPortable(const TFoldedNeedle& needle, std::string_view text) {
    const std::string_view pattern = needle.Needle();
    if (pattern.empty() || needle.Impossible() || pattern.size() > text.size()) {
        return std::string_view::npos;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const TFoldTable& fold = needle.Fold();
    const auto first = static_cast<unsigned char>(pattern.front());
    const std::size_t lastStart = text.size() - pattern.size();
    for (std::size_t at = 0; at <= lastStart; ++at) {
        if (fold[bytes[at]] == first && needle.MatchesAt(bytes + at)) return at;
    }
    return std::string_view::npos;
}

std::size_t TFoldedNeedle::FindInWith(TSimdPath path, std::string_view text) const {
    if (m_vectorizable) {
        switch (path) {
            case TSimdPath::Avx512:
                return FindFoldedAvx512(*this, text);
            case TSimdPath::Avx2:
                return FindFoldedAvx2(*this, text);
            case TSimdPath::Portable:
                break;
        }
    }
    return FindFoldedPortable(*this, text);
}

std::size_t TFoldedNeedle::FindIn(std::string_view text) const {
    return FindInWith(ActiveSimdPath(), text);
}
