#include "platform/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {
int Sign(int value) { return (value > 0) - (value < 0); }
}  // namespace

TEST(Collator, IgnoresCaseButNotAccentsSpacesOrPunctuation) {
    TCollator collator;
    struct TCase {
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
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Expected, Sign(collator.Compare(c.A, c.B))) << c.A << " / " << c.B;
        EXPECT_EQ(-c.Expected, Sign(collator.Compare(c.B, c.A))) << c.B << " / " << c.A;
    }
}

TEST(Collator, SortKeysOrderAsTheCollatorDoes) {
    TCollator collator;
    const std::vector<std::string> texts = {
        "a", "A", "\xE9", "e", "E", "f", "", "apple", "Banana", "co-op", "coop", "a b", "ab",
        "\xC9t\xE9", "ETE", "Zebra", "\x80", "1", "\x81", "na\xEFve", "NAIVE",
    };
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            const int keyOrder = Sign(collator.SortKey(a).compare(collator.SortKey(b)));
            EXPECT_EQ(Sign(collator.Compare(a, b)), keyOrder) << a << " / " << b;
        }
    }
    EXPECT_EQ(collator.SortKey("Marsh Birds"), collator.SortKey("MARSH birds"));
    EXPECT_NE(collator.SortKey("e"), collator.SortKey("\xE9"));
}

// The result list inserts by sort key and adds nothing for a key it already
// holds: lines that differ only in case collapse to the first one added, lines
// that differ in an accent, a space or a sign stay apart.
TEST(Collator, EqualLinesAddNothingToASortedList) {
    TCollator collator;
    std::map<std::string, std::string> sorted;
    for (const std::string line : {"The Marsh", "THE MARSH", "the marsh", "The March",
                                   "\xC9t\xE9", "ETE", "\xE9T\xC9", "Co-op", "coop", "CO OP",
                                   "na\xEFve", "Naive", "NA\xCFVE"}) {
        sorted.emplace(collator.SortKey(line), line);
    }
    std::vector<std::string> lines;
    for (const auto& entry : sorted) lines.push_back(entry.second);
    EXPECT_EQ((std::vector<std::string>{"CO OP", "Co-op", "coop", "ETE", "\xC9t\xE9", "Naive",
                                        "na\xEFve", "The March", "The Marsh"}),
              lines);
}
