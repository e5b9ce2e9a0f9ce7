// The result list: each document once, taken out in the locale order that
// ignores case (by readable title for the page, by the whole classic line for
// the classic page), ties broken by bytes so that no document is merged with
// another.

#include "engine/result_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/collation.h"

namespace {

class ResultListTest : public testing::Test {
protected:
    // A document whose classic line is line (code-page text) and whose path
    // is path, or the line itself; its readable title is the line in UTF-8.
    bool Add(const std::string& line, const std::string& path = "") {
        const std::string title = AnsiToUtf8(line);
        return results.Add({line, line, title, title, path.empty() ? line : path});
    }
    std::vector<std::string> Lines(std::vector<ResultLine> taken) const {
        std::vector<std::string> lines;
        for (const ResultLine& line : taken) lines.push_back(line.Line);
        return lines;
    }

    Collator collator;
    ResultList results{collator};
};

TEST_F(ResultListTest, TakesLinesInOrderIgnoringCase) {
    const std::vector<std::string> expected = {"apple", "Apple pie", "Banana", "banana split",
                                               "cherry"};
    for (const bool classic : {false, true}) {
        for (const char* line : {"cherry", "Banana", "apple", "Apple pie", "banana split"}) {
            EXPECT_TRUE(Add(line)) << line;
        }
        EXPECT_EQ(Lines(classic ? results.TakeInClassicOrder() : results.TakeInPageOrder()),
                  expected)
            << classic;
        EXPECT_TRUE(results.Empty());
    }
}

TEST_F(ResultListTest, OnlyTheSameDocumentIsRefused) {
    EXPECT_TRUE(Add("Gold<A HREF=\"file:///d/a.htm\">Gold</A><BR>", "/d/a.htm"));
    EXPECT_FALSE(Add("Other", "/d/a.htm"));
    // A line the collator finds equal is another document, and is kept
    // (these two were merged into one once, losing a hit); equal lines are
    // ordered by their bytes.
    EXPECT_TRUE(Add("GOLD<A HREF=\"FILE:///D/A.HTM\">GOLD</A><BR>", "/D/A.HTM"));
    EXPECT_EQ(results.Count(), 2);
    EXPECT_EQ(Lines(results.TakeInClassicOrder()),
              (std::vector<std::string>{"GOLD<A HREF=\"FILE:///D/A.HTM\">GOLD</A><BR>",
                                        "Gold<A HREF=\"file:///d/a.htm\">Gold</A><BR>"}));

    // Accents, spaces and punctuation count.
    for (const char* line : {"R\xE9sum\xE9", "Resume", "Re sume", "Re-sume"}) {
        EXPECT_TRUE(Add(line)) << line;
    }
    EXPECT_EQ(results.Count(), 4);
}

TEST_F(ResultListTest, SortsWhateverTheOrderOfArrival) {
    const std::vector<std::string> words = {"alpha", "Alpha", "beta", "\xC9t\xE9", "ete",
                                            "Ete",   "zeta",  "10",   "9",         " lead",
                                            "<A>",   "a b",   "a-b",  "ab",        "\xE6sir"};
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> arrival;
        for (int i = 0; i < 30; ++i) arrival.push_back(words[random() % words.size()]);
        // Expected: each word once (the same word is the same path), sorted by
        // the collator, equal ones by their bytes.
        std::vector<std::string> expected = arrival;
        std::sort(expected.begin(), expected.end(),
                  [&](const std::string& a, const std::string& b) {
                      const int order = collator.Compare(a, b);
                      return order != 0 ? order < 0 : a < b;
                  });
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        for (const bool classic : {false, true}) {
            for (const std::string& word : arrival) Add(word);
            EXPECT_EQ(Lines(classic ? results.TakeInClassicOrder() : results.TakeInPageOrder()),
                      expected)
                << "round " << round << (classic ? ", classic" : "");
        }
    }
}

}  // namespace
