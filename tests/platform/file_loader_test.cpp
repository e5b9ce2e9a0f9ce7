#include "platform/file_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/dir_listing.h"
#include "platform/file_faults.h"
#include "test_files.h"
#include "tests/support/error_message.h"

using namespace std::string_literals;

TEST(WholeFileLoader, LoadsEachFileWholeIntoTheReusedBuffer) {
    TempFolder folder;
    const std::string big = "<html>\0\xE9"s + std::string(100000, 'x') + "</html>";
    WriteBytes(folder / "big.htm", big);
    WriteBytes(folder / "small.htm", "abc");
    WriteBytes(folder / "empty.htm", "");

    WholeFileLoader loader;
    EXPECT_EQ(big, loader.Load(folder / "big.htm"));
    const std::string_view small = loader.Load(folder / "small.htm");
    EXPECT_EQ("abc", small);
    EXPECT_EQ("", loader.Load(folder / "empty.htm"));
    loader.Release();
    EXPECT_EQ("abc", loader.Load(folder / "small.htm"));
}

TEST(WholeFileLoader, FileThatCannotBeOpenedIsAnError) {
    TempFolder folder;
    WriteBytes(folder / "shut.htm", "x");
    MakeFifo(folder / "pipe.htm");  // must neither hang nor be read
    MakeSocket(folder / "sock.htm");
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::Open && path == folder / "shut.htm";
    });
    WriteBytes(folder / "real.htm", "abc");
    // A loader with an empty buffer, and one whose buffer has held a file and
    // so reads before it looks at what it opened.
    for (const bool used : {false, true}) {
        WholeFileLoader loader;
        if (used) {
            EXPECT_EQ("abc", loader.Load(folder / "real.htm"));
        }
        const std::pair<std::string, std::string> cases[] = {
            {folder / "missing.htm", "No such file or directory"},
            {folder / "shut.htm", "Permission denied"},
            {folder / "pipe.htm", "Not a regular file"},
            {folder / "sock.htm", "No such device or address"},
            {folder.Path(), "Not a regular file"},
        };
        for (const auto& [path, reason] : cases) {
            EXPECT_EQ("Cannot open file " + path + ": " + reason,
                      ErrorMessage([&] { loader.Load(path); }));
        }
        // The same, opened relative to the open folder.
        const OpenFolder::Ref open = OpenFolder::Open(folder.Folder());
        ASSERT_TRUE(open);
        for (const auto& [path, reason] : cases) {
            if (path.size() <= folder.Folder().size()) continue;  // the folder itself
            const std::string name = path.substr(folder.Folder().size());
            EXPECT_EQ("Cannot open file " + path + ": " + reason,
                      ErrorMessage([&] { loader.Load(*open, name, path); }));
        }
        EXPECT_EQ("abc", loader.Load(*open, "real.htm", folder / "real.htm"));
    }
}

TEST(WholeFileLoader, FilesOfTheSystemsOwnFileSystemsArePassedOver) {
    // /proc and /sys hold the system's state, not documents: some of their
    // files never end (/proc/self/pagemap), some report the size of all
    // memory (/proc/kcore). Each is refused with its reason, reached by its
    // path, through its folder or by a link in a collection, whatever the
    // buffer held before.
    const std::string endless = "/proc/self/pagemap";
    if (!std::filesystem::exists(endless)) GTEST_SKIP() << "no " << endless;
    TempFolder folder;
    WriteBytes(folder / "big.htm", std::string(10000, 'x'));
    MakeLink(endless, folder / "pagemap.htm");
    MakeLink("/proc/version", folder / "version.htm");
    const OpenFolder::Ref open = OpenFolder::Open(folder.Folder());
    ASSERT_TRUE(open);
    std::vector<DirEntry> entries;
    open->List("*.htm", ListKind::Files, entries);
    EXPECT_EQ(3u, entries.size());  // listed, so that each is shown as unreadable
    const OpenFolder::Ref proc = OpenFolder::Open("/proc/self/");
    ASSERT_TRUE(proc);
    const std::string reason = "A file of the system, not a document";
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used);
        WholeFileLoader loader;
        if (used) loader.Load(folder / "big.htm");
        for (const std::string path : {endless, "/proc/version"s}) {
            EXPECT_EQ("Cannot open file " + path + ": " + reason,
                      ErrorMessage([&] { loader.Load(path, 1 << 20); }));
        }
        for (const std::string name : {"pagemap.htm", "version.htm"}) {
            EXPECT_EQ("Cannot open file " + folder / name + ": " + reason,
                      ErrorMessage([&] { loader.Load(*open, name, folder / name, 1 << 20); }));
        }
        EXPECT_EQ("Cannot open file /proc/self/pagemap: " + reason,
                  ErrorMessage([&] { loader.Load(*proc, "pagemap", endless); }));
        EXPECT_EQ(std::string(10000, 'x'), loader.Load(*open, "big.htm", folder / "big.htm"));
    }
}

