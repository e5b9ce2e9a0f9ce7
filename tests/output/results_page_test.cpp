// The results pages take every name as text: a file name never becomes
// markup. An entry shows each of its snippets marked, and its link's text
// fragment names every match they show.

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
