/*
 * Pins down the helpers that search, cut, change and upper-case byte strings and convert integers.
 * Most tests run a table of inputs and name the failing one in the message. Positions count from
 * 1, but each helper treats a position outside the text in its own way, so the tables are not
 * interchangeable.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace std::string_literals;

// 0 means not found, and an empty needle is never found, even in an empty text. The s suffix keeps
// the NUL in a literal, which shows that the search goes past it.
TEST(Text, PosFindsTheFirstExactMatchFromOne) {
    struct Case {
        std::string Needle, Text;
        int Expected;
    } cases[] = {
        {"b", "abcb", 2},    {"abc", "abc", 1}, {"x", "abc", 0},
        {"", "abc", 0},      {"a", "", 0},      {"", "", 0},
        {"abcd", "abc", 0},  {"A", "abc", 0},   {"\0b"s, "a\0b"s, 2},
        {"\xE9", "caf\xE9", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Expected, Pos(c.Needle, c.Text)) << c.Needle << " in " << c.Text;
    }
}

// A start below 1 moves up to 1 without shortening the count: -5 with 2 still gives "he". Start 3
// with INT_MAX would overflow a plain int sum, yet must give "llo".
TEST(Text, CopyClampsItsRange) {
    struct Case {
        int Start, Count;
        std::string Expected;
    } cases[] = {
        {1, 2, "he"}, {0, 2, "he"},        {-5, 2, "he"},   {2, 3, "ell"}, {5, 10, "o"},
        {6, 1, ""},   {100, 1, ""},        {2, 0, ""},      {2, -1, ""},   {1, INT_MAX, "hello"},
        {3, INT_MAX, "llo"}, {INT_MIN, 1, "h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Expected, Copy("hello", c.Start, c.Count)) << c.Start << "," << c.Count;
    }
}

// Unlike Copy, a start below 1 is not moved: -1 with 3 would reach the first character, but
// nothing is deleted. A count past the end deletes up to the end.
TEST(Text, DeleteChangesNothingOutsideTheText) {
    struct Case {
        int Start, Count;
        std::string Expected;
    } cases[] = {
        {2, 2, "hlo"},   {1, 1, "ello"},      {5, 1, "hell"}, {4, 100, "hel"},
        {4, INT_MAX, "hel"}, {0, 1, "hello"}, {-1, 3, "hello"}, {6, 1, "hello"},
        {2, 0, "hello"}, {2, -3, "hello"},
    };
    for (const Case& c : cases) {
        std::string s = "hello";
        Delete(s, c.Start, c.Count);
        EXPECT_EQ(c.Expected, s) << c.Start << "," << c.Count;
    }
}

// The position is where the inserted text will begin, so 4, one past "abc", already appends.
TEST(Text, InsertGoesToTheFrontOrTheEndWhenOutside) {
    struct Case {
        int Pos;
        std::string Expected;
    } cases[] = {
        {1, "XYabc"}, {2, "aXYbc"}, {3, "abXYc"}, {4, "abcXY"},
        {0, "XYabc"}, {-7, "XYabc"}, {5, "abcXY"}, {INT_MAX, "abcXY"},
    };
    for (const Case& c : cases) {
        std::string s = "abc";
        Insert("XY", s, c.Pos);
        EXPECT_EQ(c.Expected, s) << c.Pos;
    }
    std::string empty;
    Insert("X", empty, 3);
    EXPECT_EQ("X", empty);
}

// The capitals lie at no fixed distance: \xE9 becomes \xC9, but \x9C becomes \x8C and \xFF becomes
// \x9F. \xDF, \xB5 and \xF7 stay as they are, and the x after the NUL shows that a NUL does not
// stop the work.
TEST(Text, UpperCasingKeepsTheLength) {
    const std::string mixed = "az AZ {} \xE9t\xE9 \xFF \x9C \xDF \xB5 \xF7 \0x"s;
    EXPECT_EQ("AZ AZ {} \xE9T\xE9 \xFF \x9C \xDF \xB5 \xF7 \0X"s, UpperCaseAscii(mixed));
    EXPECT_EQ("AZ AZ {} \xC9T\xC9 \x9F \x8C \xDF \xB5 \xF7 \0X"s, UpperCaseLocale(mixed));
    std::string inPlace = mixed;
    UpperCaseLocaleInPlace(inPlace);
    EXPECT_EQ(UpperCaseLocale(mixed), inPlace);
}

// Leading spaces and one sign are allowed, but nothing may follow the digits. The sign counts for
// the decimal range, so 2147483648 is valid only when negative. In hexadecimal, leading zeros do
// not count towards the 32 bits, and -$FFFFFFFF is the pattern for -1 negated, which is 1.
TEST(Text, ReadsIntegersByTheStrictRule) {
    struct Case {
        std::string Text;
        std::optional<std::int32_t> Expected;  // nullopt: invalid
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"   42", 42},
        {"00042", 42},
        {"-7", -7},
        {"+7", 7},
        {"-0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"42 ", std::nullopt},
        {"4 2", std::nullopt},
        {"- 5", std::nullopt},
        {"\t42", std::nullopt},
        {"--5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
        // "$" and hexadecimal digits, read as a 32-bit pattern; a sign
        // negates that pattern.
        {"$10", 16},
        {"$ff", 255},
        {"  $Ab", 171},
        {"$7FFFFFFF", INT32_MAX},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$0000000010", 16},
        {"-$10", -16},
        {"+$10", 16},
        {"-$FFFFFFFF", 1},
        {"$100000000", std::nullopt},
        {"$", std::nullopt},
        {"-$", std::nullopt},
        {"$G", std::nullopt},
        {"$10 ", std::nullopt},
        {"$-10", std::nullopt},
        {"$ 10", std::nullopt},
    };
    for (const Case& c : cases) {
        std::int32_t value = 12345;
        const bool valid = TryStrToInt(c.Text, value);
        EXPECT_EQ(c.Expected.has_value(), valid) << '"' << c.Text << '"';
        if (c.Expected && valid) {
            EXPECT_EQ(*c.Expected, value) << '"' << c.Text << '"';
        }
        // No case expects -99, so this default can only mean that the text was invalid.
        EXPECT_EQ(c.Expected.value_or(-99), StrToIntDef(c.Text, -99)) << '"' << c.Text << '"';
    }
}

TEST(Text, WritesIntegersAsPlainDecimal) {
    EXPECT_EQ("0", IntToStr(0));
    EXPECT_EQ("-42", IntToStr(-42));
    EXPECT_EQ("2147483648", IntToStr(2147483648LL));
    // The lowest value has no positive counterpart in 64 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ("-9223372036854775808", IntToStr(INT64_MIN));
}

// The number is an upper limit and not a width: 80 adds no padding.
TEST(Text, TruncateFieldKeepsTheFirstCharacters) {
    EXPECT_EQ("ab", TruncateField("abc", 2));
    EXPECT_EQ("abc", TruncateField("abc", 3));
    EXPECT_EQ("abc", TruncateField("abc", 80));
    EXPECT_EQ("", TruncateField("abc", 0));
}
