// The results pages take every name as text: a file name never becomes markup.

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

}  // namespace
