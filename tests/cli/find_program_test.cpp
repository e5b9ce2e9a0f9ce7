// The built volscout-find as a process: its streams and exit statuses as a
// shell or a script sees them.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "find_fixture.h"
#include "tests/support/scoped_env.h"

extern char** environ;

namespace {

struct ProcessResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the program with args, stdin empty, stdout and stderr into files, in
// the locale named (English unless a test asks for another).
// outFile: a file of the test's own choosing instead (/dev/full), not read back.
ProcessResult RunProgram(const TempFolder& folder, std::vector<std::string> args,
                          const std::string& locale = "C.UTF-8", const std::string& outFile = "") {
    const ScopedEnv language("LANGUAGE", std::nullopt), all("LC_ALL", locale);
    const std::string outPath = outFile.empty() ? folder / "stdout" : outFile;
    const std::string errPath = folder / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    args.insert(args.begin(), VOLSCOUT_FIND_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ProcessResult result;
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) result.Status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (outFile.empty()) result.Out = ReadBytes(outPath);
    result.Err = ReadBytes(errPath);
    return result;
}

TEST(FindProgram, ExitStatusesAndStreams) {
    TempFolder tree;
    tree.Write("docs/gold.htm", Doc("The Gold Rush", "gold"));
    const std::string page = tree / "page.html";
    const std::vector<std::string> common = {"-C", tree / "docs", "--no-open", "--page", page};

    std::vector<std::string> args = common;
    args.push_back("gold");
    ProcessResult result = RunProgram(tree, args);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "The Gold Rush\t" + tree / "docs/gold.htm" + "\n");
    // Not a terminal: the outcome only, no status line.
    EXPECT_EQ(result.Err, "volscout: found 1\n");
    EXPECT_TRUE(std::filesystem::exists(page));

    // Results that cannot be written (a full disk) are no success.
    result = RunProgram(tree, args, "C.UTF-8", "/dev/full");
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find("cannot write the results"), std::string::npos) << result.Err;

    args.back() = "silver";
    result = RunProgram(tree, args);
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "volscout: not found\n");

    args.back() = "";
    result = RunProgram(tree, args);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err,
              "volscout-find: the search text is empty\nTry \"volscout-find --help\".\n");

    result = RunProgram(tree, {"--version"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out.rfind("volscout-find ", 0), 0u);
}

// The locale chooses the language of every text the program writes: its
// messages, its help, the outcome and the results page.
TEST(FindProgram, SpeaksTheLanguageOfTheLocale) {
    TempFolder tree;
    tree.Write("docs/gold.htm", Doc("The Gold Rush", "gold"));
    const std::string page = tree / "page.html";
    ProcessResult result = RunProgram(
        tree, {"-C", tree / "docs", "--no-open", "--page", page, "gold"}, "fr_FR.UTF-8");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "volscout: 1 r\u00E9sultat\n");
    const std::string written = ReadBytes(page);
    EXPECT_NE(written.find("<html lang=\"fr\">"), std::string::npos);
    EXPECT_NE(written.find("R\u00E9sultats de la recherche"), std::string::npos) << written;

    result = RunProgram(tree, {"--help"}, "de_DE.UTF-8");
    EXPECT_EQ(result.Out.rfind("Aufruf: volscout-find", 0), 0u) << result.Out;

    result = RunProgram(tree, {"--jobs", "0", "gold"}, "es_ES.UTF-8");
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find("Pruebe \u00ABvolscout-find --help\u00BB."), std::string::npos)
        << result.Err;
}

// Output for another program (--json, --null) is the whole of it: no page in
// the data folder and nothing opened, unless --page asks for a page. A plain
// search, as the window does, writes the page there and opens it. The
// desktop's opener is a stand-in on PATH that notes what it was given.
TEST(FindProgram, OutputForAnotherProgramWritesAndOpensNothingElse) {
    TempFolder tree;
    tree.Write("docs/gold.htm", Doc("The Gold Rush", "gold"));
    tree.Write("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + tree / "opened" + "\"\n");
    std::filesystem::permissions(tree / "bin/xdg-open", std::filesystem::perms::owner_all);
    const ScopedEnv path("PATH", tree / "bin" + ":" + std::getenv("PATH"));
    const ScopedEnv data("XDG_DATA_HOME", tree / "data");
    const std::string dataFolder = tree / "data/volscout";
    const auto opened = [&] { return ReadBytes(tree / "opened"); };

    for (const char* option : {"--json", "--null"}) {
        SCOPED_TRACE(option);
        const ProcessResult result = RunProgram(tree, {"-C", tree / "docs", option, "gold"});
        EXPECT_EQ(result.Status, 0);
        EXPECT_NE(result.Out.find("gold.htm"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dataFolder));
        EXPECT_EQ(opened(), "");
    }
    // With --json and --null, each object ends with NUL.
    ProcessResult result = RunProgram(tree, {"-C", tree / "docs", "--json", "--null", "gold"});
    ASSERT_FALSE(result.Out.empty());
    EXPECT_EQ(result.Out.back(), '\0');
    EXPECT_EQ(result.Out.find('\n'), std::string::npos);

    // --page asks for a page, still opened by nobody.
    result = RunProgram(tree, {"-C", tree / "docs", "--json", "--page", tree / "p.html", "gold"});
    EXPECT_TRUE(std::filesystem::exists(tree / "p.html"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder));
    EXPECT_EQ(opened(), "");

    // The opener is started, not waited for: what it noted may come a
    // moment after the program has ended.
    result = RunProgram(tree, {"-C", tree / "docs", "gold"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "/$Search.html"));
    for (int tries = 0; tries < 500 && opened().empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opened(), dataFolder + "/$Search.html\n");
}

}  // namespace
