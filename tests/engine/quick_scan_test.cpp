// The quick scan against its rules taken literally: the file loaded as a line
// list, its text (every line followed by CR LF, nothing after the first NUL)
// upper-cased unless Match Case, and the search text sought in it as the
// document's character set writes it (here Windows-1252) or, in hypertext, in
// the entity form of old. The scanner searches the file's own bytes instead,
// or the text piece by piece when the needle holds a line break; both must
// agree with the literal reading on every vector path, and so must the hit
// buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/file_scanner.h"
#include "engine/search_needles.h"
#include "engine/simd_path.h"
#include "platform/code_page.h"
#include "platform/line_list.h"
#include "platform/text.h"
#include "temp_tree.h"

using namespace std::string_literals;

namespace {

struct QuickResult {
    bool Found = false;
    std::string HitBuffer;
    bool operator==(const QuickResult&) const = default;
};

void PrintTo(const QuickResult& result, std::ostream* out) {
    *out << (result.Found ? "found" : "not found") << ", hit buffer "
         << testing::PrintToString(result.HitBuffer);
}

// search: Windows-1252 text, as the documents here are written.
QuickResult LiteralQuickScan(const std::string& path, const std::string& search, bool matchCase,
                              bool hypertext) {
    LineList lines;
    lines.LoadFromFile(path);
    const std::string text = lines.Text();
    const std::string compared = matchCase ? text : UpperCaseLocale(text);
    const SearchTexts texts = MakeSearchTexts(search, matchCase);
    QuickResult result;
    result.Found = Pos(texts.Raw, compared) > 0 || (hypertext && Pos(texts.Encoded, compared) > 0);
    if (result.Found && hypertext) result.HitBuffer = text.substr(0, 1000);
    return result;
}

class QuickScan : public testing::Test {
protected:
    void TearDown() override { ForceSimdPath(m_saved); }

    // The scanner's result on every supported path, which must all agree;
    // search is Windows-1252 text, typed into the scanner as UTF-8.
    QuickResult Scan(const std::string& bytes, const std::string& search, bool matchCase,
                      bool hypertext, QuickResult& expected) {
        tree.Write("q.htm", bytes);
        SearchOptions options;
        options.QuickSearch = true;
        options.MatchCase = matchCase;
        expected = LiteralQuickScan(tree / "q.htm", search, matchCase, hypertext);
        QuickResult first;
        bool haveFirst = false;
        for (const SimdPath path : {SimdPath::Portable, SimdPath::Avx2, SimdPath::Avx512}) {
            if (!ForceSimdPath(path)) continue;
            FileScanner scanner(AnsiToUtf8(search), options, halt);
            QuickResult result;
            result.Found = scanner.ScanFile(tree / "q.htm", "q.htm",
                                            hypertext ? FileMode::Hypertext : FileMode::Text);
            result.HitBuffer = scanner.Hit().HitBuffer;
            if (haveFirst) {
                EXPECT_EQ(result, first) << "on the " << SimdPathName(path) << " path";
            }
            first = result;
            haveFirst = true;
        }
        return first;
    }

    TempTree tree;
    std::atomic<bool> halt{false};

private:
    SimdPath m_saved = ActiveSimdPath();
};

TEST_F(QuickScan, MatchesTheLiteralLineListReading) {
    struct Case {
        const char* Label;
        std::string Bytes;
        std::string Search;
        bool Found;
    };
    const std::vector<Case> cases = {
        {"a word on a line", "<p>\r\ngold\r\n", "gold", true},
        {"nothing after the first NUL", "x\0gold"s, "gold", false},
        {"a match ending just before the NUL", "gold\0gold"s, "gold", true},
        {"a lone LF reads as CR LF", "gold\nrush", "gold\r\nrush", true},
        {"a lone CR reads as CR LF", "gold\rrush", "gold\r\nrush", true},
        {"LF CR is two breaks", "gold\n\rrush", "gold\r\n\r\nrush", true},
        {"an unbroken last line gains CR LF", "gold", "gold\r\n", true},
        {"a broken last line gains nothing", "gold\r\n", "gold\r\n\r\n", false},
        {"the break after the NUL is never seen", "gold\0\r\n"s, "gold\r\n", true},
        {"a needle with a NUL never matches", "go\0ld"s, "go\0ld"s, false},
        {"an empty file", "", "gold", false},
        {"a file of one NUL", "\0"s, "\r\n", false},
        // Read piece by piece (64 KB, each after the first with the last
        // bytes of the one before): the second piece ends inside the match.
        {"a match with a break astride two pieces",
         std::string(2 * 65536 + 7, 'x') + "gold\r\nrush", "gold\r\nrush", true},
    };
    for (const Case& c : cases) {
        QuickResult expected;
        const QuickResult result = Scan(c.Bytes, c.Search, true, true, expected);
        EXPECT_EQ(result, expected) << c.Label;
        EXPECT_EQ(result.Found, c.Found) << c.Label;
    }
}

TEST_F(QuickScan, MatchesTheLiteralReadingOnGeneratedFiles) {
    const std::vector<std::string> pieces = {"go",  "ld", "GOLD", "\r",       "\n", "\r\n", "\n\r",
                                             "\0"s, "x",  "\xE9", "&eacute;", " ",  "<b>"};
    std::mt19937 random(61216);
    for (int round = 0; round < 200; ++round) {
        std::string data;
        // Some files far longer than one piece of the text view.
        const std::size_t size = random() % 4 == 0 ? 70000 + random() % 100000 : random() % 3000;
        while (data.size() < size) data += pieces[random() % pieces.size()];
        if (random() % 2 == 0) std::replace(data.begin(), data.end(), '\0', 'z');
        std::string search;
        const std::size_t parts = 1 + random() % 4;
        for (std::size_t i = 0; i < parts; ++i) search += pieces[random() % pieces.size()];
        if (random() % 3 == 0 && data.size() > 80) {
            search = data.substr(data.size() - 1 - random() % 70, 1 + random() % 60);
        }
        const bool matchCase = random() % 3 == 0;
        const bool hypertext = random() % 4 != 0;
        QuickResult expected;
        const QuickResult result = Scan(data, search, matchCase, hypertext, expected);
        ASSERT_EQ(result, expected) << "round " << round << ", " << data.size() << " bytes";
    }
}

}  // namespace
