#pragma once
// What the volscout-find tests share: a document tree in a fresh temporary
// folder, the command run in-process with its streams captured and the shell's
// opener replaced by a recorder, and the per-user data folder kept inside the
// test's own folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/find_command.h"
#include "platform/shell.h"

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

// A folder of its own for one test, removed with its contents afterwards.
class TTempTree {
public:
    TTempTree() {
        std::string pattern = testing::TempDir() + "volscout_cli_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        // The command prints real paths, so the tests expect real paths.
        m_path = std::filesystem::canonical(pattern).string();
    }
    ~TTempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TTempTree(const TTempTree&) = delete;
    TTempTree& operator=(const TTempTree&) = delete;

    // Without a trailing separator.
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Creates the file and its folders.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = *this / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }

private:
    std::string m_path;
};

struct TFindResult {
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

class TFindTest : public testing::Test {
protected:
    void SetUp() override { setenv("XDG_DATA_HOME", (m_dataHome / "data").c_str(), 1); }
    void TearDown() override {
        SetShellOpener(nullptr);
        unsetenv("XDG_DATA_HOME");
    }

    // volscout-find ARGS..., in this process.
    TFindResult Find(std::vector<std::string> args, bool showProgress = false) {
        TFindResult result;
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

    TTempTree m_dataHome;
};
