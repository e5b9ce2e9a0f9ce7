#include "index/references_as_written.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/charset.h"
#include "engine/page_text.h"
#include "index/trigram_filter.h"
#include "index/trigram_postings.h"

namespace {

std::set<std::uint64_t> TrigramsOf(std::string_view text) {
    TrigramKeys keys;
    const auto found = keys.Of(FoldForTrigrams(text));
    return {found.begin(), found.end()};
}

// The trigrams of the whole filter's text as written that the page text
// and the parts around its references together lack (none, for the index
// to be exact), each as its folded characters.
std::vector<std::string> Missing(std::string_view filtered, const Charset& charset) {
    std::string written;
    AppendUnicode(filtered, charset, false, written);
    std::string source;
    ReadFilteredPageText(filtered, charset, true, source);
    AppendAroundReferences(filtered, charset, source);
    const std::set<std::uint64_t> kept = TrigramsOf(source);
    std::vector<std::string> missing;
    const std::string folded = FoldForTrigrams(written);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if ((static_cast<unsigned char>(folded[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(folded.size());
    for (std::size_t k = 0; k + 3 < starts.size(); ++k) {
        const std::string trigram = folded.substr(starts[k], starts[k + 3] - starts[k]);
        if (!kept.contains(TrigramKey(trigram))) missing.push_back(trigram);
    }
    return missing;
}

// Texts made of pieces drawn at random (a fixed seed: the same texts in
// every run).
std::vector<std::string> RandomTexts(const std::vector<std::string>& pieces, int count) {
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace

// Every trigram a search could meet in the text as written is kept: in
// references of every form, next to marks that join them or that they
// decode to, white space they give or stand beside, letters that fold to
// several or to none, ill-formed bytes, and in a single-byte set with
// marks of its own.
TEST(ReferencesAsWritten, KeepEveryTrigramOfTheTextAsWritten) {
    const Charset& utf8 = Charset::ForEncoding("UTF-8");
    // clang-format off
    const std::vector<std::string> pieces = {
        "a", "B", "x", "7", ";", "#", " ", "  ", "\xC2\xA0",
        "&", "&amp;", "&AMP;", "&amp", "&lt;", "&nbsp;", "&nbsp", "&eacute;", "&notit;",
        "&#", "&#65", "&#x41;", "&#x301;", "&#x306;", "&#x3099;", "&#32;", "&#160;",
        "&#xD800;", "&bogus;", "&CounterClockwiseContourIntegral;",
        "\xC3\xA9",          // é
        "e\xCC\x81",         // e + combining acute
        "\xCC\x81",          // a combining acute on its own
        "\xD0\xB8",          // и, which a breve makes й
        "\xCC\x86",          // combining breve
        "\xC3\x9F",          // ß: two characters folded
        "\xEF\xAC\x81",      // ﬁ
        "\xE3\x81\x8B",      // か
        "\xE3\x82\x99",      // the voicing mark that joins it
        "\xC2\xAD",          // soft hyphen
        "\xE2\x80\x8D",      // zero-width joiner
        "\xFF", "\xC3",      // ill-formed
    };
    // clang-format on
    for (const std::string& text : RandomTexts(pieces, 20000)) {
        EXPECT_EQ(Missing(text, utf8), std::vector<std::string>{}) << text;
    }

    // Windows-1258: 0xCC and 0xD2 are combining marks, 0xE9 is é.
    const Charset& vietnamese = Charset::ForEncoding("windows-1258");
    ASSERT_EQ(vietnamese.Kind(), CharsetKind::SingleByte);
    const std::vector<std::string> bytes = {"a",    "e",    " ",     "\xCC",    "\xD2",
                                            "\xE9", "\xA0", "&amp;", "&#x300;", "&egrave;",
                                            "&",    "&lt",  ";"};
    for (const std::string& text : RandomTexts(bytes, 5000)) {
        EXPECT_EQ(Missing(text, vietnamese), std::vector<std::string>{}) << text;
    }
}

// Only the parts around the references are given, each once, after a space;
// references close together share one part; a text without any gives none.
TEST(ReferencesAsWritten, GiveOnlyThePartsAroundTheReferences) {
    const Charset& utf8 = Charset::ForEncoding("UTF-8");
    const auto parts = [&](std::string_view filtered) {
        std::string out;
        AppendAroundReferences(filtered, utf8, out);
        return out;
    };
    EXPECT_EQ(parts("no references here"), "");
    // Three characters before (white space not counted), two after.
    EXPECT_EQ(parts("the words before a &amp; b and after"), " re a &amp; b a");
    EXPECT_EQ(parts("one &lt;x&gt; two, then far, far away &quot;three&quot;"),
              " one &lt;x&gt; tw way &quot;three&quot;");
    EXPECT_EQ(parts("&amp;"), " &amp;");
    // Marks go with the character they follow.
    EXPECT_EQ(parts("xyz abe\xCC\x81&amp;e\xCC\x81\xCC\x86q rest"),
              " abe\xCC\x81&amp;e\xCC\x81\xCC\x86q");

    std::string longText(100000, 'w');
    longText.insert(50000, " &eacute; ");
    EXPECT_EQ(parts(longText), " www &eacute; ww");
}
