/*
 * Shows the program's modal messages and questions, and lets another implementation take their
 * place. Callers get the current one from CurrentMessageBoxes; the real one passes each kind of
 * message to ShowBox, which builds a box, blocks until it closes and reports whether Yes was
 * clicked. A question about a window's work is positioned by PlaceBeside when its box is shown.
 */
#include "ui/message_boxes.h"

#include "ui/application_title.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// A box centred on the primary screen, as every message of the program is. A
// message box takes its final size only as it is shown, so it is placed then.
// A box asking about a window's work stands by that window instead (near).
class CentredBox final : public QMessageBox {
public:
    CentredBox(Icon icon, const QString& title, const QString& text, QWidget* parent,
               QWidget* near)
        : QMessageBox(icon, title, text, NoButton, parent), m_near(near) {}

protected:
    void showEvent(QShowEvent* event) override {
        // Runs first so that the sizes used below are the final ones.
        QMessageBox::showEvent(event);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return;
        if (m_near == nullptr) {
            move(screen->geometry().center() - rect().center());
            return;
        }
        move(PlaceBeside(m_near->frameGeometry(), size(), screen->availableGeometry(), true));
    }

private:
    QPointer<QWidget> m_near;
};

int ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            ConfirmButtons* confirm, QWidget* near = nullptr, QObject* subject = nullptr) {
    CentredBox box(icon, title, text, near != nullptr ? near : QApplication::activeWindow(), near);
    box.setObjectName(QStringLiteral("messageBox"));
    // The question ends with what it asked about: answered No.
    if (subject != nullptr) {
        // Rejecting ends exec without a click on Yes, so the result is 0. With the box as context,
        // the connection goes when the box does, and a subject that lives longer never calls into
        // it.
        QObject::connect(subject, &QObject::destroyed, &box, [&box] { box.reject(); });
    }
    QPushButton* yes = nullptr;
    QPushButton* escape = nullptr;
    if (confirm) {
        yes = box.addButton(QCoreApplication::translate("MessageBoxes", "&Yes"),
                            QMessageBox::YesRole);
        escape = *confirm == ConfirmButtons::YesNo
                     ? box.addButton(QCoreApplication::translate("MessageBoxes", "&No"),
                                     QMessageBox::NoRole)
                     : box.addButton(QCoreApplication::translate("MessageBoxes", "Cancel"),
                                     QMessageBox::RejectRole);
        box.setDefaultButton(yes);
    } else {
        escape = box.addButton(QCoreApplication::translate("MessageBoxes", "OK"),
                               QMessageBox::AcceptRole);
        box.setDefaultButton(escape);
    }
    // Esc and the title bar's close button count as this button, so dismissing a question never
    // confirms it.
    box.setEscapeButton(escape);
    box.exec();
    // The null test matters for an OK box: yes is null there, and would equal a clickedButton that
    // is null too.
    return box.clickedButton() == yes && yes != nullptr ? 1 : 0;
}

class RealMessageBoxes final : public MessageBoxes {
public:
    void Information(const QString& text) override {
        ShowBox(QMessageBox::Information,
                QCoreApplication::translate("MessageBoxes", "Information"), text, nullptr);
    }
    void Warning(const QString& text) override {
        ShowBox(QMessageBox::Warning, QCoreApplication::translate("MessageBoxes", "Warning"), text,
                nullptr);
    }
    bool Confirm(const QString& text, ConfirmButtons buttons) override {
        return ShowBox(QMessageBox::Question,
                       QCoreApplication::translate("MessageBoxes", "Confirm"), text, &buttons) == 1;
    }
    void Error(const QString& text) override {
        ShowBox(QMessageBox::Critical, ApplicationTitle(), text, nullptr);
    }
    bool ConfirmAbout(const QString& text, ConfirmButtons buttons, QWidget* near,
                      QObject* subject) override {
        return ShowBox(QMessageBox::Question,
                       QCoreApplication::translate("MessageBoxes", "Confirm"), text, &buttons,
                       near, subject) == 1;
    }
};

RealMessageBoxes RealBoxes;
MessageBoxes* Installed = nullptr;

}  // namespace

MessageBoxes& CurrentMessageBoxes() {
    return Installed ? *Installed : RealBoxes;
}

// Keeps the pointer without owning it: boxes must outlive their use here, and null brings back the
// real ones.
void SetMessageBoxes(MessageBoxes* boxes) {
    Installed = boxes;
}

// Places the box 8 pixels below the window, or above it when it would pass the room's bottom. With
// the window's bottom at 999, a box 150 high starts at 1007 and ends at 1156; in a room ending at
// 1079 it moves above.
QPoint PlaceBeside(const QRect& window, const QSize& size, const QRect& room, bool centred) {
    const int left = centred ? window.center().x() - size.width() / 2 : window.left();
    QRect place(QPoint(left, window.bottom() + 8), size);
    if (place.bottom() > room.bottom()) place.moveBottom(window.top() - 8);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a box larger than the room starts at its left or top edge.
    place.moveLeft(std::clamp(place.left(), room.left(),
                              std::max(room.left(), room.right() - place.width())));
    place.moveTop(std::clamp(place.top(), room.top(),
                             std::max(room.top(), room.bottom() - place.height())));
    return place.topLeft();
}
