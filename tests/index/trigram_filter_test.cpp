#include "index/trigram_filter.h"

#include <gtest/gtest.h>

#include <set>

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
    EXPECT_EQ(TrigramQuery({"Cafe"}), R"("afe" AND "caf")");
    EXPECT_EQ(TrigramQuery({"ab", "xyz\"q"}), R"("xyz" AND "yz""" AND "z""q")");
    // Characters, not bytes: three Greek letters are one trigram.
    EXPECT_EQ(TrigramQuery({"\xCE\xB1\xCE\xB2\xCE\xB3"}), "\"\xCE\xB1\xCE\xB2\xCE\xB3\"");
    // Too short to narrow: every document is a candidate.
    EXPECT_EQ(TrigramQuery({"ab"}), std::nullopt);
    EXPECT_EQ(TrigramQuery({"x", "\xE6\x97\xA5\xE6\x9C\xAC"}), std::nullopt);
    // The old entity form of the text may meet "&Amp;" or "&EACUTE;", which
    // the page does not read: only the pieces between such characters count.
    EXPECT_EQ(TrigramQuery({"Tom & Jerry"}),
              R"(" je" AND "err" AND "jer" AND "om " AND "rry" AND "tom")");
    EXPECT_EQ(TrigramQuery({"Café"}), R"("caf")");
    EXPECT_EQ(TrigramQuery({"CAFÉS"}), R"("caf")");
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

// What the index is given: each trigram once, characters not bytes.
TEST(TrigramFilter, ListsEachTrigramOnce) {
    EXPECT_EQ(TrigramList("abcabc"), "abc\x1F" "bca\x1F" "cab\x1F");
    // Longer than a key holds (CJK), and many: each once.
    EXPECT_EQ(TrigramList("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"),
              "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\x1F"
              "\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\x1F"
              "\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC\x1F");
    std::string many;
    for (int i = 0; i < 20000; ++i) many += std::to_string(i) + " ";
    const std::string list = TrigramList(many + many);
    std::set<std::string> distinct;
    for (std::size_t k = 0; k + 3 <= many.size(); ++k) distinct.insert(many.substr(k, 3));
    std::size_t listed = 0;
    for (const char c : list) listed += c == '\x1F';
    EXPECT_EQ(listed, distinct.size() + 2);  // and the two met only across the join: "9 0", " 0 "
    EXPECT_EQ(TrigramList("\xCE\xB1\xCE\xB2\xCE\xB3 d"),
              "\xCE\xB1\xCE\xB2\xCE\xB3\x1F" "\xCE\xB2\xCE\xB3 \x1F" "\xCE\xB3 d\x1F");
    EXPECT_EQ(TrigramList("ab"), "");
}
