#pragma once
// SearchBar: the reader's search bar, the program's main window. It reads the
// publisher's configuration and the reader's settings when it is created,
// turns the Search button, Enter and Esc into search runs and halts, shows a
// run's progress as the run's TSearchObserver, and saves the settings when it
// closes. The program entry creates the one window, MainSearchBar.

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>
#include <string>

#include "config/settings_store.h"
#include "engine/search_config.h"
#include "engine/search_observer.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

// The application help file, named by the program entry, found in the working
// directory whatever the case of its name.
extern std::string ApplicationHelpFile;

class SearchBar : public QMainWindow, public TSearchObserver {
    Q_OBJECT

public:
    // Builds the controls and runs readCollection. An error in readCollection is shown
    // and the window is created all the same, and can be closed.
    explicit SearchBar(QWidget* parent = nullptr);
    ~SearchBar() override;

    // The controls, named as in the window's layout.
    QLineEdit* searchBox;
    QPushButton* searchButton;
    QMenuBar* mainMenu;
    QMenu* fileMenu;
    QAction* lastSearchAction;
    QAction* exitAction;
    QMenu* scopeMenu;
    QAction* allScopesAction;
    QMenu* optionsMenu;
    QAction* matchCaseAction;
    QAction* keepOnTopAction;
    QAction* quickSearchAction;
    QAction* helpAction;

    // What the window owns for the program's lifetime: the folder searches
    // start from (with a trailing separator), the publisher's configuration
    // (FramePage included), the scopes behind the Scope menu's items after
    // allScopesAction, and the reader's settings.
    std::string DriveRoot;
    TSearchConfig SearchConfig;
    TScopeMenu ScopePaths;
    TSettingsStore Settings;

    // The handlers. Errors leave them; the connections and events run each
    // one through Guarded, which shows the error.
    void readCollection();
    void saveSettingsOnClose();
    void onKeyPressed(int key);
    void onKeyReleased(int key, Qt::KeyboardModifiers modifiers);
    void layOutSearchBox();
    void updateStayOnTop();
    void onSearchTextChanged();
    void onSearchButtonClicked();
    void onFileMenuAboutToShow();
    void onLastSearch();
    void onExit();
    void onMatchCaseToggled(QAction* sender);
    void onKeepOnTopToggled();
    void onQuickSearchToggled();
    void onScopeToggled(QAction* item);
    void onHelp();

    // Puts the reader's settings into the store and writes the file, keeping
    // the store open: saveSettingsOnClose's writing, done early by the editor's Restart
    // so that the second copy reads this session's settings. Raises when the
    // file cannot be written.
    void saveReaderSettings();

    // The Scope menu's items, allScopesAction first.
    QList<QAction*> scopeItems() const;
    // A search run is in progress, halted or not.
    bool isRunning() const { return m_running; }

    // TSearchObserver.
    void BeginBusy() override;
    void ShowStatus(const std::string& text) override;
    void SetCaption(const std::string& text) override;
    void UiPump() override;
    void EndBusy() override;
    void Idle() override;
    std::string SearchBoxText() const override;
    std::string ApplicationTitle() const override;
    bool MatchCase() const override;
    bool QuickSearch() const override;
    bool ScopeTicked(int index) const override;

    // Ctrl+F7 shows the configuration editor through this; by default the
    // program's TheConfigEditor, modally. Tests install a recorder; an empty one
    // restores the default.
    static void setEditorOpener(std::function<void()> opener);
    // The least time between two pumps of a run, and between two paints of
    // its progress; by default one displayed frame. Tests set 0.
    static void setPumpInterval(int milliseconds);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // readCollection's steps 6 and 7: LoadSearchConfig with the Scope menu, then
    // the settings store and the restore.
    void readConfigurationAndSettings();
    // The reader's settings as saveSettingsOnClose puts them into the store.
    void putReaderSettings();
    void connectMenuItem(QAction* item, std::function<void()> handler);
    QAction* addScopeItem(const QString& caption);
    // Key preview: true when the key must go no further.
    bool previewKey(QWidget* receiver, QKeyEvent* event);
    void paintStatus();
    int frameInterval() const;

    bool m_running = false;         // inside onSearchButtonClicked's run
    bool m_busy = false;            // the search box shows a run's status
    bool m_closePending = false;    // a close arrived during the run
    bool m_settingsUnread = false;  // the settings file existed but could not be read
    bool m_cursorSet = false;
    bool m_boxHadFocus = false;
    QString m_rememberedText;
    std::string m_status;  // the latest status, awaiting its paint
    bool m_statusDirty = false;
    QElapsedTimer m_paintTimer;
    QElapsedTimer m_pumpTimer;
};

// The program's main window, created by the program entry.
extern SearchBar* MainSearchBar;
