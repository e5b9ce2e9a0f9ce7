#include "platform/file_loader.h"

#include <gtest/gtest.h>

#include "platform/file_faults.h"
#include "test_files.h"
#include "tests/support/error_message.h"

using namespace std::string_literals;

TEST(WholeFileLoader, LoadsEachFileWholeIntoTheReusedBuffer) {
    TTempFolder folder;
    const std::string big = "<html>\0\xE9"s + std::string(100000, 'x') + "</html>";
    WriteBytes(folder / "big.htm", big);
    WriteBytes(folder / "small.htm", "abc");
    WriteBytes(folder / "empty.htm", "");

    TWholeFileLoader loader;
    EXPECT_EQ(big, loader.Load(folder / "big.htm"));
    const std::string_view small = loader.Load(folder / "small.htm");
    EXPECT_EQ("abc", small);
    EXPECT_EQ("", loader.Load(folder / "empty.htm"));
    loader.Release();
    EXPECT_EQ("abc", loader.Load(folder / "small.htm"));
}

TEST(WholeFileLoader, FileThatCannotBeOpenedIsAnError) {
    TTempFolder folder;
    WriteBytes(folder / "shut.htm", "x");
    MakeFifo(folder / "pipe.htm");  // must neither hang nor be read
    MakeSocket(folder / "sock.htm");
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::Open && path == folder / "shut.htm";
    });
    TWholeFileLoader loader;
    for (const std::string& path : {folder / "missing.htm", folder / "shut.htm",
                                    folder / "pipe.htm", folder / "sock.htm", folder.Path()}) {
        EXPECT_EQ("Cannot open file " + path, ErrorMessage([&] { loader.Load(path); }));
    }
}

TEST(WholeFileLoader, ShortReadIsAStreamReadError) {
    TTempFolder folder;
    WriteBytes(folder / "a.htm", "abc");
    WriteBytes(folder / "b.htm", "def");
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::Read && path == folder / "a.htm";
    });
    TWholeFileLoader loader;
    EXPECT_EQ("Stream read error", ErrorMessage([&] { loader.Load(folder / "a.htm"); }));
    // The loader goes on with the next file.
    EXPECT_EQ("def", loader.Load(folder / "b.htm"));
}
