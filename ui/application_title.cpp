#include "ui/application_title.h"

namespace {
QString Title = QStringLiteral("Kestrin Search");
}

QString ApplicationTitle() {
    return Title;
}

void SetApplicationTitle(const QString& title) {
    Title = title;
}
