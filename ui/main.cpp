// volscout: the reader's search bar. Sets the application title and help
// file, creates the main window and the hidden configuration editor, and runs
// the event loop until the main window closes.

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QUrl>

#include <string>

#include "platform/shell.h"
#include "ui/application_title.h"
#include "ui/config_editor.h"
#include "ui/search_bar.h"

namespace {

// The shell's "open" through the desktop's services; a configured frame page
// may be a URL, anything else is a file.
void OpenWithDesktop(const std::string& target) {
    if (target.find("://") != std::string::npos) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(target)));
    } else {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(target.c_str())));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/volscout/volscout.xpm")));
    SetShellOpener(OpenWithDesktop);
    SetApplicationTitle(QStringLiteral("Kestrin Search"));
    ApplicationHelpFile = "volscout.hlp";
    SearchBar mainWindow;
    MainSearchBar = &mainWindow;
    ConfigEditor editor(&mainWindow);
    TheConfigEditor = &editor;
    mainWindow.show();
    const int status = application.exec();
    TheConfigEditor = nullptr;
    MainSearchBar = nullptr;
    return status;
}
