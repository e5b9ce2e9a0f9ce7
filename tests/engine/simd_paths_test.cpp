// Every vector path of the scanner's kernels against the portable one and
// against a literal per-byte reading of the algorithm: the markup filter's
// windows and stopping points, and the folded search's first match. Each
// path the processor supports is forced in turn; the others are skipped.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/folded_search.h"
#include "engine/markup_filter.h"
#include "engine/simd_path.h"
#include "platform/code_page.h"
#include "reference_filter.h"

namespace {

const SimdPath AllPaths[] = {SimdPath::Portable, SimdPath::Avx2, SimdPath::Avx512};

class SimdPaths : public ::testing::TestWithParam<SimdPath> {
protected:
    void SetUp() override {
        if (!SimdPathSupported(GetParam())) {
            GTEST_SKIP() << "this processor has no " << SimdPathName(GetParam()) << " path";
        }
        m_saved = ActiveSimdPath();
        ASSERT_TRUE(ForceSimdPath(GetParam()));
    }
    void TearDown() override {
        if (SimdPathSupported(GetParam())) ForceSimdPath(m_saved);
    }

private:
    SimdPath m_saved = SimdPath::Portable;
};

std::string PathName(const ::testing::TestParamInfo<SimdPath>& info) {
    return SimdPathName(info.param);
}

// Runs the filter over the whole data as the full scan does, keeping the last
// overlap characters of each window, and returns every window and stopping
// point; the reference gives the same record.
std::vector<std::string> FilterRecord(std::string_view data, bool hypertext, std::size_t limit,
                                      std::size_t overlap, SimdPath path) {
    std::vector<std::string> record;
    std::string window;
    MarkupFilterState state;
    std::size_t length = 0;
    while (state.Position < data.size()) {
        const std::size_t room =
            std::max(limit, length + data.size() - state.Position) + FilterSlack;
        if (window.size() < room) window.resize(room, '\xEE');
        length = FilterMarkupWith(path, data, state, hypertext, window.data(), length, limit);
        record.push_back(window.substr(0, length) + "|" + std::to_string(state.Position) +
                         (state.PreviousIsSpace ? "s" : "-"));
        if (overlap < limit) {
            const std::size_t drop = limit - overlap;
            length = drop >= length ? 0 : length - drop;
            window.erase(0, drop);
        }
    }
    return record;
}

std::vector<std::string> ReferenceRecord(std::string_view data, bool hypertext, std::size_t limit,
                                         std::size_t overlap) {
    std::vector<std::string> record;
    std::string window;
    ReferenceFilter filter{data, hypertext};
    while (filter.Position < data.size()) {
        filter.Fill(window, limit);
        record.push_back(window + "|" + std::to_string(filter.Position) +
                         (filter.LastIsSpace ? "s" : "-"));
        if (overlap < limit) window.erase(0, std::min(limit - overlap, window.size()));
    }
    return record;
}

void ExpectSameFiltering(std::string_view data, const std::string& what) {
    struct Shape {
        std::size_t Limit, Overlap;
    };
    // The real window, small ones that put many stops inside blocks, and
    // overlaps of none, some, all but one and all of the window.
    const Shape shapes[] = {{10000, 9}, {10000, 10000}, {10000, 12000}, {1, 0},
                             {7, 3},     {63, 5},        {64, 0},        {65, 64},
                             {100, 99},  {130, 130},     {3, 5}};
    for (const bool hypertext : {true, false}) {
        for (const Shape& shape : shapes) {
            ASSERT_EQ(FilterRecord(data, hypertext, shape.Limit, shape.Overlap, ActiveSimdPath()),
                      ReferenceRecord(data, hypertext, shape.Limit, shape.Overlap))
                << what << ", " << (hypertext ? "hypertext" : "text") << ", window " << shape.Limit
                << ", overlap " << shape.Overlap;
        }
    }
}

std::string RandomText(std::mt19937& random, std::size_t size, std::string_view alphabet) {
    std::string text(size, ' ');
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (char& c : text) c = alphabet[pick(random)];
    return text;
}

TEST_P(SimdPaths, FilterMatchesReferenceOnRandomMarkup) {
    std::mt19937 random(1234);
    constexpr char markupBytes[] = "<<<>>>    \t\r\n\0\x01\x1F !AbZz\xE9\xFF";
    const std::string markup(markupBytes, sizeof markupBytes - 1);
    const std::string tagHeavy("<>< a", 5);
    for (int round = 0; round < 60; ++round) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 700)(random);
        ExpectSameFiltering(RandomText(random, size, markup),
                            "markup round " + std::to_string(round));
        ExpectSameFiltering(RandomText(random, size, tagHeavy),
                            "tags round " + std::to_string(round));
    }
    std::string bytes(3000, ' ');
    for (char& c : bytes) c = static_cast<char>(random());
    ExpectSameFiltering(bytes, "random bytes");
}

