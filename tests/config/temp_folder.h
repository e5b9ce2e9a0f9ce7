#pragma once
// A fresh folder under the test temporary directory for one test, removed with
// everything in it afterwards, and the small file helpers the configuration
// tests share.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = testing::TempDir() + "volscout_config_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        m_path = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Without a trailing separator.
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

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

// Points XDG_DATA_HOME at a folder of the test for its lifetime.
class TScopedDataHome {
public:
    explicit TScopedDataHome(const std::string& folder) {
        if (const char* old = getenv("XDG_DATA_HOME")) {
            m_old = old;
            m_hadOld = true;
        }
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~TScopedDataHome() {
        if (m_hadOld) {
            setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }
    TScopedDataHome(const TScopedDataHome&) = delete;
    TScopedDataHome& operator=(const TScopedDataHome&) = delete;

private:
    std::string m_old;
    bool m_hadOld = false;
};
