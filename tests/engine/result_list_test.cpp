// The result list: kept in the locale order that ignores case as lines are
// added, and deaf to a line equal to one it holds.

#include "engine/result_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/collation.h"

namespace {

class ResultList : public testing::Test {
protected:
    bool Add(const std::string& line) { return results.Add({line, "", ""}); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const TResultLine& line : results.Lines()) lines.push_back(line.Line);
        return lines;
    }

    TCollator collator;
    TResultList results{collator};
};

TEST_F(ResultList, InsertsInOrderIgnoringCase) {
    for (const char* line : {"cherry", "Banana", "apple", "Apple pie", "banana split"}) {
        EXPECT_TRUE(Add(line)) << line;
    }
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"apple", "Apple pie", "Banana", "banana split", "cherry"}));
}

TEST_F(ResultList, AnEqualLineAddsNothingAndTheFirstStays) {
    EXPECT_TRUE(Add("Gold<A HREF=\"file:///d/a.htm\">Gold</A><BR>"));
    EXPECT_FALSE(Add("GOLD<A HREF=\"FILE:///D/A.HTM\">GOLD</A><BR>"));
    EXPECT_EQ(results.Count(), 1);
    EXPECT_EQ(Lines()[0], "Gold<A HREF=\"file:///d/a.htm\">Gold</A><BR>");

    // Accents, spaces and punctuation count.
    EXPECT_TRUE(Add("R\xE9sum\xE9"));
    EXPECT_TRUE(Add("Resume"));
    EXPECT_TRUE(Add("Re sume"));
    EXPECT_TRUE(Add("Re-sume"));
    EXPECT_EQ(results.Count(), 5);
}

TEST_F(ResultList, StaysSortedWhateverTheOrderOfArrival) {
    const std::vector<std::string> words = {"alpha", "Alpha", "beta", "\xC9t\xE9", "ete",
                                            "Ete",   "zeta",  "10",   "9",         " lead",
                                            "<A>",   "a b",   "a-b",  "ab",        "\xE6sir"};
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TResultList list(collator);
        std::vector<std::string> arrival;
        for (int i = 0; i < 30; ++i) arrival.push_back(words[random() % words.size()]);
        for (const std::string& word : arrival) list.Add({word, "", ""});
        // Expected: each word's first arrival, stably sorted by the collator.
        std::vector<std::string> expected;
        for (const std::string& word : arrival) {
            if (std::none_of(expected.begin(), expected.end(), [&](const std::string& held) {
                    return collator.Compare(held, word) == 0;
                })) {
                expected.push_back(word);
            }
        }
        std::stable_sort(
            expected.begin(), expected.end(),
            [&](const std::string& a, const std::string& b) { return collator.Compare(a, b) < 0; });
        std::vector<std::string> got;
        for (const TResultLine& line : list.Lines()) got.push_back(line.Line);
        EXPECT_EQ(got, expected) << "round " << round;
    }
}

}  // namespace
