/*
 * Runs the folder listing against temporary folders holding files, links, FIFOs and sockets, and
 * checks which entries it gives. Pattern matching is tested on plain strings; listing and identity
 * are tested first by path, then through an open folder, whose answers must agree with those by
 * path. A helper turns a listing into sorted names, so whole results can be compared without
 * regard to the file system's order, which one test checks separately. The last test ends with an
 * injected fault that shuts one folder.
 */
#include "platform/dir_listing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_faults.h"
#include "test_files.h"

namespace {

using Names = std::vector<std::string>;

// The listing in the file system's order, as names sorted for comparison;
// folders carry a trailing "/".
Names Listed(const std::string& folder, std::string_view pattern, ListKind kind) {
    std::vector<DirEntry> entries;
    // The vector starts with a stale entry, so every comparison made through this helper also
    // demands that ListFolder drops what the caller's vector held.
    entries.push_back({"left over", false});
    ListFolder(folder, pattern, kind, entries);
    Names names;
    for (const DirEntry& entry : entries)
        names.push_back(entry.Name + (entry.IsFolder ? "/" : ""));
    // The sort goes by byte value, capitals before small letters, so expected lists must be
    // written that way: "B.HTML" comes before "a.htm".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The pattern must cover the whole name: "*.txt" refuses "notes.txt.gz", while the final star of
// "*.htm*" lets "a.htm.bak" through. The "mississippi" cases need a matcher that backs up: for
// "*sip*" it finds "si" at offset 3, fails on the next "s", and must try again to find "sip" at
// offset 6.
TEST(DirListing, PatternsMatchWithoutRegardToCase) {
    struct Case {
        std::string Name, Pattern;
        bool Expected;
    } cases[] = {
        {"a.htm", "*.htm*", true},
        {"A.HTML", "*.htm*", true},
        {"index.Htm", "*.HTM*", true},
        {"a.htm.bak", "*.htm*", true},
        {"a.txt", "*.htm*", false},
        {"htm", "*.htm*", false},
        {"a.ht", "*.htm*", false},
        {"notes.TXT", "*.txt", true},
        {"notes.txt.gz", "*.txt", false},
        // "*.*" takes every name, also one without a dot; so does any final ".*".
        {"README", "*.*", true},
        {"a.b.c", "*.*", true},
        {"README", "readme.*", true},
        {"README.md", "readme.*", true},
        {"READ", "readme.*", false},
        {"a", "?", true},
        {"ab", "?", false},
        {"ab.htm", "??.htm", true},
        {"abc.htm", "??.htm", false},
        {"x.htm", "*", true},
        {"aXbXc", "a*b*c", true},
        {"aXbXd", "a*b*c", false},
        {"mississippi", "*sip*", true},
        {"mississippi", "m*iss*ppi", true},
        // Letters of the code page compare by its upper-casing.
        {"caf\xE9.htm", "CAF\xC9.*", true},
        {"\xFF.htm", "\x9F.htm", true},
        {"\xDF.htm", "SS.htm", false},
        {"", "*", true},
        {"", "?", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Expected, MatchesPattern(c.Name, c.Pattern)) << c.Name << " ~ " << c.Pattern;
    }
}

TEST(DirListing, FileListingGivesVisibleRegularFilesOnly) {
    TempFolder folder;
    WriteBytes(folder / "a.htm", "x");
    WriteBytes(folder / "B.HTML", "x");
    WriteBytes(folder / "c.txt", "x");
    WriteBytes(folder / "plain", "x");
    WriteBytes(folder / ".hidden.htm", "x");
    // This folder, like the FIFO and the socket below, has a name that fits "*.htm*", so only its
    // kind can keep it out of a listing of files.
    std::filesystem::create_directory(folder / "sub.htm");
    std::filesystem::create_directory(folder / ".git");
    MakeFifo(folder / "pipe.htm");
    MakeSocket(folder / "sock.htm");
    // Links are judged by what they lead to: this one counts as a file, the dangling one is left
    // out, and the one to a folder is listed as a folder.
    MakeLink(folder / "a.htm", folder / "link.htm");
    MakeLink(folder / "gone.htm", folder / "dangling.htm");
    MakeLink(folder / "sub.htm", folder / "dirlink.htm");

    EXPECT_EQ((Names{"B.HTML", "a.htm", "link.htm"}),
              Listed(folder.Folder(), "*.htm*", ListKind::Files));
    EXPECT_EQ((Names{"B.HTML", "a.htm", "c.txt", "link.htm", "plain"}),
              Listed(folder.Folder(), "*.*", ListKind::Files));
    EXPECT_EQ(Names{"c.txt"}, Listed(folder.Folder(), "*.TXT", ListKind::Files));
    // Folders (a link to one counts as one) come with the files, hidden ones never.
    EXPECT_EQ((Names{"B.HTML", "a.htm", "c.txt", "dirlink.htm/", "link.htm", "plain", "sub.htm/"}),
              Listed(folder.Folder(), "*.*", ListKind::FilesAndFolders));

    // Entries come in the file system's own order, not sorted.
    std::vector<DirEntry> entries;
    ListFolder(folder.Folder(), "*.*", ListKind::FilesAndFolders, entries);
    Names listed, fileSystemOrder;
    for (const DirEntry& entry : entries) listed.push_back(entry.Name);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // The iterator also gives the hidden, dangling and special entries, so names the listing
        // left out are skipped before the orders are compared. This relies on two scans of an
        // unchanged folder giving the same order.
        if (std::find(listed.begin(), listed.end(), name) != listed.end()) {
            fileSystemOrder.push_back(name);
        }
    }
    EXPECT_EQ(fileSystemOrder, listed);
}

TEST(DirListing, AFolderThatCannotBeReadListsNothing) {
    TempFolder folder;
    WriteBytes(folder / "file.htm", "x");
    // A folder that fails to open must still leave the vector empty: the entry planted by the
    // helper would show up here otherwise.
    EXPECT_EQ(Names{}, Listed(folder / "missing/", "*.*", ListKind::FilesAndFolders));
    EXPECT_EQ(Names{}, Listed(folder / "file.htm/", "*.*", ListKind::FilesAndFolders));
    // A readable folder where nothing fits the pattern gives the same empty result as one that
    // cannot be read.
    EXPECT_EQ(Names{}, Listed(folder.Folder(), "*.txt", ListKind::Files));
}

TEST(DirListing, FolderIdsTellFoldersApart) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "a");
    std::filesystem::create_directory(folder / "b");
    MakeLink(folder / "a", folder / "link");
    WriteBytes(folder / "file", "x");

    // The ids are filled by the calls below; each call is asserted, so that a failed one ends the
    // test before an unfilled id is compared.
    FolderId a, b, link, again;
    ASSERT_TRUE(GetFolderId(folder / "a/", a));
    ASSERT_TRUE(GetFolderId(folder / "b", b));
    ASSERT_TRUE(GetFolderId(folder / "link/", link));
    // Another spelling of the same folder must give the same id, so the id cannot come from the
    // text of the path.
    ASSERT_TRUE(GetFolderId(folder / "a/../a", again));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, link);  // a loop through a link is seen as the same folder
    EXPECT_EQ(a, again);

    FolderId none;
    EXPECT_FALSE(GetFolderId(folder / "file", none));
    EXPECT_FALSE(GetFolderId(folder / "missing", none));
}

