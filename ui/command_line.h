#pragma once
// The search bar's command line: "volscout [FOLDER]", with --help and
// --version answered on standard output without a window. The program entry
// asks before the application object exists (so that no display is needed
// for either), and again for the folder once Qt has taken its own options.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Request { Search, Help, Version, Error };
    Request request = Request::Search;
    QString folder;  // the collection named, empty when none
    QString error;   // what is wrong, for Request::Error
};

// arguments: the words after the program's name. --help and --version win
// wherever they stand before "--"; a FOLDER must be an existing folder.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text --help prints.
QString CommandLineUsage();
