// The scanner's kernels on every vector path this processor supports must
// give exactly what the portable path gives: the markup filter the same
// windows and stopping points, window by window with limits and kept lengths
// the input chooses; the needle search the same first match, which is also
// the first place a plain byte-by-byte comparison finds.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/charset.h"
#include "engine/folded_search.h"
#include "engine/markup_filter.h"
#include "engine/simd_path.h"
#include "fuzz_support.h"
#include "platform/code_page.h"

namespace {

const SimdPath VectorPaths[] = {SimdPath::Avx2, SimdPath::Avx512};

struct WindowShape {
    std::size_t Limit;
    std::size_t Kept;  // characters of the full window kept for the next one
};

// Every window and stopping point of the filter over data on path.
std::vector<std::string> FilterRecord(SimdPath path, std::string_view data, bool hypertext,
                                      const std::vector<WindowShape>& shapes) {
    std::vector<std::string> record;
    std::string window;
    MarkupFilterState state;
    std::size_t length = 0;
    for (std::size_t step = 0; state.Position < data.size(); ++step) {
        const WindowShape& shape = shapes[step % shapes.size()];
        const std::size_t limit = std::max(shape.Limit, length + 1);
        const std::size_t room =
            std::max(limit, length + data.size() - state.Position) + FilterSlack;
        // Bytes past the window's characters hold junk, as a reused window does.
        if (window.size() < room) window.resize(room, '\xEE');
        const std::size_t before = state.Position;
        length = FilterMarkupWith(path, data, state, hypertext, window.data(), length, limit);
        FUZZ_CHECK(length <= limit);
        FUZZ_CHECK(state.Position > before && state.Position <= data.size());
        FUZZ_CHECK(length == limit || state.Position == data.size());
        record.push_back(window.substr(0, length) + "|" + std::to_string(state.Position) +
                         (state.PreviousIsSpace ? "s" : "-"));
        const std::size_t kept = std::min(shape.Kept, length);
        window.erase(0, length - kept);
        length = kept;
    }
    return record;
}

std::size_t PlainFind(std::string_view text, std::string_view needle, const CaseFoldTable& fold) {
    if (needle.empty() || needle.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < needle.size() && fold[static_cast<unsigned char>(text[i + j])] ==
                                        static_cast<unsigned char>(needle[j]))
            ++j;
        if (j == needle.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool hypertext = input.ConsumeBool();
    std::vector<WindowShape> shapes(input.ConsumeIntegralInRange<int>(1, 4));
    for (WindowShape& shape : shapes) {
        shape.Limit = input.ConsumeIntegralInRange<std::size_t>(1, 300);
        shape.Kept = input.ConsumeIntegralInRange<std::size_t>(0, shape.Limit);
    }
    const std::string needleBytes = input.ConsumeRandomLengthString(80);
    // The text in a buffer of its own size, so that a read past it is caught.
    const std::vector<char> textBytes = input.ConsumeRemainingBytes<char>();
    const std::string_view text(textBytes.data(), textBytes.size());

    const std::vector<std::string> portable =
        FilterRecord(SimdPath::Portable, text, hypertext, shapes);
    for (const SimdPath path : VectorPaths) {
        if (!SimdPathSupported(path)) continue;
        FUZZ_CHECK(FilterRecord(path, text, hypertext, shapes) == portable);
    }

    // A needle is written in the folded form of its table, as the scanner
    // writes it.
    for (const CaseFoldTable* fold : {&IdentityFold, &LocaleUpperTable, &AsciiLowerFold}) {
        std::string needle = needleBytes;
        for (char& c : needle) c = static_cast<char>((*fold)[static_cast<unsigned char>(c)]);
        for (const std::string* form : {static_cast<const std::string*>(&needle), &needleBytes}) {
            const FoldedNeedle folded(*form, *fold);
            const std::size_t expected = folded.FindInWith(SimdPath::Portable, text);
            FUZZ_CHECK(expected == PlainFind(text, *form, *fold));
            for (const SimdPath path : VectorPaths) {
                if (!SimdPathSupported(path)) continue;
                FUZZ_CHECK(folded.FindInWith(path, text) == expected);
            }
        }
    }
    return 0;
}
