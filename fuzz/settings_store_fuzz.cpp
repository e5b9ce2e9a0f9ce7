// volscout.ini may come with the collection: any bytes at all. Opening it,
// reading values and restoring the window's place from them must neither
// crash nor overflow, and a value put and saved must read back the same.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "config/settings_store.h"
#include "fuzz_support.h"
#include "platform/file_system.h"
#include "tests/support/fake_window.h"

namespace {

// The text up to the first byte that ends a line or the text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of(std::string("\r\n\0", 3)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool probed = [] {
        SetUnwritableMediaProbe([](const std::string&) { return false; });
        return true;
    }();
    (void)probed;
    const std::string& folder = FuzzFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(folder + "volscout.ini", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    SettingsStore store;
    FUZZ_CHECK(store.OpenSettings("volscout.ini", folder));

    // The key of the first line, and every value the window reads.
    const std::string first = FirstLine(bytes);
    const std::string key = first.substr(0, first.find('='));
    FUZZ_CHECK(store.GetSetting(key).size() <= 255);
    for (const char* name : {"srchtext", "scope0", "case", "qsearch", "notontop"}) {
        store.GetSettingFlag(name);
        FUZZ_CHECK(store.GetSetting(name).size() <= 255);
    }
    const int screenWidth = size > 1 ? data[0] * 16 : 1024;
    const int screenHeight = size > 1 ? data[1] * 16 : 768;
    FakeWindow window(10, 10, 330, 94, screenWidth, screenHeight);
    store.RestoreWindowPos("mainwind", window);
    store.SaveWindowPos("mainwind", window);

    // A value of the reader's own, saved and read back; a key that the file
    // holds already (any key without "=" or a line break) is replaced.
    if (!key.empty() && key.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) {
        const std::string value = "v" + std::to_string(size);
        store.PutSetting(key, value);
        store.CloseSettings();
        SettingsStore again;
        FUZZ_CHECK(again.OpenSettings("volscout.ini", folder));
        FUZZ_CHECK(again.GetSetting(key) == value);
        if (key != "mainwindWidth") {
            FUZZ_CHECK(again.GetSettingInt("mainwindWidth", -1) == window.Width());
        }
    }
    return 0;
}