TEST_P(SimdPaths, FilterMatchesReferenceOnAdversarialInputs) {
    std::string allBytes;
    for (int round = 0; round < 3; ++round) {
        for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(round == 1 ? 255 - b : b);
    }
    ExpectSameFiltering(allBytes, "all 256 byte values");
    // A tag opening and closing at every offset around a block edge.
    for (std::size_t open = 50; open < 140; ++open) {
        for (const std::size_t tagLength : {0, 1, 13, 64, 65, 200}) {
            std::string text(300, 'x');
            text[open] = '<';
            if (open + tagLength + 1 < text.size()) text[open + tagLength + 1] = '>';
            text[open > 0 ? open - 1 : 0] = ' ';
            ExpectSameFiltering(
                text, "tag at " + std::to_string(open) + " spanning " + std::to_string(tagLength));
        }
    }
    ExpectSameFiltering(std::string(500, '\0') + "gold" + std::string(130, '\r'), "NUL runs");
    ExpectSameFiltering("text <unclosed tag" + std::string(200, ' ') + "> tail", "late close");
    ExpectSameFiltering("text " + std::string(1000, '<') + " end", "only opens");
    ExpectSameFiltering(std::string(1000, '>') + "> >", "only closes");
    ExpectSameFiltering("before <" + std::string(1000, 'a'), "never closed");
    ExpectSameFiltering(std::string(64, ' ') + "<b>" + std::string(61, '\t') + "x",
                        "spaces at edges");
    ExpectSameFiltering("", "empty");
}

