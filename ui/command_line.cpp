/*
 * Turns the argument words into one request, in two passes. The first looks only for help and
 * version; the second checks the words in order and stops at the first error. The words must come
 * without the program's name, which would be taken for a folder.
 */
#include "ui/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    // A pass of its own lets help win over errors before it: "--bad -h" gives Help. Words after
    // "--" are left to the second pass.
    for (const QString& word : arguments) {
        if (word == QLatin1String("--")) break;
        if (word == QLatin1String("-h") || word == QLatin1String("--help")) {
            line.request = CommandLine::Request::Help;
            return line;
        }
        if (word == QLatin1String("-V") || word == QLatin1String("--version")) {
            line.request = CommandLine::Request::Version;
            return line;
        }
    }
    bool optionsEnded = false;
    for (const QString& word : arguments) {
        if (!optionsEnded && word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is no option and goes on to the folder checks.
        if (!optionsEnded && word.startsWith(QLatin1Char('-')) && word.size() > 1) {
            line.request = CommandLine::Request::Error;
            line.error = QCoreApplication::translate("CommandLine", "unknown option %1").arg(word);
            return line;
        }
        // An empty folder means none yet, since the check below refuses an empty word. On an error
        // here the first folder stays set, so request has to be read before folder.
        if (!line.folder.isEmpty()) {
            line.request = CommandLine::Request::Error;
            line.error = QCoreApplication::translate("CommandLine", "one folder only, not also %1")
                             .arg(word);
            return line;
        }
        if (!QFileInfo(word).isDir()) {
            line.request = CommandLine::Request::Error;
            line.error = QCoreApplication::translate("CommandLine", "not a folder: %1").arg(word);
            return line;
        }
        line.folder = word;
    }
    // With no folder named, folder is still empty, which StartFolder takes as leave to use the
    // working directory.
    return line;
}

QString CommandLineUsage() {
    return QCoreApplication::translate(
        "CommandLine",
        "Usage: volscout [FOLDER]\n"
        "Searches the HTML documents of the collection in FOLDER for a word or phrase\n"
        "and opens a page of the documents found in the browser. Without FOLDER it\n"
        "searches the working directory; started in the home folder, it asks which\n"
        "folder to search. The collection's VOLSCOUT.CFG sets its title and scopes.\n"
        "\n"
        "  -h, --help     print this help and exit\n"
        "  -V, --version  print the version and exit\n");
}
