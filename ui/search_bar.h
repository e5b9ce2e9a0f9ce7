#pragma once
// SearchBar: the reader's search bar, the program's main window. It reads the
// collection's configuration and the reader's settings when it is created or
// another collection is opened, turns the Search button, Enter and Esc into
// search runs and halts, shows a run's progress and outcome, and saves the
// settings when it closes. A run goes on a thread of its own (SearchWorker)
// with a request made of the window's text and ticks as they stand when the
// search starts; the window's thread only paints and handles input meanwhile.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings_store.h"
#include "engine/search_config.h"
#include "ui/config_editor_host.h"
#include "ui/index_build_worker.h"
#include "ui/search_worker.h"

class ConfigProblemsNotice;
class SearchSession;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The application help file, named by the program entry, found in the working
// directory whatever the case of its name.
extern std::string ApplicationHelpFile;

class SearchBar : public QMainWindow, public ConfigEditorHost {
    Q_OBJECT

public:
    // Builds the controls and reads the collection in the working directory.
    // An error while reading is shown and the window is created all the same,
    // and can be closed.
    explicit SearchBar(QWidget* parent = nullptr);
    ~SearchBar() override;

    // The controls; tests find them by these object names as well.
    QLineEdit* searchBox;
    QPushButton* searchButton;
    QLabel* statusLine;  // progress during a run, then its outcome and the options on
    QMenu* fileMenu;
    QAction* openCollectionAction;
    QMenu* recentMenu;
    QAction* buildIndexAction;
    QAction* lastSearchAction;
    QAction* exitAction;
    QMenu* scopeMenu;
    QAction* allScopesAction;
    QMenu* optionsMenu;
    QAction* matchCaseAction;
    QAction* matchAccentsAction;
    QAction* keepOnTopAction;
    QAction* quickSearchAction;
    QAction* wholeWordsAction;
    QAction* allWordsAction;
    QAction* useIndexAction;
    QAction* helpAction;  // on the menu bar; shown when the help file exists
    // Keys of the window itself: F1 (help, also without a help file), Esc
    // (ask to halt a run), Ctrl+F7 (the configuration editor).
    QAction* helpKeyAction;
    QAction* haltAction;
    QAction* configEditorAction;

    // What the window owns: the folder searches start from (with a trailing
    // separator), the publisher's configuration (FramePage included), the
    // scopes behind the Scope menu's items after allScopesAction, and the
    // reader's settings.
    std::string DriveRoot;
    SearchConfig Config;
    ScopeMenu ScopePaths;
    SettingsStore Settings;

    // Makes folder the collection searched, as if the program had been started
    // in it: the reader's settings of the collection left are saved (an error
    // is shown, and the switch goes on), then the new collection's
    // configuration, scopes, title and ticks take effect; the search text and
    // the window's place stay. Raises when folder cannot be entered. Nothing
    // happens during a run.
    void openCollection(const QString& folder);

    // The handlers. Errors leave them; the connections run each one through
    // Guarded, which shows the error.
    void updateStayOnTop();
    void onSearchTextChanged();
    void onSearchButtonClicked();
    void onEscape();
    void onConfigEditorKey();
    void onFileMenuAboutToShow();
    void onRecentMenuAboutToShow();
    void onOpenCollection();
    void onLastSearch();
    void onBuildIndex();
    void onExit();
    void onKeepOnTopToggled();
    void onOptionToggled();
    void onScopeToggled(QAction* item, bool checked);
    void onHelp();

    // ConfigEditorHost: the settings written early by the editor's Restart.
    void saveReaderSettings() override;
    // A search run or an index build is in progress, halted or not: from the
    // Search click (or Build Index) until the window has handled its end (the
    // run's page written, or the build's outcome shown, and any error).
    bool isRunning() const override { return m_run != nullptr || m_build != nullptr; }

    // The Scope menu's items, allScopesAction first.
    QList<QAction*> scopeItems() const;

    // The problems found in the collection's VOLSCOUT.CFG when it was read,
    // and the notice that showed them (null until it has).
    const std::vector<ConfigProblem>& configProblems() const { return m_configProblems; }
    ConfigProblemsNotice* configProblemsNotice() const { return m_problemsNotice; }

