#include "platform/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdint>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/translation.h"

struct TCollator::Impl {
    UCollator* Collator = nullptr;
};

TCollator::TCollator() : m_impl(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    m_impl->Collator = ucol_open("en", &status);
    if (U_FAILURE(status)) {
        ucol_close(m_impl->Collator);
        RaiseError(Translate("Messages", "Cannot open the collator: %s"), u_errorName(status));
    }
    // Secondary: case is ignored, accents count.
    ucol_setStrength(m_impl->Collator, UCOL_SECONDARY);
}

TCollator::~TCollator() {
    ucol_close(m_impl->Collator);
}

int TCollator::Compare(std::string_view a, std::string_view b) const {
    return Compare(Prepare(a), Prepare(b));
}

TCollator::TPrepared TCollator::Prepare(std::string_view text) const {
    // Every character of the code page lies in the Basic Multilingual Plane,
    // so one byte gives one UTF-16 unit.
    TPrepared units(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        units[i] = static_cast<char16_t>(AnsiToCodePoint(static_cast<unsigned char>(text[i])));
    }
    return units;
}

TCollator::TPrepared TCollator::PrepareUtf8(std::string_view text) const {
    TPrepared units(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    units.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return units;
}

int TCollator::Compare(const TPrepared& a, const TPrepared& b) const {
    return static_cast<int>(ucol_strcoll(m_impl->Collator, a.data(), static_cast<int32_t>(a.size()),
                                         b.data(), static_cast<int32_t>(b.size())));
}
