#pragma once
// TEditConfig: the publisher's configuration editor, created hidden at start-up
// and shown modally from the main window with Ctrl+F7 when "volsccfg.hlp" is
// present. (An empty window for now: editing, colours, save and restart come
// with the editor itself.)

#include <QDialog>

class TEditConfig : public QDialog {
    Q_OBJECT

public:
    // mainWindow is the window that Restart hides and closes.
    explicit TEditConfig(QWidget* mainWindow);

    // Shows the editor modally; returns when it is hidden again.
    void ShowModal();

private:
    QWidget* m_mainWindow;
};

// The program's one editor, created by the program entry.
extern TEditConfig* EditConfig;
