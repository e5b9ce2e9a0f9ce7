#pragma once
// Which collection the reader searches: the folder chooser that File > Open
// Collection and a start in the home folder ask with, and the list of recent
// collections kept in the reader's own configuration (not in a collection's
// "volscout.ini", which belongs to that collection).

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Asks the reader for a folder, starting at start; empty when cancelled.
QString ChooseCollectionFolder(QWidget* parent, const QString& start);
// Replaces the chooser (tests answer from a script); an empty one restores
// the file dialog.
void SetCollectionChooser(std::function<QString(QWidget* parent, const QString& start)> chooser);

// The collections opened last, most recent first, at most MaxRecent; kept in
// "volscout/recent.ini" under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config).
class RecentCollections {
public:
    static constexpr int MaxRecent = 8;
    static QStringList List();
    // Puts folder (made absolute, without a trailing separator) first.
    static void Add(const QString& folder);
};

// The folder a start of the program searches. The folder named on the command
// line wins; else the working directory, unless that is the home folder (a
// start from the desktop's menu), where searching would walk every file the
// reader owns: the reader is asked instead, starting at the most recent
// collection. Empty when the reader cancels.
QString StartFolder(const QString& named, const QString& workingDirectory);
