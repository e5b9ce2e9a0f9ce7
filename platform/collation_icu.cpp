#include "platform/collation.h"

#include <unicode/ucol.h>

#include <cstdint>

#include "platform/code_page.h"
#include "platform/error.h"

struct TCollator::Impl {
    UCollator* Collator = nullptr;
};

namespace {
// Every character of the code page lies in the Basic Multilingual Plane, so
// one byte gives one UTF-16 unit.
std::u16string Decode(std::string_view text) {
    std::u16string units(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        units[i] = static_cast<char16_t>(AnsiToCodePoint(static_cast<unsigned char>(text[i])));
    }
    return units;
}

int32_t Length(const std::u16string& units) {
    return static_cast<int32_t>(units.size());
}
}  // namespace

TCollator::TCollator() : m_impl(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    m_impl->Collator = ucol_open("en", &status);
    if (U_FAILURE(status)) {
        ucol_close(m_impl->Collator);
        throw EVolscoutError(std::string("Cannot open the collator: ") + u_errorName(status));
    }
    // Secondary: case is ignored, accents count.
    ucol_setStrength(m_impl->Collator, UCOL_SECONDARY);
}

TCollator::~TCollator() {
    ucol_close(m_impl->Collator);
}

int TCollator::Compare(std::string_view a, std::string_view b) const {
    const std::u16string left = Decode(a);
    const std::u16string right = Decode(b);
    return static_cast<int>(
        ucol_strcoll(m_impl->Collator, left.data(), Length(left), right.data(), Length(right)));
}

std::string TCollator::SortKey(std::string_view text) const {
    const std::u16string units = Decode(text);
    std::string key(2 * units.size() + 16, '\0');
    for (;;) {
        const int32_t needed = ucol_getSortKey(m_impl->Collator, units.data(), Length(units),
                                               reinterpret_cast<uint8_t*>(key.data()),
                                               static_cast<int32_t>(key.size()));
        if (needed <= static_cast<int32_t>(key.size())) {
            // The count includes the terminating zero, which equal keys share.
            key.resize(needed > 0 ? static_cast<std::size_t>(needed - 1) : 0);
            return key;
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}
