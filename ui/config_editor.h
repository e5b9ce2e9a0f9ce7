#pragma once
// ConfigEditor: the publisher's configuration editor. Created hidden at start-up
// and shown modally by the main window (Ctrl+F7, when "volsccfg.hlp" is
// present), it edits "VOLSCOUT.CFG" in the working directory as text, picks the
// two page colours, saves, and restarts the program with the new configuration.

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <string>

#include "config/config_file.h"
#include "ui/config_editor_host.h"
#include "ui/memo_lines.h"

class QAction;
class QColorDialog;
class QKeyEvent;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

class ConfigEditor : public QDialog {
    Q_OBJECT

public:
    // The largest configuration file loaded into the memo: a real one is a few
    // hundred bytes, and a megabyte still lays out and wraps at once.
    static constexpr std::uintmax_t MemoCapacity = 1024 * 1024;

    // mainWindow is the window that Restart hides and closes, and the parent
    // the editor opens above; when it is a ConfigEditorHost, Restart writes
    // its settings before the second copy starts.
    explicit ConfigEditor(QWidget* mainWindow);

    // Shows the editor modally; returns when it is hidden again. Centred on the
    // screen the first time; later showings leave it where it last stood. The
    // editor and its colour dialog stay on top when the main window does, and
    // fit on the screen.
    void showModal();

    // The controls, named as in the window's layout.
    QMenuBar* mainMenu;
    QMenu* fileMenu;
    QAction* saveAction;
    QAction* saveAndRestartAction;
    QAction* cancelAction;
    QMenu* coloursMenu;
    QAction* backgroundColourAction;
    QAction* textColourAction;
    QAction* helpAction;
    QWidget* buttonPanel;
    QPushButton* saveButton;
    QPushButton* restartButton;
    QPushButton* cancelButton;
    QPushButton* helpButton;
    QListWidget* problemList;  // the text's problems; hidden when there are none
    QPlainTextEdit* configText;
    QColorDialog* colourDialog;

    // The handlers. Errors leave them; the connections run each one through
    // Guarded, which shows the error.
    void loadConfigFile();
    void onSave();
    void onRestart();
    void onCancel();
    void onHelp();
    void onKeyReleased(int key);
    void onBackgroundColour();
    void onTextColour();
    // Lists the problems of the text as it stands.
    void checkConfiguration();
    void onProblemActivated(int line);

    struct KeywordLine {
        std::string Value;  // upper-cased, code page
        int Index = -1;     // displayed line, from 0; -1 when none was found
        MemoLine Line;     // that line, for the replacement that follows
    };
    // The first displayed line of the memo that begins, in ASCII upper case,
    // with key + "=" (key in upper case).
    KeywordLine seekKeyword(const std::string& key);
    // Lets the reader pick the colour of key's line with the colour dialog,
    // starting from its value or, when it has none, from fallback; replaces the
    // line, or appends one, unless the dialog is cancelled.
    void pickColour(const std::string& key, const std::string& fallback);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void hideCustomColours();
    void describeForAccessibility();
    void keepAboveMainWindow(QWidget& window);
    void fitColourDialog();
    // Writes the memo to the configuration file, in its line breaks and
    // encoding; raises on failure.
    void saveFile();
    // No edits, or the publisher agrees to lose them.
    bool mayDiscardEdits();
    // Writes the main window's settings file before the second copy starts.
    void saveReaderSettings();
    // Restart's last step: closes the main window and ends this copy.
    void closeMainWindowAndEnd();
    bool mainWindowRunning() const;
    bool deliverMainWindowClose(QEvent* event);
    // Key preview: Esc and F1 act on their release. Returns true when the
    // event must go no further.
    bool previewKey(QKeyEvent* event);

    QWidget* m_mainWindow;
    ConfigEditorHost* m_host;  // the main window, when it is one
    bool m_placed = false;
    // Restart has asked the main window to close; this copy ends once it has.
    bool m_endOnMainWindowClose = false;
    // Esc and F1 pressed while the editor had the keyboard, not yet released.
    bool m_escapeDown = false;
    bool m_f1Down = false;
    // How the file loaded last writes its lines, kept when it is saved.
    std::string m_lineBreak = "\r\n";
    ConfigEncoding m_encoding = ConfigEncoding::CodePage;
    QTimer m_checkTimer;
};
