/*
 * Settles which folder a start searches and keeps the recent list in an INI file. StartFolder
 * tries the named folder, then the working directory, and reads the list and asks through
 * ChooseCollectionFolder only for a start at home. List and Add each open the settings anew, and
 * StartFolder itself adds nothing to the list.
 */
#include "ui/collections.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace {

std::function<QString(QWidget*, const QString&)> Chooser;

// Read afresh each time, so that a changed $XDG_CONFIG_HOME counts.
QString RecentFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/volscout/recent.ini");
}

// Makes spellings of one folder comparable as text: "/a/b/" and "/a/c/../b" both give "/a/b".
// Symbolic links are not resolved.
QString Normalised(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

}  // namespace

QString ChooseCollectionFolder(QWidget* parent, const QString& start) {
    if (Chooser) return Chooser(parent, start);
    // Qt's own dialog: a platform theme's native one could open below the
    // stay-on-top bar, out of the program's reach.
    return QFileDialog::getExistingDirectory(
        parent, QCoreApplication::translate("RecentCollections", "Open Collection"), start,
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

void SetCollectionChooser(std::function<QString(QWidget*, const QString&)> chooser) {
    Chooser = std::move(chooser);
}

QStringList RecentCollections::List() {
    QSettings settings(RecentFile(), QSettings::IniFormat);
    QStringList list = settings.value(QStringLiteral("collections")).toStringList();
    list.removeAll(QString());
    return list.mid(0, MaxRecent);
}

void RecentCollections::Add(const QString& folder) {
    const QString path = Normalised(folder);
    QStringList list = List();
    // Removing before prepending moves a known folder to the front instead of listing it twice.
    list.removeAll(path);
    list.prepend(path);
    QSettings settings(RecentFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("collections"), list.mid(0, MaxRecent));
}

QString StartFolder(const QString& named, const QString& workingDirectory) {
    if (!named.isEmpty()) return Normalised(named);
    if (Normalised(workingDirectory) != Normalised(QDir::homePath())) return workingDirectory;
    const QStringList recent = RecentCollections::List();
    const QString chosen =
        ChooseCollectionFolder(nullptr, recent.isEmpty() ? QDir::homePath() : recent.first());
    // A cancelled choice must skip Normalised, which would turn the empty string into the working
    // directory.
    return chosen.isEmpty() ? QString() : Normalised(chosen);
}