// Tags of every kind (block, inline, unknown, opening skipped content, in
// any case, cut or unclosed), comments and end tags, strung together at
// random so that they meet the blocks' edges, the windows' ends and each
// other.
TEST_P(SimdPaths, FilterMatchesReferenceOnBlocksScriptsAndComments) {
    const std::vector<std::string> pieces = {
        "<p>", "</P>", "<br/>", "<BR>", "<b>", "</b>", "<li class=x>", "</li>", "<td>",
        "<span>", "<p-x>", "<blockquote>", "<BLOCKQUOTES>", "<figcaption\n>", "<title>",
        "<script>", "<SCRIPT type=\"x\">", "</script>", "</scriptx>", "</script ", "<style>",
        "</STYLE>", "<template>", "</template>", "<!--", "-->", "--", "-", ">", "<", "<!-",
        "<!-->", "<!--->", "<!DOCTYPE html>", "<?xml?>", "</", "<h1>", "<H6 id=a>", "<hr>",
        "word", "W", "ord", " ", "  ", "\n", "\t", "x", "&nbsp;", "<a href='<p>'>", "<table>",
        "</tr>", "<dl>", "<xmp>", "<TEMPLATE>", "</scr", "ipt>", "\xE9", "<>", "</>"};
    std::mt19937 random(4321);
    for (int round = 0; round < 120; ++round) {
        std::string data;
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 900)(random);
        while (data.size() < size) data += pieces[random() % pieces.size()];
        ExpectSameFiltering(data, "pieces round " + std::to_string(round));
    }
    // The same with pieces that leave a tag open, block or not, so that the
    // "<" and tags of the pieces after them fall inside it.
    std::vector<std::string> openPieces = pieces;
    for (const char* open : {"<p ", "</td ", "<LI\n", "<h2", "<br", "</body\x01", "<b ", "<title",
                             "<script ", "<!--x", "<table "}) {
        openPieces.push_back(open);
    }
    openPieces.push_back(std::string(50, 'a'));
    std::mt19937 openRandom(8642);
    for (int round = 0; round < 120; ++round) {
        std::string data;
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 900)(openRandom);
        while (data.size() < size) data += openPieces[openRandom() % openPieces.size()];
        ExpectSameFiltering(data, "open pieces round " + std::to_string(round));
    }
    // Every block, inline and skipping tag around every offset of a block edge.
    for (const std::string tag : {"<p>", "</td>", "<b>", "<script>a<b>c</script>",
                                  "<!-- c -->", "<style x>", "<template>", "<br>"}) {
        for (std::size_t at = 50; at < 140; ++at) {
            std::string text(300, 'x');
            text[at - 1] = ' ';
            text.replace(at, tag.size(), tag);
            ExpectSameFiltering(text, tag + " at " + std::to_string(at));
        }
    }
    // Tags between two words (so that their kind decides whether the words
    // part) holding a "<" of their own, begun before a block edge and
    // holding the "<" or ending after it, at every offset: a "<" inside a
    // tag begins nothing, however far from the tag's start it lies.
    for (const std::string& tag :
         {"</body\x01\x02@" + std::string(13, '\x97') + std::string(29, '\0') + "<title>",
          std::string("<p <b>"), std::string("<td a=\"<\">"), std::string("<li<>"),
          std::string("<BR <<<>"), std::string("<div\n<x\n>"), "<h2" + std::string(60, '<') + ">",
          "</dd " + std::string(70, 'a') + "<script>", std::string("<b <p>"),
          std::string("<x-p <td>")}) {
        for (std::size_t at = 0; at < 140; ++at) {
            std::string text(300, 'x');
            text.replace(at, tag.size(), tag);
            ExpectSameFiltering(text, "a \"<\" in " + tag.substr(0, 6) + " at " + std::to_string(at));
        }
    }
    ExpectSameFiltering("a<script>" + std::string(500, 'x') + "</script", "script to the end");
    ExpectSameFiltering("a<!--" + std::string(500, '-'), "comment to the end");
    ExpectSameFiltering(std::string(130, ' ') + "<p>" + std::string(130, ' ') + "<p> x",
                        "spaces around blocks");
}

// The vector paths tell a tag's kind first by the first two bytes of its
// name (after the "/" of an end tag), through tables built from the element
// names: every name of up to three bytes (letters in both cases, digits, and
// bytes that only look like letters to a table: "!", "-", "@", "[", "{"), as
// start and end tags between words, must read as the reference reads it.
TEST_P(SimdPaths, FilterTellsEveryShortTagName) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzAHPTZ0169!-@[{";
    std::vector<std::string> names;
    for (const char a : alphabet) {
        names.push_back({a});
        for (const char b : alphabet) {
            names.push_back({a, b});
            for (const char c : alphabet) names.push_back({a, b, c});
        }
    }
    // A few thousand tags per text, each after a word and before one, and
    // followed at random by a space, a "/" or the ">" itself.
    std::mt19937 random(2024);
    const std::string after[] = {">", " x>", "/>", "\t>"};
    for (std::size_t first = 0; first < names.size(); first += 4000) {
        std::string text;
        for (std::size_t i = first; i < std::min(names.size(), first + 4000); ++i) {
            text += "w<" + std::string(random() % 2 ? "/" : "") + names[i] +
                    after[random() % std::size(after)] + "v";
        }
        ASSERT_EQ(FilterRecord(text, true, 10000, 9, ActiveSimdPath()),
                  ReferenceRecord(text, true, 10000, 9))
            << "names from " << names[first];
    }
}

// A document given in pieces, as the scanner gives a long one: every path
// carries a tag, a script or a comment from one piece to the next as the
// portable path does, wherever the cut falls (inside a name too, where the
// vector paths must not look past the piece's end: "<p" there is "p").
TEST_P(SimdPaths, FilterCarriesStateFromPieceToPiece) {
    std::string text;
    for (const char* part : {"w<pz>v", "w<p class=a>v", "w </td >v", "w<div\n id=x>v", "w<b>v",
                             "w<script>a<b</scrip </script>v", "w<!-- a -- b --->v",
                             "w<style>p{}</STYLE>v", "w<template><p></template>v", "w<br/>v",
                             "w</body <title>v", "w<li a=<b><c>v"}) {
        text += std::string(40, 'x') + part;
    }
    const auto filterInTwo = [&](SimdPath path, std::size_t cut) {
        std::string window(text.size() + FilterSlack, '\xEE');
        MarkupFilterState state;
        std::size_t length = 0;
        for (const std::string_view piece :
             {std::string_view(text).substr(0, cut), std::string_view(text).substr(cut)}) {
            state.Position = 0;
            while (state.Position < piece.size()) {
                length = FilterMarkupWith(path, piece, state, true, window.data(), length,
                                          text.size() + 1);
            }
        }
        return window.substr(0, length) + (state.PreviousIsSpace ? "|s" : "|-");
    };
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        ASSERT_EQ(filterInTwo(ActiveSimdPath(), cut), filterInTwo(SimdPath::Portable, cut))
            << "cut at " << cut << ": " << text.substr(cut > 8 ? cut - 8 : 0, 16);
    }
}

