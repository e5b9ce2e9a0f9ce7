#pragma once
// The publisher's report in the windows: the problems the configuration
// reader found in VOLSCOUT.CFG. The search bar shows them once, in a notice
// beside it that blocks nothing, each time it reads a collection; the
// configuration editor lists them above the text, checked again as it is
// edited.

#include <QDialog>
#include <QString>

#include <vector>

#include "config/config_file.h"

class QLabel;
class QListWidget;
class QPushButton;

// "Line 3: message", or the message alone for the file as a whole.
QString ProblemText(const ConfigProblem& problem);

// Fills list with one item per problem; an item's Qt::UserRole holds its
// line (from 1; 0 for the whole file).
void FillProblemList(QListWidget& list, const std::vector<ConfigProblem>& problems);

// A notice beside the search bar, not modal, that does not take the keyboard
// from the bar: the reader goes on searching while it stands there.
class ConfigProblemsNotice : public QDialog {
    Q_OBJECT

public:
    explicit ConfigProblemsNotice(QWidget* bar);

    // Shows problems of the file at path, below the bar (above it when there
    // is no room), and raises it when already shown.
    void showProblems(const QString& path, const std::vector<ConfigProblem>& problems);

    QLabel* summary;
    QListWidget* problemList;
    QPushButton* closeButton;

private:
    void placeBesideBar();
    QWidget* m_bar;
};
