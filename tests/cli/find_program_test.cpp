// The built volscout-find as a process: its streams and exit statuses as a
// shell or a script sees them.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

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
    EXPECT_EQ(result.Out, "Gold Rush\t" + tree / "docs/gold.htm" + "\n");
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

}  // namespace
