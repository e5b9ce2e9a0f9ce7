/*
 * Checks that a LineList splits bytes into lines, joins them again with CR LF, rejects indexes out
 * of range, and loads and saves whole files. The file tests work in a TempFolder and use
 * ScopedFileFault to make a chosen operation fail. Error texts are compared whole, so the path and
 * the system's reason in them must stay word for word.
 */
#include "platform/line_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/file_faults.h"
#include "test_files.h"
#include "tests/support/error_message.h"

using namespace std::string_literals;
using TextLines = std::vector<std::string>;

// CR LF is one break but LF CR is two, so "a\n\rb" gives "a", "" and "b". A break ends a line
// without starting another: "a\r\n" is one line, "a\r\n\r\n" is two. A NUL ends the text, and what
// stands before it is kept.
TEST(LineList, SetTextCutsAtEveryKindOfBreak) {
    struct Case {
        std::string Bytes;
        TextLines Lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"\r\n\n\r", {"", "", ""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\0b\nc"s, {"a"}},
        {"a\n\0b"s, {"a"}},
        {"\0abc"s, {}},
        {"caf\xE9\x81\r\n\x80", {"caf\xE9\x81", "\x80"}},
    };
    for (const Case& c : cases) {
        LineList list;
        // Shows that SetText replaces the lines; on an empty list, appending would give the same
        // result.
        list.Add("left over");
        list.SetText(c.Bytes);
        EXPECT_EQ(c.Lines, list.Lines()) << testing::PrintToString(c.Bytes);
    }
}

// An empty list gives no text and one empty line gives a single break, so the two stay distinct.
TEST(LineList, TextEndsEveryLineWithCrLf) {
    LineList list;
    EXPECT_EQ("", list.Text());
    list.Add("");
    EXPECT_EQ("\r\n", list.Text());
    list.Add("b");
    EXPECT_EQ("\r\nb\r\n", list.Text());
}

TEST(LineList, IndexOutsideTheListIsAnError) {
    LineList list;
    list.Add("a");
    list.Add("c");
    list.Insert(1, "b");
    // Insert takes an index equal to the count and appends there, while reading index 4 of four
    // lines fails.
    list.Insert(3, "d");
    EXPECT_EQ((TextLines{"a", "b", "c", "d"}), list.Lines());
    list[0] = "A";
    // The const reference selects the const overload of the operator.
    const LineList& constList = list;
    EXPECT_EQ("A", constList[0]);

    const auto expectOutOfBounds = [](const auto& action, const std::string& message) {
        EXPECT_EQ(message, ErrorMessage(action));
    };
    expectOutOfBounds([&] { (void)list[4]; }, "List index out of bounds (4)");
    expectOutOfBounds([&] { (void)list[-1]; }, "List index out of bounds (-1)");
    expectOutOfBounds([&] { (void)constList[7]; }, "List index out of bounds (7)");
    expectOutOfBounds([&] { list.Insert(5, "x"); }, "List index out of bounds (5)");
    expectOutOfBounds([&] { list.Insert(-1, "x"); }, "List index out of bounds (-1)");
    EXPECT_EQ(4, list.Count());
}

TEST(LineList, LoadFromFileReplacesTheLines) {
    TempFolder folder;
    WriteBytes(folder / "a.cfg", "ROOT=DOCS\r\nEXT=htm*\nTITLE=x\r");
    LineList list;
    list.Add("old");
    list.LoadFromFile(folder / "a.cfg");
    EXPECT_EQ((TextLines{"ROOT=DOCS", "EXT=htm*", "TITLE=x"}), list.Lines());

    WriteBytes(folder / "empty", "");
    // An empty file gives no lines rather than one empty line.
    list.LoadFromFile(folder / "empty");
    EXPECT_TRUE(list.Empty());
}

TEST(LineList, LoadFromFileThatCannotBeReadIsAnError) {
    TempFolder folder;
    WriteBytes(folder / "good.ini", "a\r\n");
    MakeFifo(folder / "pipe.ini");  // must not wait for a writer
    // good.ini is an ordinary file, so it takes this fault to make its read fail.
    ScopedFileFault fault([&](FileOp op, const std::string& path) {
        return op == FileOp::Read && path == folder / "good.ini";
    });
    const std::pair<std::string, std::string> cases[] = {
        {folder / "missing.ini", "No such file or directory"},
        {folder / "good.ini", "Input/output error"},
        {folder / "pipe.ini", "Not a regular file"},
        {folder.Path(), "Not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        LineList list;
        list.Add("kept");
        EXPECT_EQ("Cannot open file " + path + ": " + reason,
                  ErrorMessage([&] { list.LoadFromFile(path); }));
    }
}

TEST(LineList, SaveToFileWritesTheTextInPlaceOfTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "volscout.ini";
    // The old 1000 bytes outlast the 6 new ones, so a write that did not cut the file would leave
    // a tail.
    WriteBytes(path, std::string(1000, 'x'));
    LineList list;
    list.SetText("a\nb");
    list.SaveToFile(path);
    EXPECT_EQ("a\r\nb\r\n", ReadBytes(path));
    EXPECT_EQ(TextLines{"volscout.ini"}, AllEntries(folder.Path()));
}

TEST(LineList, SaveThatFailsKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "volscout.ini";
    WriteBytes(path, "old\r\n");
    LineList list;
    list.Add("new");
    for (const FileOp failing : {FileOp::Create, FileOp::Write}) {
        // The fault goes by the operation alone, so it strikes whatever path the save uses.
        ScopedFileFault fault([&](FileOp op, const std::string&) { return op == failing; });
        EXPECT_EQ("Cannot create file " + path + ": " +
                      (failing == FileOp::Create ? "Permission denied" : "No space left on device"),
                  ErrorMessage([&] { list.SaveToFile(path); }));
        EXPECT_EQ("old\r\n", ReadBytes(path));
        EXPECT_EQ(TextLines{"volscout.ini"}, AllEntries(folder.Path()));
    }
}
