// The link written for a document: whatever bytes its path holds, the link
// starts "file:///", holds no byte that would end or break it, and names
// exactly the file that was found once its escapes are undone.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/hit_recorder.h"
#include "fuzz_support.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower-case digits are not written
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A path as the walk hands it over: absolute.
    const std::string path = "/" + std::string(reinterpret_cast<const char*>(data), size);
    const std::string url = FileUrl(path);
    FUZZ_CHECK(url.starts_with("file:///"));
    std::string named;
    for (std::size_t i = 8; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        FUZZ_CHECK(c > 32 && c != '"' && c != '#' && c != '?');
        if (c != '%') {
            named += static_cast<char>(c);
            continue;
        }
        FUZZ_CHECK(i + 2 < url.size());
        const int high = HexValue(url[i + 1]);
        const int low = HexValue(url[i + 2]);
        FUZZ_CHECK(high >= 0 && low >= 0);
        named += static_cast<char>(high * 16 + low);
        i += 2;
    }
    FUZZ_CHECK(named == path.substr(1));
    return 0;
}
