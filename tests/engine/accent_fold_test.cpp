// Accents ignored unless Match Accents: every form of a word (precomposed,
// decomposed, in a single-byte set, in UTF-16, as a reference) finds every
// other, each on a small fixture scanned as a document; the letters and
// marks that never fold; the matches counted and marked in the page's own
// spelling; and the check that lets the byte comparison stand where it is
// exact, against every character there is.

#include "engine/accent_fold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/file_scanner.h"
#include "engine/match_finder.h"
#include "platform/utf8.h"
#include "temp_tree.h"

using namespace std::string_literals;

namespace {

const std::string Utf8Head = "<meta charset=utf-8><p>";
const std::string Cp1252Head = "<meta charset=windows-1252><p>";

struct AccentCase {
    const char* label;
    std::string bytes;  // the document, from its first byte
    std::string search;
    bool matchCase;
    bool matchAccents;
    bool full;   // the full scan finds it
    bool quick;  // the quick scan does
};

constexpr bool Ignored = false;  // Match Accents off
constexpr bool Told = true;      // Match Accents on

class AccentFoldTest : public testing::Test {
protected:
    bool Scan(const AccentCase& c, bool quick) {
        tree.Write("f.htm", c.bytes);
        SearchOptions options;
        options.QuickSearch = quick;
        options.MatchCase = c.matchCase;
        options.MatchAccents = c.matchAccents;
        FileScanner scanner(c.search, options, halt);
        return scanner.ScanFile(tree / "f.htm", "f.htm", FileMode::Hypertext);
    }

