#pragma once
// What the volscout-find tests share: a document tree in a fresh temporary
// folder, the command run in-process with its streams captured and the shell's
// opener replaced by a recorder, and the per-user data folder kept inside the
// test's own folder.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/find_command.h"
#include "platform/shell.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A small HTML document as the collections hold them.
inline std::string Doc(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head>\r\n<body><p>" + body +
           "</p></body></html>\r\n";
}

struct FindResult {
    int Status = -1;
    std::string Out;
    std::string Err;
    std::vector<std::string> Opened;  // what was handed to the shell

    std::vector<std::string> OutLines() const { return SplitLines(Out); }
    // The path column of every result line, in page order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const std::string& line : OutLines())
            paths.push_back(line.substr(line.find('\t') + 1));
        return paths;
    }
};

class FindTest : public testing::Test {
protected:
    void TearDown() override { SetShellOpener(nullptr); }

    // volscout-find ARGS..., in this process.
    FindResult Find(std::vector<std::string> args, bool showProgress = false) {
        FindResult result;
        // Installed before every run: --no-open puts the default opener back.
        SetShellOpener([&result](const std::string& target) { result.Opened.push_back(target); });
        args.insert(args.begin(), "volscout-find");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::ostringstream out, err;
        result.Status =
            RunFindCommand(static_cast<int>(args.size()), argv.data(), out, err, showProgress);
        SetShellOpener([](const std::string&) {});
        result.Out = out.str();
        result.Err = err.str();
        return result;
    }

    // A results page outside every collection searched.
    std::string Page() const { return m_dataHome / "page.html"; }
    // The per-user data folder, where the default results page goes.
    std::string DataFolder() const { return m_dataHome / "data/volscout"; }

    TempFolder m_dataHome;
    ScopedEnv m_dataHomeVariable{"XDG_DATA_HOME", m_dataHome / "data"};
};
