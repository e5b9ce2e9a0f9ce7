#include "platform/collation.h"

#include <gtest/gtest.h>

#include <string>

namespace {
int Sign(int value) { return (value > 0) - (value < 0); }
}  // namespace

TEST(Collator, IgnoresCaseButNotAccentsSpacesOrPunctuation) {
    Collator collator;
    struct Case {
        std::string A, B;
        int Expected;  // sign
    } cases[] = {
        {"a", "A", 0},
        {"The Marsh", "the marsh", 0},
        {"\xE9t\xE9", "\xC9T\xC9", 0},  // été, ÉTÉ
        {"\x9C", "\x8C", 0},            // œ, Œ
        {"", "", 0},
        {"e", "\xE9", -1},              // e before é
        {"\xE9", "f", -1},
        {"apple", "Banana", -1},
        {"Banana", "cherry", -1},
        {"ab", "a b", 1},
        {"coop", "co-op", 1},
        {"a", "", 1},
        {"Item 10", "Item 9", -1},
        // The bytes the code page leaves undefined decode to control
        // characters, which the collator passes over.
        {"\x81", "", 0},
        {"a\x81" "b", "AB", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Expected, Sign(collator.Compare(c.A, c.B))) << c.A << " / " << c.B;
        EXPECT_EQ(-c.Expected, Sign(collator.Compare(c.B, c.A))) << c.B << " / " << c.A;
    }
}
