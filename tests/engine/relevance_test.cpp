// Relevance: the folding the title comparison uses, the language folders,
// and the order the score gives to small lists, each case a situation the
// judged searches met (a title that is the text, a qualified name, a word
// that merely starts a title, translated copies, a long page, rare words).

#include "engine/relevance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/result_list.h"
#include "platform/collation.h"

namespace {

// The source text is UTF-8, and the rows that spell it in hex escapes fix the exact bytes, so "é"
// can be tested both as one character and as a letter with a combining accent. The no-break space
// row is split into two literals because the "b" after \xA0 would otherwise be read as another hex
// digit. Space at either end goes and a run inside becomes one space: "  a\t b\n" gives "a b".
TEST(FoldForRelevanceTest, FoldsCaseAccentsCompatibilityFormsAndSpace) {
    const struct {
        const char* Text;
        const char* Folded;
    } cases[] = {
        {"HashMap", "hashmap"},
        {"Überwachung", "uberwachung"},
        {"re\xCC\x81sume\xCC\x81", "resume"},  // combining accents
        {"R\xC3\x89SUM\xC3\x89", "resume"},    // precomposed capitals
        {"\xEF\xAC\x81le", "file"},            // the ﬁ ligature
        {"\xEF\xBC\xA1pi", "api"},             // fullwidth A
        {"  a\t b\n", "a b"},
        {"a\xC2\xA0" "b", "a b"},  // no-break space
        {"Ελληνικά", "ελληνικα"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldForRelevance(c.Text), c.Folded) << c.Text;
}

// A tag here is two lower-case letters, alone or with "-" or "_" and a further part that is
// dropped, so "pt_BR" gives "pt". The form alone is not enough: "js" and "os" have it and still
// give "". Capitals ("DE"), an empty or one-letter further part and one with a digit in it give ""
// too.
TEST(FolderLanguageTest, ReadsLanguageTagsOnly) {
    const struct {
        const char* Folder;
        const char* Language;
    } cases[] = {
        {"de", "de"},   {"de-DE", "de"}, {"pt_BR", "pt"}, {"zh-Hans", "zh"}, {"en-US", "en"},
        {"js", ""},     {"os", ""},      {"DE", ""},      {"de-", ""},       {"de-D", ""},
        {"html", ""},   {"de-DE1", ""},  {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderLanguage(c.Folder), c.Language) << c.Folder;
}

// One document of a test list. TermCounts holds the matches of each search word, in the order of
// the words, and adds up to Matches where it is given; a row may leave it out.
struct Doc {
    const char* Title;
    const char* Path;  // under /c/
    int Matches;
    std::vector<int> TermCounts{};
};

class RelevanceOrderTest : public testing::Test {
protected:
    // Returns paths rather than titles because several cases give two documents the same title.
    std::vector<std::string> Order(const RelevanceQuery& query, const std::vector<Doc>& docs,
                                   ResultOrder order = ResultOrder::Relevance) {
        ResultList list(collator);
        for (const Doc& doc : docs) {
            ResultLine line;
            line.Title = doc.Title;
            // The sort key is the title itself, so title order here depends on the collator alone.
            line.SortKey = doc.Title;
            line.Path = std::string("/c/") + doc.Path;
            line.Match.Count = doc.Matches;
            line.Match.TermCounts = doc.TermCounts;
            list.Add(std::move(line));
        }
        std::vector<std::string> paths;
        for (const ResultLine& line : list.TakeInOrder(order, query)) {
            // Drops the three characters of "/c/" put on above, so that expectations read like the
            // Doc rows.
            paths.push_back(line.Path.substr(3));
        }
        return paths;
    }
    // Collection is the same "/c/" that Order puts before each path, which leaves a folder such as
    // "cs-CZ" first below it. The word statistics are left unset; a test that needs them fills
    // them in.
    static RelevanceQuery Query(const char* text, bool allWords = false) {
        RelevanceQuery query;
        query.SearchText = text;
        query.AllWords = allWords;
        query.ReaderLanguage = "en";
        query.Collection = "/c/";
        return query;
    }

    Collator collator;
};

// Match counts often pull against the expected order, so a score led by them would fail: "Index"
// has 400 matches and still comes last for "pathlib". In the language case "cs-CZ" reads as "cs",
// not the reader's "en", while "js" reads as no language and so is not put behind. In the last
// case the documents are added in the expected order, but 9 matches against 1 would turn them
// round if "SECURITE" missed "Sécurité".
TEST_F(RelevanceOrderTest, OrdersBySearchesOfTheJudgedKinds) {
    const struct {
        const char* Name;
        const char* Text;
        std::vector<Doc> Docs;
        std::vector<std::string> Expected;
    } cases[] = {
        {"a title part that is the text beats one that holds it, whatever the matches",
         "pathlib",
         {{"Using pathlib with glob", "a.html", 90},
          {"pathlib — Object-oriented filesystem paths", "b.html", 3},
          {"Index", "c.html", 400}},
         {"b.html", "a.html", "c.html"}},
        {"a part starting with the text as a word beats one where it starts a longer word",
         "install",
         {{"Installation and configuration", "a.html", 25},
          {"How to install Django", "b.html", 7},
          {"Install Django quickly", "c.html", 2}},
         {"c.html", "a.html", "b.html"}},
        {"a qualified name ending in the text is the text; the least qualified first",
         "unordered_map",
         {{"std::unordered_map::unordered_map - cppreference.com", "a.html", 40},
          {"std::unordered_map - cppreference.com", "b.html", 30},
          {"unordered_map.h Source File", "c.html", 480}},
         {"b.html", "a.html", "c.html"}},
        {"the reader's own language first among equal titles; folders of no language count "
         "as the reader's",
         "backup",
         {{"9.10. Backup", "cs-CZ/backup.html", 12},
          {"9.10. Backup", "en-US/backup.html", 12},
          {"9.10. Backup", "js/backup.html", 12}},
         {"en-US/backup.html", "js/backup.html", "cs-CZ/backup.html"}},
        {"a file name that is the text breaks a tie of titles", "vacuum",
         {{"Routine work: VACUUM", "sql-analyze.html", 9},
          {"Routine work: VACUUM", "vacuum.html", 3}},
         {"vacuum.html", "sql-analyze.html"}},
        {"more matches first, saturating but still ordered", "lambda",
         {{"Expressions", "a.html", 2}, {"Functions", "b.html", 200}, {"Classes", "c.html", 20}},
         {"b.html", "c.html", "a.html"}},
        {"equal scores keep the title order", "zeta",
         {{"Beta zeta", "1.html", 1}, {"Alpha zeta", "2.html", 1}},
         {"2.html", "1.html"}},
        {"accents and case do not hide a title", "SECURITE",
         {{"Chapitre 14. Sécurité", "fr/a.html", 1}, {"Journal", "fr/b.html", 9}},
         {"fr/a.html", "fr/b.html"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Order(Query(c.Text), c.Docs), c.Expected) << c.Name;
    }
}

TEST_F(RelevanceOrderTest, AllWordsWeighsRareWordsMore) {
    // "erlang" is in 50 of 10,000 files, "process" in 4,000.
    RelevanceQuery query = Query("erlang process", true);
    // In the order of the words in the search text, as TermCounts is: "erlang" is in 0.5% of the
    // files, "process" in 40%. That puts d.html before c.html: both have 40 matches and no search
    // word in the title, but d.html has 30 of "erlang" against 2.
    query.TermDocuments = {50, 4000};
    query.FilesSearched = 10000;
    // A title holding the rare word beats one holding the common word; with
    // the same title share, the rare word's matches count more.
    EXPECT_EQ(Order(query, {{"Process groups", "a.html", 30, {1, 29}},
                            {"Erlang shell", "b.html", 2, {1, 1}},
                            {"Index", "c.html", 40, {2, 38}},
                            {"Modules", "d.html", 40, {30, 10}}}),
              (std::vector<std::string>{"b.html", "a.html", "d.html", "c.html"}));
    // Without counts the words weigh alike.
    query.TermDocuments.clear();
    // Each title holds one of the two words and the counts are the same, so equal weights leave a
    // tie, which the title order settles: "Erlang" before "Process".
    EXPECT_EQ(Order(query, {{"Process groups", "a.html", 3, {1, 2}},
                            {"Erlang shell", "b.html", 3, {1, 2}}}),
              (std::vector<std::string>{"b.html", "a.html"}));
}

TEST_F(RelevanceOrderTest, EveryOrderGivesEachDocumentItsPlaces) {
    // The three orders expected below all differ from each other and from the order of adding, so
    // none can pass for another. The lower-case "alpha" shows that titles are collated: by byte
    // value it would come after "Beta gamma".
    const std::vector<Doc> docs = {{"Gamma", "b/x.html", 1},
                                   {"alpha", "c/y.html", 9},
                                   {"Beta gamma", "a/z.html", 3}};
    const RelevanceQuery query = Query("gamma");
    // "Gamma" is the search text itself, "Beta gamma" holds it, and "alpha" comes last despite its
    // 9 matches.
    EXPECT_EQ(Order(query, docs, ResultOrder::Relevance),
              (std::vector<std::string>{"b/x.html", "a/z.html", "c/y.html"}));
    EXPECT_EQ(Order(query, docs, ResultOrder::Title),
              (std::vector<std::string>{"c/y.html", "a/z.html", "b/x.html"}));
    EXPECT_EQ(Order(query, docs, ResultOrder::Path),
              (std::vector<std::string>{"a/z.html", "b/x.html", "c/y.html"}));
    // The places of each order, whichever order the list was taken in.
    for (const ResultOrder order : {ResultOrder::Relevance, ResultOrder::Title, ResultOrder::Path}) {
        // Built here rather than through Order, which returns only paths, while the places and the
        // score are read from the lines themselves. A fresh list for each order means no place can
        // be left over from the pass before.
        ResultList list(collator);
        for (const Doc& doc : docs) {
            ResultLine line;
            line.Title = line.SortKey = doc.Title;
            line.Path = std::string("/c/") + doc.Path;
            line.Match.Count = doc.Matches;
            list.Add(std::move(line));
        }
        for (const ResultLine& line : list.TakeInOrder(order, query)) {
            const std::string path = line.Path.substr(3);
            // Places count from 0 and are the positions in the three lists expected above:
            // "a/z.html" is 1 by relevance, 1 by title and 0 by path. They do not depend on the
            // order being taken.
            const std::size_t relevance = path == "b/x.html" ? 0 : path == "a/z.html" ? 1 : 2;
            const std::size_t title = path == "c/y.html" ? 0 : path == "a/z.html" ? 1 : 2;
            const std::size_t byPath = path == "a/z.html" ? 0 : path == "b/x.html" ? 1 : 2;
            EXPECT_EQ(line.RelevancePlace, relevance) << path;
            EXPECT_EQ(line.TitlePlace, title) << path;
            EXPECT_EQ(line.PathPlace, byPath) << path;
            // The score is filled in even when the list is taken by title or path, and is above
            // zero even for "alpha", whose title lacks the search text.
            EXPECT_GT(line.Score, 0) << path;
        }
    }
}

}  // namespace