TEST(DirListing, AnOpenFolderGivesItsIdentityListingAndSubfolders) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "a");
    std::filesystem::create_directory(folder / "b");
    MakeLink(folder / "a", folder / "link");
    WriteBytes(folder / "file.htm", "x");
    MakeLink(folder / "file.htm", folder / "alias.htm");
    MakeFifo(folder / "pipe");

    const OpenFolder::Ref open = OpenFolder::Open(folder.Folder());
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Path(), folder.Folder());
    FolderId id;
    ASSERT_TRUE(GetFolderId(folder.Folder(), id));
    EXPECT_EQ(open->Id(), id);
    // The same listing as by the folder's path, each time it is asked for.
    for (int time = 0; time < 2; ++time) {
        std::vector<DirEntry> entries;
        // Reading a directory moves a position kept with the open handle. A List that did not
        // start again from the beginning would give nothing on the second pass.
        open->List("*.*", ListKind::FilesAndFolders, entries);
        Names names;
        for (const DirEntry& entry : entries) {
            names.push_back(entry.Name + (entry.IsFolder ? "/" : ""));
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, Listed(folder.Folder(), "*.*", ListKind::FilesAndFolders));
        // The written-out list catches a mistake that both ways of listing share, which comparing
        // them with each other would let pass. The FIFO is absent, and the link to a file carries
        // no slash.
        EXPECT_EQ(names, (Names{"a/", "alias.htm", "b/", "file.htm", "link/"}));
    }

    // A subfolder reached through a link is the folder it names, under the
    // name it was reached by; a file, a FIFO and a missing name are none.
    const OpenFolder::Ref a = open->OpenChild("a");
    const OpenFolder::Ref link = open->OpenChild("link");
    // Both references are checked before they are followed below, since a folder that cannot be
    // opened gives an empty one.
    ASSERT_TRUE(a && link);
    EXPECT_EQ(a->Id(), link->Id());
    EXPECT_NE(a->Id(), open->OpenChild("b")->Id());
    // The child's path is the parent's path, the name asked for and a closing "/", even though the
    // name was passed without one.
    EXPECT_EQ(link->Path(), folder / "link/");
    for (const char* name : {"file.htm", "pipe", "missing"}) {
        EXPECT_FALSE(open->OpenChild(name)) << name;
    }
    EXPECT_FALSE(OpenFolder::Open(folder / "file.htm/"));
    EXPECT_FALSE(OpenFolder::Open(folder / "missing/"));

    // A folder the seam shuts cannot be opened, by either way.
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        // The path is compared with its closing "/", so the fault strikes OpenChild only if it
        // reports the child's full path in that form. It stays in force to the end of the test.
        return op == FileOp::OpenFolder && path == folder / "b/";
    });
    EXPECT_FALSE(open->OpenChild("b"));
    EXPECT_FALSE(OpenFolder::Open(folder / "b/"));
    // The fault is tied to one path, so a sibling still opens from the same parent.
    EXPECT_TRUE(open->OpenChild("a"));
}
