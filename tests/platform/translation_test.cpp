// Texts without a translator: English as the sources write it, and the
// arguments put in their places.

#include <gtest/gtest.h>

#include "platform/translation.h"

namespace {

TEST(Translation, WithoutATranslatorTheEnglishTextStandsWithItsPlural) {
    struct Case {
        const char* Source;
        int Count;
        const char* Expected;
    };
    const Case cases[] = {
        {"not found", -1, "not found"},
        {"found %n", 3, "found 3"},
        {"%n file(s) could not be read", 1, "1 file could not be read"},
        {"%n file(s) could not be read", 0, "0 files could not be read"},
        {"%n match(es)", 1, "1 match"},
        {"%n match(es)", 12, "12 matches"},
        {"%1 in %n file(s), %n in all", 2, "%1 in 2 files, 2 in all"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translate("Context", c.Source, nullptr, c.Count), c.Expected) << c.Source;
    }
    EXPECT_EQ(TranslationLanguage(), "en");
}

TEST(Translation, ArgumentsGoInTheirPlacesOnce) {
    EXPECT_EQ(SubstituteArguments("%2 before %1", {"one", "two"}), "two before one");
    // An argument holding a placeholder is not filled in again.
    EXPECT_EQ(SubstituteArguments("%1 and %2", {"%2", "b"}), "%2 and b");
    // Placeholders without an argument, a lone % and 100% stay as they are.
    EXPECT_EQ(SubstituteArguments("%1 %3 100% %", {"a"}), "a %3 100% %");
}

}  // namespace
