// A publisher's mistakes in VOLSCOUT.CFG, one broken file each: what the
// publisher is told (each problem on standard error, "FILE:LINE: message",
// and with --check-config), what the reader is told (the outcome line), and
// what the search still does (the documents found, the page's colours).

#include <string>
#include <vector>

#include "find_fixture.h"
#include "platform/file_system.h"

namespace {

using namespace std::string_literals;

// Runs the command-line search against small temporary collections whose settings file is faulty,
// and checks its output, its exit status and the page it writes. The fixture lays down three
// documents that hold "gold", with no settings file, and GoogleTest builds it anew for each test.
// The table test then writes one settings file per case and runs the program twice on it: once as
// a search, once with --check-config, so both reports are held to the same list of problems. The
// other two tests cover what the check says about a faulty, a good and an absent file, and how
// blanks in the search text are treated.
class BrokenConfig : public FindTest {
protected:
    void SetUp() override {
        FindTest::SetUp();
        m_tree.Write("a.htm", Doc("Alpha", "gold leaf"));
        m_tree.Write("docs/b.htm", Doc("Beta", "gold dust"));
        // Counts only when the settings turn text files on, which is why "gold" finds 2 documents
        // in most cases and 3 under TXTFILES=Y.
        m_tree.Write("notes.txt", "gold in the notes");
    }
    TempFolder m_tree;
};

// The rows are filled by position, so a field added or moved here must be added or moved in every
// row of the table.
struct BrokenCase {
    std::string Mistake;
    // Raw bytes of the file. A row with NUL bytes needs the s suffix on its literal, since a plain
    // literal would be cut at the first NUL on its way into the string.
    std::string Config;
    // What the publisher is told: the problems, in order, each "LINE: part
    // of the message" ("0" for the file as a whole); none for a file read
    // as meant.
    std::vector<std::string> Problems;
    // What the reader is told and what the search does.
    std::string Outcome;
    std::size_t Found;
    std::string PageColours;
};

// Expected wherever the file sets no usable colour. The two colours fall back separately: with
// TEXTCOL=navy and BGCOL=fffff0 the background is still fffff0 and only the text turns to 000000.
const std::string DefaultColours = "background:#ffffff;color:#000000";

TEST_F(BrokenConfig, EachMistakeIsReportedAndTheSearchGoesOnAroundIt) {
    const std::vector<BrokenCase> cases = {
        {"a colour written with #, as HTML does", "BGCOL=#1e2a38\r\nTEXTCOL=#FFEEDD\r\n", {},
         "volscout: found 2", 2, "background:#1e2a38;color:#FFEEDD"},
        {"a colour of five digits", "BGCOL=#1e2a3\r\n",
         {"1: BGCOL \"#1e2a3\" is not a colour of six hexadecimal digits (RRGGBB, such as "
          "1e2a38): ffffff is used."},
         "volscout: found 2", 2, DefaultColours},
        {"a colour by name", "TEXTCOL=navy\r\nBGCOL=fffff0\r\n",
         {"1: TEXTCOL \"navy\" is not a colour"}, "volscout: found 2", 2,
         "background:#fffff0;color:#000000"},
        {"a scope folder that does not exist",
         "SCOPE=&Docs>DOCS\r\nSCOPE=&Gone>MISSING /S\r\n",
         {"2: SCOPE: the folder \"MISSING\" is not in the collection"}, "volscout: found 2", 2,
         DefaultColours},
        {"an unknown key", "TITLE=Gold\r\nCOLOUR=red\r\n",
         {"2: Unknown key \"COLOUR\": the line is ignored."}, "Gold: found 2", 2,
         DefaultColours},
        {"a NUL byte, which used to end the file",
         "EXT=htm\0zz\r\nTITLE=After the NUL\r\n"s,
         {"1: Binary content (the byte 0x00)"}, "After the NUL: found 2", 2, DefaultColours},
        {"a UTF-8 byte-order mark before the first key",
         "\xEF\xBB\xBFTITLE=Caf\xC3\xA9 Gazette\r\nBGCOL=102030\r\n", {},
         "Caf\xC3\xA9 Gazette: found 2", 2, "background:#102030;color:#000000"},
        // Five more a publisher makes.
        {"blanks around the key", "EXT = txt\r\n",
         {"1: The key \"EXT \" has blanks around it, which count: write EXT=value."},
         "volscout: found 2", 2, DefaultColours},
        {"a flag written as a word", "TXTFILES=yes\r\n",
         {"1: TXTFILES takes Y or N, not \"yes\": it is taken as N."}, "volscout: found 2", 2,
         DefaultColours},
        {"an extension longer than ten characters", "EXT=htmlxxxxxxxxx\r\n",
         {"1: EXT \"htmlxxxxxxxxx\" is longer than 10 characters: \"htmlxxxxxx\" is used."},
         "volscout: not found", 0, ""},
        {"a key set twice", "TITLE=First\r\nTITLE=Second\r\n",
         {"1: TITLE is set again on line 2, and that later value is used."},
         "Second: found 2", 2, DefaultColours},
        {"a key without a value, and a line without a key",
         "TITLE=\r\nTXTFILES=Y\r\nsearch the notes too\r\n",
         {"1: TITLE has no value: the line is ignored.",
          "3: \"search the notes too\" is no KEY=value line"},
         "volscout: found 3", 3, DefaultColours},
        {"a scope without \">\"", "SCOPE=Everything\r\n",
         {"1: SCOPE \"Everything\" has no \">\""}, "volscout: found 2", 2, DefaultColours},
        {"a ROOT that does not exist", "ROOT=Archive\r\nSCOPE=&Docs>DOCS\r\n",
         {"1: ROOT: the folder \"Archive\" is not in the collection"}, "volscout: not found", 0,
         ""},
        {"an unknown page style", "PAGE=modern\r\n",
         {"1: PAGE takes CLASSIC, not \"modern\""}, "volscout: found 2", 2, DefaultColours},
        {"a file saved as UTF-16", "\xFF\xFET\0I\0T\0L\0E\0=\0X\0"s,
         {"0: The file is saved as UTF-16"}, "volscout: found 2", 2, DefaultColours},
        // Notes and blank lines are no mistakes.
        {"a note and a blank line", "; the colours of the gazette\r\n\r\n# dark\r\nBGCOL=101010\r\n",
         {}, "volscout: found 2", 2, "background:#101010;color:#000000"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.Mistake);
        // Every round writes the same name, so each case replaces the settings of the one before,
        // and both runs below read this file.
        m_tree.Write("VOLSCOUT.CFG", c.Config);

        const FindResult search = Find({"-C", m_tree.Path(), "--no-open", "--page", Page(), "gold"});
        std::vector<std::string> told = SplitLines(search.Err);
        // Standard error holds one line per problem and then the outcome line, so two problems
        // make three lines. This has to be an ASSERT: the indexing and back() below rely on the
        // size. A failure ends the whole test, and later cases do not run.
        ASSERT_EQ(c.Problems.size() + 1, told.size()) << search.Err;
        const std::string file = m_tree / "VOLSCOUT.CFG";
        for (std::size_t i = 0; i < c.Problems.size(); ++i) {
            const std::string& expected = c.Problems[i];
            // The entry is cut at its first colon only, as messages may hold more. "2: SCOPE: the
            // folder" gives line "2", and the message starts two characters past that colon, at
            // "SCOPE".
            const std::string line = expected.substr(0, expected.find(':'));
            const std::string where = line == "0" ? file : file + ":" + line;
            // Only the start of the line is compared, so a row may give just the telling part of a
            // long message.
            EXPECT_TRUE(told[i].starts_with("volscout-find: " + where + ": " +
                                            expected.substr(expected.find(':') + 2)))
                << told[i];
        }
        EXPECT_EQ(c.Outcome, told.back());
        EXPECT_EQ(c.Found, search.OutLines().size());
        // Status 0 means something was found and 1 that nothing was. Problems in the settings do
        // not change it.
        EXPECT_EQ(c.Found > 0 ? 0 : 1, search.Status);
        // A row that finds nothing has no colours to look for, and its empty string would match
        // any page.
        if (c.Found > 0) {
            EXPECT_NE(ReadBytes(Page()).find(c.PageColours), std::string::npos);
        }

        // --check-config lists the same problems, on standard output, and
        // its status says whether there are any.
        const FindResult check = Find({"-C", m_tree.Path(), "--check-config"});
        // Only the number of lines is compared here; the wording was checked on the search run.
        EXPECT_EQ(c.Problems.size(), check.OutLines().size()) << check.Out;
        EXPECT_EQ(c.Problems.empty() ? 0 : 1, check.Status);
        // Without this, a later case could read the page of an earlier one and pass on its
        // colours. Removing a page that does not exist is no error, so cases that found nothing
        // get through.
        std::filesystem::remove(Page());
    }
}

TEST_F(BrokenConfig, CheckConfigNamesTheFileAsTheCollectionWasNamed) {
    m_tree.Write("volscout.cfg", "BGCOL=blue\r\n");
    const FindResult check = Find({"-C", m_tree.Path(), "--check-config"});
    EXPECT_EQ(1, check.Status);
    // File name and start of the message are joined to the folder in one go, giving
    // "FOLDER/volscout.cfg:1: BGCOL". The name is expected in lower case, as it stands on disk.
    EXPECT_TRUE(check.Out.starts_with(m_tree / "volscout.cfg:1: BGCOL")) << check.Out;
    EXPECT_EQ("", check.Err);

    m_tree.Write("volscout.cfg", "BGCOL=0000ff\r\n");
    const FindResult clean = Find({"-C", m_tree.Path(), "--check-config"});
    EXPECT_EQ(0, clean.Status);
    EXPECT_EQ("", clean.Out);
    // The good news goes to standard error, so standard output stays empty and holds nothing but
    // problems.
    EXPECT_EQ("volscout-find: " + (m_tree / "volscout.cfg") + ": no problems found\n", clean.Err);

    // A collection without the file is in order too: status 0, with a note that the defaults
    // apply.
    std::filesystem::remove(m_tree / "volscout.cfg");
    const FindResult none = Find({"-C", m_tree.Path(), "--check-config"});
    EXPECT_EQ(0, none.Status);
    EXPECT_TRUE(none.Err.find("no such file; every setting keeps its default") !=
                std::string::npos)
        << none.Err;
}

TEST_F(BrokenConfig, SpacesAroundTheSearchTextAreDroppedAndSpacesAloneAreRefused) {
    const FindResult padded = Find({"-C", m_tree.Path(), "--no-open", "--page", Page(), "  gold leaf\t"});
    EXPECT_EQ(0, padded.Status);
    // Only a.htm holds "gold leaf", so one line shows that the blanks and the tab were not
    // searched for.
    EXPECT_EQ(1u, padded.OutLines().size());
    EXPECT_NE(ReadBytes(Page()).find("Search Results: “gold leaf”"), std::string::npos);

    const FindResult spaces = Find({"-C", m_tree.Path(), "--no-open", "   "});
    // A refused search text has its own status, 2, apart from the 1 of a search that finds
    // nothing.
    EXPECT_EQ(2, spaces.Status);
    EXPECT_EQ("", spaces.Out);
    EXPECT_TRUE(spaces.Err.starts_with(
        "volscout-find: the search text is only spaces: give a word or phrase\n"))
        << spaces.Err;
}

}  // namespace
