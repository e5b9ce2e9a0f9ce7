// The file scanner on small fixture files: the full scan against the quick
// scan, the window and its overlap, progress, halts, the hit
// buffer, and the errors of a file that cannot be opened or read. A reference
// scanner written straight from the rules checks the fast one on generated
// files, so that a faster filter or search must still give the same bytes.

#include "engine/file_scanner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/html_references.h"
#include "engine/scan_window.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/line_list.h"
#include "platform/text.h"
#include "recording_events.h"
#include "reference_filter.h"
#include "temp_tree.h"
#include "tests/support/error_message.h"

using namespace std::string_literals;

namespace {

class FileScannerTest : public testing::Test {
protected:
    // Writes bytes as name and scans it once with the given options.
    bool Scan(const std::string& bytes, const std::string& search, FileMode mode, bool quick,
              bool matchCase = false, const std::string& name = "f.htm") {
        tree.Write(name, bytes);
        SearchOptions options;
        options.QuickSearch = quick;
        options.MatchCase = matchCase;
        FileScanner scanner(search, options, halt, &events);
        const bool found = scanner.ScanFile(tree / name, name, mode);
        hitBuffer = scanner.Hit().HitBuffer;
        titleSource = scanner.Hit().TitleSource;
        return found;
    }

    // Reports of progress within a file.
    std::size_t ProgressReports() const { return events.CallsStartingWith("FileProgress").size(); }

