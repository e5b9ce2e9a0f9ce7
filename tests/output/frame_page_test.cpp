// The frame page: opened only when it is a file inside the collection, after
// every link and ".." is resolved; otherwise the results page, with the
// reason.

#include "output/frame_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_tree.h"

namespace {

// Each row is put to ChooseFramePage as a setting and its resolved path. The files and links are
// made on disk first, because the expected answers depend on what exists and where links lead.
TEST(FramePage, OnlyAFileInsideTheCollectionIsOpened) {
    TempTree collection;
    TempTree outside;
    collection.Write("docs/frame.htm", "<FRAMESET>");
    outside.Write("secret.htm", "private");
    outside.Write("$Search.html", "results");
    // Two links lead out, one to a file and one to a folder, so that a path spelled under the root
    // still ends outside; the third stays inside and must be accepted.
    std::filesystem::create_symlink(outside / "secret.htm", collection / "out.htm");
    std::filesystem::create_symlink(outside.Root(), collection / "away");
    std::filesystem::create_symlink(collection / "docs/frame.htm", collection / "in.htm");
    const std::string results = outside / "$Search.html";
    const std::string root = collection.Root();
    // A folder beside the collection whose name begins with the collection's.
    const std::string sibling = root.substr(0, root.size() - 1) + "2/";
    // The root ends in a slash, so "/tmp/x/" gives "/tmp/x2/": comparing names without that slash
    // would take this folder for part of the collection.
    std::filesystem::create_directory(sibling);
    // The file has to exist, or the refusal would read "no such file" instead of naming the place.
    WriteBytes(sibling + "frame.htm", "<FRAMESET>");

    struct Case {
        std::string Setting;  // FRAME as written
        std::string Page;     // as the configuration reader resolved it
        std::string Opened;   // "" when refused
        std::string Why;
    };
    // An empty page, or one equal to the results page, gives the results page without a reason,
    // although that page lies outside the collection. A folder such as "docs" counts as no file.
    const Case cases[] = {
        {"", "", results, ""},
        {"C:\\VOLSCOUT\\$Search.html", results, results, ""},
        {"docs\\frame.htm", root + "docs/frame.htm", root + "docs/frame.htm", ""},
        {"in.htm", root + "in.htm", root + "in.htm", ""},
        {"docs/../docs/frame.htm", root + "docs/../docs/frame.htm", root + "docs/../docs/frame.htm",
         ""},
        {"..\\secret.htm", root + "../secret.htm", "", "no such file"},
        {"out.htm", root + "out.htm", "", "it lies outside the collection"},
        {"away/secret.htm", root + "away/secret.htm", "", "it lies outside the collection"},
        {outside / "secret.htm", outside / "secret.htm", "", "it lies outside the collection"},
        {"docs", root + "docs", "", "no such file"},
        {"missing.htm", root + "missing.htm", "", "no such file"},
        {"/etc/passwd", "/etc/passwd", "", "it lies outside the collection"},
        {sibling + "frame.htm", sibling + "frame.htm", "", "it lies outside the collection"},
        {"http://example.org/", "http://example.org/", "",
         "only a file inside the collection can be opened"},
        {"file:///etc/passwd", "file:///etc/passwd", "",
         "only a file inside the collection can be opened"},
        {"javascript:alert(1)", "javascript:alert(1)", "",
         "only a file inside the collection can be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting);
        SearchConfig config;
        config.FRAME = c.Setting;
        config.FramePage = c.Page;
        const FramePageChoice choice = ChooseFramePage(config, root, results);
        if (c.Opened.empty()) {
            // The results page in its place, and the reason.
            EXPECT_EQ(choice.Page, results);
            // The message quotes the setting as written, not the resolved path.
            EXPECT_EQ(choice.Refused, "Cannot open the frame page \"" + c.Setting + "\": " + c.Why);
        } else {
            // The accepted path comes back as configured: "docs/../docs/frame.htm" keeps its "..",
            // and "in.htm" is not replaced by its target.
            EXPECT_EQ(choice.Page, c.Opened);
            EXPECT_EQ(choice.Refused, "");
        }
    }
    // No TempTree owns this folder, so it is removed by hand.
    std::filesystem::remove_all(sibling);
}

}  // namespace