// Tags whose kind decides whether two words part, long enough to span
// blocks, between words and against each other at random offsets: the kind
// of a tag still open at a block's end is only looked up when its ">"
// comes, possibly in a later block or a later call.
TEST_P(SimdPaths, FilterMatchesReferenceOnLongTagsBetweenWords) {
    const std::vector<std::string> names = {"p", "/td", "td", "DIV", "/li", "br", "span",
                                            "/a", "code", "strong", "h2", "x-y", "blockquote"};
    std::mt19937 random(777);
    for (int round = 0; round < 150; ++round) {
        std::string data(std::uniform_int_distribution<std::size_t>(0, 70)(random), 'w');
        while (data.size() < 400) {
            const std::string& name = names[random() % names.size()];
            const std::size_t attributes = std::uniform_int_distribution<std::size_t>(0, 150)(random);
            data += "<" + name + (attributes > 0 ? " " : "") + std::string(attributes, 'a') + ">";
            const unsigned after = random() % 4;
            if (after == 1) data += "word";
            if (after == 2) data += " ";
            if (after == 3) data += std::string(random() % 80, 'v');
        }
        ExpectSameFiltering(data, "long tags round " + std::to_string(round));
    }
}

// A needle found by folding the whole text first, as the straightforward scan does.
std::size_t ReferenceFind(std::string_view text, std::string_view needle, const CaseFoldTable& fold) {
    if (needle.empty()) return std::string_view::npos;
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    return folded.find(needle);
}

void ExpectSameFind(std::string_view text, std::string_view needle, const CaseFoldTable& fold,
                    const std::string& what) {
    const FoldedNeedle prepared(needle, fold);
    ASSERT_EQ(prepared.FindIn(text), ReferenceFind(text, needle, fold))
        << what << ": needle of " << needle.size() << " in " << text.size() << " bytes";
}

TEST_P(SimdPaths, SearchMatchesReferenceOnRandomTexts) {
    std::mt19937 random(99);
    // Few letters, so that partial matches abound; each in both cases.
    constexpr char alphabetBytes[] = "aAbB \xE9\xC9\xFF\x9F\x9A\x8A\xDF\0<";
    const std::string alphabet(alphabetBytes, sizeof alphabetBytes - 1);
    for (int round = 0; round < 400; ++round) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 300)(random);
        const std::string text = RandomText(random, size, alphabet);
        const std::size_t needleSize = std::uniform_int_distribution<std::size_t>(1, 6)(random);
        std::string needle = RandomText(random, needleSize, alphabet);
        ExpectSameFind(text, needle, IdentityFold, "match case");
        for (char& c : needle) c = static_cast<char>(LocaleUpper(static_cast<unsigned char>(c)));
        ExpectSameFind(text, needle, LocaleUpperTable, "folded");
        // A needle taken from the text itself is always found, at any offset.
        if (size > 0) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
            std::string part = text.substr(at, needleSize);
            for (char& c : part) c = static_cast<char>(LocaleUpper(static_cast<unsigned char>(c)));
            ExpectSameFind(text, part, LocaleUpperTable, "taken from the text");
        }
    }
}

