// Documents larger than the scanner's piece size are read piece by piece, so
// that memory stays flat whatever their size: every scan must find exactly
// what it finds in the document read whole, whatever falls on the pieces'
// edges (tags, references, white space runs, NUL bytes, matches).
#include <gtest/gtest.h>

#include <random>

#include "engine/file_scanner.h"
#include "engine/search_run.h"
#include "platform/file_loader.h"
#include "tests/support/temp_files.h"

namespace {

// A run in progress: the scans read every window.
class LargeFiles : public ::testing::Test {
protected:
    std::atomic<bool> halt{false};
};

// Text in one encoding throughout (a document read in pieces has its
// encoding found in its first piece, as a browser finds it early).
std::string RandomDocument(std::mt19937& random, std::size_t size, bool utf8) {
    const std::vector<std::string> parts = {"gold",
                                            "GOLD",
                                            "go",
                                            "ld",
                                            " ",
                                            "\r\n",
                                            "\t\t",
                                            "<b>",
                                            "</p>",
                                            "<a href=\"gold\">",
                                            "&amp;",
                                            "&#103;",
                                            "&eacute;",
                                            utf8 ? "caf\xC3\xA9" : "caf\xE9",
                                            utf8 ? "r\xC3\xA9sum\xC3\xA9" : "R\xC9SUM\xC9",
                                            "&nbsp;",
                                            "x",
                                            "y z",
                                            "<!-- gold rush -->",
                                            "rush",
                                            "<",
                                            ">",
                                            "fish",
                                            "<br>",
                                            "&#32;"};
    std::string text;
    while (text.size() < size) {
        const auto pick = random() % (parts.size() + 2);
        if (pick == parts.size()) {
            text += "<" + std::string(random() % 3000, 'q') + ">";  // a long tag
        } else if (pick == parts.size() + 1) {
            text += std::string(random() % 200, ' ');
        } else {
            text += parts[pick];
        }
    }
    return text;
}

// What a scanner made of a document: found or not, and where and how.
std::string Outcome(FileScanner& scanner, const std::string& path, FileMode mode) {
    if (!scanner.ScanFile(path, "d.htm", mode)) return "not found";
    const SearchMatch& match = scanner.Hit().Match;
    return std::to_string(match.Count) + " at " + std::to_string(match.FirstOffset) + ": [" +
           match.Before + "|" + match.Match + "|" + match.After + "]";
}

TEST_F(LargeFiles, MemoryStaysWithinAPieceWhateverTheFileSize) {
    // A document sixteen times the piece size, found at its end and then
    // read again for its match: the loader never holds more than a piece.
    TempFolder folder;
    const std::string path = folder / "d.htm";
    constexpr std::size_t PieceSize = 256 << 10;
    WriteBytes(path, std::string(16 * PieceSize, 'x') + " gold");
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        FileScanner scanner("gold", SearchOptions{.QuickSearch = quick}, halt);
        scanner.SetPieceSize(PieceSize);
        WholeFileLoader::ResetLargestBuffer();
        EXPECT_TRUE(scanner.ScanFile(path, "d.htm", FileMode::Hypertext));
        EXPECT_LE(WholeFileLoader::LargestBuffer(), 4 * PieceSize);
    }
}

TEST_F(LargeFiles, PiecesFindWhatTheWholeFindsOnGeneratedDocuments) {
    TempFolder folder;
    std::mt19937 random(20261216);
    const std::vector<std::string> searches = {"gold rush", "gold",  "g&#111;ld", "café",
                                               "résumé",    "y z x", "qqq"};
    int found = 0;
    for (int round = 0; round < 40; ++round) {
        std::string document = RandomDocument(random, 4096 + random() % 20000, round % 2 == 0);
        if (round % 7 == 0) document.insert(random() % document.size(), 1, '\0');
        const std::string path = folder / "d.htm";
        WriteBytes(path, document);
        for (const std::string& search : searches) {
            for (int ticks = 0; ticks < 8; ++ticks) {
                for (const FileMode mode : {FileMode::Hypertext, FileMode::Text}) {
                    const SearchOptions options{round % 3 == 0, (ticks & 1) != 0, (ticks & 2) != 0,
                                               (ticks & 4) != 0};
                    FileScanner whole(search, options, halt);
                    FileScanner pieces(search, options, halt);
                    pieces.SetPieceSize(1024 + 2 * (random() % 2048));
                    const std::string expected = Outcome(whole, path, mode);
                    found += expected != "not found";
                    EXPECT_EQ(Outcome(pieces, path, mode), expected)
                        << "round " << round << " search " << search << " ticks " << ticks
                        << " text " << (mode == FileMode::Text);
                }
            }
        }
    }
    EXPECT_GT(found, 400);  // the cases are not all misses
}

