// The real message boxes, answered through their keys and close box: titles
// by kind, the buttons each kind offers, Yes as the default, and Esc or the
// close box giving No or Cancel.

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "ui/application_title.h"
#include "ui/message_boxes.h"

namespace {

// Drives modal boxes from inside their own event loop. Answer queues a callback and then calls the
// code that shows the box; that call blocks, its loop runs the callback, and the callback records
// the box in a ShownBox before giving the BoxAnswer that lets the call return. Both tests walk a
// table of cases through Answer and compare the record with what the case expects. The second also
// checks the value Confirm returns.
enum class BoxAnswer { Enter, Escape, CloseBox };

struct ShownBox {
    QString Title;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;  // sorted
    QString Default;
    QPoint Centre;
};

// Shows a box through show, answers it as told once it is up, and reports
// what it looked like.
ShownBox Answer(BoxAnswer answer, const std::function<void()>& show) {
    ShownBox shown;
    QObject answering;  // ends the wait should show return without a box
    // Has to be queued before show(), which does not return until the box is answered. The
    // reference captures hold because the callback runs while this frame is still waiting in
    // show().
    QTimer::singleShot(0, &answering, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box is up";
            return;
        }
        shown.Title = box->windowTitle();
        shown.Icon = box->icon();
        for (QAbstractButton* button : box->buttons()) shown.Buttons << button->text();
        // The order of the buttons can vary with the platform's style, so both sides of the
        // comparison are sorted.
        shown.Buttons.sort();
        if (box->defaultButton() != nullptr) shown.Default = box->defaultButton()->text();
        // Read before the answer, while the box is still up and placed.
        shown.Centre = box->frameGeometry().center();
        switch (answer) {
            case BoxAnswer::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case BoxAnswer::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case BoxAnswer::CloseBox:
                box->close();
                break;
        }
    });
    show();
    return shown;
}

TEST(MessageBoxes, NoticesWarningsAndErrorsHaveOneOkButton) {
    // A title unlike any fixed box title, so the Error case proves that its title comes from here.
    SetApplicationTitle(QStringLiteral("Annual Reports"));
    struct Case {
        std::function<void()> Show;
        const char* Title;
        QMessageBox::Icon Icon;
    };
    const Case cases[] = {
        {[] { CurrentMessageBoxes().Information(QStringLiteral("n")); }, "Information",
         QMessageBox::Information},
        {[] { CurrentMessageBoxes().Warning(QStringLiteral("w")); }, "Warning", QMessageBox::Warning},
        // The error box is the stop box, titled with the application title.
        {[] { CurrentMessageBoxes().Error(QStringLiteral("e")); }, "Annual Reports",
         QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        const ShownBox shown = Answer(BoxAnswer::Escape, c.Show);
        EXPECT_EQ(shown.Title, c.Title);
        EXPECT_EQ(shown.Icon, c.Icon) << c.Title;
        EXPECT_EQ(shown.Buttons, QStringList{"OK"}) << c.Title;
        EXPECT_EQ(shown.Default, "OK") << c.Title;
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        // Leaves room for rounding: 2 pixels off both across and down adds up to 4 and passes, 3
        // and 2 fails.
        EXPECT_LE((shown.Centre - screenCentre).manhattanLength(), 4) << c.Title;
    }
    // The title outlives this test, so it is set again for those that follow in the same process.
    SetApplicationTitle(QStringLiteral("volscout"));
}

TEST(MessageBoxes, QuestionsDefaultToYesAndEscapeGivesNoOrCancel) {
    struct Case {
        ConfirmButtons Buttons;
        BoxAnswer Answer;
        bool Yes;
    };
    const Case cases[] = {
        {ConfirmButtons::YesNo, BoxAnswer::Enter, true},
        {ConfirmButtons::YesNo, BoxAnswer::Escape, false},
        {ConfirmButtons::YesNo, BoxAnswer::CloseBox, false},
        {ConfirmButtons::YesCancel, BoxAnswer::Enter, true},
        {ConfirmButtons::YesCancel, BoxAnswer::Escape, false},
        {ConfirmButtons::YesCancel, BoxAnswer::CloseBox, false},
    };
    for (const Case& c : cases) {
        const bool yesNo = c.Buttons == ConfirmButtons::YesNo;
        // Starts as the opposite of the expected answer, so a Confirm whose result never arrives
        // fails the case.
        bool yes = !c.Yes;
        const ShownBox shown = Answer(c.Answer, [&] {
            yes = CurrentMessageBoxes().Confirm(QStringLiteral("Halt search now?"), c.Buttons);
        });
        const std::string which = std::string(yesNo ? "Yes/No" : "Yes/Cancel") + ", answer " +
                                  std::to_string(static_cast<int>(c.Answer));
        EXPECT_EQ(yes, c.Yes) << which;
        EXPECT_EQ(shown.Title, "Confirm") << which;
        EXPECT_EQ(shown.Icon, QMessageBox::Question) << which;
        // Sorted like the record: "&" comes before letters, giving "&No", "&Yes" for one kind and
        // "&Yes", "Cancel" for the other.
        QStringList buttons{"&Yes", yesNo ? "&No" : "Cancel"};
        buttons.sort();
        EXPECT_EQ(shown.Buttons, buttons) << which;
        EXPECT_EQ(shown.Default, "&Yes") << which;
    }
}

}  // namespace
