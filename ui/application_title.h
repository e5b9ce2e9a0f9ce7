#pragma once
// The application title: "Kestrin Search" until the configuration names
// another. It titles the error box and starts the main window's captions.
// (Kept apart from QGuiApplication::applicationDisplayName, which X11 would
// append to every window caption.)

#include <QString>

QString ApplicationTitle();
void SetApplicationTitle(const QString& title);
