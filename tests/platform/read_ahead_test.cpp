// The loader's read-ahead: a hint never fails, never waits and never changes
// what the next Load gives or reports; a file in the page cache is read
// without being taken for one on the disk.

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/file_loader.h"
#include "test_files.h"

TEST(WholeFileLoader, ReadAheadPassesOverWhatItCannotOpen) {
    TempFolder folder;
    WriteBytes(folder / "next.htm", "<p>gold</p>");
    MakeFifo(folder / "pipe.htm");
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::ReadAhead && path == folder / "shut.htm";
    });
    WholeFileLoader loader;
    for (const std::string& path : {folder / "missing.htm", folder / "pipe.htm",
                                    folder / "shut.htm", folder.Path(), folder / "next.htm"}) {
        loader.ReadAhead(path);  // neither throws nor waits for a writer
    }
    EXPECT_EQ("<p>gold</p>", loader.Load(folder / "next.htm"));
    EXPECT_THROW(loader.Load(folder / "pipe.htm"), EVolscoutError);
}

TEST(WholeFileLoader, AFileJustWrittenIsNotReadFromTheDisk) {
    TempFolder folder;
    const std::string bytes(300000, 'x');
    WriteBytes(folder / "warm.htm", bytes);
    WholeFileLoader loader;
    EXPECT_EQ(bytes, loader.Load(folder / "warm.htm"));
    EXPECT_FALSE(loader.ReadsFromDisk());
}
