#include "translations/reader_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/translation.h"

namespace {

// The catalogues live as long as the program: Translate may be called from
// any thread until it ends.
QTranslator& ProgramCatalogue() {
    static QTranslator catalogue;
    return catalogue;
}

QTranslator& QtCatalogue() {
    static QTranslator catalogue;
    return catalogue;
}

// Translate's lookup, as QCoreApplication::translate does it but in the
// program's catalogue alone, so that it needs no application object.
std::string TranslateInCatalogue(const char* context, const char* source,
                                 const char* disambiguation, int count) {
    QString text = ProgramCatalogue().translate(context, source, disambiguation, count);
    if (text.isEmpty()) return UntranslatedText(source, count);
    if (count >= 0) text.replace(QLatin1String("%n"), QString::number(count));
    return text.toStdString();
}

}  // namespace

QString InstallReaderLanguage(const QLocale& locale) {
    QTranslator& program = ProgramCatalogue();
    QTranslator& qt = QtCatalogue();
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(&program);
        QCoreApplication::removeTranslator(&qt);
    }

    const QString folder = QStringLiteral(":/translations");
    // English otherwise: the source texts, with the catalogue of their plural
    // forms. (Both are built into the program; without either the source
    // texts stand, their plurals made by Translate.)
    const bool loaded =
        program.load(locale, QStringLiteral("volscout"), QStringLiteral("_"), folder) ||
        program.load(QStringLiteral("volscout_en"), folder);
    QString language = loaded ? program.language() : QString();
    language.replace(QLatin1Char('_'), QLatin1Char('-'));
    if (language.isEmpty()) language = QStringLiteral("en");

    if (QCoreApplication::instance() != nullptr) {
        if (loaded) QCoreApplication::installTranslator(&program);
        // Qt's dialogs (the colour dialog, a text box's context menu) in the
        // same language, where the system has Qt's catalogues.
        if (!language.startsWith(QLatin1String("en")) &&
            qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&qt);
        }
    }
    InstallTranslator(loaded ? &TranslateInCatalogue : nullptr, language.toStdString());
    return language;
}
