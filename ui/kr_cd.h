#pragma once
// TKR_CD: the reader's search bar, the program's main window. It reads the
// publisher's configuration and the reader's settings when it is created,
// turns the Search button, Enter and Esc into search runs and halts, shows a
// run's progress as the run's TSearchObserver, and saves the settings when it
// closes. The program entry creates the one window, KR_CD.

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

class TKR_CD : public QMainWindow, public TSearchObserver {
    Q_OBJECT

public:
    // Builds the controls and runs FormCreate. An error in FormCreate is shown
    // and the window is created all the same, and can be closed.
    explicit TKR_CD(QWidget* parent = nullptr);
    ~TKR_CD() override;

    // The controls, named as in the window's layout.
    QLineEdit* Edit1;
    QPushButton* SrchBut;
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* LastSearch1;
    QAction* Exit1;
    QMenu* Scope1;
    QAction* All1;
    QMenu* Options1;
    QAction* MatchCase1;
    QAction* KeeponTop1;
    QAction* QuickSearch1;
    QAction* Help1;

    // What the window owns for the program's lifetime: the folder searches
    // start from (with a trailing separator), the publisher's configuration
    // (FramePage included), the scopes behind the Scope menu's items after
    // All1, and the reader's settings.
    std::string DriveRoot;
    TSearchConfig SearchConfig;
    TScopeMenu ScopePaths;
    TSettingsStore Settings;

    // The handlers. Errors leave them; the connections and events run each
    // one through Guarded, which shows the error.
    void FormCreate();
    void FormClose();
    void FormKeyPress(int key);
    void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void FormResize();
    void UpdateTopState();
    void Edit1Change();
    void SrchButClick();
    void File1Click();
    void LastSearch1Click();
    void Exit1Click();
    void Kestrin1Click(QAction* sender);
    void KeeponTop1Click();
    void QuickSearch1Click();
    void ScopeMenuClick(QAction* item);
    void Help1Click();

    // Puts the reader's settings into the store and writes the file, keeping
    // the store open: FormClose's writing, done early by the editor's Restart
    // so that the second copy reads this session's settings. Raises when the
    // file cannot be written.
    void SaveReaderSettings();

    // The Scope menu's items, All1 first.
    QList<QAction*> ScopeItems() const;
    // A search run is in progress, halted or not.
    bool Running() const { return m_running; }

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
    // program's EditConfig, modally. Tests install a recorder; an empty one
    // restores the default.
    static void SetEditorOpener(std::function<void()> opener);
    // The least time between two pumps of a run, and between two paints of
    // its progress; by default one displayed frame. Tests set 0.
    static void SetPumpInterval(int milliseconds);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // FormCreate's steps 6 and 7: LoadSearchConfig with the Scope menu, then
    // the settings store and the restore.
    void ReadConfigurationAndSettings();
    // The reader's settings as FormClose puts them into the store.
    void PutReaderSettings();
    void ConnectMenuItem(QAction* item, std::function<void()> handler);
    QAction* AddScopeItem(const QString& caption);
    // Key preview: true when the key must go no further.
    bool PreviewKey(QWidget* receiver, QKeyEvent* event);
    void PaintStatus();
    int FrameInterval() const;

    bool m_running = false;         // inside SrchButClick's run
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
extern TKR_CD* KR_CD;
