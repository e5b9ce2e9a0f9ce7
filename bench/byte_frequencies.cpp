// byte_frequencies: counts how often each byte value occurs in the hypertext
// files under a folder and prints the counts in parts per million as the
// table in engine/byte_frequency.cpp, from which the needle search picks the
// rarest bytes of a search text as its anchors. The table there was made from
// the collection of bench/make-collection.
//
// Usage: byte_frequencies DIR

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: byte_frequencies DIR\n");
        return 2;
    }
    std::array<std::uint64_t, 256> counts{};
    std::uint64_t total = 0;
    std::vector<char> buffer(1 << 20);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().filename().string().find(".htm") == std::string::npos) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
               file.gcount() > 0) {
            const auto got = static_cast<std::size_t>(file.gcount());
            for (std::size_t i = 0; i < got; ++i) ++counts[static_cast<unsigned char>(buffer[i])];
            total += got;
        }
    }
    if (total == 0) {
        std::fprintf(stderr, "byte_frequencies: no hypertext files under %s\n", argv[1]);
        return 1;
    }
    std::printf("// %llu bytes\n", static_cast<unsigned long long>(total));
    for (int row = 0; row < 256; row += 8) {
        std::printf("   ");
        for (int b = row; b < row + 8; ++b) {
            std::printf(" %llu,",
                        static_cast<unsigned long long>((counts[b] * 1000000 + total / 2) / total));
        }
        std::printf("\n");
    }
    return 0;
}
