/*
 * Routes texts to an installed translator function, or builds the English form when there is none.
 * The translator and its language tag are file-wide state without a lock, set together by
 * InstallTranslator. Numbers and arguments are filled in by plain text replacement.
 */
#include "platform/translation.h"

#include <algorithm>
#include <limits>

namespace {

Translator Installed = nullptr;
std::string Language = "en";

}  // namespace

void InstallTranslator(Translator translator, std::string language) {
    Installed = translator;
    Language = std::move(language);
}

std::string Translate(const char* context, const char* source, const char* disambiguation,
                      int count) {
    if (Installed != nullptr) return Installed(context, source, disambiguation, count);
    return UntranslatedText(source, count);
}

const std::string& TranslationLanguage() {
    return Language;
}

std::string TranslationPrimaryLanguage() {
    const std::string& language = TranslationLanguage();
    // Without a separator find_first_of gives npos, and substr then keeps the whole tag.
    return language.substr(0, language.find_first_of("-_"));
}

int PluralCount(std::uint64_t count) {
    // The minimum is taken in 64 bits, before narrowing could change the value.
    return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

std::string UntranslatedText(const char* source, int count) {
    std::string text(source);
    // A negative count means the text has none: "%n" and "(s)" stay as written.
    if (count < 0) return text;
    const std::string number = std::to_string(count);
    for (std::size_t at = text.find("%n"); at != std::string::npos;
         at = text.find("%n", at + number.size())) {
        text.replace(at, 2, number);
    }
    // English plurals as the sources write them: "file(s)", "match(es)".
    for (const std::string_view ending : {"(s)", "(es)"}) {
        const std::string plural(ending.substr(1, ending.size() - 2));
        for (std::size_t at = text.find(ending); at != std::string::npos;
             at = text.find(ending, at)) {
            // With "file(s)", 1 gives "file", while 0 and 3 give "files".
            text.replace(at, ending.size(), count == 1 ? std::string() : plural);
        }
    }
    return text;
}

std::string SubstituteArguments(std::string_view text,
                                std::initializer_list<std::string> arguments) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character below '1' wraps to a huge index and fails the test below, so "%0" stays as
        // it is. Just one digit is read: "%12" is the first argument followed by "2".
        const std::size_t index = i + 1 < text.size() && text[i] == '%'
                                      ? static_cast<std::size_t>(text[i + 1] - '1')
                                      : arguments.size();
        if (index < arguments.size()) {
            result += arguments.begin()[index];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
