/*
 * Keeps one program-wide title, which starts as the default and is replaced whole.
 */
#include "ui/application_title.h"

namespace {
QString Title = DefaultApplicationTitle();
}

QString ApplicationTitle() {
    return Title;
}

void SetApplicationTitle(const QString& title) {
    Title = title;
}

QString DefaultApplicationTitle() {
    return QStringLiteral("volscout");
}
