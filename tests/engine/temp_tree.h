#pragma once
// A fresh folder for one engine test, removed with everything in it
// afterwards, and helpers to lay small document trees into it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TTempTree {
public:
    TTempTree() {
        std::string pattern = testing::TempDir() + "volscout_engine_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        m_root = pattern + "/";
    }
    ~TTempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TTempTree(const TTempTree&) = delete;
    TTempTree& operator=(const TTempTree&) = delete;

    // Absolute, ending in "/".
    const std::string& Root() const { return m_root; }
    std::string operator/(const std::string& relative) const { return m_root + relative; }

    // Writes a file at relative, creating its folders.
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = m_root + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    void MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(m_root + relative);
    }

private:
    std::string m_root;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
