#include "index/trigram_postings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "index/trigram_filter.h"

namespace {

std::vector<std::uint64_t> Keys(const std::vector<std::string>& trigrams) {
    std::vector<std::uint64_t> keys;
    for (const std::string& trigram : trigrams) keys.push_back(TrigramKey(trigram));
    return keys;
}

std::vector<std::uint64_t> List(std::span<const std::uint64_t> keys) {
    return {keys.begin(), keys.end()};
}

// The keys of text's trigrams as a query finds them: each run of three
// characters (a byte that is no continuation byte and those after it) keyed
// on its own, each once.
std::vector<std::uint64_t> QueryKeys(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    std::vector<std::uint64_t> keys;
    std::set<std::uint64_t> met;
    for (std::size_t k = 0; k + 3 < starts.size(); ++k) {
        const std::uint64_t key = TrigramKey(text.substr(starts[k], starts[k + 3] - starts[k]));
        if (met.insert(key).second) keys.push_back(key);
    }
    return keys;
}

}  // namespace

// Each trigram of a text once, in the order first met, by characters (not
// bytes); a table left large by a long text gives a short one only its own.
TEST(TrigramPostings, ListsEachTrigramOfATextOnce) {
    TrigramKeys keys;
    EXPECT_EQ(List(keys.Of("abcabc")), Keys({"abc", "bca", "cab"}));
    EXPECT_EQ(List(keys.Of("\xCE\xB1\xCE\xB2\xCE\xB3 d")),
              Keys({"\xCE\xB1\xCE\xB2\xCE\xB3", "\xCE\xB2\xCE\xB3 ", "\xCE\xB3 d"}));
    const std::string cjk = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xF0\x9F\x98\x80";
    EXPECT_EQ(List(keys.Of(cjk + cjk)),
              Keys({"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x9C\xAC\xE8\xAA\x9E\xF0\x9F\x98\x80",
                    "\xE8\xAA\x9E\xF0\x9F\x98\x80\xE6\x97\xA5",
                    "\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x9C\xAC"}));

    // Many, past every size the table starts with: each once, no two alike.
    std::string many;
    for (int i = 0; i < 20000; ++i) many += std::to_string(i) + " ";
    std::set<std::string> distinct;
    for (std::size_t k = 0; k + 3 <= many.size(); ++k) distinct.insert(many.substr(k, 3));
    distinct.insert({"9 0", " 0 "});  // met only across the join
    const std::vector<std::uint64_t> found = List(keys.Of(many + many));
    EXPECT_EQ(std::set<std::uint64_t>(found.begin(), found.end()).size(), found.size());
    std::set<std::uint64_t> expected;
    for (const std::string& trigram : distinct) expected.insert(TrigramKey(trigram));
    EXPECT_EQ(std::set<std::uint64_t>(found.begin(), found.end()), expected);

    // Past ASCII alike: 3000 CJK characters, each trigram once, twice over.
    std::string ideographs;
    for (char32_t c = 0x4E00; c < 0x4E00 + 3000; ++c) {
        ideographs += static_cast<char>(0xE0 | (c >> 12));
        ideographs += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        ideographs += static_cast<char>(0x80 | (c & 0x3F));
    }
    const std::vector<std::uint64_t> wide = List(keys.Of(ideographs + ideographs));
    EXPECT_EQ(std::set<std::uint64_t>(wide.begin(), wide.end()).size(), wide.size());
    EXPECT_EQ(wide.size(), 2998u + 2);
    EXPECT_EQ(wide[0], TrigramKey(ideographs.substr(0, 9)));

    // ASCII and wider characters mixed, ill-formed bytes among them: keyed
    // as a query's trigrams are.
    for (const std::string& text :
         {std::string("a\xC3\xA9" "bc\xC3\xA9\xC3\xA9 d\xE6\x97\xA5" "ef"), std::string("\x80\x80" "abc"),
          std::string("ab\x80" "cd\xFF" "e\xC3" "fg\xC1\x81" "A"), std::string("\xF0\x9F\x98\x80" "xy\xF0\x9F\x98\x80")}) {
        EXPECT_EQ(List(keys.Of(text)), QueryKeys(text)) << text;
    }
    EXPECT_EQ(List(keys.Of("xyzxyz")), Keys({"xyz", "yzx", "zxy"}));
    EXPECT_TRUE(keys.Of("ab").empty());
    EXPECT_TRUE(keys.Of("").empty());
}

// A text not yet folded gives the trigrams of its folded form: the spaces
// taken as FoldForTrigrams takes them.
TEST(TrigramPostings, FoldsAsTheQueryFolds) {
    TrigramKeys keys;
    for (const std::string text :
         {"Hello World", "  a \t\n b  ", "a\xC2\xA0\xC2\xA0 b\x01" "c", "\xC2\xA0x y",
          "caf\xC3\xA9 CAFE\xCC\x81 Stra\xC3\x9F" "e \xEF\xAC\x81le", "\xFF\xFE" "ab\x80" "c",
          "\xE3\x81\x8B\xE3\x82\x99\xE6\x97\xA5 \xE6\x9C\xAC", "x\r\n\r\ny", "ab", ""}) {
        const std::vector<std::uint64_t> folded = List(keys.Of(FoldForTrigrams(text)));
        EXPECT_EQ(List(keys.OfText(text)), folded) << text;
    }
}

