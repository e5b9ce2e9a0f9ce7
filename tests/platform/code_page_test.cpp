#include "platform/code_page.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(CodePage, UpperTableFollowsWindows1252) {
    struct Case {
        unsigned char From, To;
    } cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'{', '{'},   {'`', '`'},   {0xE0, 0xC0},
        {0xE9, 0xC9}, {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF}, {0xB5, 0xB5}, {0x9A, 0x8A},
        {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0x8A, 0x8A}, {0x9F, 0x9F}, {0xC0, 0xC0},
        {0xAA, 0xAA}, {0xBA, 0xBA}, {0x00, 0x00}, {0x83, 0x83},
    };
    for (const Case& c : cases) EXPECT_EQ(c.To, LocaleUpper(c.From)) << int(c.From);
    int changed = 0;
    for (int c = 0; c < 256; ++c) {
        const unsigned char upper = LocaleUpper(static_cast<unsigned char>(c));
        EXPECT_EQ(upper, LocaleUpper(upper)) << "upper-casing twice changes " << c;
        if (upper != c) ++changed;
    }
    EXPECT_EQ(26 + 30 + 4, changed);
}

TEST(CodePage, Utf8ToAnsiConvertsWhatTheCodePageHolds) {
    struct Case {
        std::string Utf8, Ansi;
    } cases[] = {
        {"plain text", "plain text"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xC3\xBF\xC3\x80", "\xFF\xC0"},
        {"\xE2\x82\xAC", "\x80"},              // euro sign
        {"\xC5\xB8", "\x9F"},                  // Y with diaeresis
        {"\xE2\x84\xA2", "\x99"},              // trade mark
        {"\xE2\x80\x9C" "q" "\xE2\x80\x9D", "\x93q\x94"},
        {"\xC2\x81\xC2\x9D", "\x81\x9D"},      // the undefined bytes come back
        {"a\0b"s, "a\0b"s},
        {"\xC2\x80", "?"},                     // a control the code page has no byte for
        {"\xC4\x80", "?"},                     // A with macron
        {"\xE4\xB8\xAD" "x", "?x"},            // CJK
        {"\xF0\x9F\x98\x80", "?"},             // outside the BMP: one "?"
        // Malformed: every broken piece becomes "?", the rest survives.
        {"\x80" "a", "?a"},
        {"a\xC3", "a?"},
        {"\xC3" "A", "?A"},
        {"\xE2\x82" "x", "?x"},
        {"\xC0\xAF", "??"},                    // overlong "/"
        {"\xE0\x80\xAF", "???"},               // overlong, three bytes
        {"\xED\xA0\x80", "???"},               // a surrogate
        {"\xF4\x90\x80\x80", "????"},          // past U+10FFFF
        {"\xFF\xFE", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Ansi, Utf8ToAnsi(c.Utf8)) << c.Utf8;
}

TEST(CodePage, AnsiToUtf8RoundTripsEveryByte) {
    EXPECT_EQ("\xE2\x82\xAC", AnsiToUtf8("\x80"));
    EXPECT_EQ("\xC2\x81", AnsiToUtf8("\x81"));
    EXPECT_EQ("caf\xC3\xA9", AnsiToUtf8("caf\xE9"));
    EXPECT_EQ(U'\u0178', AnsiToCodePoint(0x9F));
    EXPECT_EQ(U'\u008F', AnsiToCodePoint(0x8F));
    EXPECT_EQ(U'\u00A0', AnsiToCodePoint(0xA0));
    for (int c = 0; c < 256; ++c) {
        const std::string byte(1, static_cast<char>(c));
        EXPECT_EQ(byte, Utf8ToAnsi(AnsiToUtf8(byte))) << c;
    }
}

TEST(CodePage, DisplayUtf8KeepsUtf8AndConvertsCodePageText) {
    struct Case {
        std::string Text, Shown;
    } cases[] = {
        {"Cannot open file /media/disc/plain.htm", "Cannot open file /media/disc/plain.htm"},
        // A path of the file system, whose names are UTF-8, is shown as it is.
        {"Cannot open file /media/disc/caf\xC3\xA9.htm", "Cannot open file /media/disc/caf\xC3\xA9.htm"},
        // Code page text is converted.
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"},
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},  // an overlong form is no UTF-8
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Shown, DisplayUtf8(c.Text)) << c.Text;
}
