// One phrase in every form a page can hold it (tests/fixtures/encodings, made
// by tests/fixtures/make-encodings): each encoding, each kind of character
// reference, split by tags, and scripts beyond Latin; decoys that must not
// match. The table lists which files each search finds, full and quick, with
// and without Match Case.
#include <set>

#include "find_fixture.h"

namespace {

std::set<std::string> Names(const FindResult& result) {
    std::set<std::string> names;
    for (const std::string& path : result.Paths()) names.insert(path.substr(path.rfind('/') + 1));
    return names;
}

class FindEncodings : public FindTest {
protected:
    std::set<std::string> Search(const std::string& text, bool quick, bool matchCase,
                                 bool matchAccents = true) {
        std::vector<std::string> args = {"-C", VOLSCOUT_ENCODINGS_DIR, "--no-open", "--page", Page()};
        if (quick) args.push_back("--quick");
        if (matchCase) args.push_back("--match-case");
        if (matchAccents) args.push_back("--match-accents");
        args.push_back(text);
        return Names(Find(args));
    }
};

using Files = std::set<std::string>;

// Every form of the phrase a page reads as "café crème".
const Files PhraseEverywhere = {
    "utf8-meta.htm", "utf8-plain.htm", "utf8-bom.htm",  "utf16le.htm",    "utf16be.htm",
    "cp1252.htm",    "latin9.htm",     "xmldecl.htm",   "named.htm",      "decimal.htm",
    "hex.htm",       "mixed.htm",      "tags.htm",      "notes.txt",      "notes-1252.txt",
    "notes-utf16.txt"};
// The quick scan takes the text as it stands: the phrase in the document's
// own encoding, or in the entity form the old collections wrote (which also
// stands in an attribute).
const Files PhraseAsItStands = {
    "utf8-meta.htm", "utf8-plain.htm", "utf8-bom.htm",   "utf16le.htm",     "utf16be.htm",
    "cp1252.htm",    "latin9.htm",     "xmldecl.htm",    "named.htm",       "notes.txt",
    "notes-1252.txt", "notes-utf16.txt", "decoy-attribute.htm"};

Files With(Files files, std::initializer_list<std::string> more) {
    files.insert(more.begin(), more.end());
    return files;
}

TEST_F(FindEncodings, EachSearchFindsThePagesThatReadIt) {
    struct Case {
        std::string text;
        Files full, fullMatchCase, quick, quickMatchCase;
    };
    const std::vector<Case> cases = {
        {"café crème", With(PhraseEverywhere, {"upper.htm"}), PhraseEverywhere, PhraseAsItStands,
         PhraseAsItStands},
        // Upper case folds to the same text; with Match Case only the page
        // written in capitals reads it.
        {"CAFÉ CRÈME", With(PhraseEverywhere, {"upper.htm"}), {"upper.htm"}, PhraseAsItStands, {}},
        {"€",
         {"euro-utf8.htm", "euro-1252.htm", "euro-named.htm", "euro-decimal.htm", "euro-c1.htm",
          "latin9.htm"},
         {"euro-utf8.htm", "euro-1252.htm", "euro-named.htm", "euro-decimal.htm", "euro-c1.htm",
          "latin9.htm"},
         {"euro-utf8.htm", "euro-1252.htm", "latin9.htm", "decoy-attribute.htm"},
         {"euro-utf8.htm", "euro-1252.htm", "latin9.htm", "decoy-attribute.htm"}},
        {"ελλάδα", {"greek.htm", "greek-1253.htm"}, {}, {"greek.htm", "greek-1253.htm",
                                                          "decoy-attribute.htm"}, {}},
        {"ΕΛΛΆΔΑ", {"greek.htm", "greek-1253.htm"}, {"greek.htm"},
         {"greek.htm", "greek-1253.htm", "decoy-attribute.htm"}, {"greek.htm"}},
        // "Σ" folds to "σ", and so does the final "ς".
        {"ΟΔΟΣ", {"sigma.htm"}, {"sigma.htm"}, {"sigma.htm"}, {"sigma.htm"}},
        {"οδοσ", {"sigma.htm"}, {"sigma.htm"}, {"sigma.htm"}, {"sigma.htm"}},
        {"москва", {"cyrillic.htm"}, {}, {"cyrillic.htm"}, {}},
        {"東京", {"cjk.htm", "cjk-sjis.htm"}, {"cjk.htm", "cjk-sjis.htm"},
         {"cjk.htm", "cjk-sjis.htm", "decoy-attribute.htm"},
         {"cjk.htm", "cjk-sjis.htm", "decoy-attribute.htm"}},
        {"🦉", {"emoji.htm", "emoji-ref.htm"}, {"emoji.htm", "emoji-ref.htm"}, {"emoji.htm"},
         {"emoji.htm"}},
        // Near misses: no accents, another accent, a reference that is none.
        {"cafe creme", {"decoy-plain.htm"}, {"decoy-plain.htm"}, {"decoy-plain.htm"},
         {"decoy-plain.htm"}},
        {"café crême", {"decoy-near.htm", "decoy-1252.htm"}, {"decoy-near.htm", "decoy-1252.htm"},
         {"decoy-near.htm", "decoy-1252.htm"}, {"decoy-near.htm", "decoy-1252.htm"}},
        {"&eacutx;", {"decoy-entity.htm"}, {"decoy-entity.htm"}, {"decoy-entity.htm"},
         {"decoy-entity.htm"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Search(c.text, false, false), c.full) << c.text;
        EXPECT_EQ(Search(c.text, false, true), c.fullMatchCase) << c.text << " (Match Case)";
        EXPECT_EQ(Search(c.text, true, false), c.quick) << c.text << " (quick)";
        EXPECT_EQ(Search(c.text, true, true), c.quickMatchCase) << c.text << " (quick, Match Case)";
    }
}

TEST_F(FindEncodings, WithoutMatchAccentsEveryFormOfTheWordFindsEveryOther) {
    // Accents ignored (the default): the bare, accented and upper-case forms
    // each find the phrase in every encoding and as references, and the
    // near misses with another accent or none. The quick scan reads no
    // references, but folds the text as it stands.
    const Files full = With(PhraseEverywhere,
                            {"upper.htm", "decoy-plain.htm", "decoy-near.htm", "decoy-1252.htm"});
    Files quick = With(PhraseAsItStands, {"decoy-plain.htm", "decoy-near.htm", "decoy-1252.htm"});
    quick.erase("named.htm");
    for (const std::string text : {"cafe creme", "CAFE CREME", "café crème", "CAFÉ CRÊME"}) {
        EXPECT_EQ(Search(text, false, false, false), full) << text;
        // The entity form of old is still looked for where the text has one.
        EXPECT_EQ(Search(text, true, false, false),
                  text == "café crème" ? With(quick, {"named.htm"}) : quick)
            << text << " (quick)";
    }
    // With Match Case the case still counts, the accents do not.
    EXPECT_EQ(Search("cafe creme", false, true, false),
              With(PhraseEverywhere, {"decoy-plain.htm", "decoy-near.htm", "decoy-1252.htm"}));
    EXPECT_EQ(Search("ελλαδα", false, false, false), (Files{"greek.htm", "greek-1253.htm"}));
    EXPECT_EQ(Search("ΟΔΟΣ", false, false, false), (Files{"sigma.htm"}));
}

TEST_F(FindEncodings, TitlesAreReadInEachEncodingAndThePageIsUtf8) {
    const auto titles = [&](const std::string& text) {
        std::set<std::string> all;
        for (const std::string& line :
             Find({"-C", VOLSCOUT_ENCODINGS_DIR, "--no-open", "--page", Page(), text}).OutLines()) {
            all.insert(line.substr(0, line.find('\t')));
        }
        return all;
    };
    EXPECT_EQ(titles("ελλάδα"), (Files{"Ελλάδα", "Greek in Windows-1253"}));
    EXPECT_EQ(titles("東京"), (Files{"東京", "Shift_JIS"}));
    EXPECT_EQ(titles("москва"), (Files{"Россия"}));
    const std::string page = ReadBytes(Page());
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find(">Россия</a>"), std::string::npos);
}

}  // namespace
