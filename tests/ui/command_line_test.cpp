// The search bar's command line: --help, --version and one FOLDER.

#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_files.h"

namespace {

// The rows fix how arguments are told apart: after "--" even --help is a folder name, and xcb
// belongs to -platform instead of counting as a folder. Help and version need no valid folder, and
// a second folder is an error even when it repeats the first.
TEST(CommandLine, ParsesHelpVersionAndOneFolder) {
    TempFolder top;
    // A folder argument must exist to be accepted, so disc is created while disc/missing is not.
    std::filesystem::create_directories(top / "disc");
    const QString disc = QString::fromStdString(top / "disc");
    using R = CommandLine::Request;
    struct Case {
        QStringList Arguments;
        R Request;
        QString Folder;
        QString Error;
    };
    const Case cases[] = {
        {{}, R::Search, {}, {}},
        {{disc}, R::Search, disc, {}},
        {{"--", "-odd"}, R::Error, {}, "not a folder: -odd"},
        {{"--help"}, R::Help, {}, {}},
        {{"-platform", "xcb", "-h"}, R::Help, {}, {}},
        {{disc, "--version"}, R::Version, {}, {}},
        {{"-V"}, R::Version, {}, {}},
        {{"--", "--help"}, R::Error, {}, "not a folder: --help"},
        {{"--frobnicate"}, R::Error, {}, "unknown option --frobnicate"},
        {{disc, disc}, R::Error, {}, "one folder only, not also " + disc},
        {{disc + "/missing"}, R::Error, {}, "not a folder: " + disc + "/missing"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.Arguments);
        const std::string label = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(line.request, c.Request) << label;
        // The folder is compared for searches alone; for the other requests its content is left
        // open.
        if (c.Request == R::Search) {
            EXPECT_EQ(line.folder, c.Folder) << label;
        }
        EXPECT_EQ(line.error, c.Error) << label;
    }
    EXPECT_TRUE(CommandLineUsage().startsWith("Usage: volscout [FOLDER]\n"));
}

}  // namespace
