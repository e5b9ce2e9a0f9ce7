// Titles come from the documents and paths from the file system: any bytes at
// all. The readable title and the new page must be well-formed UTF-8, and no
// "<" that came from a document, a path or the search text may open a tag in
// the page: every such text reaches it escaped.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/charset.h"
#include "engine/document_encoding.h"
#include "engine/hit_recorder.h"
#include "fuzz_support.h"
#include "platform/utf8.h"
#include "output/results_page.h"
#include "platform/code_page.h"

namespace {

bool WellFormed(std::string_view text) {
    bool high = false;
    return IsWellFormedUtf8(text, high);
}

// A tag no page writes: wherever the input puts it, the page holds it only
// escaped.
constexpr std::string_view Planted = "<planted x=\"1\">";

// A text from the input with the planted tag somewhere in it.
std::string PlantedText(FuzzedDataProvider& input, std::size_t most) {
    std::string text = input.ConsumeRandomLengthString(most);
    if (input.ConsumeBool()) {
        text.insert(input.ConsumeIntegralInRange<std::size_t>(0, text.size()), Planted);
    }
    return text;
}

std::string Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : {std::pair<std::string_view, char>{"&amp;", '&'},
                                        {"&lt;", '<'},
                                        {"&gt;", '>'},
                                        {"&quot;", '"'}}) {
            if (text.substr(i).starts_with(entity)) {
                plain += c;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) plain += text[i++];
    }
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool smartNum = input.ConsumeBool();
    const bool classic = input.ConsumeBool();
    const char* const charsets[] = {"windows-1252", "UTF-8", "ISO-8859-15", "Shift_JIS"};
    const SearchConfig config;
    // The search text is UTF-8 as typed.
    const std::string searchText = DisplayUtf8(PlantedText(input, 64));
    const std::string collection = "/" + input.ConsumeRandomLengthString(32);

    std::vector<ResultLine> lines;
    std::vector<UnreadableFile> unreadable;
    const int count = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        const std::string name = PlantedText(input, 24);
        const std::string source = PlantedText(input, 600);
        const Charset& charset =
            Charset::ForEncoding(charsets[input.ConsumeIntegralInRange(0, 3)]);
        ResultLine line;
        line.ClassicTitle = DocumentTitle(source, name, smartNum);
        FUZZ_CHECK(line.ClassicTitle.find('<') == std::string::npos);
        std::string aligned = line.ClassicTitle;
        AlignNumber(aligned);
        // A Converted set's title source is already read into UTF-8.
        const std::string titleSource =
            charset.Kind() == CharsetKind::Converted ? DisplayUtf8(source) : source;
        bool fromElement = false;
        line.Title = ReadableTitle(titleSource, charset, name, &fromElement);
        FUZZ_CHECK(WellFormed(line.Title));
        line.SortKey = line.Title;
        if (smartNum && fromElement) AlignNumber(line.SortKey);
        line.Path =
            (input.ConsumeBool() ? collection + "/" : "/") + PlantedText(input, 16) + "/" + name;
        line.Line = line.ClassicTitle + "<A HREF=\"" + FileUrl(line.Path) + "\">" +
                    line.ClassicTitle + "</A><BR>";
        line.Match.Count = input.ConsumeIntegralInRange(1, 100);
        line.Match.Before = DisplayUtf8(PlantedText(input, 40));
        line.Match.Match = DisplayUtf8(PlantedText(input, 16));
        line.Match.After = DisplayUtf8(PlantedText(input, 40));
        lines.push_back(std::move(line));
        if (input.ConsumeBool()) {
            unreadable.push_back(
                {collection + "/" + PlantedText(input, 16), PlantedText(input, 32)});
        }
    }

    for (const ResultLine& line : lines) {
        const std::string escaped = EscapeHtml(line.Title);
        FUZZ_CHECK(escaped.find_first_of("<>\"") == std::string::npos);
        FUZZ_CHECK(Unescaped(escaped) == line.Title);
        const std::string fragment = TextFragment(line.Match.Match);
        FUZZ_CHECK(line.Match.Match.empty() ? fragment.empty() : fragment.starts_with("#:~:text="));
        FUZZ_CHECK(fragment.find_first_of(" \"<>&,-#", fragment.empty() ? 0 : 9) ==
                   std::string::npos);
    }

    PageRequest request{.SearchText = searchText,
                        .Config = config,
                        .Halted = classic,
                        .Collection = collection,
                        .Order = static_cast<ResultOrder>(input.ConsumeIntegralInRange(0, 2)),
                        .MatchCase = true,
                        .MatchAccents = classic,
                        .WholeWords = true};
    request.Scope = DisplayUtf8(PlantedText(input, 24));
    request.Unreadable = &unreadable;
    const std::string page = ResultsPage(lines, request);
    FUZZ_CHECK(WellFormed(page));
    FUZZ_CHECK(page.find(Planted) == std::string::npos);
    const std::string classicPage = ClassicResultsPage(lines, request);
    // Each line from its link on, the title that led it for ordering left out.
    for (const ResultLine& line : lines) {
        FUZZ_CHECK(classicPage.find(line.Line.substr(line.ClassicTitle.size())) !=
                   std::string::npos);
    }
    return 0;
}