// Words filling a document up to size bytes, the last of them a space.
std::string Filler(std::size_t size) {
    std::string text;
    while (text.size() < size) text += "lorem ipsum ";
    text.resize(size);
    text.back() = ' ';
    return text;
}

TEST_F(LargeFiles, MatchesAndWordRulesAreReadAcrossEveryPiece) {
    // Each document holds its matches in different pieces of 1,024 bytes, or
    // astride two: the pieces give the count, place and snippet of the whole.
    struct Case {
        const char* What;
        std::string Document;
        const char* Search;
        SearchOptions Options;
        int Count;  // read whole
    };
    const SearchOptions wholeWords{false, false, true, false};
    const std::vector<Case> cases = {
        {"every match counts",
         "gold " + Filler(1500) + " gold " + Filler(1500) + " gold",
         "gold",
         {},
         3},
        {"the whole word after a part of one", "<p>goldfish</p>" + Filler(3000) + "<p>gold</p>",
         "gold", wholeWords, 1},
        {"the same with the quick scan",
         "<p>goldfish</p>" + Filler(3000) + "<p>gold</p>",
         "gold",
         {false, true, true, false},
         1},
        {"the same with Match Case",
         "Gold goldfish" + Filler(3000) + " gold.",
         "gold",
         {true, false, true, false},
         1},
        {"the words in different pieces",
         "<p>gold</p>" + Filler(3000) + "<p>rush</p>",
         "rush gold",
         {false, false, false, true},
         2},
        {"whole words in different pieces",
         "<p>gold</p>" + Filler(3000) + "<p>rush</p>",
         "rush gold",
         {false, false, true, true},
         2},
        {"a phrase astride two pieces", Filler(1019) + "gold rush " + Filler(1500), "gold rush",
         wholeWords, 1},
        {"a block tag astride two pieces", Filler(1018) + "gold</p><p>fish " + Filler(1500), "gold",
         wholeWords, 1},
        {"words apart at <br>, <section> and </title>, one astride two pieces",
         "<title>gold</title>gold<br>gold<section>gold " + Filler(973) + "gold<br>gold<section>gold",
         "gold", wholeWords, 7},
        {"overlapping matches count once", "gogogo " + Filler(3000) + " gogogogo", "gogo", {},
         3},
        {"a reference astride two pieces",
         Filler(1020) + "caf&eacute;s caf&eacute; " + Filler(1500), "café", wholeWords, 1},
        {"a word astride two pieces",
         Filler(1020) + " GOLD RUSH " + Filler(100),
         "rush gold",
         {false, false, true, true},
         2},
    };
    TempFolder folder;
    const std::string path = folder / "d.htm";
    for (const Case& test : cases) {
        WriteBytes(path, test.Document);
        FileScanner whole(test.Search, test.Options, halt);
        FileScanner pieces(test.Search, test.Options, halt);
        pieces.SetPieceSize(1024);
        const std::string expected = Outcome(whole, path, FileMode::Hypertext);
        EXPECT_EQ(expected.substr(0, expected.find(' ')), std::to_string(test.Count)) << test.What;
        EXPECT_EQ(Outcome(pieces, path, FileMode::Hypertext), expected) << test.What;
    }
}

TEST_F(LargeFiles, TitlesAndUtf16ComeThroughPieces) {
    TempFolder folder;
    std::string document = "<title>Caf&eacute; &amp; cr\xE8me</title>";
    document += std::string(50000, ' ') + "<p>the gold rush</p>";
    WriteBytes(folder / "a.htm", document);
    std::u16string wide = u"<title>Ελλάδα</title>" + std::u16string(30000, u' ') + u"<p>χρυσός</p>";
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : wide) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    WriteBytes(folder / "b.htm", utf16);
    for (const bool quick : {false, true}) {
        FileScanner scanner("GOLD RUSH", SearchOptions{false, quick, false, false}, halt);
        scanner.SetPieceSize(4096);
        ASSERT_TRUE(scanner.ScanFile(folder / "a.htm", "a.htm", FileMode::Hypertext));
        EXPECT_EQ(scanner.Hit().HitBuffer.substr(0, 7), "<title>");
        EXPECT_EQ(scanner.Hit().TitleSource.substr(0, 16), "<title>Caf&eacut");
        EXPECT_EQ(scanner.Hit().Match.Match, "gold rush");
        FileScanner greek("ΧΡΥΣΌΣ", SearchOptions{false, quick, false, false}, halt);
        greek.SetPieceSize(4096);
        EXPECT_TRUE(greek.ScanFile(folder / "b.htm", "b.htm", FileMode::Hypertext));
        EXPECT_EQ(greek.DocumentCharset().Name(), "UTF-16LE");
    }
}

