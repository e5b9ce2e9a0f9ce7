#pragma once
// The application title: the program's own name, "volscout", until the
// collection's configuration names another. It titles the error box and starts
// the main window's captions. (Kept apart from
// QGuiApplication::applicationDisplayName, which X11 would append to every
// window caption.)

#include <QString>

QString ApplicationTitle();
void SetApplicationTitle(const QString& title);
// The title of a collection whose configuration names none.
QString DefaultApplicationTitle();
