#pragma once
// The reader's language. volscout and volscout-find speak French, German or
// Spanish where the locale asks for one of them, English otherwise. The
// catalogue chosen translates Qt's tr() in the windows and, through
// Translate, the texts of the engine and of volscout-find; Qt's own catalogue
// translates its dialogs.

#include <QLocale>
#include <QString>

// Loads the catalogues for locale and installs them: for Qt's tr() when an
// application object exists, and for Translate. Call it once, before any
// search starts; a second call replaces the first. Returns the language
// chosen ("fr", "en").
QString InstallReaderLanguage(const QLocale& locale = QLocale::system());
