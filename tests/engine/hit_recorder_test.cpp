// The hit recorder: titles from the document or its name, the leading article,
// SMARTNUM's number alignment, the link, and what a hit does to the result
// list and the caption.

#include "engine/hit_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/result_list.h"
#include "fake_observer.h"
#include "platform/collation.h"

namespace {

std::string Spaces(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

struct TTitleCase {
    std::string hitBuffer;
    std::string name;
    std::string title;
};

TEST(HitRecorder, TitleComesFromTheTitleElementOrTheName) {
    const std::vector<TTitleCase> cases = {
        {"<html><title>The Silver Age</title>", "age.htm", "Silver Age"},
        {"<Title>Gold</Title>", "g.htm", "Gold"},
        {"<title lang=\"en\">Gold</title>", "gold.htm", "Gold.htm"},
        {"<title>A</title>", "a.htm", "A"},
        {"<TITLE>An Anthology</TITLE>", "a.htm", "Anthology"},
        {"<TITLE>a tale</TITLE>", "a.htm", "tale"},
        {"<TITLE>THE END</TITLE>", "a.htm", "END"},
        {"<TITLE>Theory</TITLE>", "a.htm", "Theory"},
        {"<TITLE>The\tAge</TITLE>", "a.htm", "The\tAge"},
        {"<TITLE>  The Age</TITLE>", "a.htm", "  The Age"},
        {"<TITLE>The A Team</TITLE>", "a.htm", "A Team"},
        {"<TITLE>The </TITLE>", "x.htm", ""},
        {"<TITLE></TITLE>", "x.htm", "x.htm"},
        {"<TITLE>Gold, no end", "x.htm", "x.htm"},
        {"<title>Gold &amp; Silver\r\n</title>", "g.htm", "Gold &amp; Silver\r\n"},
        {"<title>One</title><title>Two</title>", "g.htm", "One"},
        {"a <b><<TiTlE>Mixed</tItLe>", "m.htm", "Mixed"},
        {"<titles>x</titles><title", "n.htm", "N.htm"},
        {"<TITLE>Part 7</TITLE>", "p.htm", "Part 7"},
        {"", "notes.txt", "Notes.txt"},
        {"<p>no title</p>", "1st.htm", "1st.htm"},
        {"", "\xE9t\xE9.htm", "\xE9t\xE9.htm"},
        {"", "Upper.htm", "Upper.htm"},
    };
    for (const TTitleCase& c : cases) {
        EXPECT_EQ(DocumentTitle(c.hitBuffer, c.name, false), c.title) << c.hitBuffer;
    }
}

TEST(HitRecorder, NameWithALessThanSignStillMakesALinkText) {
    // A POSIX name may hold "<", which would end the sort key and open a tag in
    // the page; it is written as an entity.
    EXPECT_EQ(DocumentTitle("", "a<b.htm", false), "A&lt;b.htm");
    EXPECT_EQ(DocumentTitle("<title></title>", "a<b.htm", false), "a&lt;b.htm");
}

TEST(HitRecorder, SmartNumAlignsTheNumberOfDocumentTitles) {
    const std::vector<TTitleCase> cases = {
        {"<title>Report 7, 1998</title>", "", "Report" + Spaces(9) + " 7, 1998"},
        {"<title>1999 Review</title>", "", "1999 Review"},
        {"<title>Part 12</title>", "", "Part" + Spaces(8) + " 12"},
        {"<title>1999, Annual</title>", "", Spaces(6) + "1999, Annual"},
        {"<title>Smith, Vol 12</title>", "", "Smith, Vol 12"},
        {"<title>Review  </title>", "", "Review"},
        {"<title>Code 123456789012</title>", "", "Code 123456789012"},
        {"<title>Code 1234567890</title>", "", "Code 1234567890"},
        {"<title>Code 123456789</title>", "", "Code" + Spaces(1) + " 123456789"},
        {"<title>Vol 7a</title>", "", "Vol" + Spaces(9) + " 7a"},
        {"<title>42</title>", "", Spaces(8) + "42"},
        {"<title>The Volume 3  </title>", "", "Volume" + Spaces(9) + " 3"},
        {"<title>   </title>", "", ""},
        {"<title>The </title>", "", ""},
    };
    for (const TTitleCase& c : cases) {
        EXPECT_EQ(DocumentTitle(c.hitBuffer, "x.htm", true), c.title) << c.hitBuffer;
    }
    // Never a file name.
    EXPECT_EQ(DocumentTitle("", "part 7.htm", true), "Part 7.htm");
    EXPECT_EQ(DocumentTitle("<title></title>", "part 7", true), "part 7");
}

TEST(HitRecorder, LinkEscapesOnlyTheBytesThatBreakIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/D/DOCS/age.htm", "file:///D/DOCS/age.htm"},
        {"/docs/Caf\xE9 r\xE9sum\xE9.htm", "file:///docs/Caf\xE9%20r\xE9sum\xE9.htm"},
        {"/a/100%#1?.htm", "file:///a/100%25%231%3F.htm"},
        {"/a/say \"hi\".htm", "file:///a/say%20%22hi%22.htm"},
        {"/a/tab\tnl\n\x01.htm", "file:///a/tab%09nl%0A%01.htm"},
        {"/a/&<>'=+;,@!~.htm", "file:///a/&<>'=+;,@!~.htm"},
    };
    for (const auto& [path, url] : cases) EXPECT_EQ(FileUrl(path), url) << path;
}

class HitRecorderRun : public testing::Test {
protected:
    TFakeObserver observer;
    TSearchConfig config;
    TCollator collator;
    TResultList results{collator};
    THitRecorder recorder{observer, config, results};
};

TEST_F(HitRecorderRun, RecordsTheLineThenShowsTheCountAndPumps) {
    recorder.RecordHit("age.htm", "<html><title>The Silver Age</title>", "/D/DOCS/");
    ASSERT_EQ(results.Count(), 1);
    EXPECT_EQ(results.Lines().front().Line,
              "Silver Age<A HREF=\"file:///D/DOCS/age.htm\">Silver Age</A><BR>");
    EXPECT_EQ(results.Lines().front().Path, "/D/DOCS/age.htm");

    recorder.RecordHit("x.htm", "<TITLE>The </TITLE>", "/D/DOCS/");
    EXPECT_EQ(results.Lines().front().Line, "<A HREF=\"file:///D/DOCS/x.htm\"></A><BR>");

    const std::vector<std::string> expected = {"SetCaption:Vol Scout: found 1", "UiPump",
                                               "SetCaption:Vol Scout: found 2", "UiPump"};
    EXPECT_EQ(observer.Calls, expected);
}

TEST_F(HitRecorderRun, TheSameFileTwiceIsOneLine) {
    recorder.RecordHit("age.htm", "<title>Age</title>", "/D/DOCS/");
    recorder.RecordHit("age.htm", "<title>Age</title>", "/D/DOCS/");
    EXPECT_EQ(results.Count(), 1);
    EXPECT_EQ(observer.Caption, "Vol Scout: found 1");
    EXPECT_EQ(observer.CallsStartingWith("UiPump").size(), 2u);
}

TEST_F(HitRecorderRun, SameTitlesAreOrderedByTheirLinks) {
    recorder.RecordHit("b.htm", "<title>Gold</title>", "/D/");
    recorder.RecordHit("a.htm", "<title>Gold</title>", "/D/");
    ASSERT_EQ(results.Count(), 2);
    std::vector<std::string> paths;
    for (const TResultLine& line : results.Lines()) paths.push_back(line.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/D/a.htm", "/D/b.htm"}));
}

TEST_F(HitRecorderRun, AlignedNumbersSortInNumberOrder) {
    config.SMARTNUM = true;
    for (const char* number : {"10", "9", "100", "1"}) {
        recorder.RecordHit(std::string(number) + ".htm",
                           "<title>Volume " + std::string(number) + "</title>", "/D/");
    }
    std::vector<std::string> paths;
    for (const TResultLine& line : results.Lines()) paths.push_back(line.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/D/1.htm", "/D/9.htm", "/D/10.htm", "/D/100.htm"}));
}

}  // namespace
