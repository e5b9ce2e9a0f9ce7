/*
 * Orders texts through one ICU collator, opened in the constructor and held until the destructor.
 * Text reaches it as UTF-16: Prepare and PrepareUtf8 decode it, and the string_view Compare
 * decodes both sides on each call before handing them to the prepared one.
 */
#include "platform/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdint>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/translation.h"

struct Collator::Impl {
    UCollator* Handle = nullptr;
};

Collator::Collator() : m_impl(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    m_impl->Handle = ucol_open("en", &status);
    if (U_FAILURE(status)) {
        // A constructor that throws never gets its destructor run, so the handle is closed here.
        ucol_close(m_impl->Handle);
        RaiseError(Translate("Messages", "Cannot open the collator: %s"), u_errorName(status));
    }
    // Secondary: case is ignored, accents count.
    ucol_setStrength(m_impl->Handle, UCOL_SECONDARY);
}

Collator::~Collator() {
    ucol_close(m_impl->Handle);
}

int Collator::Compare(std::string_view a, std::string_view b) const {
    return Compare(Prepare(a), Prepare(b));
}

Collator::Prepared Collator::Prepare(std::string_view text) const {
    // Every character of the code page lies in the Basic Multilingual Plane,
    // so one byte gives one UTF-16 unit.
    Prepared units(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        units[i] = static_cast<char16_t>(AnsiToCodePoint(static_cast<unsigned char>(text[i])));
    }
    return units;
}

Collator::Prepared Collator::PrepareUtf8(std::string_view text) const {
    // UTF-8 never yields more UTF-16 units than it has bytes (2 bytes give 1 unit, 4 give 2), so
    // this room suffices and resize only cuts the tail.
    Prepared units(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    units.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return units;
}

int Collator::Compare(const Prepared& a, const Prepared& b) const {
    // The lengths are passed, so a zero character inside a text does not end it.
    return static_cast<int>(ucol_strcoll(m_impl->Handle, a.data(), static_cast<int32_t>(a.size()),
                                         b.data(), static_cast<int32_t>(b.size())));
}