TEST_P(SimdPaths, SearchMatchesReferenceOnEdgeCases) {
    std::string allBytes;
    for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
    for (int b = 0; b < 256; ++b) {
        const std::string needle(1, static_cast<char>(b));
        ExpectSameFind(allBytes, needle, LocaleUpperTable, "byte " + std::to_string(b));
        ExpectSameFind(allBytes, needle, IdentityFold, "exact byte " + std::to_string(b));
        ExpectSameFind(allBytes + allBytes, allBytes.substr(b, 40), LocaleUpperTable,
                       "run from byte " + std::to_string(b));
    }
    // A match ending on the last byte, for every length around the block sizes.
    for (std::size_t size = 1; size < 200; ++size) {
        const std::string text = std::string(size - 1, 'a') + "b";
        for (const std::size_t needleSize : {std::size_t{1}, std::size_t{2}, std::size_t{33},
                                             std::size_t{64}, std::size_t{65}, size, size + 1}) {
            const std::string needle = std::string(needleSize > 0 ? needleSize - 1 : 0, 'A') + "B";
            ExpectSameFind(text, needle, LocaleUpperTable, "at the end");
        }
    }
    // Needles up to and past the window's size.
    std::string window(10000, 'x');
    window.replace(9000, 7, "needles");
    std::string longNeedle = window.substr(1, 9999);
    for (char& c : longNeedle) c = static_cast<char>(LocaleUpper(static_cast<unsigned char>(c)));
    ExpectSameFind(window, longNeedle, LocaleUpperTable, "9,999 characters");
    ExpectSameFind(window, std::string(10000, 'X'), LocaleUpperTable, "10,000 characters");
    ExpectSameFind(window + "x", std::string(10001, 'X'), LocaleUpperTable, "10,001 characters");
    ExpectSameFind(window, std::string(10001, 'X'), LocaleUpperTable, "longer than the text");
    // The vector test looks for the needle's rarest bytes, wherever they lie
    // in it: a match and near misses (the same bytes with one changed) at
    // every offset around the block edges, for needles whose rare bytes are
    // at the start, in the middle and at the end.
    for (const std::string needle : {"XENON GAS", "SYST&EGRAVE;ME", "THE Q", "ZZZ"}) {
        std::string nearMiss = needle;
        nearMiss[needle.size() / 2] = '~';
        std::string lower = needle;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        for (std::size_t at = 0; at < 140; ++at) {
            std::string text(400, 'e');
            for (std::size_t i = 0; i < text.size(); i += 7) text[i] = ' ';
            text.replace(at, nearMiss.size(), nearMiss);
            ExpectSameFind(text, needle, LocaleUpperTable,
                           needle + " missed at " + std::to_string(at));
            text.replace(at + 20, lower.size(), lower);
            ExpectSameFind(text, needle, LocaleUpperTable,
                           needle + " at " + std::to_string(at + 20));
        }
    }
    // A lower-case needle byte is never the upper-case of anything.
    ExpectSameFind("gold", "gOLD", LocaleUpperTable, "unfoldable needle");
    ExpectSameFind("gold", "", LocaleUpperTable, "empty needle");
}

INSTANTIATE_TEST_SUITE_P(EachPath, SimdPaths, ::testing::ValuesIn(AllPaths), PathName);

TEST(SimdPath, WidestSupportedIsChosenAndUnsupportedIsRefused) {
    EXPECT_TRUE(SimdPathSupported(SimdPath::Portable));
    const SimdPath active = ActiveSimdPath();
    EXPECT_TRUE(SimdPathSupported(active));
    for (const SimdPath path : AllPaths) {
        if (static_cast<int>(path) > static_cast<int>(active)) {
            EXPECT_FALSE(SimdPathSupported(path)) << SimdPathName(path) << " is not chosen";
            EXPECT_FALSE(ForceSimdPath(path));
            EXPECT_EQ(ActiveSimdPath(), active);
        }
    }
}

}  // namespace
