#pragma once
// The locale comparison that orders result lines: ICU, locale "en", strength
// secondary (case ignored; accents, punctuation and spaces count), on text
// decoded from the code page. "Equal" means the collator says equal.

#include <memory>
#include <string>
#include <string_view>

class TCollator {
public:
    TCollator();  // throws EVolscoutError when ICU cannot open the collator
    ~TCollator();
    TCollator(const TCollator&) = delete;
    TCollator& operator=(const TCollator&) = delete;

    // <0, 0 or >0.
    int Compare(std::string_view a, std::string_view b) const;

    // A text decoded once, for a text compared many times (an ordered list).
    // Comparing two costs only the characters up to their first difference
    // that counts, where a sort key would cost every character of each.
    using TPrepared = std::u16string;
    TPrepared Prepare(std::string_view text) const;
    // The same from UTF-8 text (a malformed sequence gives U+FFFD).
    TPrepared PrepareUtf8(std::string_view text) const;
    int Compare(const TPrepared& a, const TPrepared& b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