    TempTree tree;
    std::atomic<bool> halt{false};
};

TEST_F(AccentFoldTest, EveryFormOfALetterFindsEveryOtherUnlessAccentsAreTold) {
    const std::string utf16 = "\xFF\xFE" "c\0a\0f\0\xE9\0 \0"s;
    const std::vector<AccentCase> cases = {
        // UTF-8, precomposed, both ways and in either case.
        {"bare finds accented", Utf8Head + "un café", "cafe", false, Ignored, true, true},
        {"bare misses accented with Match Accents", Utf8Head + "un café", "cafe", false, Told,
         false, false},
        {"accented finds bare", Utf8Head + "un cafe", "café", false, Ignored, true, true},
        {"accented misses bare with Match Accents", Utf8Head + "un cafe", "café", false, Told,
         false, false},
        {"capitals find accented", Utf8Head + "un café", "CAFE", false, Ignored, true, true},
        {"accented finds accented capitals", Utf8Head + "UN CAFÉ", "café", false, Ignored, true,
         true},
        {"accented capitals with Match Accents", Utf8Head + "UN CAFÉ", "café", false, Told, true,
         true},
        // Decomposed: e + U+0301.
        {"bare finds decomposed", Utf8Head + "un cafe\u0301!", "cafe", false, Ignored, true, true},
        {"bare misses decomposed with Match Accents", Utf8Head + "un cafe\u0301!", "cafe", false,
         Told, false, false},
        {"precomposed finds decomposed with Match Accents", Utf8Head + "un cafe\u0301!", "café",
         false, Told, true, true},
        {"decomposed finds precomposed with Match Accents", Utf8Head + "un café!", "cafe\u0301",
         false, Told, true, true},
        {"decomposed capital", Utf8Head + "CAFE\u0301", "café", false, Told, true, true},
        // Windows-1252 and other single-byte sets.
        {"bare finds Windows-1252", Cp1252Head + "un caf\xE9", "cafe", false, Ignored, true, true},
        {"Windows-1252 with Match Accents", Cp1252Head + "un caf\xE9", "cafe", false, Told, false,
         false},
        {"accented finds Windows-1252 capitals", Cp1252Head + "UN CAF\xC9", "café", false, Ignored,
         true, true},
        {"ß is ss in Windows-1252", Cp1252Head + "Stra\xDF" "e", "strasse", false, Ignored, true,
         true},
        {"œ is oe in Windows-1252", Cp1252Head + "l'\x9C" "uvre", "oeuvre", false, Ignored, true,
         true},
        {"Latin-2 ł and ó", "<meta charset=iso-8859-2><p>\xA3\xF3" "d\xBC", "lodz", false, Ignored,
         true, true},
        {"Latin-2 ő", "<meta charset=iso-8859-2><p>Gy\xF5r", "gyor", false, Ignored, true, true},
        {"Windows-1253 Greek tonos", "<meta charset=windows-1253><p>\xC5\xEB\xEB\xDC\xE4\xE1",
         "ελλαδα", false, Ignored, true, true},
        {"Windows-1258 combining marks", "<meta charset=windows-1258><p>Vi\xEA\xF2t", "viet",
         false, Ignored, true, true},
        {"Windows-1258 composed with Match Accents", "<meta charset=windows-1258><p>Vi\xEA\xF2t",
         "việt", false, Told, true, true},
        // UTF-16.
        {"UTF-16", utf16, "cafe", false, Ignored, true, true},
        {"UTF-16 with Match Accents", utf16, "cafe", false, Told, false, false},
        // References: the full scan reads them, the quick scan does not.
        {"named reference", Utf8Head + "caf&eacute;", "cafe", false, Ignored, true, false},
        {"named reference with Match Accents", Utf8Head + "caf&eacute;", "cafe", false, Told,
         false, false},
        {"decimal reference", Utf8Head + "caf&#233;", "CAFE", false, Ignored, true, false},
        {"hexadecimal reference", Cp1252Head + "caf&#xE9;", "cafe", false, Ignored, true, false},
        {"combining mark as a reference", Utf8Head + "cafe&#769;", "cafe", false, Ignored, true,
         true},
        {"decomposed reference with Match Accents", Utf8Head + "cafe&#x301;", "café", false,
         Told, true, false},
        // What folds: Latin, Greek and Vietnamese marks, letters in all but
        // name, ligatures and compatibility forms.
        {"ñ and å", Utf8Head + "Año in Århus", "ano in aarhus", false, Ignored, false, false},
        {"ñ", Utf8Head + "Año nuevo", "ano nuevo", false, Ignored, true, true},
        {"å", Utf8Head + "Århus", "arhus", false, Ignored, true, true},
        {"æ and ø", Utf8Head + "Ærøskøbing", "aeroskobing", false, Ignored, true, true},
        {"đ and Vietnamese stacked marks", Utf8Head + "Đặng Việt", "dang viet", false, Ignored,
         true, true},
        {"Vietnamese decomposed", Utf8Head + "Tie\u0302\u0301ng Vie\u0323\u0302t", "tiếng việt",
         false, Ignored, true, true},
        {"ħ", Utf8Head + "il-ħajja", "hajja", false, Ignored, true, true},
        {"ß found by ss", Utf8Head + "Straße", "STRASSE", false, Ignored, true, true},
        {"ss found by ß", Utf8Head + "Strasse", "straße", false, Ignored, true, true},
        {"ligature", Utf8Head + "\uFB01nd it", "find", false, Ignored, true, true},
        {"ligature with Match Accents", Utf8Head + "\uFB01nd it", "find", false, Told, false,
         false},
        {"fullwidth letters", Utf8Head + "ＡＢＣ", "abc", false, Ignored, true, true},
        {"Greek tonos", Utf8Head + "Ελλάδα", "ελλαδα", false, Ignored, true, true},
        {"Greek tonos with Match Accents", Utf8Head + "Ελλάδα", "ελλαδα", false, Told, false,
         false},
        // With Match Case the case still counts, the accents do not.
        {"Match Case, accent ignored", Utf8Head + "Café", "Cafe", true, Ignored, true, true},
        {"Match Case, case told", Utf8Head + "CAFÉ", "Cafe", true, Ignored, false, false},
        {"Match Case and Accents, decomposed", Utf8Head + "Cafe\u0301", "Café", true, Told, true,
         true},
        {"Match Case and Accents, case told", Utf8Head + "café", "Café", true, Told, false,
         false},
        // What never folds: letters of an alphabet of their own, and marks
        // that are part of the spelling.
        {"Cyrillic й is no и", Utf8Head + "йод", "иод", false, Ignored, false, false},
        {"Cyrillic и is no й", Utf8Head + "иод", "йод", false, Ignored, false, false},
        {"Cyrillic й decomposed is й", Utf8Head + "и\u0306од", "йод", false, Ignored, true, true},
        {"Windows-1251 й", "<meta charset=windows-1251><p>\xE9\xEE\xE4", "иод", false, Ignored,
         false, false},
        {"Windows-1251 й found by й", "<meta charset=windows-1251><p>\xE9\xEE\xE4", "ЙОД", false,
         Ignored, true, true},
        {"Russian ё is е (judgement call)", Utf8Head + "ёж", "еж", false, Ignored, true, true},
        {"Russian ё with Match Accents", Utf8Head + "ёж", "еж", false, Told, false, false},
        {"Russian stress mark folds away", Utf8Head + "мо\u0301локо", "молоко", false, Ignored,
         true, true},
        {"Turkish ı is no i", Utf8Head + "ılık", "ilik", false, Ignored, false, false},
        {"Turkish i is no ı", Utf8Head + "ilik", "ılık", false, Ignored, false, false},
        {"Devanagari virama", Utf8Head + "हिन्दी", "हिनदी", false, Ignored, false, false},
        {"Devanagari as written", Utf8Head + "हिन्दी", "हिन्दी", false, Ignored, true, true},
        {"Devanagari nukta", Utf8Head + "\u0915\u093C", "\u0915", false, Ignored, true, true},
        {"kana voicing", Utf8Head + "が", "か", false, Ignored, false, false},
        {"kana voicing backwards", Utf8Head + "か", "が", false, Ignored, false, false},
        {"kana decomposed is composed", Utf8Head + "か\u3099", "が", false, Ignored, true, true},
    };
    for (const AccentCase& c : cases) {
        EXPECT_EQ(Scan(c, false), c.full) << "full scan: " << c.label;
        EXPECT_EQ(Scan(c, true), c.quick) << "quick scan: " << c.label;
    }
}

TEST(AccentFold, CountsAndMarksMatchesInThePagesOwnSpelling) {
    struct Case {
        const char* label;
        std::string search, page;
        FoldMode mode;
        WordRules rules;
        int count;
        std::string before, match;
    };
    const FoldMode ignored{};
    const FoldMode told{false, true};
    const std::vector<Case> cases = {
        {"precomposed", "cafe", "Le café, le CAFÉ.", ignored, {}, 2, "Le ", "café"},
        {"decomposed", "café", "Le cafe\u0301 noir", ignored, {}, 1, "Le ", "cafe\u0301"},
        {"decomposed with Match Accents", "café", "Le cafe\u0301 noir", told, {}, 1, "Le ",
         "cafe\u0301"},
        {"none with Match Accents", "cafe", "Le café noir", told, {}, 0, "", ""},
        // A folding character away from every match: the matches are those
        // of the bytes; with Match Accents a mark after one unmakes it.
        {"a folding character elsewhere", "cafe", "le thé, le cafe", ignored, {}, 1,
         "le thé, le ", "cafe"},
        {"a joining mark with Match Accents", "cafe", "un café et un cafe", told, {}, 1,
         "un café et un ", "cafe"},
        {"whole words beside a folding character", "cafe", "thé cafe cafés", ignored,
         {true, false}, 1, "thé ", "cafe"},
        {"a ligature marked whole", "f", "un \uFB01l", ignored, {}, 1, "un ", "\uFB01"},
        {"ß marked whole", "strasse", "die Straße hier", ignored, {}, 1, "die ", "Straße"},
        {"whole words", "cafe", "cafés et café", ignored, {true, false}, 1, "cafés et ", "café"},
        {"whole words, none", "cafe", "cafés", ignored, {true, false}, 0, "", ""},
        {"all words", "resume cafe", "Un résumé du café", ignored, {false, true}, 2, "Un ",
         "résumé"},
        {"all words, one missing", "resume cafe", "Un résumé", ignored, {false, true}, 0, "",
         ""},
        {"whole and all words", "resume cafe", "résumés du café", ignored, {true, true}, 0, "",
         ""},
    };
    for (const Case& c : cases) {
        MatchFinder finder(c.search, c.mode, c.rules);
        const SearchMatch match = finder.Find(c.page);
        EXPECT_EQ(match.Count, c.count) << c.label;
        if (c.count == 0) continue;
        EXPECT_EQ(match.Before, c.before) << c.label;
        EXPECT_EQ(match.Match, c.match) << c.label;
    }
}

TEST(AccentFold, FoldedFormsFollowTheRule) {
    const FoldMode ignored{};
    const std::vector<std::pair<std::string, std::string>> folds = {
        {"Résumé", "resume"}, {"ÆØÅ", "aeoa"},   {"Łódź", "lodz"},  {"Ελλάδα", "ελλαδα"},
        {"ﬁ", "fi"},          {"Ａ", "a"},       {"ß", "ss"},       {"ẞ", "ss"},
        {"œ", "oe"},          {"Việt", "viet"},  {"йЙ", "йй"},     {"ёЁ", "ее"},
        {"ı", "ı"},           {"İ", "i"},        {"が", "が"},      {"हिन्दी", "हिन्दी"},
        {"a\u00B4b", "a\u00B4b"}, {"a\u00A0b", "a\u00A0b"},
    };
    for (const auto& [text, folded] : folds) {
        std::string out;
        AppendFolded(text, ignored, out);
        EXPECT_EQ(out, folded) << text;
    }
    // With Match Case the case stays; with Match Accents only the composed
    // form is taken.
    std::string out;
    AppendFolded("Résumé", FoldMode{true, false}, out);
    EXPECT_EQ(out, "Resume");
    out.clear();
    AppendFolded("Re\u0301sume\u0301", FoldMode{false, true}, out);
    EXPECT_EQ(out, "résumé");
    // The offsets lead each folded byte back to its character.
    out.clear();
    std::vector<std::uint32_t> offsets;
    AppendFolded("xe\u0301æ", ignored, out, &offsets);
    EXPECT_EQ(out, "xeae");
    EXPECT_EQ(offsets, (std::vector<std::uint32_t>{0, 1, 4, 4}));
}

// Against every character there is: one whose folded form is not its own
// bytes and holds a letter of the search text (or nothing), or that joins the
// one before, is always seen, so that the byte comparison never misses a match.
TEST(AccentFold, TheByteComparisonKnowsEveryCharacterThatFoldsIntoTheText) {
    for (const FoldMode mode : {FoldMode{}, FoldMode{true, false}, FoldMode{false, true}}) {
        const std::string text = "kilo sen";
        std::string folded;
        AppendFolded(text, mode, folded);
        const FoldSources sources(folded, mode);
        int seen = 0;
        for (char32_t c = 0x80; c < 0x110000; ++c) {
            if (c >= 0xD800 && c < 0xE000) continue;
            std::string own;
            AppendUtf8(c, own);
            const std::string_view form = FoldedCharacter(c, mode);
            bool counts = JoinsPrevious(c) || form.empty();
            if (!counts && form != own) {
                for (std::size_t at = 0; at < form.size() && !counts; ++at) {
                    counts = folded.find(form[at]) != std::string::npos &&
                             static_cast<unsigned char>(form[at]) < 0x80;
                }
            }
            if (!counts) continue;
            ++seen;
            ASSERT_TRUE(sources.OccurIn("ab " + own + " cd")) << std::hex << static_cast<std::uint32_t>(c) << " " << mode.Index();
        }
        EXPECT_GT(seen, 100);
    }
    // The Kelvin sign is a "k", the long s an "s", the fullwidth "Ｅ" an "e".
    const FoldSources kilo("kilo", FoldMode{});
    EXPECT_TRUE(kilo.OccurIn("5 \u212A"));
    EXPECT_TRUE(FoldSources("s", FoldMode{}).OccurIn("\u017F"));
    EXPECT_FALSE(kilo.OccurIn("5 K, 5 \u00E9"));
    EXPECT_TRUE(FoldSources("e", FoldMode{}).OccurIn("Ｅ"));
}

}  // namespace
