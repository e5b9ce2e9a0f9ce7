// volscout: the reader's search bar. Sets the application title and help
// file, creates the main window and the hidden configuration editor, and runs
// the event loop until the main window closes.

#include <QApplication>

#include "ui/application_title.h"
#include "ui/edit_config.h"
#include "ui/kr_cd.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetApplicationTitle(QStringLiteral("Kestrin Search"));
    ApplicationHelpFile = "volscout.hlp";
    TKR_CD mainWindow;
    KR_CD = &mainWindow;
    TEditConfig editor(&mainWindow);
    EditConfig = &editor;
    mainWindow.show();
    const int status = application.exec();
    EditConfig = nullptr;
    KR_CD = nullptr;
    return status;
}
