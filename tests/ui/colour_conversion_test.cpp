/*
 * Checks the conversions between hexadecimal text and colour numbers in both directions. A colour
 * number keeps red in its lowest byte and blue in its third, while the text runs red, green, blue,
 * so "336699" is 0x996633. Text of six characters converts without a warning even with a stray
 * character in it; another length gives black and one warning.
 */
#include "ui/colour_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ColourConversion, HexPairToByteCountsStrayCharactersAsMinusOne) {
    struct Case {
        char c1, c2;
        int expected;
    };
    const Case cases[] = {
        {'0', '0', 0x00},  // the lowest
        {'F', 'F', 0xFF},  // the highest
        {'3', '3', 0x33},  // the first digit counts 16 times
        {'A', '9', 0xA9},  // letters above the digits
        {'9', 'G', 0x8F},  // 16 * 9 - 1
        {'G', '9', 0xF9},  // -16 + 9, modulo 256
        {'G', 'G', 0xEF},  // -17, modulo 256
        {'a', '0', 0xF0},  // only upper-case letters are digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string({c.c1, c.c2}));
        EXPECT_EQ(HexPairToByte(c.c1, c.c2), c.expected);
    }
}

TEST(ColourConversion, ByteAndColourToHexWriteUpperCaseRedGreenBlue) {
    EXPECT_EQ(ByteToHex(0x00), "00");
    EXPECT_EQ(ByteToHex(0x09), "09");
    EXPECT_EQ(ByteToHex(0xAB), "AB");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
    EXPECT_EQ(ColourToHex(0x0000FF), "FF0000");  // pure red: bits 0-7
    EXPECT_EQ(ColourToHex(0x996633), "336699");
    EXPECT_EQ(ColourToHex(0xFF123456), "563412");  // bits above 23 are not written
}

// In "33669g" the g is upper-cased but is still no digit, so the last pair gives 16 * 9 - 1 = 143,
// or 0x8F, which lands in the highest of the three bytes.
TEST(ColourConversion, HexToColourReadsSixDigitsAsRedGreenBlue) {
    struct Case {
        const char* text;
        Colour expected;
    };
    const Case cases[] = {
        {"336699", 0x996633},
        {"ffffff", 0xFFFFFF},  // upper-cased first
        {"000000", 0x000000},
        {"33669g", 0x8F6633},  // blue 0x8F, and no warning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        EXPECT_EQ(HexToColour(c.text, [&](const std::string& m) { warnings.push_back(m); }),
                  c.expected);
        EXPECT_TRUE(warnings.empty());
    }
    // A null warning callback is accepted for text of the right length.
    EXPECT_EQ(ColourToHex(HexToColour("FF0000", nullptr)), "FF0000");
}

// The length includes the hash, so "#00FF00" has seven characters and is refused. The warning
// quotes the text after upper-casing.
TEST(ColourConversion, HexToColourWarnsOfOtherLengthsAndGivesBlack) {
    struct Case {
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {"#00FF00", "Dud hexadecimal RGB colour value: #00FF00"},
        {"#00ff00", "Dud hexadecimal RGB colour value: #00FF00"},
        {"abc", "Dud hexadecimal RGB colour value: ABC"},
        {"", "Dud hexadecimal RGB colour value: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        EXPECT_EQ(HexToColour(c.text, [&](const std::string& m) { warnings.push_back(m); }), 0u);
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }
}
