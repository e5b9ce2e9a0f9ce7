#include "ui/message_boxes.h"

#include "ui/application_title.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// A box centred on the primary screen, as every message of the program is. A
// message box takes its final size only as it is shown, so it is placed then.
class CentredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().center() - rect().center());
        }
    }
};

int ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            ConfirmButtons* confirm) {
    CentredBox box(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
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
    box.setEscapeButton(escape);
    box.exec();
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
};

RealMessageBoxes RealBoxes;
MessageBoxes* Installed = nullptr;

}  // namespace

MessageBoxes& CurrentMessageBoxes() {
    return Installed ? *Installed : RealBoxes;
}

void SetMessageBoxes(MessageBoxes* boxes) {
    Installed = boxes;
}
