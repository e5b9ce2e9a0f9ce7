#pragma once
// A fresh folder under the test temporary directory for one test, removed with
// everything in it afterwards, and whole-file reading and writing.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = testing::TempDir() + "volscout_test_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
            m_path = pattern;
            return;
        }
        // The programs print and compare real paths, so the tests use them too.
        m_path = std::filesystem::canonical(pattern).string();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a trailing separator.
    const std::string& Path() const { return m_path; }
    // With one, as the listing and lookups take their folders.
    std::string Folder() const { return m_path + "/"; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes a file at relative, creating its folders.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = *this / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    void MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(*this / relative);
    }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
