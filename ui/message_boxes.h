#pragma once
// The program's modal message boxes, centred on the screen and titled by their
// kind: "Information", "Warning", "Confirm", and the stop box for errors titled
// with the application title. Windows ask through CurrentMessageBoxes(); tests install
// a scripted implementation with SetMessageBoxes.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QObject;
class QWidget;

// Where a box of size stands by a window whose frame is window: just below
// it (left-aligned with it, or centred on it), above it when room (the
// screen's free area) has no space below; never outside room.
QPoint PlaceBeside(const QRect& window, const QSize& size, const QRect& room, bool centred);

enum class ConfirmButtons {
    YesNo,      // "&Yes" (default) and "&No"; Esc and the close box give No
    YesCancel,  // "&Yes" (default) and "Cancel"; Esc and the close box give Cancel
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A notice with one "OK" button.
    virtual void Information(const QString& text) = 0;
    // A warning with one "OK" button.
    virtual void Warning(const QString& text) = 0;
    // A question; true when the answer is Yes.
    virtual bool Confirm(const QString& text, ConfirmButtons buttons) = 0;
    // An error: stop icon, one "OK" button, titled with the application title.
    virtual void Error(const QString& text) = 0;
    // A question about subject, which may end while it is asked (a search
    // run): the box stands by near (just below it, or above it when there
    // is no room) rather than in the middle of the screen, and closes with
    // the answer No when subject is destroyed. True when the answer is Yes.
    virtual bool ConfirmAbout(const QString& text, ConfirmButtons buttons, QWidget* near,
                              QObject* subject) {
        (void)near;
        (void)subject;
        return Confirm(text, buttons);
    }
};

// The boxes in use: real QMessageBoxes unless a test installed others.
MessageBoxes& CurrentMessageBoxes();
// Installs boxes (not owned); nullptr restores the real ones.
void SetMessageBoxes(MessageBoxes* boxes);
