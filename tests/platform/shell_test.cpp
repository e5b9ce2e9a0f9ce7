#include "platform/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "test_files.h"

namespace {

// Puts a stand-in xdg-open first on PATH; it writes its arguments, one a
// line, to a file of the test.
class ShellTest : public testing::Test {
protected:
    ShellTest() : m_path("PATH", m_bin.Path() + ":" + OldPath()) {
        const std::string script =
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + m_out / "args.tmp" +
            "' && mv '" + m_out / "args.tmp" + "' '" + ArgsFile() + "'\n";
        WriteBytes(m_bin / "xdg-open", script);
        chmod((m_bin / "xdg-open").c_str(), 0755);
    }
    ~ShellTest() override { SetShellOpener(nullptr); }

    static std::string OldPath() {
        const char* path = getenv("PATH");
        return path != nullptr ? path : "/usr/bin:/bin";
    }
    std::string ArgsFile() const { return m_out / "args"; }

    // The stand-in runs on its own; wait (bounded) until it has written.
    std::string WaitForArgs() const {
        for (int i = 0; i < 1000 && !std::filesystem::exists(ArgsFile()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ReadBytes(ArgsFile());
    }

    TempFolder m_bin;
    TempFolder m_out;
    ScopedEnv m_path;
};

}  // namespace

TEST_F(ShellTest, OpensWithXdgOpenWithoutAShell) {
    // Every character a shell would act on reaches xdg-open as written, as
    // one argument, and nothing of it runs.
    const std::string target =
        "/media/disc/a b;touch '" + m_out / "injected" + "' $(touch x) `x` \"q\" |&>*.htm";
    ShellOpen(target);
    EXPECT_EQ(target + "\n", WaitForArgs());
    EXPECT_FALSE(std::filesystem::exists(m_out / "injected"));
}

TEST_F(ShellTest, AMissingOpenerFailsNobody) {
    ScopedEnv emptyPath("PATH", m_out.Path());
    ShellOpen("/media/disc/index.htm");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(ArgsFile()));
}

TEST_F(ShellTest, ARecorderReplacesTheOpenerUntilRemoved) {
    std::vector<std::string> opened;
    SetShellOpener([&](const std::string& target) { opened.push_back(target); });
    ShellOpen("/home/reader/.local/share/volscout/$Search.html");
    ShellOpen("http://example.org/");
    EXPECT_EQ((std::vector<std::string>{"/home/reader/.local/share/volscout/$Search.html",
                                        "http://example.org/"}),
              opened);
    EXPECT_FALSE(std::filesystem::exists(ArgsFile()));

    SetShellOpener(nullptr);
    ShellOpen("/media/disc/index.htm");
    EXPECT_EQ("/media/disc/index.htm\n", WaitForArgs());
    EXPECT_EQ(2u, opened.size());
}
