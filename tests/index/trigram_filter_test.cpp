#include "index/trigram_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/charset.h"

// Texts that a search may take for one another fold alike: the narrowing
// must never leave out a document the comparison would find.
TEST(TrigramFilter, FoldsWhatAnySearchTakesForTheSameText) {
    const struct {
        const char* Text;
        const char* Folded;
    } cases[] = {
        // clang-format off
        {"Hello World", "hello world"},
        {"a \t\n b", "a b"},
        {"a\xC2\xA0" "b", "a b"},                   // no-break space
        {"caf\xC3\xA9", "cafe"},                   // precomposed é
        {"cafe\xCC\x81", "cafe"},                  // e + combining acute
        {"CAF\xC3\x89", "cafe"},
        {"Stra\xC3\x9F" "e", "strasse"},            // ß
        {"\xE1\xBA\x9E", "ss"},                     // capital sharp s
        {"\xEF\xAC\x81le", "file"},                 // ﬁ ligature
        {"\xEF\xBC\xA1" "B", "ab"},                 // fullwidth A
        {"\xC3\xA6\xC5\x93\xC3\xB8\xC4\x91\xC5\x82\xC4\xA7", "aeoeodlh"},
        {"\xE2\x84\xAA", "k"},                      // Kelvin sign
        {"\xCE\x86\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1", "\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1"},
        {"\xE1\xBB\x87", "e"},                      // Vietnamese ệ
        {"\xE3\x81\x8B\xE3\x82\x99", "\xE3\x81\x8C"},  // か + voicing mark is が
        {"\xD0\xB8\xCC\x86", "\xD0\xB9"},               // и + breve is й, never и
        {"\xFF" "a", "\xEF\xBF\xBD" "a"},           // an ill-formed byte
        // clang-format on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoldForTrigrams(c.Text), c.Folded) << c.Text;
    }
}

TEST(TrigramFilter, AQueryAsksForEveryTrigramOfEveryTerm) {
    using Trigrams = std::vector<std::string>;
    EXPECT_EQ(TrigramQuery({"Cafe"}), (Trigrams{"afe", "caf"}));
    EXPECT_EQ(TrigramQuery({"ab", "xyz\"q"}), (Trigrams{"xyz", "yz\"", "z\"q"}));
    // Characters, not bytes: three Greek letters are one trigram.
    EXPECT_EQ(TrigramQuery({"\xCE\xB1\xCE\xB2\xCE\xB3"}), Trigrams{"\xCE\xB1\xCE\xB2\xCE\xB3"});
    // Too short to narrow: every document is a candidate.
    EXPECT_EQ(TrigramQuery({"ab"}), std::nullopt);
    EXPECT_EQ(TrigramQuery({"x", "\xE6\x97\xA5\xE6\x9C\xAC"}), std::nullopt);
    // The old entity form of the text may meet "&Amp;" or "&EACUTE;", which
    // the page does not read: only the pieces between such characters count.
    EXPECT_EQ(TrigramQuery({"Tom & Jerry"}), (Trigrams{" je", "err", "jer", "om ", "rry", "tom"}));
    EXPECT_EQ(TrigramQuery({"Café"}), Trigrams{"caf"});
    EXPECT_EQ(TrigramQuery({"CAFÉS"}), Trigrams{"caf"});
    EXPECT_EQ(TrigramQuery({"a<b>c"}), std::nullopt);
}

// The scan compares the filter's text with its references as written too
// ("amp" is in "&amp;"): their trigrams are kept beside the page text's.
TEST(TrigramFilter, TheSourceHoldsTheReferencesAsWritten) {
    const Charset& latin = Charset::ForEncoding("windows-1252");
    EXPECT_EQ(TrigramSource("a & b", "a &amp; b", latin), "a & b a &amp; b");
    EXPECT_EQ(TrigramSource("caf\xC3\xA9", "caf\xE9", latin), "caf\xC3\xA9");
    EXPECT_EQ(TrigramSource("caf\xC3\xA9 &", "caf&eacute; \xE9&amp;", latin),
              "caf\xC3\xA9 & caf&eacute; \xC3\xA9&amp;");
}