    TempTree tree;
    RecordingEvents events;
    std::atomic<bool> halt{false};
    std::string hitBuffer;
    std::string titleSource;
};

constexpr FileMode Hyper = FileMode::Hypertext;
constexpr FileMode Text = FileMode::Text;

struct ScanCase {
    const char* label;
    std::string bytes;
    std::string search;
    FileMode mode;
    bool matchCase;
    bool fullFinds;
    bool quickFinds;
};

TEST_F(FileScannerTest, FullAndQuickScanAgreeOrDifferAsTheirRulesSay) {
    const std::vector<ScanCase> cases = {
        {"plain word in markup", "<p>gold</p>", "gold", Hyper, false, true, true},
        {"tags vanish without a space", "<b>go</b>ld", "gold", Hyper, false, true, false},
        {"a run of breaks is one space", "gold\r\n\r\nrush", "gold rush", Hyper, false, true,
         false},
        {"space before and after an inline tag is one", "gold <b> rush", "gold rush", Hyper,
         false, true, false},
        {"space before a tag only is one", "gold <b>rush", "gold rush", Hyper, false, true, false},
        {"unclosed last tag runs to the end", "gold<b rush", "rush", Hyper, false, false, true},
        {"text before an unclosed tag", "gold <a href=", "gold", Hyper, false, true, true},
        {"a NUL counts as white space", "\0gold"s, "gold", Hyper, false, true, false},
        {"a NUL between words is a space", "gold\0rush"s, "gold rush", Hyper, false, true, false},
        {"leading white space gives one space", "\n\ngold", " gold", Hyper, false, true, false},
        {"never two spaces from one run", "\n \tgold", "  gold", Hyper, false, false, false},
        {"empty file", "", "gold", Hyper, false, false, false},
        {"empty text file", "", "gold", Text, false, false, false},
        {"case ignored without Match Case", "Gold", "gOLD", Hyper, false, true, true},
        {"case counts with Match Case", "Gold", "gold", Hyper, true, false, false},
        {"Match Case, same case", "Gold", "Gold", Hyper, true, true, true},
        {"accented letters fold too", "caf&eacute;", "CAFÉ", Hyper, false, true, true},
        // The page reads "café" from its raw Windows-1252 byte too, so it is found.
        {"raw accented byte in hypertext", "caf\xE9", "café", Hyper, false, true, true},
        {"entity form found in hypertext", "caf&eacute;", "café", Hyper, false, true, true},
        {"UTF-8 bytes in hypertext", "caf\xC3\xA9", "CAFÉ", Hyper, false, true, true},
        // Only the full scan reads references; the quick scan knows the old
        // entity form of the table alone.
        {"numeric reference", "caf&#233;", "café", Hyper, false, true, false},
        {"text mode uses the raw text", "caf\xE9", "café", Text, false, true, true},
        {"text mode keeps markup", "<b>go</b>ld", "gold", Text, false, false, false},
        {"text mode finds markup as typed", "a<b", "a<b", Text, true, true, true},
        // The quick scan looks for the text as the document's set writes it
        // besides its old entity form, so it now finds "<" as typed.
        {"< opens a tag for the full scan", "a<b", "a<b", Hyper, true, false, true},
        {"entity for < in hypertext", "a&lt;b", "a<b", Hyper, false, true, true},
        // The full scan finds a search text holding "&" where the page reads
        // it, never in a reference's source; the quick scan takes the source
        // as it stands.
        {"the page reads &nbsp; here", "a&amp;nbsp;b", "&nbsp;", Hyper, false, true, true},
        {"a reference reads as its character", "a&nbsp;b", "&nbsp;", Hyper, false, false, true},
        {"an escaped & reads as &", "Tom &amp; Jerry", "&amp;", Hyper, false, false, true},
        // Text that is no reference reads as written, and the old entity
        // form still finds what it found.
        {"an & in no reference", "Tom &Amp; Jerry", "Tom & Jerry", Hyper, false, true, true},
        // A reference keeps its character in a single-byte page that cannot
        // write it, where it folds into the search text.
        {"Kelvin sign in a Windows-1252 page", "<meta charset=windows-1252><p>&#8490;elvin</p>",
         "kelvin", Hyper, false, true, false},
        {"Greek mu for the micro sign", "<meta charset=windows-1252>5 &mu;m", "\u00B5m", Hyper,
         false, true, false},
        {"capital sharp s", "<meta charset=windows-1252>STRA&#7838;E", "stra\u00DFe", Hyper, false,
         true, false},
        // The Ohm sign folds to a small omega, whose forms share no first byte.
        {"the Ohm sign beside Greek text", "<meta charset=windows-1253>\xE1&#8486;\xE2",
         "\u03B1\u03C9\u03B2", Hyper, false, true, false},
        {"the Ohm sign after the text's ASCII", "<p>10 k\xE2\x84\xA6 \xCE\xB1", "10 k\u03C9 \u03B1",
         Hyper, false, true, true},
        {"a reference ends the page", "caf&eacute", "caf\u00E9", Hyper, false, true, false},
        // Every label of the encoding table counts: Hebrew in logical order.
        {"a page labelled iso-8859-8-i", "<meta charset=\"iso-8859-8-i\"><p>\xF9\xEC\xE5\xED",
         "\u05E9\u05DC\u05D5\u05DD", Hyper, false, true, true},
        {"text mode collapses white space too", "gold\r\n\trush", "gold rush", Text, false, true,
         false},
        {"quick scan sees CR LF for a lone LF", "gold\nrush", "gold\r\nrush", Text, false, false,
         true},
        {"quick scan stops at the first NUL", "x\0gold"s, "gold", Text, false, true, false},
        // Only the references that can give a character of the search text
        // are read, whatever other references stand around them.
        {"a name giving two letters", "&amp;&nbsp;&fjlig;ord", "fjord", Hyper, false, true,
         false},
        // Five accented letters have 20 names that count (with and without
        // ";", small and capital); fourteen have more than can be told apart.
        {"a name among a few that count", "&nbsp;&agrave;&aacute;&acirc;&atilde;&auml;",
         "àáâãä", Hyper, false, true, true},
        {"any name when many count", "x&Agrave;" + "áâãäåèéêëìíîï"s, "àáâãäåèéêëìíîï", Hyper,
         false, true, false},
        // Accents are ignored (without Match Accents): the bare letters find
        // the accented search text, and upper case accented letters fold.
        {"plain letters for accented ones", "a system, systeme", "système", Hyper, false, true,
         true},
        {"accented after the run", "a system, SYST\xC3\x88ME", "système", Hyper, false, true, true},
        {"accented before the run", "ecole, \xC3\x89" "COLE", "école", Hyper, false, true, true},
        {"accented before, plain only", "ecole, ecoles", "école", Hyper, false, true, true},
        {"quick scan stops at a NUL before an accented match", "x\0syst\xC3\xA8me"s, "système",
         Text, false, true, false},
        {"an accented match before a NUL", "syst\xC3\xA8me\0x"s, "système", Text, false, true,
         true},
    };
    for (const ScanCase& c : cases) {
        EXPECT_EQ(Scan(c.bytes, c.search, c.mode, false, c.matchCase), c.fullFinds)
            << "full scan: " << c.label;
        EXPECT_EQ(Scan(c.bytes, c.search, c.mode, true, c.matchCase), c.quickFinds)
            << "quick scan: " << c.label;
    }
}

// The text as a browser shows it, for the full scan and what is built on it:
// a block boundary is white space, an inline tag joins, the content of
// scripts, style sheets, templates and comments is no page text, and
// "&nbsp;" is white space. Each case is scanned whole and in pieces of a
// few bytes (which cut tags, end tags and comments), and the same hit,
// count and snippet ("[" and "]" around the match) must come out.
TEST_F(FileScannerTest, PageTextIsTheTextTheBrowserShows) {
    struct PageCase {
        const char* label;
        std::string bytes;
        std::string search;
        bool wholeWords;
        bool allWords;
        bool found;
        int count;
        std::string snippet;
    };
    const std::vector<PageCase> cases = {
        // Blocks part words.
        {"list items are two words", "<li>alpha</li><li>beta</li>", "alpha beta", false, false,
         true, 1, "[alpha beta]"},
        {"list items no longer glued", "<li>alpha</li><li>beta</li>", "alphabeta", false, false,
         false, 0, ""},
        {"a line break", "one<br>two", "one two", false, false, true, 1, "[one two]"},
        {"a self-closing break in capitals", "one<BR/>two", "onetwo", false, false, false, 0, ""},
        {"table cells", "<table><tr><td>1</td><td>2</td></tr></table>", "1 2", false, false, true,
         1, "[1 2]"},
        {"heading then paragraph", "<H2>Install</H2><P>Steps", "install steps", false, false, true,
         1, "[Install Steps]"},
        {"title then body", "<title>Guide</title><body>Intro", "guide intro", false, false, true,
         1, "[Guide Intro]"},
        {"whole words across blocks", "<p>alpha</p><p>betas</p>", "alpha", true, false, true, 1,
         "[alpha] betas"},
        {"all words in different blocks", "<dt>alpha</dt><dd>beta</dd>", "beta alpha", false,
         true, true, 2, "[alpha] beta"},
        {"space kept once around a block", "a <p> b", "a b", false, false, true, 1, "[a b]"},
        {"a custom element is inline", "al<p-x>pha</p-x>", "alpha", false, false, true, 1,
         "[alpha]"},
        // Inline tags join.
        {"bold inside a word", "W<b>ord</b>", "word", false, false, true, 1, "[Word]"},
        {"link and span", "<a href=x>in</a><span>stall</span>", "install", true, false, true, 1,
         "[install]"},
        {"spaces around an inline tag collapse", "gold <em> rush</em>", "gold rush", false, false,
         true, 1, "[gold rush]"},
        // Content that is no page text.
        {"script", "<p>Day<script>var m=['September'];</script></p>", "september", false, false,
         false, 0, ""},
        {"script joins nothing", "Sep<script>x</script>tember", "september", false, false, true, 1,
         "[September]"},
        {"script with tags inside", "<script>if(a<b)x='</p>alpha';</script>beta", "alpha", false,
         false, false, 0, ""},
        {"end tag in capitals", "<script>alpha</SCRIPT >beta", "beta", false, false, true, 1,
         "[beta]"},
        {"not a script end", "<script>x</scripts>alpha</script>", "alpha", false, false, false, 0,
         ""},
        {"style", "<style>.alpha{}</style><p>beta", "alpha", false, false, false, 0, ""},
        {"template", "<template><p>alpha</p></template>beta", "alpha", false, false, false, 0,
         ""},
        {"comment", "x<!-- alpha -->y", "alpha", false, false, false, 0, ""},
        {"comment joins", "al<!-- x -->pha", "alpha", false, false, true, 1, "[alpha]"},
        {"comment with > inside", "<!-- a > alpha -->beta", "alpha", false, false, false, 0, ""},
        {"empty comment", "<!-->alpha", "alpha", false, false, true, 1, "[alpha]"},
        {"unclosed script runs to the end", "beta<script>alpha", "alpha", false, false, false, 0,
         ""},
        {"script in the title's page", "<title>T</title><script>alpha</script>alpha", "alpha",
         false, false, true, 1, "T [alpha]"},
        // A no-break space is white space.
        {"nbsp between words", "alpha&nbsp;beta", "alpha beta", false, false, true, 1,
         "[alpha beta]"},
        {"numeric nbsp", "alpha&#160;beta", "alpha beta", false, false, true, 1, "[alpha beta]"},
        {"nbsp beside spaces", "alpha &nbsp; beta", "alpha beta", false, false, true, 1,
         "[alpha beta]"},
        {"nbsp parts whole words", "alpha&nbsp;beta", "beta", true, false, true, 1,
         "alpha [beta]"},
        // And so is one written as a character, in any encoding.
        {"literal nbsp in UTF-8", "<meta charset=utf-8>alpha\xC2\xA0" "beta", "alpha beta", false,
         false, true, 1, "[alpha beta]"},
        {"literal nbsp in windows-1252", "alpha\xA0" "beta", "alpha beta", false, false, true, 1,
         "[alpha beta]"},
        {"literal nbsps beside spaces", "<meta charset=utf-8>alpha \xC2\xA0\xC2\xA0 beta",
         "alpha beta", false, false, true, 1, "[alpha beta]"},
        {"literal nbsp parts whole words", "<meta charset=utf-8>alpha\xC2\xA0" "beta", "beta",
         true, false, true, 1, "alpha [beta]"},
        {"literal nbsp is no letter", "alpha\xA0" "beta", "alphabeta", false, false, false, 0,
         ""},
        // Counts.
        {"count leaves out scripts", "alpha<script>alpha alpha</script><p>alpha", "alpha", false,
         false, true, 2, "[alpha] alpha"},
    };
    for (const PageCase& c : cases) {
        for (const std::size_t piece : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
            tree.Write("p.htm", c.bytes);
            SearchOptions options;
            options.WholeWords = c.wholeWords;
            options.AllWords = c.allWords;
            FileScanner scanner(c.search, options, halt);
            if (piece != 0) scanner.SetPieceSize(piece);
            const std::string label = std::string(c.label) + ", pieces of " + std::to_string(piece);
            ASSERT_EQ(scanner.ScanFile(tree / "p.htm", "p.htm", Hyper), c.found) << label;
            if (!c.found) continue;
            const SearchMatch& match = scanner.Hit().Match;
            EXPECT_EQ(match.Count, c.count) << label;
            EXPECT_EQ(match.Before + "[" + match.Match + "]" + match.After, c.snippet) << label;
        }
    }
}

// Up to three snippets: the first match's, then each next match that the
// snippet before does not reach, whole and in pieces alike.
TEST_F(FileScannerTest, UpToThreeSnippetsAroundMatchesApart) {
    std::string filler;
    for (int i = 0; i < 40; ++i) filler += "word" + std::to_string(i) + " ";
    const std::string bytes = "<p>One alpha and alpha close by. " + filler +
                              "Then <b>Alpha</b> again. " + filler + "A last alpha. " + filler +
                              "Alpha once more.";
    struct Expected {
        std::string search;
        bool allWords;
        std::vector<std::string> snippets;  // the later ones: match | the end of the text before
    };
    const std::vector<Expected> cases = {
        {"alpha", false, {"Alpha|word39 Then ", "alpha|word39 A last "}},
        {"close alpha", true, {"Alpha|word39 Then ", "alpha|word39 A last "}},
        {"nothing like it", false, {}},
    };
    for (const Expected& c : cases) {
        std::vector<std::vector<SnippetText>> seen;
        for (const std::size_t piece : {std::size_t{0}, std::size_t{5}, std::size_t{64}}) {
            tree.Write("s.htm", bytes);
            SearchOptions options;
            options.AllWords = c.allWords;
            FileScanner scanner(c.search, options, halt);
            if (piece != 0) scanner.SetPieceSize(piece);
            const bool found = scanner.ScanFile(tree / "s.htm", "s.htm", Hyper);
            ASSERT_EQ(found, !c.snippets.empty()) << c.search;
            seen.push_back(scanner.Hit().Match.More);
        }
        EXPECT_EQ(seen[1], seen[0]) << c.search << ", pieces of 5";
        EXPECT_EQ(seen[2], seen[0]) << c.search << ", pieces of 64";
        std::vector<std::string> got;
        for (const SnippetText& snippet : seen[0]) {
            const std::size_t from = snippet.Before.rfind("word39");
            got.push_back(snippet.Match + "|" +
                          (from == std::string::npos ? snippet.Before : snippet.Before.substr(from)));
            EXPECT_TRUE(snippet.Before.starts_with("…") && snippet.After.ends_with("…"))
                << c.search << ": " << snippet.Before << "[" << snippet.Match << "]"
                << snippet.After;
        }
        EXPECT_EQ(got, c.snippets) << c.search;
    }
}

TEST_F(FileScannerTest, OverlapFindsAMatchStraddlingTwoWindows) {
    // "go" ends the first full window, "ld" begins the next.
    const std::string straddling = std::string(9998, 'x') + "gold" + std::string(5000, 'x');
    EXPECT_TRUE(Scan(straddling, "gold", Hyper, false));
    // The found window is the second one: one non-matching window came first.
    EXPECT_EQ(ProgressReports(), 1u);

    // A match written wholly in references, longer than the search text in
    // any other form, straddling the two windows.
    events.Calls.clear();
    const std::string references = "&#99;&#97;&#102;&#x000E9;";
    EXPECT_TRUE(Scan(std::string(9979, 'x') + " " + references + std::string(5000, 'x'), "café",
                     Hyper, false));
    EXPECT_EQ(ProgressReports(), 1u);

    // The overlap leaves room for every character written as a reference, in
    // text mode too: with 4 x MaxReferenceLength (160) kept, the second window
    // fills 9,840 characters later, at byte 19,840, and the end makes a third
    // comparison. (The old overlap, as long as the entity form "CAF&EACUTE;",
    // filled it only at 19,989.)
    events.Calls.clear();
    const std::size_t overlap = 4 * MaxReferenceLength;
    EXPECT_FALSE(
        Scan(std::string(2 * WindowSize - overlap + 60, 'x'), "café", Text, false, false, "f.txt"));
    EXPECT_EQ(ProgressReports(), 3u);
}

TEST_F(FileScannerTest, ComparesOnlyFullWindowsAndTheEnd) {
    // 20,000 bytes: a full window at 10,000, the next after 9,840 more (160
    // kept as overlap for "gold"), and the end of the file.
    EXPECT_FALSE(Scan(std::string(20000, 'x'), "gold", Hyper, false, false, "big.htm"));
    const std::vector<std::string> expected = {"FileProgress:big.htm 10000",
                                               "FileProgress:big.htm 19840",
                                               "FileProgress:big.htm 20000"};
    EXPECT_EQ(events.Calls, expected);
}

TEST_F(FileScannerTest, ProgressCountsSkippedMarkup) {
    // 5,119 bytes of markup then 10,000 characters: the first window fills at
    // byte 15,119.
    const std::string bytes = "<" + std::string(5117, 'm') + ">" + std::string(10000, 'x');
    EXPECT_FALSE(Scan(bytes, "gold", Hyper, false, false, "m.htm"));
    const std::vector<std::string> expected = {"FileProgress:m.htm 15119"};
    EXPECT_EQ(events.Calls, expected);
}

TEST_F(FileScannerTest, ReportsProgressAfterEachNonMatchingWindowButNotAfterTheMatch) {
    const std::string bytes = std::string(25000, 'x') + "gold";
    EXPECT_TRUE(Scan(bytes, "gold", Hyper, false));
    // Windows at 10,000 and 19,840 did not match; the third, at the end, did.
    EXPECT_EQ(ProgressReports(), 2u);
}

TEST_F(FileScannerTest, QuickScanNeitherReportsProgressNorHalts) {
    halt = true;
    EXPECT_TRUE(Scan(std::string(30000, 'x') + "gold", "gold", Hyper, true));
    EXPECT_TRUE(events.Calls.empty());
}

TEST_F(FileScannerTest, HaltInsideAFileStopsAfterTheWindowInHand) {
    events.OnFileProgress = [&] { halt = true; };
    EXPECT_FALSE(Scan(std::string(30000, 'x') + "gold", "gold", Hyper, false));
    EXPECT_EQ(ProgressReports(), 1u);

    // Halted before the file: its first comparison still happens.
    events.OnFileProgress = nullptr;
    events.Calls.clear();
    halt = true;
    EXPECT_TRUE(Scan("gold", "gold", Hyper, false));
    EXPECT_FALSE(Scan("lead", "gold", Hyper, false));
    EXPECT_EQ(ProgressReports(), 1u);
}

TEST_F(FileScannerTest, LongSearchTextsWidenTheWindow) {
    // A long search text keeps an overlap of MaxReferenceLength bytes a
    // character, and the window grows to four overlaps, so that each window
    // still moves on by most of its size. 100 characters: windows of 16,000
    // characters keeping 4,000; a match straddling the first two is found in
    // the second.
    const std::string medium = std::string(99, 'y') + "z";
    const std::size_t window = 4 * 100 * MaxReferenceLength;
    EXPECT_TRUE(Scan(std::string(window - 50, 'x') + medium + std::string(20000, 'x'), medium,
                     Hyper, false));
    EXPECT_EQ(ProgressReports(), 1u);

    // 10,001 characters: the window is far larger than these files, each of
    // which is compared once, at its end.
    const std::string needle = std::string(10000, 'y') + "z";
    events.Calls.clear();
    EXPECT_TRUE(
        Scan(std::string(3000, 'x') + needle + std::string(4000, 'x'), needle, Hyper, false));
    EXPECT_EQ(ProgressReports(), 0u);

    events.Calls.clear();
    EXPECT_FALSE(Scan(std::string(25000, 'x'), needle, Hyper, false));
    EXPECT_EQ(ProgressReports(), 1u);
}

TEST_F(FileScannerTest, HitBufferHoldsTheFirstThousandBytesOfAHypertextHit) {
    const std::string head = "<html>\n<title>Gold\r\nRush</title>\r";
    const std::string bytes = head + std::string(1500, 'x') + " gold";
    ASSERT_TRUE(Scan(bytes, "gold", Hyper, false));
    EXPECT_EQ(hitBuffer, bytes.substr(0, 1000));
    // The title is read from the text as it stands, further than the hit buffer.
    EXPECT_EQ(titleSource, bytes);

    // The quick scan hands over its own text: every break as CR LF.
    ASSERT_TRUE(Scan(bytes, "gold", Hyper, true));
    EXPECT_EQ(
        hitBuffer,
        ("<html>\r\n<title>Gold\r\nRush</title>\r\n" + std::string(1500, 'x')).substr(0, 1000));
    EXPECT_EQ(titleSource, bytes);

    ASSERT_TRUE(Scan("<title>Short</title> gold", "gold", Hyper, false));
    EXPECT_EQ(hitBuffer, "<title>Short</title> gold");

    // A text file hands over nothing, also right after a hypertext hit.
    for (const bool quick : {false, true}) {
        ASSERT_TRUE(Scan("<title>T</title> gold", "gold", Text, quick, false, "t.txt"));
        EXPECT_EQ(hitBuffer, "") << quick;
        EXPECT_EQ(titleSource, "") << quick;
    }
}

TEST_F(FileScannerTest, AFileThatCannotBeOpenedOrReadStopsWithItsMessage) {
    for (const bool quick : {false, true}) {
        SearchOptions options;
        options.QuickSearch = quick;
        FileScanner scanner("gold", options, halt);
        const std::string missing = tree / "missing.htm";
        EXPECT_EQ("Cannot open file " + missing + ": No such file or directory",
                  ErrorMessage([&] { scanner.ScanFile(missing, "missing.htm", Hyper); }));

        tree.Write("a.htm", "gold");
        const std::string path = tree / "a.htm";
        {
            ScopedFileFault fault(
                [&](FileOp op, const std::string& p) { return op == FileOp::Open && p == path; });
            EXPECT_THROW(scanner.ScanFile(path, "a.htm", Hyper), EVolscoutError);
        }
        {
            ScopedFileFault fault(
                [&](FileOp op, const std::string& p) { return op == FileOp::Read && p == path; });
            EXPECT_EQ("Stream read error",
                      ErrorMessage([&] { scanner.ScanFile(path, "a.htm", Hyper); }));
        }
        // The scanner is whole again afterwards.
        EXPECT_TRUE(scanner.ScanFile(path, "a.htm", Hyper));
    }
}

TEST_F(FileScannerTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = tree / "pipe.htm";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FileScanner scanner("gold", SearchOptions{}, halt);
    EXPECT_THROW(scanner.ScanFile(fifo, "pipe.htm", Hyper), EVolscoutError);
}

// The full scan as its rules are written: one byte at a time into a window
// compared when it holds a window's worth of characters or the bytes run out.
// It compares as the design of old did (the window upper-cased, the search
// text in entity form), which the scanner must still agree with for search
// texts of ASCII without "&", "<" or ">": for those, reading references and
// raw accented bytes can add no hit.
struct ReferenceScan {
    bool found = false;
    std::string hitBuffer;
    std::vector<std::string> calls;
};

ReferenceScan ReferenceFullScan(const std::string& data, const std::string& name, bool hypertext,
                                 const std::string& search, bool matchCase, int haltAfterReports) {
    const std::string needle = matchCase ? search : UpperCaseLocale(search);
    // Room for each character of the search text written as a reference.
    const std::size_t overlap = search.size() * MaxReferenceLength;
    const std::size_t windowSize = std::max(WindowSize, 4 * overlap);
    ReferenceScan result;
    std::string window;
    ReferenceFilter filter{data, hypertext};
    const std::size_t& position = filter.Position;
    int reports = 0;
    while (position < data.size()) {
        filter.Step(window);
        if (window.size() == windowSize || position == data.size()) {
            const std::string compared = matchCase ? window : UpperCaseLocale(window);
            result.found = Pos(needle, compared) > 0;
            if (result.found) {
                if (hypertext) result.hitBuffer = data.substr(0, 1000);
                break;
            }
            window.erase(0, std::min(window.size(), windowSize - overlap));
            result.calls.push_back("FileProgress:" + name + " " + std::to_string(position));
            if (++reports == haltAfterReports) break;
        }
    }
    return result;
}

// A search text the old comparison and the new one treat alike.
bool ComparesAsOfOld(const std::string& search) {
    return std::all_of(search.begin(), search.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 32 && b < 0x80 && c != '&' && c != '<' && c != '>';
    });
}