// Two trigrams never share a key: the key is their code points.
TEST(TrigramPostings, AKeyIsTheTrigramsCharacters) {
    const std::vector<std::string> trigrams = {
        "abc", "abd", "bac", "ab\xC3\xA9", "\xC3\xA9" "ab", "a\xC3\xA9" "b",
        "\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF",  // U+10FFFF three times
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "   "};
    std::set<std::uint64_t> keys;
    for (const std::string& trigram : trigrams) {
        const std::uint64_t key = TrigramKey(trigram);
        EXPECT_LT(key, std::uint64_t{1} << 63) << trigram;  // an SQLite integer
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), trigrams.size());
    EXPECT_EQ(TrigramKey("abc"), (std::uint64_t{'a'} << 42) | (std::uint64_t{'b'} << 21) | 'c');
}

// The threads' postings merged: every key once, ascending, with the numbers
// of every thread that met it, ascending.
TEST(TrigramPostings, MergesWhatEachThreadGathered) {
    std::vector<TrigramPostings> parts(3);
    std::map<std::uint64_t, std::vector<std::int64_t>> expected;
    for (std::int64_t number = 1; number <= 3000; ++number) {
        std::vector<std::uint64_t> keys;
        for (std::uint64_t key = 1; key <= 50; ++key) {
            if (number % static_cast<std::int64_t>(key) == 0) {
                keys.push_back(key * 1'000'003);
                expected[key * 1'000'003].push_back(number);
            }
        }
        // Thread by thread in runs, as the reading threads take documents.
        parts[static_cast<std::size_t>((number / 7) % 3)].Add(number, keys);
    }
    std::map<std::uint64_t, std::vector<std::int64_t>> merged;
    std::uint64_t last = 0;
    EXPECT_TRUE(TrigramPostings::Merge(
        parts, [&](std::uint64_t key, const std::vector<std::int64_t>& numbers) {
            EXPECT_GT(key, last);
            last = key;
            merged[key] = numbers;
            return true;
        }));
    EXPECT_EQ(merged, expected);
    for (const TrigramPostings& part : parts) EXPECT_TRUE(part.Empty());

    std::vector<TrigramPostings> again(1);
    const std::vector<std::uint64_t> keys = {7, 8};
    again[0].Add(4, keys);
    int calls = 0;
    EXPECT_FALSE(TrigramPostings::Merge(again, [&](std::uint64_t, const std::vector<std::int64_t>&) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}

// Postings gathered in the documents' order give each key's blob as it is,
// the same as the numbers encoded anew; the caller can stop them.
TEST(TrigramPostings, GivesTheBlobsOfPostingsGatheredInOrder) {
    TrigramPostings postings;
    std::map<std::uint64_t, std::vector<std::int64_t>> expected;
    for (std::int64_t number = 1; number <= 40000; number += 37) {
        std::vector<std::uint64_t> keys;
        for (std::uint64_t key :
             {TrigramKey("xyl"), TrigramKey("\xC3\xA9t\xC3\xA9"), std::uint64_t{5}}) {
            if ((number + static_cast<std::int64_t>(key)) % 3 != 0) continue;
            keys.push_back(key);
            expected[key].push_back(number);
        }
        postings.Add(number, keys);
    }
    std::map<std::uint64_t, std::string> blobs;
    std::uint64_t last = 0;
    EXPECT_TRUE(postings.Blobs([&](std::uint64_t key, std::string_view blob) {
        EXPECT_GT(key, last);
        last = key;
        blobs[key] = blob;
        return true;
    }));
    EXPECT_TRUE(postings.Empty());
    ASSERT_EQ(blobs.size(), expected.size());
    for (const auto& [key, numbers] : expected) {
        EXPECT_EQ(blobs[key], EncodePostings(key, numbers));
    }

    postings.Add(3, std::vector<std::uint64_t>{7, 8});
    int calls = 0;
    EXPECT_FALSE(postings.Blobs([&](std::uint64_t, std::string_view) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}

// A blob reads back as the numbers it was made of, under its own key only;
// cut, garbled or not ascending, it is refused.
TEST(TrigramPostings, ABlobIsReadBackWholeOrNotAtAll) {
    const std::uint64_t key = TrigramKey("xyl");
    const std::vector<std::int64_t> numbers = {1, 2, 130, 131, 20000, 1'000'000'000'000};
    const std::string blob = EncodePostings(key, numbers);
    std::vector<std::int64_t> read;
    ASSERT_TRUE(DecodePostings(key, blob, read));
    EXPECT_EQ(read, numbers);
    ASSERT_TRUE(DecodePostings(key, EncodePostings(key, {}), read));
    EXPECT_TRUE(read.empty());

    std::string garbled = blob;
    garbled[2] ^= 0x01;
    const struct {
        const char* Name;
        std::uint64_t Key;
        std::string Blob;
    } refused[] = {
        {"another key's", TrigramKey("xym"), blob},
        {"garbled", key, garbled},
        {"cut", key, blob.substr(0, blob.size() - 1)},
        {"cut to its checksum", key, blob.substr(blob.size() - 4)},
        {"empty", key, ""},
        {"a number twice", key, EncodePostings(key, {3, 3})},
        {"a number 0", key, EncodePostings(key, {0, 5})},
    };
    for (const auto& c : refused) {
        read = {99};
        EXPECT_FALSE(DecodePostings(c.Key, c.Blob, read)) << c.Name;
        EXPECT_TRUE(read.empty()) << c.Name;
    }
}