    // How many threads scan a run's documents: the settings' "workers", or
    // one per core when it is 0 or absent.
    int scanWorkers() const { return m_workers; }

    // Ctrl+F7 shows the configuration editor through this; the program entry
    // sets it, tests install a recorder. With none, Ctrl+F7 does nothing.
    static void setEditorOpener(std::function<void()> opener);
    // The least time between two paints of a run's progress; by default one
    // displayed frame, and at least 50 ms. Tests set 0.
    static void setPaintInterval(int milliseconds);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void createKeys();
    void describeForAccessibility();
    // Reads the collection in the working directory: DriveRoot, the
    // configuration with the Scope menu, then the settings store and the
    // restore (the search text and the window's place only when
    // restoreTextAndPlace).
    void readCollection(bool restoreTextAndPlace);
    void readConfigurationAndSettings(bool restoreTextAndPlace);
    // Forgets the collection read: design title, Scope menu with All only,
    // default configuration, a closed settings store.
    void forgetCollection();
    void saveSettingsOnClose();
    // The reader's settings as the close puts them into the store.
    void putReaderSettings();
    void connectGuarded(QAction* action, std::function<void()> handler);
    QAction* addScopeItem(const QString& caption);
    void returnFocusFromMenuBar();
    // The run's reports, on the window's thread.
    void onRunBusy();
    void onRunProgressed();
    void onRunBusyEnded();
    void onRunOutcome(const QString& outcome);
    void onFramePageRefused(const QString& reason);
    void onRunIdle();
    void onRunFinished(const QString& error);
    // Asks the run to halt; it ends within a few milliseconds.
    void haltRun();
    // The build's reports, on the window's thread, and its halt: the index
    // in place stays as it was.
    void onBuildFinished(const QString& error);
    void paintBuildProgress();
    void haltBuild();
    // The busy look of a run or a build: the box shows its progress, the
    // button halts; and the look at rest again.
    void enterBusyLook();
    void leaveBusyLook();
    SearchRequest makeRequest() const;
    void paintProgress();
    // The outcome so far ("found 3") in the caption, after the title.
    void showOutcome(const QString& outcome);
    int frameInterval() const;
    // The status line: the run's progress while busy, else the last outcome
    // (or the collection searched) and the options that are on.
    void updateStatusLine();
    void showStatusLine(const QString& text, bool announce);
    // The captions of the scopes ticked, when the Scope menu shows and All is
    // not ticked: the reader sees what the next search covers.
    QString tickedScopes() const;
    // The search box's text as a search takes it, blanks at either end dropped.
    QString searchText() const;
    // The last search of this collection found nothing, so it wrote no page.
    bool lastSearchFoundNothing() const;
    void showConfigProblems();

    std::unique_ptr<SearchWorker> m_run;  // the run in progress
    // The collection's index and listing, kept from search to search.
    std::shared_ptr<SearchSession> m_searchSession;
    bool m_closePending = false;          // a close arrived during the run
    bool m_settingsUnread = false;        // the settings file existed but could not be read
    int m_workers = 1;
    bool m_cursorSet = false;
    bool m_boxHadFocus = false;
    // The search box shows the run's progress, and the reader's text is this.
    bool m_showingProgress = false;
    QString m_searchedText;
    QTimer m_paintTimer;  // a paint of progress put off to the next frame
    QElapsedTimer m_lastPaint;
    QElapsedTimer m_announceTimer;

    // What the status line tells of the current or last run.
    SearchProgress m_progress;
    bool m_haltAsked = false;
    QString m_outcome;  // "found 12", "not found"; empty before the first run

    // The index build in progress, how far it is, and what the last one
    // did (until a search runs); the reader's text, which the box gives
    // back when the build ends.
    std::unique_ptr<IndexBuildWorker> m_build;
    IndexBuildState m_buildProgress;
    QString m_buildOutcome;
    QString m_boxText;

    // The publisher's report on the collection's configuration.
    std::vector<ConfigProblem> m_configProblems;
    std::string m_configName;
    ConfigProblemsNotice* m_problemsNotice = nullptr;
    bool m_textIsBlank = false;  // the box holds blanks alone
};
