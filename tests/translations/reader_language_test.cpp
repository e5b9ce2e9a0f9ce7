// The language chosen from the locale, and the texts of the engine and of
// volscout-find in it.

#include <gtest/gtest.h>

#include "platform/translation.h"
#include "translations/reader_language.h"

namespace {

// The cases run in one process, so each installation must replace the one before. The English rows
// after the Spanish one would fail if a former catalogue stayed in use. A region without its own
// texts takes its language's, as fr_CA does, and ja_JP falls back to English.
TEST(ReaderLanguage, TheLocaleChoosesTheCatalogueAndEnglishIsTheRest) {
    struct Case {
        const char* Locale;
        const char* Language;
        const char* NotFound;
        const char* FoundOne;
        const char* FoundTwo;
    };
    const Case cases[] = {
        {"fr_FR", "fr", "aucun r\u00E9sultat", "1 r\u00E9sultat", "2 r\u00E9sultats"},
        {"fr_CA", "fr", "aucun r\u00E9sultat", "1 r\u00E9sultat", "2 r\u00E9sultats"},
        {"de_AT", "de", "nicht gefunden", "1 gefunden", "2 gefunden"},
        {"es_MX", "es", "no encontrado", "1 encontrado", "2 encontrados"},
        {"en_GB", "en", "not found", "found 1", "found 2"},
        {"ja_JP", "en", "not found", "found 1", "found 2"},
        {"C", "en", "not found", "found 1", "found 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale);
        EXPECT_EQ(InstallReaderLanguage(QLocale(QString::fromLatin1(c.Locale))),
                  QLatin1String(c.Language));
        EXPECT_EQ(TranslationLanguage(), c.Language);
        EXPECT_EQ(Translate("SearchRun", "not found"), c.NotFound);
        // Counts 1 and 2 reach both plural forms: "1 encontrado" but "2 encontrados".
        EXPECT_EQ(Translate("SearchRun", "found %n", nullptr, 1), c.FoundOne);
        EXPECT_EQ(Translate("SearchRun", "found %n", nullptr, 2), c.FoundTwo);
    }
    // A text no catalogue holds stands in English.
    EXPECT_EQ(Translate("SearchRun", "no such text"), "no such text");
    // The installed language outlives this test, so English is put back for those after it.
    InstallReaderLanguage(QLocale(QLocale::English));
}

}  // namespace
