#pragma once
// The reader's language for the texts written outside the windows: the
// engine's, the platform layer's and volscout-find's. Each is written in
// English and passed through Translate with a context, where Qt's lupdate
// finds it as it finds Qt's own translate(); the program installs a
// translator that looks it up in its catalogue. Without one the English text
// stands, with "%n" replaced by the count and a plural written "file(s)" or
// "match(es)" made singular or plural by it.
//
// The translator is installed once, before any search starts, and only read
// afterwards: Translate may be called from any thread.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Looks up source in context; count >= 0 picks the plural form of a text
// holding "%n" and replaces "%n" with it. Returns UTF-8.
using Translator = std::string (*)(const char* context, const char* source,
                                    const char* disambiguation, int count);

// language: the translation's language as a BCP 47 tag ("fr", "de-CH").
void InstallTranslator(Translator translator, std::string language);

std::string Translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int count = -1);

// The language the texts are in: the installed translation's, else "en".
const std::string& TranslationLanguage();
// Its language alone, without a region or script: "de" of "de-CH".
std::string TranslationPrimaryLanguage();

// A count as plural forms take it (Qt's tr() too): an int, the largest one
// standing for any more.
int PluralCount(std::uint64_t count);

// A text's English form as Translate gives it without a translator.
std::string UntranslatedText(const char* source, int count);

// text with "%1", "%2"... replaced by the arguments, in one pass, as
// QString::arg does: a translation may put them in any order.
std::string SubstituteArguments(std::string_view text,
                                std::initializer_list<std::string> arguments);

// Marks a text for lupdate where it is translated later, by Translate with the
// same context; it is the English text itself.
#define VOLSCOUT_TRANSLATE_NOOP(context, text) text