TEST_F(LargeFiles, AWholeCharacterEndingTheFirstPieceDecidesItsEncoding) {
    // The only character past ASCII ends the first piece exactly: it is
    // whole, so the document reads as UTF-8 as it does when read whole.
    TempFolder folder;
    std::string document = std::string(4096 - 5, 'x') + "caf\xC3\xA9" + std::string(4096, ' ');
    WriteBytes(folder / "a.htm", document);
    for (const bool quick : {false, true}) {
        FileScanner scanner("xcafé", SearchOptions{false, quick, false, false}, halt);
        scanner.SetPieceSize(4096);
        EXPECT_TRUE(scanner.ScanFile(folder / "a.htm", "a.htm", FileMode::Hypertext)) << quick;
        EXPECT_EQ(scanner.DocumentCharset().Name(), "UTF-8");
    }
}

TEST_F(LargeFiles, ACharacterAPieceCutsIsReadWhole) {
    // The first character past ASCII begins in the first piece (or a later
    // one) and ends in the next: the two pieces together tell that the
    // document is UTF-8.
    TempFolder folder;
    for (const std::size_t before : {4096 - 5, 2 * 4096 - 5}) {
        const std::string document =
            std::string(before, 'x') + " caf\xC3\xA9 " + std::string(4096, 'z');
        WriteBytes(folder / "a.htm", document);
        for (const bool quick : {false, true}) {
            FileScanner scanner("café", SearchOptions{false, quick, false, false}, halt);
            scanner.SetPieceSize(4096);
            EXPECT_TRUE(scanner.ScanFile(folder / "a.htm", "a.htm", FileMode::Text))
                << before << " " << quick;
            EXPECT_EQ(scanner.DocumentCharset().Name(), "UTF-8") << before << " " << quick;
        }
    }
}

TEST_F(LargeFiles, ACharacterCutBetweenPiecesOfAConvertedDocumentIsReadWhole) {
    // Pieces of an odd size cut UTF-16 units, pieces of any size cut
    // surrogate pairs and the characters of multi-byte sets: what a piece
    // cuts is read with the next piece.
    TempFolder folder;
    std::string utf16 = "\xFE\xFF";
    for (const char16_t c : std::u16string(3000, u'x') + u" caf\u00E9 \U0001F989 gold") {
        utf16 += static_cast<char>(c >> 8);
        utf16 += static_cast<char>(c & 0xFF);
    }
    WriteBytes(folder / "a.htm", utf16);
    // "あ" in Shift_JIS, cut by pieces of 1,025 bytes.
    std::string japanese = "<meta charset=\"shift_jis\">";
    japanese += std::string(1024 - japanese.size(), 'x') + "\x82\xA0 gold";
    WriteBytes(folder / "b.htm", japanese);
    for (const bool quick : {false, true}) {
        for (const std::size_t piece : {1025, 1024, 1027}) {
            FileScanner gold("x café 🦉 gold", SearchOptions{false, quick, false, false}, halt);
            gold.SetPieceSize(piece);
            EXPECT_TRUE(gold.ScanFile(folder / "a.htm", "a.htm", FileMode::Hypertext))
                << quick << " " << piece;
            FileScanner kana("xあ gold", SearchOptions{false, quick, false, false}, halt);
            kana.SetPieceSize(piece);
            EXPECT_TRUE(kana.ScanFile(folder / "b.htm", "b.htm", FileMode::Hypertext))
                << quick << " " << piece;
        }
    }
}

TEST_F(LargeFiles, TextWithoutSpacesIsCountedInRegions) {
    // Page text with no space for over a megabyte (no place where the words
    // are cut alike whatever lies around) is searched in regions all the
    // same, with enough text on either side to read its words by.
    TempFolder folder;
    const std::string path = folder / "d.htm";
    std::string ascii;
    for (int i = 0; ascii.size() < 1300000; ++i) {
        ascii += std::string(500 + i % 37, 'q') + (i % 3 ? "-gold-" : "gold-");
    }
    std::string han;
    for (int i = 0; han.size() < 1300000; ++i) han += i % 5 ? "中文的文字。" : "黄金";
    for (const auto& [document, search] : {std::pair{ascii, "gold"}, {han, "黄金"}}) {
        WriteBytes(path, document);
        const SearchOptions options{false, false, true, false};
        FileScanner whole(search, options, halt);
        FileScanner pieces(search, options, halt);
        pieces.SetPieceSize(256 * 1024);
        const std::string expected = Outcome(whole, path, FileMode::Hypertext);
        EXPECT_NE(expected, "not found") << search;
        EXPECT_EQ(Outcome(pieces, path, FileMode::Hypertext), expected) << search;
    }
}

}  // namespace
