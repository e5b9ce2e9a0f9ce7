// The shipped catalogues themselves: every text translated, and each
// translation keeps what the program fills in or the keyboard reaches: its
// placeholders and its accelerator.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <vector>

namespace {

// One message element of a catalogue. ReadCatalogue appends it when the element opens and fills
// the other fields from the child elements that follow.
struct CatalogueMessage {
    QString Context;
    QString Source;
    bool Numerus = false;      // translated in plural forms
    QString Type;              // "unfinished", "vanished", ... or empty
    QStringList Translations;  // one, or a form for each plural
};

// Reads the file as a stream, keeping the last context name for the messages after it. Failures
// here do not stop the test: an unreadable file gives an empty list, which the caller asserts
// against.
std::vector<CatalogueMessage> ReadCatalogue(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<CatalogueMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // The branches below write to messages.back(), so a message element must open before
            // its source, translation and numerusform elements.
            messages.push_back({context, {}, false, {}, {}});
            messages.back().Numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            CatalogueMessage& message = messages.back();
            message.Type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural message holds numerusform elements inside its translation. readElementText
            // would report those children as an error, so their texts are left to the numerusform
            // branch.
            if (!message.Numerus) message.Translations << xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform")) {
            messages.back().Translations << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// The placeholders of a text, sorted: %1..%9 (Qt's arg), %n (the count),
// %s and %d (the engine's message patterns).
QStringList Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%[1-9nsd]"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        found << match.captured();
    }
    // Sorting lets a translation change the order: "%2 of %1" and "%1 of %2" both give %1, %2.
    // Repeats stay in the list, so a placeholder used twice must be used twice in the translation.
    found.sort();
    return found;
}

// The accelerators: each "&" that is not part of "&&".
int Accelerators(const QString& text) {
    QString rest = text;
    // "&&" shows a plain ampersand. "Cut && &Paste" becomes "Cut  &Paste" and counts one.
    rest.remove(QStringLiteral("&&"));
    return static_cast<int>(rest.count(QLatin1Char('&')));
}

class CatalogueTest : public testing::TestWithParam<const char*> {};

TEST_P(CatalogueTest, EveryTextIsTranslatedWithItsPlaceholdersAndAccelerator) {
    const QString path =
        QStringLiteral(VOLSCOUT_TRANSLATIONS_DIR "/volscout_%1.ts").arg(QLatin1String(GetParam()));
    const std::vector<CatalogueMessage> messages = ReadCatalogue(path);
    ASSERT_FALSE(messages.empty());
    for (const CatalogueMessage& message : messages) {
        const std::string where =
            (message.Context + QStringLiteral(": ") + message.Source).toStdString();
        EXPECT_TRUE(message.Type.isEmpty()) << where << " is " << message.Type.toStdString();
        // Without this check an empty list would skip the loop below and pass.
        ASSERT_FALSE(message.Translations.isEmpty()) << where;
        for (const QString& translation : message.Translations) {
            EXPECT_FALSE(translation.isEmpty()) << where;
            // Each plural form is compared by itself, so a singular that drops %n fails too.
            EXPECT_EQ(Placeholders(translation).join(' ').toStdString(),
                      Placeholders(message.Source).join(' ').toStdString())
                << where << "\n  translated: " << translation.toStdString();
            EXPECT_EQ(Accelerators(translation), Accelerators(message.Source))
                << where << "\n  translated: " << translation.toStdString();
        }
    }
}

// Each value completes a file name, such as volscout_fr.ts.
INSTANTIATE_TEST_SUITE_P(Languages, CatalogueTest, testing::Values("fr", "de", "es", "en"));

}  // namespace
