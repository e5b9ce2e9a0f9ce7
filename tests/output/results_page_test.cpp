// The results pages take every name as text: a file name never becomes
// markup. A long list writes its first entries in full and the rest, one to
// a line, where a browser with script reads them as text; the order switch
// starts at the order the lines come in. An entry shows each of its snippets
// marked, and its link's text fragment names every match they show.

#include "output/results_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ResultsPage, AnUnreadableFileNameIsTextNotMarkup) {
    const SearchConfig config;
    const std::vector<UnreadableFile> unreadable = {
        {"/c/<img src=x onerror=alert(1)>.htm", "Permission denied"}};
    PageRequest request{.SearchText = "gold", .Config = config};
    request.Collection = "/c/";
    request.Unreadable = &unreadable;
    for (const std::string& page : {ResultsPage({}, request), ClassicResultsPage({}, request)}) {
        EXPECT_EQ(page.find("<img"), std::string::npos) << page;
        EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;.htm"), std::string::npos) << page;
    }
}

TEST(ResultsPage, ALongListWritesItsFirstEntriesAndTheRestOneToALine) {
    const SearchConfig config;
    std::vector<ResultLine> lines;
    const std::size_t count = PageFirstEntries + 2;
    for (std::size_t i = 0; i < count; ++i) {
        ResultLine line;
        line.Title = line.SortKey = "Doc " + std::to_string(i);
        line.Path = "/c/d" + std::to_string(i) + ".htm";
        line.Match.Count = 1;
        line.Match.Match = "gold";
        line.RelevancePlace = i;
        line.TitlePlace = count - 1 - i;
        line.PathPlace = i;
        lines.push_back(std::move(line));
    }
    // A title and a name with line breaks stay on their entry's line.
    lines.back().Title = "Two\nlines";
    lines.back().Path = "/c/a\nb.htm";
    PageRequest request{.SearchText = "gold", .Config = config};
    request.Collection = "/c/";
    request.Order = ResultOrder::Title;
    const std::string page = ResultsPage(lines, request);
    const std::size_t list = page.find("<ol id=\"results\">");
    const std::size_t rest = page.find("<noscript id=\"rest\"><ol id=\"more\" start=\"101\">\n");
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(rest, std::string::npos);
    std::size_t written = 0;
    for (std::size_t at = page.find("<li>", list); at < rest; at = page.find("<li>", at + 1)) {
        ++written;
    }
    EXPECT_EQ(written, PageFirstEntries);
    const std::size_t end = page.find("</ol></noscript>", rest);
    const std::string restLines = page.substr(rest, end - rest);
    EXPECT_NE(restLines.find("\n<li><a href=\"file:///c/d100.htm#:~:text=gold\">Doc 100</a>"),
              std::string::npos)
        << restLines;
    EXPECT_NE(restLines.find("\n<li><a href=\"file:///c/a%0Ab.htm#:~:text=gold\">Two&#10;lines</a>"
                             "<br><span class=\"where\">a&#10;b.htm</span>"),
              std::string::npos)
        << restLines;
    // The places of each entry in relevance, title and path order.
    EXPECT_NE(page.find("{\"order\":\"title\",\"places\":[0,101,0,1,100,1,"), std::string::npos);
    EXPECT_NE(page.find("<input type=\"radio\" name=\"order\" value=\"title\" checked>"),
              std::string::npos);
    EXPECT_EQ(page.find("value=\"relevance\" checked"), std::string::npos);
}

// The first match is the fragment's first directive, which the browser
// scrolls to; each later one is told apart from earlier matches of the same
// text by up to three words on either side, within its snippet, so that the
// browser marks that match and not the first.
TEST(ResultsPage, EachSnippetIsMarkedAndTheLinkNamesEveryMatchShown) {
    const SearchConfig config;
    PageRequest request{.SearchText = "install", .Config = config};
    request.Collection = "/c/";
    ResultLine line;
    line.Title = "Guide";
    line.Path = "/c/guide.htm";
    line.Match.Count = 5;
    line.Match.Before = "How to ";
    line.Match.Match = "install";
    line.Match.After = " it here…";
    line.Match.More = {{"…tly one two three ", "Install", "ing, four five six seven…"},
                       {"…again: ", "install", ""}};
    const std::string page = ResultsPage({line}, request);
    EXPECT_NE(page.find("<p class=\"snippet\">How to <mark>install</mark> it here…</p>"
                        "<p class=\"snippet\">…tly one two three <mark>Install</mark>ing, four "
                        "five six seven…</p>"
                        "<p class=\"snippet\">…again: <mark>install</mark></p></li>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("href=\"file:///c/guide.htm#:~:text=install"
                        "&amp;text=one%20two%20three-,Installing,-%2C%20four%20five"
                        "&amp;text=again%3A-,install\""),
              std::string::npos)
        << page;
    // The classic page has no snippets.
    line.Line = "<A HREF=\"guide.htm\">Guide</A><BR>";
    EXPECT_EQ(ClassicResultsPage({line}, request).find("snippet"), std::string::npos);
}

}  // namespace