TEST_F(FileScannerTest, MatchesTheReferenceOnGeneratedFiles) {
    // Pieces chosen so that tags, white space runs, NULs, entities and
    // accented letters meet window boundaries often.
    const std::vector<std::string> pieces = {
        "go",       "ld",   "gold", "GoLd", "<b>",  "</p>", "<",    ">",
        " ",        "\r\n", "\n\r", "\t",   "\0"s,  "x",    "xyzw", "\xE9",
        "&eacute;", "caf",  "a<b",  "&lt;", "\xFF", "rush", "  ",   "<!-- gold -->",
        "<p>",      "<li>", "<script>", "</script>", "<!--", "-->"};
    // Common ones, found in the first window mostly, and rare ones (slices of
    // the file below too), found late or never, so that windows, overlaps and
    // halts are met.
    const std::vector<std::string> searches = {
        "gold",   "gold rush", "ld go",          " gold",       "x gold",        "GOLD",
        "eacute", "t;caf",     "rush gold rush", "xyzw x xyzw", "eacute;eacute", "go rush ld"};
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        std::string data;
        const std::size_t size = random() % 3 == 0 ? random() % 200 : random() % 40000;
        while (data.size() < size) data += pieces[random() % pieces.size()];
        std::string search = searches[random() % searches.size()];
        // A slice of the file itself, to meet hits that straddle windows.
        for (int attempt = 0; random() % 2 == 0 && data.size() > 40 && attempt < 50; ++attempt) {
            const std::string slice = data.substr(random() % (data.size() - 40), 6 + random() % 34);
            if (ComparesAsOfOld(slice)) {
                search = slice;
                break;
            }
        }
        const bool hypertext = random() % 4 != 0;
        const bool matchCase = random() % 4 == 0;
        const int haltAfterReports =
            random() % 5 == 0 ? 1 + static_cast<int>(random() % 2) : 0;

        const ReferenceScan expected =
            ReferenceFullScan(data, "g.htm", hypertext, search, matchCase, haltAfterReports);

        tree.Write("g.htm", data);
        events.Calls.clear();
        int reports = 0;
        events.OnFileProgress = [&] {
            if (++reports == haltAfterReports) halt = true;
        };
        halt = false;
        SearchOptions options;
        options.MatchCase = matchCase;
        FileScanner scanner(search, options, halt, &events);
        const bool found = scanner.ScanFile(tree / "g.htm", "g.htm", hypertext ? Hyper : Text);
        ASSERT_EQ(found, expected.found) << "round " << round;
        ASSERT_EQ(scanner.Hit().HitBuffer, expected.hitBuffer) << "round " << round;
        ASSERT_EQ(events.Calls, expected.calls) << "round " << round;

        // The quick scan compares the line list's text of the same file.
        LineList lines;
        lines.SetText(data);
        const std::string text = lines.Text();
        const std::string needle = matchCase ? search : UpperCaseLocale(search);
        const bool quickFound = Pos(needle, matchCase ? text : UpperCaseLocale(text)) > 0;
        options.QuickSearch = true;
        FileScanner quickScanner(search, options, halt);
        ASSERT_EQ(quickScanner.ScanFile(tree / "g.htm", "g.htm", hypertext ? Hyper : Text),
                  quickFound)
            << "quick, round " << round;
        ASSERT_EQ(quickScanner.Hit().HitBuffer, quickFound && hypertext ? text.substr(0, 1000) : "")
            << "quick, round " << round;
    }
}

}  // namespace