TEST(WholeFileLoader, AFileThatGivesBytesFarPastItsSizeIsPassedOver) {
    // Where the file system is not known for one of the system's, a file that
    // reports no size and keeps giving bytes is cut off at a bound, whole
    // or in pieces; a file that grows a little while it is read is read to
    // its end.
    const std::string endless = "/proc/self/pagemap";
    if (!std::filesystem::exists(endless)) GTEST_SKIP() << "no " << endless;
    const ScopedSystemFileSystemsUnknown noneKnown;
    for (const std::size_t limit : {WholeFileLoader::NoLimit, std::size_t{1} << 20}) {
        SCOPED_TRACE(limit);
        WholeFileLoader loader;
        try {
            loader.Load(endless, limit);
            while (loader.More()) loader.LoadMore(0);
            ADD_FAILURE() << "read to an end";
        } catch (const EVolscoutError& error) {
            EXPECT_STREQ("Stream read error", error.what());
            EXPECT_EQ("The file gives more bytes than its size", error.Reason());
        }
    }
    const std::string path = "/proc/version";
    std::ifstream in(path, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(expected.empty());
    WholeFileLoader loader;
    EXPECT_EQ(expected, loader.Load(path));
}

TEST(WholeFileLoader, FilesAroundTheBufferSizeAreReadWhole) {
    // Each file is larger than, or as large as, the buffer the ones before
    // it left: the read fills the buffer and the rest must still be read.
    // The buffer grows by pages, then by doubling, then by huge pages.
    TempFolder folder;
    WholeFileLoader loader;
    std::size_t index = 0;
    constexpr std::size_t Huge = std::size_t{2} << 20;
    for (const std::size_t size :
         {std::size_t{3}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097},
          std::size_t{8191}, std::size_t{8192}, std::size_t{8193}, std::size_t{300000},
          std::size_t{8192}, std::size_t{0}, Huge - 1, Huge, Huge + 1, 2 * Huge, 3 * Huge + 5,
          std::size_t{3}}) {
        std::string bytes(size, 'x');
        for (std::size_t at = 0; at < size; at += 997) bytes[at] = static_cast<char>('a' + at % 26);
        const std::string path = folder / ("f" + std::to_string(index++) + ".htm");
        WriteBytes(path, bytes);
        EXPECT_EQ(bytes, loader.Load(path)) << size;
    }
}

TEST(WholeFileLoader, ShortReadIsAStreamReadError) {
    TempFolder folder;
    WriteBytes(folder / "a.htm", "abc");
    WriteBytes(folder / "b.htm", "def");
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::Read && path == folder / "a.htm";
    });
    WholeFileLoader loader;
    EXPECT_EQ("Stream read error", ErrorMessage([&] { loader.Load(folder / "a.htm"); }));
    // The loader goes on with the next file.
    EXPECT_EQ("def", loader.Load(folder / "b.htm"));
}
