/*
 * Checks how the text of a collection's VOLSCOUT.CFG turns into settings. The fixture writes raw
 * bytes into a temporary folder and has LoadSearchConfig read them. Plain values land in a
 * SearchConfig the caller passes in, while the title, the scope menu, the problems and whether a
 * file was found come back in a ConfigFile. The loader changes only the fields that an accepted
 * line sets, so a SearchConfig carries its values from one load to the next, and tests that
 * compare it over several texts reset it in between.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "tests/support/error_message.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"

namespace {

// Writes text as the collection's configuration file and reads it back.
class ConfigFileTest : public testing::Test {
protected:
    // Replaces the file on each call but does not reset m_config: values from an earlier call stay
    // unless the new text sets them again.
    ConfigFile Load(const std::string& text, const std::string& name = "VOLSCOUT.CFG") {
        WriteBytes(m_folder / name, text);
        return LoadSearchConfig(Folder(), m_config);
    }
    // Ends with a slash: the frame cases append "pages/index.htm" to it directly.
    std::string Folder() const { return m_folder.Folder(); }

    TempFolder m_folder;
    SearchConfig m_config;
};

// Compares field by field, so a field added to SearchConfig must be added here too, or a wrong
// change to it goes unnoticed.
void ExpectSameConfig(const SearchConfig& expected, const SearchConfig& actual) {
    EXPECT_EQ(expected.EXT, actual.EXT);
    EXPECT_EQ(expected.ROOT, actual.ROOT);
    EXPECT_EQ(expected.FramePage, actual.FramePage);
    EXPECT_EQ(expected.BGCOL, actual.BGCOL);
    EXPECT_EQ(expected.TEXTCOL, actual.TEXTCOL);
    EXPECT_EQ(expected.SMARTNUM, actual.SMARTNUM);
    EXPECT_EQ(expected.TXTFILES, actual.TXTFILES);
}

// Change turns a default SearchConfig into the expected one, so a case names only what its text
// alters and the comparison still covers the fields that must stay as they were.
struct LineCase {
    std::string Text;
    std::function<void(SearchConfig&)> Change;  // from the defaults
};

// Keys match in any case but otherwise exactly, up to the first "=": "EXT=a=b" gives the value
// "a=b", and a space before the "=" makes another key. EXT is cut to ten characters, so fifteen
// letters leave "abcdefghij". The flags take a lone "y" or "Y" as true, nothing longer.
TEST_F(ConfigFileTest, AppliesEachLineByTheKeyRules) {
    const auto unchanged = [](SearchConfig&) {};
    const std::vector<LineCase> cases = {
        {"ext=HTML", [](SearchConfig& c) { c.EXT = "HTML"; }},
        {"Ext=txt*", [](SearchConfig& c) { c.EXT = "txt*"; }},
        {"EXT = htm", unchanged},  // the key is "EXT " with its space
        {" EXT=htm", unchanged},
        {";EXT=htm", unchanged},  // no comment marker: the key is ";EXT"
        {"EXT", unchanged},
        {"EXT=", unchanged},
        {"=Y", unchanged},
        {"WIDTH=12", unchanged},
        {"EXT=abcdefghijklmno", [](SearchConfig& c) { c.EXT = "abcdefghij"; }},
        {"EXT=a=b", [](SearchConfig& c) { c.EXT = "a=b"; }},
        {"EXT= htm ", [](SearchConfig& c) { c.EXT = " htm "; }},
        // A colour is six hexadecimal digits, with or without the "#" of
        // HTML; anything else leaves the default (and is reported).
        {"BGCOL=#336699", [](SearchConfig& c) { c.BGCOL = "336699"; }},
        {"BGCOL= 336699 ", [](SearchConfig& c) { c.BGCOL = "336699"; }},
        {"TEXTCOL=1234567", unchanged},
        {"bgcol=zz", unchanged},
        {"BGCOL=##336699", unchanged},
        {"TEXTCOL=33669g", unchanged},
        {"SMARTNUM=Y", [](SearchConfig& c) { c.SMARTNUM = true; }},
        {"smartnum=y", [](SearchConfig& c) { c.SMARTNUM = true; }},
        {"SMARTNUM=yes", unchanged},
        {"SMARTNUM=1", unchanged},
        {"TXTFILES=y", [](SearchConfig& c) { c.TXTFILES = true; }},
        {"TXTFILES=y ", unchanged},
        {"ROOT=Docs\\Part1", [](SearchConfig& c) { c.ROOT = "Docs\\Part1"; }},
        // Later lines override; an empty value is no line at all.
        {"EXT=htm\r\nEXT=html\r\n", [](SearchConfig& c) { c.EXT = "html"; }},
        {"SMARTNUM=Y\nSMARTNUM=n\n", unchanged},
        {"SMARTNUM=Y\nSMARTNUM=\n", [](SearchConfig& c) { c.SMARTNUM = true; }},
        // Every line end the platform knows, and a last line without one.
        {"EXT=a\rTXTFILES=Y\nSMARTNUM=Y\r\nROOT=R",
         [](SearchConfig& c) {
             // A lone CR, a lone LF, a CR LF pair and the end of the text each close a line here,
             // so four keys arrive. A reader that missed the lone CR would take TXTFILES into the
             // value of EXT.
             c.EXT = "a";
             c.TXTFILES = c.SMARTNUM = true;
             c.ROOT = "R";
         }},
    };
    for (const LineCase& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        // Load keeps earlier values, so without this reset a case would see what the one before it
        // had set.
        m_config = {};
        SearchConfig expected;
        testCase.Change(expected);
        const ConfigFile file = Load(testCase.Text);
        EXPECT_TRUE(file.Found);
        ExpectSameConfig(expected, m_config);
        // No case has a TITLE or SCOPE line, so neither a title nor a menu may turn up.
        EXPECT_FALSE(file.Title);
        EXPECT_FALSE(file.Scopes.Visible);
    }
}

// The last title wins. An empty value leaves the title unset instead of making it an empty string.
TEST_F(ConfigFileTest, ReadsTheTitle) {
    EXPECT_EQ("Annual Reports 1990-1999", Load("TITLE=Annual Reports 1990-1999").Title);
    EXPECT_EQ("Second", Load("TITLE=First\nTITLE=Second").Title);
    EXPECT_FALSE(Load("TITLE=").Title);
}

struct ScopeCase {
    std::string Text;
    std::vector<Scope> Items;
};

// The first ">" parts caption from path. The caption stays as written; the path is upper-cased,
// then searched for the switch. For "docs/s and more" the path is "DOCS/S AND MORE"; the ten
// characters "/S AND MOR" go and "DOCSE" is left. Spaces before the switch go as well, but a path
// without a switch keeps its trailing ones.
TEST_F(ConfigFileTest, BuildsTheScopeMenu) {
    const std::vector<ScopeCase> cases = {
        // The menu shows even when no item can be made of the value.
        {"SCOPE=Everything", {}},
        {"SCOPE=>DOCS", {{"", "DOCS", false}}},
        {"scope=&Index>INDEX", {{"&Index", "INDEX", false}}},
        {"SCOPE=&Reports>REPORTS /S", {{"&Reports", "REPORTS", true}}},
        // The path is upper-cased before "/S" is sought.
        {"SCOPE=&Maps>maps/s  ", {{"&Maps", "MAPS", true}}},
        {"SCOPE=&Maps>maps  ", {{"&Maps", "MAPS  ", false}}},
        // Ten characters go from "/S" on; the rest stays.
        {"SCOPE=&Docs>docs/s and more", {{"&Docs", "DOCSE", true}}},
        {"SCOPE=&Whole disc>/S", {{"&Whole disc", "", true}}},
        {"SCOPE=Sub>reports\\sub /S", {{"Sub", "REPORTS\\SUB", true}}},
        // "/S" is the switch only as a word of its own: a folder name that
        // begins with "s" after a "/" is part of the path, as after a "\\".
        {"SCOPE=Swallows>guide/swallows", {{"Swallows", "GUIDE/SWALLOWS", false}}},
        {"SCOPE=Swallows>guide/swallows /S", {{"Swallows", "GUIDE/SWALLOWS", true}}},
        {"SCOPE=Swallows>guide\\swallows /S", {{"Swallows", "GUIDE\\SWALLOWS", true}}},
        {"SCOPE=Sub>guide/s/x", {{"Sub", "GUIDE/S/X", false}}},
        {"SCOPE=a>b>c", {{"a", "B>C", false}}},
        // ASCII upper-casing only: accented letters stay as written.
        {"SCOPE=Caf\xe9>caf\xe9", {{"Caf\xe9", "CAF\xe9", false}}},
        {"SCOPE=One>one\nSCOPE=Nothing\nSCOPE=Two>two /s",
         {{"One", "ONE", false}, {"Two", "TWO", true}}},
    };
    for (const ScopeCase& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        const ConfigFile file = Load(testCase.Text);
        EXPECT_TRUE(file.Scopes.Visible);
        // Stops the test on a wrong count, since the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(testCase.Items.size(), file.Scopes.Items.size());
        for (std::size_t i = 0; i < testCase.Items.size(); ++i) {
            EXPECT_EQ(testCase.Items[i].Caption, file.Scopes.Items[i].Caption);
            EXPECT_EQ(testCase.Items[i].Path, file.Scopes.Items[i].Path);
            EXPECT_EQ(testCase.Items[i].Recursive, file.Scopes.Items[i].Recursive);
        }
    }
    // An empty value counts as no line, so the menu stays hidden, unlike "SCOPE=Everything", which
    // shows it without items.
    EXPECT_FALSE(Load("SCOPE=").Scopes.Visible);
}

// A relative page belongs to the collection's folder and gets forward slashes; an absolute path or
// a web address stays as it is. "c:\volscout\" in any case stands for the user's data folder, but
// only as a whole folder name: "c:\volscoutx" is taken as relative.
TEST_F(ConfigFileTest, MakesTheFramePageAFullPath) {
    TempFolder dataHome;
    // Points UserDataFolder() into a folder of the test's own, so the expected paths do not depend
    // on the user's environment.
    ScopedEnv scopedDataHome("XDG_DATA_HOME", dataHome.Path());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FRAME=pages\\index.htm", Folder() + "pages/index.htm"},
        {"FRAME=index.htm", Folder() + "index.htm"},
        {"FRAME=/srv/www/index.htm", "/srv/www/index.htm"},
        {"FRAME=c:\\volscout\\results.htm", UserDataFolder() + "/results.htm"},
        {"FRAME=C:\\VOLSCOUT\\sub\\page.htm", UserDataFolder() + "/sub/page.htm"},
        {"FRAME=c:\\volscoutx\\page.htm", Folder() + "c:/volscoutx/page.htm"},
        {"FRAME=http://example.org/a\\b", "http://example.org/a\\b"},
    };
    for (const auto& [text, framePage] : cases) {
        SCOPED_TRACE(text);
        // A value no case expects, so a load that failed to set the field cannot pass on the
        // result of the case before.
        m_config.FramePage = "unchanged";
        Load(text);
        EXPECT_EQ(framePage, m_config.FramePage);
    }
    m_config.FramePage = "unchanged";
    Load("FRAME=");
    EXPECT_EQ("unchanged", m_config.FramePage);
}

TEST_F(ConfigFileTest, ReadsEveryLineOfALongFile) {
    std::string text;
    for (int i = 1; i <= 299; ++i)
        text += "SCOPE=S" + std::to_string(i) + ">d" + std::to_string(i) + "\r\n";
    // Comes after 299 scope lines: it takes effect only if the reader puts no limit below 300
    // lines on the file.
    text += "EXT=html\r\n";
    const ConfigFile file = Load(text);
    ASSERT_EQ(299u, file.Scopes.Items.size());
    EXPECT_EQ("S299", file.Scopes.Items.back().Caption);
    EXPECT_EQ("D299", file.Scopes.Items.back().Path);
    EXPECT_EQ("html", m_config.EXT);
}

TEST_F(ConfigFileTest, AnEmptyOrMissingFileChangesNothing) {
    const ConfigFile empty = Load("");
    // An empty file still counts as found; only a missing one, or a folder in its place, does not.
    EXPECT_TRUE(empty.Found);
    EXPECT_FALSE(empty.Scopes.Visible);
    ExpectSameConfig(SearchConfig{}, m_config);

    std::filesystem::remove(m_folder / "VOLSCOUT.CFG");
    EXPECT_FALSE(LoadSearchConfig(Folder(), m_config).Found);
    // A folder of that name is no configuration file either.
    std::filesystem::create_directory(m_folder / "VOLSCOUT.CFG");
    EXPECT_FALSE(LoadSearchConfig(Folder(), m_config).Found);
    ExpectSameConfig(SearchConfig{}, m_config);
}

TEST_F(ConfigFileTest, FindsTheFileWhateverTheCaseOfItsName) {
    const ConfigFile file = Load("EXT=html", "volscout.cfg");
    EXPECT_TRUE(file.Found);
    EXPECT_EQ("html", m_config.EXT);
}

TEST_F(ConfigFileTest, AByteOrderMarkIsNoPartOfTheFirstKey) {
    const ConfigFile file = Load("\xEF\xBB\xBFTITLE=Caf\xC3\xA9\r\nEXT=html\r\n");
    // Text the window shows is held in the code page.
    EXPECT_EQ("Caf\xE9", file.Title);
    EXPECT_EQ("html", m_config.EXT);
    EXPECT_TRUE(file.Problems.empty());
    // Without the mark, well-formed UTF-8 is read as UTF-8 too; other text
    // is the code page.
    EXPECT_EQ("Caf\xE9", Load("TITLE=Caf\xC3\xA9").Title);
    // A lone 0xE9 at the end is not well-formed UTF-8, so it is kept as a code page byte.
    EXPECT_EQ("Caf\xE9", Load("TITLE=Caf\xE9").Title);
}

TEST_F(ConfigFileTest, ANulByteSpoilsOnlyItsOwnLine) {
    // The length is given because the text holds a NUL, at which a plain literal would end. It is
    // 11 bytes for the first line, 12 for the second and 11 for the last with its 0x1A.
    const ConfigFile file = Load(std::string("EXT=html\0\r\nTITLE=Kept\r\nTXTFILES=Y\x1A", 34));
    EXPECT_EQ("Kept", file.Title);
    EXPECT_TRUE(m_config.TXTFILES);  // a DOS end-of-file mark is no binary content
    // The default: the spoilt line is dropped whole, not cut at the NUL to "EXT=html".
    EXPECT_EQ("htm*", m_config.EXT);
    ASSERT_EQ(1u, file.Problems.size());
    EXPECT_EQ(1, file.Problems[0].Line);
    EXPECT_EQ("VOLSCOUT.CFG:1: Binary content (the byte 0x00) where text belongs: the line is "
              "ignored.",
              ProblemLine(file.Name, file.Problems[0]));
}

TEST_F(ConfigFileTest, ProblemsComeInLineOrderAndAFileOfGarbageIsCutShort) {
    const ConfigFile file = Load("TITLE=a\nBGCOL=x\nTITLE=b\n");
    ASSERT_EQ(2u, file.Problems.size());
    // That this title is overridden shows only once the third line is read, after the bad colour
    // on the second, so the list has to be put in line order.
    EXPECT_EQ(1, file.Problems[0].Line);  // set again on line 3
    EXPECT_EQ(2, file.Problems[1].Line);

    std::string garbage;
    for (int i = 0; i < 200; ++i) garbage += "word" + std::to_string(i) + "\n";
    const ConfigFile many = Load(garbage);
    // Fifty problems are listed and one closing entry counts the others: 200 - 50 = 150.
    ASSERT_EQ(51u, many.Problems.size());
    EXPECT_EQ("... and 150 more problems, not listed.", many.Problems.back().Message);
}

TEST_F(ConfigFileTest, TheEditorsTextIsCheckedAsTheFileWouldBe) {
    std::filesystem::create_directory(m_folder / "Maps");
    SearchConfig config;
    const ConfigFile file =
        ReadSearchConfig(Folder(), "SCOPE=&Maps>MAPS /S\r\nSCOPE=&Old>OLD\r\n", config);
    // The folder "Maps" answers to MAPS whatever its case, so only the second scope, whose folder
    // does not exist, is reported.
    ASSERT_EQ(1u, file.Problems.size());
    EXPECT_EQ(2, file.Problems[0].Line);
    EXPECT_EQ(ConfigEncoding::Utf8WithMark, ConfigEncodingOf("\xEF\xBB\xBFX=1"));
    EXPECT_EQ(ConfigEncoding::Utf8, ConfigEncodingOf("X=\xC3\xA9"));
    EXPECT_EQ(ConfigEncoding::CodePage, ConfigEncodingOf("X=\xE9"));
    // A lead byte without its continuation is not UTF-8. Plain ASCII, as in the next case, counts
    // as the code page too.
    EXPECT_EQ(ConfigEncoding::CodePage, ConfigEncodingOf("X=\xC3"));
    EXPECT_EQ(ConfigEncoding::CodePage, ConfigEncodingOf("X=1"));
    EXPECT_EQ(ConfigEncoding::Utf16, ConfigEncodingOf("\xFF\xFEX\0"));
}

TEST_F(ConfigFileTest, AFileThatCannotBeOpenedAppliesNothing) {
    const std::string path = m_folder / "VOLSCOUT.CFG";
    WriteBytes(path, "EXT=html\nSCOPE=A>a\n");
    // Only the opening of this path fails. The file is there, so the result must be an error and
    // not a quiet "not found".
    ScopedFileFault fault(
        [&](FileOp op, const std::string& p) { return op == FileOp::Open && p == path; });
    EXPECT_EQ("Cannot open file " + path + ": Permission denied",
              ErrorMessage([&] { LoadSearchConfig(Folder(), m_config); }));
    ExpectSameConfig(SearchConfig{}, m_config);
}

}  // namespace
