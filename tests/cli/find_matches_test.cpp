// What volscout-find tells of each document found (--json): its match count,
// where the first match is, and the snippet around it, for matches at the
// edges of a document, in references, across tags and the full scan's
// windows, in the title only and in text files; and the word rules.
#include <fstream>
#include <iterator>
#include <map>

#include "find_fixture.h"

namespace {

// One value of a --json line, as written (strings with their quotes).
std::string Field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return "<none>";
    std::size_t end = at + key.size();
    if (json[end] == '"') {
        for (++end; json[end] != '"'; ++end) {
            if (json[end] == '\\') ++end;
        }
        ++end;
    } else {
        end = json.find_first_of(",}", end);
    }
    return json.substr(at + key.size(), end - at - key.size());
}

class FindMatches : public FindTest {
protected:
    // The --json lines of a search over the tree, by file name.
    std::map<std::string, std::string> Search(std::vector<std::string> options,
                                              const std::string& text) {
        std::vector<std::string> args = {"-C", tree.Path(), "--no-open", "--page", Page(), "--json"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(text);
        std::map<std::string, std::string> lines;
        for (const std::string& line : Find(args).OutLines()) {
            const std::string path = Field(line, "relative_path");
            lines[path.substr(1, path.size() - 2)] = line;
        }
        return lines;
    }

    TempFolder tree;
};

TEST_F(FindMatches, SnippetsShowTheFirstMatchAsThePageReadsIt) {
    tree.Write("VOLSCOUT.CFG", "TXTFILES=Y\n");
    tree.Write("start.htm", "<title>S</title>Heron at the start");
    tree.Write("end.htm", "<p>At the end a grey heron</p>");
    tree.Write("entity.htm", "<p>A h&eacute;ron, a h&#233;ron and a HÉRON.</p>");
    tree.Write("tags.htm", "<p>A gr<b>ey</b> h<i>er</i>on</p>");
    tree.Write("title.htm", "<title>The heron</title><p>Nothing else.</p>");
    tree.Write("notes.txt", "Notes:\r\n\r\n  the  heron\r\n");
    const std::string filler(9990, 'x');
    tree.Write("window.htm", "<p>" + filler + " grey heron flies</p>");
    // Twenty words on each side: the snippet takes fifteen of each.
    std::string before, after;
    for (int i = 1; i <= 20; ++i) {
        before += "b" + std::to_string(i) + " ";
        after += " a" + std::to_string(i);
    }
    tree.Write("words.htm", "<p>" + before + "heron" + after + "</p>");

    const auto lines = Search({}, "heron");
    ASSERT_EQ(lines.size(), 8u) << Find({"-C", tree.Path(), "--no-open", "heron"}).Out;
    struct Case {
        std::string file, snippet, matches, offset, start;
    };
    const std::vector<Case> cases = {
        // The page's text begins with the space of its first block tag.
        {"start.htm", "\"S Heron at the start\"", "1", "3", "2"},
        {"end.htm", "\"At the end a grey heron\"", "1", "19", "18"},
        // Inline tags vanish without a space, in the snippet as in the
        // comparison; a block's tags read as a space.
        {"tags.htm", "\"A grey heron\"", "1", "8", "7"},
        {"title.htm", "\"The heron Nothing else.\"", "1", "5", "4"},
        {"notes.txt", "\"Notes: the heron\"", "1", "11", "11"},
        // Accents ignored: the match marked in the page's own spelling.
        {"entity.htm", "\"A héron, a héron and a HÉRON.\"", "3", "3", "2"},
    };
    for (const Case& c : cases) {
        const std::string& json = lines.at(c.file);
        EXPECT_EQ(Field(json, "snippet"), c.snippet) << c.file;
        EXPECT_EQ(Field(json, "matches"), c.matches) << c.file;
        EXPECT_EQ(Field(json, "match_offset"), c.offset) << c.file;
        EXPECT_EQ(Field(json, "match_start"), c.start) << c.file;
        EXPECT_EQ(Field(json, "match_length"), "5") << c.file;
    }
    EXPECT_EQ(Field(lines.at("words.htm"), "snippet"),
              "\"\u2026b6 b7 b8 b9 b10 b11 b12 b13 b14 b15 b16 b17 b18 b19 b20 heron a1 a2 a3 a4 "
              "a5 a6 a7 a8 a9 a10 a11 a12 a13 a14 a15\u2026\"");
    // Across the full scan's windows: the match past the first window, the
    // snippet cut with an ellipsis before it.
    const std::string& window = lines.at("window.htm");
    EXPECT_EQ(Field(window, "match_offset"), "9997");
    EXPECT_EQ(Field(window, "snippet").substr(0, 4), "\"\u2026");
    EXPECT_NE(Field(window, "snippet").find("xxx grey heron flies\""), std::string::npos);

    // Inside references, in either case: each form counts.
    const auto accented = Search({}, "HÉRON");
    EXPECT_EQ(Field(accented.at("entity.htm"), "matches"), "3");
    EXPECT_EQ(Field(accented.at("entity.htm"), "snippet"), "\"A héron, a héron and a HÉRON.\"");
    EXPECT_EQ(Field(Search({"--match-case"}, "HÉRON").at("entity.htm"), "matches"), "1");
    EXPECT_EQ(Field(Search({"--match-case"}, "HERON").at("entity.htm"), "matches"), "1");
    EXPECT_EQ(Search({"--match-accents"}, "heron").count("entity.htm"), 0u);
    EXPECT_EQ(Field(Search({"--match-accents"}, "HÉRON").at("entity.htm"), "matches"), "3");
}

// Match Accents is named on the page with the other options.
TEST_F(FindMatches, ThePageNamesMatchAccents) {
    tree.Write("a.htm", "<p>un café</p>");
    const auto pageText = [&] {
        std::ifstream in(Page(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(Search({"--match-accents", "--match-case"}, "café").size(), 1u);
    EXPECT_NE(pageText().find("options: Match Case, Match Accents"), std::string::npos);
    EXPECT_EQ(Search({}, "cafe").size(), 1u);
    EXPECT_NE(pageText().find("options: none"), std::string::npos);
}

TEST_F(FindMatches, WordRulesDecideWhichDocumentsMatch) {
    tree.Write("part.htm", "<p>Ils attacheront le bateau.</p>");
    tree.Write("whole.htm", "<p>A Heron, then another heron-like bird.</p>");
    tree.Write("apart.htm", "<p>The grey bird is a heron.</p>");
    tree.Write("one.htm", "<p>Only grey here.</p>");
    const auto names = [&](std::vector<std::string> options, const std::string& text) {
        std::vector<std::string> found;
        for (const auto& [name, json] : Search(options, text)) found.push_back(name);
        return found;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names({}, "heron"), (Names{"apart.htm", "part.htm", "whole.htm"}));
    EXPECT_EQ(names({"--whole-words"}, "heron"), (Names{"apart.htm", "whole.htm"}));
    EXPECT_EQ(names({"--whole-words", "--match-case"}, "heron"), (Names{"apart.htm", "whole.htm"}));
    EXPECT_EQ(names({"--whole-words", "--match-case"}, "Heron"), (Names{"whole.htm"}));
    EXPECT_EQ(Field(Search({"--whole-words"}, "heron").at("whole.htm"), "matches"), "2");
    // Every word, anywhere, in any order.
    EXPECT_EQ(names({}, "heron grey"), Names{});
    EXPECT_EQ(names({"--all-words"}, "heron grey"), (Names{"apart.htm"}));
    EXPECT_EQ(names({"--all-words"}, "HERON BIRD"), (Names{"apart.htm", "whole.htm"}));
    EXPECT_EQ(names({"--all-words", "--match-case"}, "Heron bird"), (Names{"whole.htm"}));
    // "then" and "another" hold "the", but not as a word.
    EXPECT_EQ(names({"--all-words", "--whole-words"}, "heron the"), (Names{"apart.htm"}));
    EXPECT_EQ(names({"--all-words", "--whole-words"}, "hero grey"), Names{});
    // The snippet shows the first of the words in the document.
    EXPECT_EQ(Field(Search({"--all-words"}, "heron grey").at("apart.htm"), "match_start"), "4");
}

// A browser finds a link's text fragment only between word boundaries: a
// match inside a word is looked for as the whole word first, then as it
// stands (where the page and the browser part words differently).
TEST_F(FindMatches, LinksLookForTheWholeWordsAroundTheFirstMatch) {
    tree.Write("word.htm", "<p>The heron returns.</p>");
    tree.Write("end.htm", "<p>Unreturned letters.</p>");
    tree.Write("blocks.htm", "<td>return</td><td>value</td>");
    tree.Write("accent.htm", "<p>Die R&uuml;ckkehr der Reiher.</p>");
    struct Case {
        std::string text, file, fragment;
    };
    const std::vector<Case> cases = {
        {"return", "word.htm", "#:~:text=returns&amp;text=return\""},
        {"return", "end.htm", "#:~:text=Unreturned&amp;text=return\""},
        // Two cells are two words, for the page as for the browser.
        {"return", "blocks.htm", "#:~:text=return\""},
        {"heron", "word.htm", "#:~:text=heron\""},
        {"\u00FCck", "accent.htm", "#:~:text=R%C3%BCckkehr&amp;text=%C3%BCck\""},
    };
    for (const Case& c : cases) {
        Find({"-C", tree.Path(), "--no-open", "--page", Page(), c.text});
        const std::string page = ReadBytes(Page());
        EXPECT_NE(page.find(c.file + c.fragment), std::string::npos)
            << c.text << " in " << c.file << ":\n"
            << page;
    }
}

TEST_F(FindMatches, PlainLinesCanEndInNul) {
    tree.Write("a b.htm", "<title>Grey\tB</title>heron");
    const FindResult result = Find({"-C", tree.Path(), "--no-open", "--page", Page(), "--null", "heron"});
    EXPECT_EQ(result.Out, "Grey B\t" + tree.Path() + "/a b.htm" + std::string(1, '\0'));
}

}  // namespace

namespace {

// The Kelvin sign folds to "k" and the long s to "s": an ASCII search text
// finds them, though byte comparison alone would not, in full and quick scans
// and in the snippet's count.
TEST_F(FindMatches, CharactersThatFoldIntoAsciiAreFound) {
    tree.Write("kelvin.htm", "<meta charset=utf-8><p>300 \xE2\x84\xAA and 5 k</p>");
    tree.Write("longs.htm", "<meta charset=utf-8><p>the \xC5\xBFtandard librar\xC3\xBD</p>");
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{}, {"--quick"}}) {
        const auto kelvin = Search(options, "K AND");
        ASSERT_EQ(kelvin.count("kelvin.htm"), 1u);
        EXPECT_EQ(Field(kelvin.at("kelvin.htm"), "snippet"), "\"300 \xE2\x84\xAA and 5 k\"");
        EXPECT_EQ(Field(Search(options, "k").at("kelvin.htm"), "matches"), "2");
        EXPECT_EQ(Search(options, "standard").count("longs.htm"), 1u);
        EXPECT_EQ(Search(options, "STANDARD LIBRARÝ").count("longs.htm"), 1u);
    }
    // The long s is a compatibility form of "s": it folds whatever Match Case
    // says, unless accents (and such forms) are told apart.
    EXPECT_EQ(Search({"--match-case"}, "standard").count("longs.htm"), 1u);
    EXPECT_EQ(Search({"--match-case", "--match-accents"}, "standard").count("longs.htm"), 0u);
}

}  // namespace

namespace {

// Blocks are laid out apart: a word ending one paragraph (or the title) and
// one beginning the next are two words, while inline tags join their text.
TEST_F(FindMatches, WholeWordsAreReadBlockByBlock) {
    tree.Write("blocks.htm", "<title>Rush</title><P>Gold</P><P>Panning</P><li>on<b>ce</b></li>");
    const auto names = [&](const std::string& text) {
        std::vector<std::string> found;
        for (const auto& [name, json] : Search({"--whole-words"}, text)) found.push_back(name);
        return found;
    };
    for (const char* word : {"gold", "panning", "rush", "once"}) {
        EXPECT_EQ(names(word), std::vector<std::string>{"blocks.htm"}) << word;
    }
    EXPECT_EQ(names("on"), std::vector<std::string>{});
    EXPECT_EQ(Field(Search({"--whole-words"}, "gold").at("blocks.htm"), "snippet"),
              "\"Rush Gold Panning once\"");
}

}  // namespace
