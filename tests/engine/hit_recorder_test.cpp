// The hit recorder: titles from the document or its name, the leading article,
// SMARTNUM's number alignment, the link, and what a hit does to the result
// list and the caption.

#include "engine/hit_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/result_list.h"
#include "recording_events.h"
#include "platform/collation.h"

namespace {

std::string Spaces(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

struct TitleCase {
    std::string hitBuffer;
    std::string name;
    std::string title;
};

TEST(HitRecorder, TitleComesFromTheTitleElementOrTheName) {
    const std::vector<TitleCase> cases = {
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
    for (const TitleCase& c : cases) {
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
    const std::vector<TitleCase> cases = {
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
    for (const TitleCase& c : cases) {
        EXPECT_EQ(DocumentTitle(c.hitBuffer, "x.htm", true), c.title) << c.hitBuffer;
    }
    // Never a file name.
    EXPECT_EQ(DocumentTitle("", "part 7.htm", true), "Part 7.htm");
    EXPECT_EQ(DocumentTitle("<title></title>", "part 7", true), "part 7");
}

TEST(HitRecorder, LinkEscapesEveryByteButSafeAscii) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/D/DOCS/age.htm", "file:///D/DOCS/age.htm"},
        // Names in any encoding reach the browser intact as %XX, whatever the
        // page's own character set.
        {"/docs/Caf\xE9 r\xE9sum\xE9.htm", "file:///docs/Caf%E9%20r%E9sum%E9.htm"},
        {"/docs/caf\xC3\xA9.htm", "file:///docs/caf%C3%A9.htm"},
        {"/a/100%#1?.htm", "file:///a/100%25%231%3F.htm"},
        {"/a/say \"hi\".htm", "file:///a/say%20%22hi%22.htm"},
        {"/a/tab\tnl\n\x01\x7F.htm", "file:///a/tab%09nl%0A%01%7F.htm"},
        // "&" would begin a reference in the page's attribute, "<" and ">"
        // are not URL characters.
        {"/a/&<>'=+;,@!~$()*:_[]\\.htm", "file:///a/%26%3C%3E'=+;,@!~$()*:_%5B%5D%5C.htm"},
    };
    for (const auto& [path, url] : cases) EXPECT_EQ(FileUrl(path), url) << path;
}

class HitRecorderRun : public testing::Test {
protected:
    // A hit in a Windows-1252 document whose first bytes are buffer, as the
    // scanner hands them over.
    void RecordHit(const std::string& name, const std::string& buffer, const std::string& folder,
                   std::size_t walkOrder = 0) {
        recorder.RecordHit(MakeResultLine(config, folder, name, {{}, buffer, buffer, &windows1252}),
                           walkOrder);
    }
    std::vector<std::string> Paths(const std::vector<ResultLine>& lines) {
        std::vector<std::string> paths;
        for (const ResultLine& line : lines) paths.push_back(line.Path);
        return paths;
    }

    const Charset& windows1252 = Charset::ForEncoding("windows-1252");
    RecordingEvents events;
    SearchConfig config;
    Collator collator;
    ResultList results{collator};
    HitRecorder recorder{results, events};
};

TEST_F(HitRecorderRun, RecordsTheLineThenTellsOfTheDocument) {
    RecordHit("age.htm", "<html><title>The Silver Age</title>", "/D/DOCS/");
    ASSERT_EQ(results.Count(), 1);
    RecordHit("x.htm", "<TITLE>The </TITLE>", "/D/DOCS/", 1);
    const std::vector<std::string> expected = {"DocumentFound:The Silver Age 1",
                                               "DocumentFound:The 2"};
    EXPECT_EQ(events.Calls, expected);

    const std::vector<ResultLine> lines = results.TakeInClassicOrder();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Line, "<A HREF=\"file:///D/DOCS/x.htm\"></A><BR>");
    EXPECT_EQ(lines[1].Line, "Silver Age<A HREF=\"file:///D/DOCS/age.htm\">Silver Age</A><BR>");
    EXPECT_EQ(lines[1].Path, "/D/DOCS/age.htm");
    EXPECT_EQ(lines[1].ClassicTitle, "Silver Age");
    // The page shows the title whole; only its order passes over the article.
    EXPECT_EQ(lines[1].Title, "The Silver Age");
    EXPECT_EQ(lines[1].SortKey, "Silver Age");
    // An element of nothing but an article: the classic link text is empty;
    // the page shows "The".
    EXPECT_EQ(lines[0].ClassicTitle, "");
    EXPECT_EQ(lines[0].Title, "The");
}

TEST_F(HitRecorderRun, KeepsTheClassicTitleAsItStandsAndTheReadableOneDecoded) {
    config.SMARTNUM = true;
    recorder.RecordHit(MakeResultLine(config, "/D/", "r.htm",
                                      {{},
                                       "<title>R&eacute;sum&eacute;\r\n Vol 7</title>",
                                       "<title lang=\"fr\">R&eacute;sum&eacute;\r\n Vol 7</title>",
                                       &windows1252}),
                       0);
    const std::vector<ResultLine> lines = results.TakeInPageOrder();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ClassicTitle, "R&eacute;sum&eacute;\r\n Vol" + Spaces(9) + " 7");
    EXPECT_EQ(lines[0].Title, "Résumé Vol 7");
    EXPECT_EQ(lines[0].SortKey, "Résumé Vol" + Spaces(9) + " 7");
}

TEST_F(HitRecorderRun, TheSameFileTwiceIsOneLineFromTheFirstMeetingWhateverTheOrder) {
    // A file that is both a document and a text file is met twice by the
    // walk; with several workers the second meeting may be recorded first.
    RecordHit("age.htm", "Age as text", "/D/DOCS/", 7);
    RecordHit("age.htm", "<title>Age</title>", "/D/DOCS/", 3);
    RecordHit("age.htm", "<title>Late</title>", "/D/DOCS/", 9);
    EXPECT_EQ(results.Count(), 1);
    EXPECT_EQ(events.CallsStartingWith("DocumentFound").size(), 1u);
    EXPECT_EQ(results.TakeInPageOrder().at(0).Title, "Age");
}

TEST_F(HitRecorderRun, SameTitlesAreOrderedByTheirLinks) {
    for (const bool classic : {false, true}) {
        RecordHit("b.htm", "<title>Gold</title>", "/D/", 0);
        RecordHit("a.htm", "<title>Gold</title>", "/D/", 1);
        ASSERT_EQ(results.Count(), 2);
        EXPECT_EQ(Paths(classic ? results.TakeInClassicOrder() : results.TakeInPageOrder()),
                  (std::vector<std::string>{"/D/a.htm", "/D/b.htm"}))
            << classic;
    }
}

TEST_F(HitRecorderRun, AlignedNumbersSortInNumberOrder) {
    config.SMARTNUM = true;
    for (const bool classic : {false, true}) {
        std::size_t walkOrder = 0;
        for (const char* number : {"10", "9", "100", "1"}) {
            RecordHit(std::string(number) + ".htm",
                      "<title>Volume " + std::string(number) + "</title>", "/D/", walkOrder++);
        }
        EXPECT_EQ(Paths(classic ? results.TakeInClassicOrder() : results.TakeInPageOrder()),
                  (std::vector<std::string>{"/D/1.htm", "/D/9.htm", "/D/10.htm", "/D/100.htm"}))
            << classic;
    }
}

}  // namespace
