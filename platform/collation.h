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
    // A byte string whose memcmp order is the collation order of text; equal
    // keys mean equal texts.
    std::string SortKey(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
