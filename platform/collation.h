#pragma once
// The locale comparison that orders result lines: ICU, locale "en", strength
// secondary (case ignored; accents, punctuation and spaces count), on text
// decoded from the code page. "Equal" means the collator says equal.

#include <memory>
#include <string>
#include <string_view>

class Collator {
public:
    Collator();  // throws EVolscoutError when ICU cannot open the collator
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    // <0, 0 or >0.
    int Compare(std::string_view a, std::string_view b) const;

    // A text decoded once, for a text compared many times (an ordered list).
    // Comparing two costs only the characters up to their first difference
    // that counts, where a sort key would cost every character of each.
    using Prepared = std::u16string;
    Prepared Prepare(std::string_view text) const;
    // The same from UTF-8 text (a malformed sequence gives U+FFFD).
    Prepared PrepareUtf8(std::string_view text) const;
    int Compare(const Prepared& a, const Prepared& b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
