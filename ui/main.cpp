// volscout: the reader's search bar. Answers --help and --version, settles
// which collection to search (the folder named, the working directory, or the
// reader's choice when started in the home folder), sets the application title
// and help file, creates the main window and its hidden configuration editor,
// and runs the event loop until the main window closes.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QUrl>

#include <cstdio>
#include <string>

#include "platform/shell.h"
#include "translations/reader_language.h"
#include "ui/application_title.h"
#include "ui/collections.h"
#include "ui/command_line.h"
#include "ui/config_editor.h"
#include "ui/search_bar.h"

namespace {

// The shell's "open" through the desktop's services; a configured frame page
// may be a URL, anything else is a file. A search run opens its page from its
// own thread: the desktop's services are asked on the window's thread.
void OpenWithDesktop(const std::string& target) {
    const QUrl url = target.find("://") != std::string::npos
                         ? QUrl(QString::fromStdString(target))
                         : QUrl::fromLocalFile(QFile::decodeName(target.c_str()));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [url] { QDesktopServices::openUrl(url); },
        Qt::AutoConnection);
}

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int n = 1; n < argc; ++n) arguments << QString::fromLocal8Bit(argv[n]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Answers --help and --version; -1 when the program goes on.
int AnswerRequest(const CommandLine& line) {
    switch (line.request) {
        case CommandLine::Request::Help:
            Print(stdout, CommandLineUsage());
            return 0;
        case CommandLine::Request::Version:
            Print(stdout, QStringLiteral("volscout " VOLSCOUT_VERSION "\n"));
            return 0;
        case CommandLine::Request::Error:
            Print(stderr, QStringLiteral("volscout: %1\n").arg(line.error) +
                              QCoreApplication::translate("main", "Try \"volscout --help\".") +
                              QLatin1Char('\n'));
            return 2;
        case CommandLine::Request::Search:
            break;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any display is needed; Qt's own options are still among the
    // words, so only these two requests count here.
    const CommandLine early = ParseCommandLine(Arguments(argc, argv));
    if (early.request == CommandLine::Request::Help ||
        early.request == CommandLine::Request::Version) {
        const QCoreApplication application(argc, argv);
        InstallReaderLanguage();
        return AnswerRequest(early);
    }

    QApplication application(argc, argv);
    InstallReaderLanguage();
    const CommandLine line = ParseCommandLine(QApplication::arguments().mid(1));
    if (const int status = AnswerRequest(line); status >= 0) return status;

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/volscout/volscout.xpm")));
    const QString folder = StartFolder(line.folder, QDir::currentPath());
    if (folder.isEmpty()) return 0;  // the reader chose no collection
    // The collection is the working directory from here on: its
    // configuration, settings and help files are found there, and a restart
    // from the editor starts there.
    if (!QDir::setCurrent(folder)) {
        Print(
            stderr,
            QStringLiteral("volscout: %1\n")
                .arg(
                    QCoreApplication::translate("main", "cannot enter the folder %1").arg(folder)));
        return 2;
    }
    RecentCollections::Add(QDir::currentPath());

    SetShellOpener(OpenWithDesktop);
    SetApplicationTitle(DefaultApplicationTitle());
    ApplicationHelpFile = "volscout.hlp";
    SearchBar mainWindow;
    ConfigEditor editor(&mainWindow);
    SearchBar::setEditorOpener([&editor] { editor.showModal(); });
    mainWindow.show();
    const int status = application.exec();
    SearchBar::setEditorOpener(nullptr);
    return status;
}
