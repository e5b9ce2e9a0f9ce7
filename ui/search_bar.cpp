#include "ui/search_bar.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <utility>

#include "config/config_file.h"
#include "engine/search_run.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "ui/application_title.h"
#include "ui/config_editor.h"
#include "ui/error_boundary.h"

std::string ApplicationHelpFile = "volscout.hlp";
SearchBar* MainSearchBar = nullptr;

namespace {

constexpr const char* SettingsFileName = "volscout.ini";
constexpr const char* WindowPrefix = "mainwind";

std::function<void()> EditorOpener;
int PumpInterval = -1;  // -1: one displayed frame

QString Shown(const std::string& ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}
std::string Typed(const QString& text) {
    return Utf8ToAnsi(text.toStdString());
}

// The window's place and size as the settings store reads and writes them:
// Left and Top of the frame, Width and Height of the window with its menu bar.
class TWindowPlace final : public TWindowGeometry {
public:
    explicit TWindowPlace(QWidget& window) : m_window(window) {}
    int Left() const override { return m_window.x(); }
    int Top() const override { return m_window.y(); }
    int Width() const override { return m_window.width(); }
    int Height() const override { return m_window.height(); }
    void SetLeft(int value) override { m_window.move(value, m_window.y()); }
    void SetTop(int value) override { m_window.move(m_window.x(), value); }
    void SetWidth(int value) override { m_window.resize(value, m_window.height()); }
    void SetHeight(int value) override { m_window.resize(m_window.width(), value); }
    int ScreenWidth() const override { return ScreenSize().width(); }
    int ScreenHeight() const override { return ScreenSize().height(); }

private:
    static QSize ScreenSize() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize(800, 600);
    }
    QWidget& m_window;
};

// The Search button's glyph: the picture on the left while the button is
// enabled, the grey one on the right while it is disabled; the olive
// background shows the button through.
QIcon SearchGlyph() {
    QPixmap glyph(QStringLiteral(":/volscout/srchbut.xpm"));
    QIcon icon;
    if (glyph.isNull()) return icon;
    glyph.setMask(glyph.createMaskFromColor(QColor(128, 128, 0)));
    const int half = glyph.width() / 2;
    icon.addPixmap(glyph.copy(0, 0, half, glyph.height()), QIcon::Normal);
    icon.addPixmap(glyph.copy(half, 0, half, glyph.height()), QIcon::Disabled);
    return icon;
}

// Marks the window as running for as long as onSearchButtonClicked's run lasts, errors
// included.
class TRunningGuard {
public:
    explicit TRunningGuard(bool& running) : m_running(running) { m_running = true; }
    ~TRunningGuard() { m_running = false; }
    TRunningGuard(const TRunningGuard&) = delete;
    TRunningGuard& operator=(const TRunningGuard&) = delete;

private:
    bool& m_running;
};

}  // namespace

void SearchBar::setEditorOpener(std::function<void()> opener) {
    EditorOpener = std::move(opener);
}

void SearchBar::setPumpInterval(int milliseconds) {
    PumpInterval = milliseconds;
}

SearchBar::SearchBar(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("searchBar"));
    setWindowTitle(QStringLiteral("Kestrin Search"));
    setWindowIcon(QIcon(QStringLiteral(":/volscout/volscout.xpm")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    move(8, 82);
    resize(330, 94);
    createControls();
    qApp->installEventFilter(this);
    readCollection();
}

SearchBar::~SearchBar() {
    qApp->removeEventFilter(this);
    if (m_cursorSet) QGuiApplication::restoreOverrideCursor();
    if (MainSearchBar == this) MainSearchBar = nullptr;
}

void SearchBar::createControls() {
    mainMenu = menuBar();
    fileMenu = mainMenu->addMenu(QStringLiteral("&File"));
    lastSearchAction = fileMenu->addAction(QStringLiteral("&Last Search"));
    exitAction = fileMenu->addAction(QStringLiteral("E&xit"));
    scopeMenu = mainMenu->addMenu(QStringLiteral("&Scope"));
    scopeMenu->menuAction()->setVisible(false);
    allScopesAction = addScopeItem(QStringLiteral("&All"));
    allScopesAction->setChecked(true);
    optionsMenu = mainMenu->addMenu(QStringLiteral("&Options"));
    matchCaseAction = optionsMenu->addAction(QStringLiteral("&Match Case"));
    matchCaseAction->setCheckable(true);
    keepOnTopAction = optionsMenu->addAction(QStringLiteral("&Keep on Top"));
    keepOnTopAction->setCheckable(true);
    keepOnTopAction->setChecked(true);
    quickSearchAction = optionsMenu->addAction(QStringLiteral("&Quick Search"));
    quickSearchAction->setCheckable(true);
    helpAction = mainMenu->addAction(QStringLiteral("&Help"));

    auto* client = new QWidget(this);
    setCentralWidget(client);
    searchButton = new QPushButton(QStringLiteral("Search"), client);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setGeometry(8, 8, 81, 25);
    searchButton->setIcon(SearchGlyph());
    searchButton->setAutoDefault(false);
    searchButton->setDefault(
        true);  // drawn as the default button; Enter reaches it through key preview
    searchBox = new QLineEdit(client);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setGeometry(96, 8, 217, 24);
    searchBox->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    setTabOrder(searchBox, searchButton);
    searchBox->setFocus();

    connect(searchBox, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { onSearchTextChanged(); }); });
    connect(searchButton, &QPushButton::clicked, this, [this] {
        Guarded([this] { onSearchButtonClicked(); });
        // A close that arrived during the run is carried out once the run has
        // ended and any error of it has been shown.
        if (m_closePending && !m_running) {
            m_closePending = false;
            close();
        }
    });
    connect(fileMenu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { onFileMenuAboutToShow(); }); });
    connectMenuItem(lastSearchAction, [this] { onLastSearch(); });
    connectMenuItem(exitAction, [this] { onExit(); });
    connectMenuItem(matchCaseAction, [this] { onMatchCaseToggled(matchCaseAction); });
    connectMenuItem(keepOnTopAction, [this] { onKeepOnTopToggled(); });
    connectMenuItem(quickSearchAction, [this] { onQuickSearchToggled(); });
    connectMenuItem(helpAction, [this] { onHelp(); });
}

// A checkable QAction ticks or unticks itself before it reports the click;
// that is undone here, so that a tick changes only when a handler sets it.
void SearchBar::connectMenuItem(QAction* item, std::function<void()> handler) {
    connect(item, &QAction::triggered, this, [item, handler = std::move(handler)](bool checked) {
        if (item->isCheckable()) item->setChecked(!checked);
        Guarded(handler);
    });
}

QAction* SearchBar::addScopeItem(const QString& caption) {
    QAction* item = scopeMenu->addAction(caption);
    item->setCheckable(true);
    connectMenuItem(item, [this, item] { onScopeToggled(item); });
    return item;
}

QList<QAction*> SearchBar::scopeItems() const {
    return scopeMenu->actions();
}

// Each step that can fail runs on its own, so that an unreadable configuration
// still leaves the settings restored, and whatever fails, ScopePaths exists
// when the window can be closed. A working directory that is gone (removed
// since the program was started in it) leaves no collection, configuration or
// settings file to read: the window opens with its design values, and with
// the settings store never opened, closing it writes nothing.
void SearchBar::readCollection() {
    const bool located =
        Guarded([this] { DriveRoot = IncludeTrailingDelimiter(CurrentDirectory()); });
    ForceFolders(UserDataFolder());  // a failure shows when a page is written
    ScopePaths = TScopeMenu();
    if (!located || FindNameIgnoringCase(DriveRoot, ApplicationHelpFile).empty()) {
        helpAction->setVisible(false);
    }
    SearchConfig.FramePage = ResultsPagePath();
    if (located) readConfigurationAndSettings();
    searchButton->setEnabled(!searchBox->text().isEmpty());
}

void SearchBar::readConfigurationAndSettings() {
    Guarded([this] {
        const TConfigFile configFile = LoadSearchConfig(DriveRoot, SearchConfig);
        if (configFile.Title) {
            SetApplicationTitle(Shown(*configFile.Title));
            setWindowTitle(::ApplicationTitle());
        }
        ScopePaths = configFile.Scopes;
        for (const TScope& scope : ScopePaths.Items) addScopeItem(Shown(scope.Caption));
        if (ScopePaths.Visible) scopeMenu->menuAction()->setVisible(true);
    });

    Guarded([this] {
        // Stays set when the file exists but cannot be read.
        m_settingsUnread = true;
        const bool found = Settings.OpenSettings(SettingsFileName, DriveRoot);
        m_settingsUnread = false;
        if (!found) return;
        TWindowPlace place(*this);
        Settings.RestoreWindowPos(WindowPrefix, place);
        searchBox->setText(Shown(Settings.GetSetting("srchtext")));
        const QList<QAction*> items = scopeItems();
        for (int n = 0; n < items.size(); ++n) {
            items[n]->setChecked(Settings.GetSettingFlag("scope" + std::to_string(n)));
        }
        if (Settings.GetSettingFlag("case")) matchCaseAction->setChecked(true);
        if (Settings.GetSettingFlag("notontop")) {
            keepOnTopAction->setChecked(false);
            updateStayOnTop();
        }
        if (Settings.GetSettingFlag("qsearch")) quickSearchAction->setChecked(true);
    });
}

void SearchBar::updateStayOnTop() {
    const bool onTop = keepOnTopAction->isChecked();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Changing the flag hides the window (and on X11 makes a new one).
    const bool visible = isVisible();
    const bool active = isActiveWindow();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
    if (active) activateWindow();
}

void SearchBar::onSearchTextChanged() {
    searchButton->setEnabled(!searchBox->text().isEmpty());
}

void SearchBar::onSearchButtonClicked() {
    if (m_running) {
        // Halt, also while a halted run is still unwinding: a second run
        // must not start inside the first.
        StoppedFlag = true;
        return;
    }
    if (!StoppedFlag) {
        StoppedFlag = true;
        return;
    }
    TRunningGuard running(m_running);
    TSearchRun run(*this, SearchConfig, ScopePaths, DriveRoot, ResultsPagePath());
    run.Execute();
}

void SearchBar::onKeyPressed(int key) {
    if (key != Qt::Key_Escape || StoppedFlag) return;
    if (MessageBoxes().Confirm(QStringLiteral("Halt search now?"), TConfirmButtons::YesNo)) {
        StoppedFlag = true;
    }
}

void SearchBar::onKeyReleased(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_F7 || !modifiers.testFlag(Qt::ControlModifier)) return;
    if (FindNameIgnoringCase(DriveRoot, "volsccfg.hlp").empty()) return;
    if (EditorOpener) {
        EditorOpener();
    } else if (TheConfigEditor != nullptr) {
        TheConfigEditor->showModal();
    }
}

void SearchBar::layOutSearchBox() {
    searchBox->resize(centralWidget()->width() - searchBox->x() - searchButton->x(),
                      searchBox->height());
}

void SearchBar::onFileMenuAboutToShow() {
    lastSearchAction->setEnabled(FileExists(ResultsPagePath()));
}

void SearchBar::onLastSearch() {
    ShellOpen(SearchConfig.FramePage);
}

void SearchBar::onExit() {
    close();
}

void SearchBar::onMatchCaseToggled(QAction* sender) {
    sender->setChecked(!sender->isChecked());
}

void SearchBar::onKeepOnTopToggled() {
    keepOnTopAction->setChecked(!keepOnTopAction->isChecked());
    updateStayOnTop();
    searchButton->setText(QStringLiteral("Search"));
}

void SearchBar::onQuickSearchToggled() {
    quickSearchAction->setChecked(!quickSearchAction->isChecked());
}

void SearchBar::onScopeToggled(QAction* item) {
    item->setChecked(!item->isChecked());
    if (!item->isChecked()) return;
    const QList<QAction*> items = scopeItems();
    if (item->text() == QStringLiteral("&All")) {
        for (int n = 1; n < items.size(); ++n) items[n]->setChecked(false);
    } else {
        allScopesAction->setChecked(false);
    }
}

// The help file is handed to the desktop's opener, which shows its contents;
// an opener takes no topic ("Kestrin_Vol_Scout") beside a file, so the reader
// goes on to it from there.
void SearchBar::onHelp() {
    ShellOpen(PathIgnoringCase(DriveRoot, ApplicationHelpFile));
}

void SearchBar::saveSettingsOnClose() {
    putReaderSettings();
    // A settings file that exists but could not be read is left as it is
    // rather than replaced by this session's few values.
    if (!m_settingsUnread) Settings.CloseSettings();
    ScopePaths = TScopeMenu();
}

void SearchBar::saveReaderSettings() {
    putReaderSettings();
    if (!m_settingsUnread) Settings.SaveSettings();
}

void SearchBar::putReaderSettings() {
    TWindowPlace place(*this);
    Settings.SaveWindowPos(WindowPrefix, place);
    // During a run (the editor's Restart can come in the middle of one) the
    // box shows the run's progress; the reader's text is the one searched for.
    Settings.PutSetting("srchtext", Typed(m_busy ? m_rememberedText : searchBox->text()));
    const QList<QAction*> items = scopeItems();
    for (int n = 0; n < items.size(); ++n) {
        Settings.PutSettingFlag("scope" + std::to_string(n), items[n]->isChecked());
    }
    Settings.PutSettingFlag("case", matchCaseAction->isChecked());
    Settings.PutSettingFlag("notontop", !keepOnTopAction->isChecked());
    Settings.PutSettingFlag("qsearch", quickSearchAction->isChecked());
}

void SearchBar::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // The run still uses ScopePaths and the menus: halt it, and close
        // once it has ended (with its page and the window idle).
        StoppedFlag = true;
        m_closePending = true;
        event->ignore();
        return;
    }
    if (Guarded([this] { saveSettingsOnClose(); })) {
        event->accept();
    } else {
        event->ignore();
    }
}

void SearchBar::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Guarded([this] { layOutSearchBox(); });
}

// Key preview: keys meant for this window's controls reach the window's
// handlers first (key down, then the character, then key up). Keys for the
// menus, the editor and message boxes are theirs alone.
bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* receiver = static_cast<QWidget*>(watched);
        // Only the first delivery, to the focused control (or the window when
        // none has the focus); the later ones pass the key on to parents.
        QWidget* focus = QApplication::focusWidget();
        QWidget* first = focus != nullptr && focus->window() == this ? focus : this;
        if (receiver == first && receiver != mainMenu &&
            QApplication::activePopupWidget() == nullptr) {
            if (previewKey(receiver, static_cast<QKeyEvent*>(event))) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool SearchBar::previewKey(QWidget*, QKeyEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Enter clicks the default button, when it can be clicked.
            if (searchButton->isEnabled()) searchButton->click();
            return true;
        }
        if (key == Qt::Key_Escape) Guarded([this] { onKeyPressed(Qt::Key_Escape); });
        return false;
    }
    if (!event->isAutoRepeat()) {
        const int key = event->key();
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        Guarded([this, key, modifiers] { onKeyReleased(key, modifiers); });
    }
    return false;
}

// TSearchObserver ---------------------------------------------------------

void SearchBar::BeginBusy() {
    searchBox->selectAll();
    QGuiApplication::clipboard()->setText(searchBox->text());
    searchBox->deselect();
    if (!m_cursorSet) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    searchButton->setText(QStringLiteral("Halt"));
    setWindowTitle(::ApplicationTitle());
    m_rememberedText = searchBox->text();
    m_busy = true;
    m_boxHadFocus = searchBox->hasFocus();
    searchBox->setEnabled(false);
    searchBox->repaint();
    m_statusDirty = false;
    m_paintTimer.invalidate();
    m_pumpTimer.invalidate();
}

int SearchBar::frameInterval() const {
    if (PumpInterval >= 0) return PumpInterval;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal rate = screen ? screen->refreshRate() : 60.0;
    return rate >= 1.0 ? std::max(1, static_cast<int>(1000.0 / rate)) : 16;
}

// A status may change thousands of times a second: it is kept, and painted
// when a frame has passed since the last paint (or by the next pump).
void SearchBar::ShowStatus(const std::string& text) {
    m_status.assign(text);
    m_statusDirty = true;
    if (!m_paintTimer.isValid() || m_paintTimer.elapsed() >= frameInterval()) paintStatus();
}

// The status names a file as it is named on disk, in UTF-8.
void SearchBar::paintStatus() {
    searchBox->setText(QString::fromStdString(DisplayUtf8(m_status)));
    searchBox->repaint();
    m_statusDirty = false;
    m_paintTimer.start();
}

void SearchBar::SetCaption(const std::string& text) {
    setWindowTitle(Shown(text));
}

// Pumping costs a system call even with nothing waiting, so within one frame
// of the last pump nothing is done: a reader sees no difference, and a scan
// that pumps after every window of text is not slowed by it.
void SearchBar::UiPump() {
    if (m_pumpTimer.isValid() && m_pumpTimer.elapsed() < frameInterval()) return;
    if (m_statusDirty && (!m_paintTimer.isValid() || m_paintTimer.elapsed() >= frameInterval())) {
        paintStatus();
    }
    QCoreApplication::processEvents();
    m_pumpTimer.start();
}

void SearchBar::EndBusy() {
    m_statusDirty = false;
    searchBox->setText(m_rememberedText);
    m_busy = false;
    searchBox->setEnabled(true);
    if (m_boxHadFocus && isActiveWindow()) searchBox->setFocus();
    searchBox->repaint();
}

void SearchBar::Idle() {
    searchButton->setText(QStringLiteral("Search"));
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

std::string SearchBar::SearchBoxText() const {
    return Typed(searchBox->text());
}

std::string SearchBar::ApplicationTitle() const {
    return Typed(::ApplicationTitle());
}

bool SearchBar::MatchCase() const {
    return matchCaseAction->isChecked();
}

bool SearchBar::QuickSearch() const {
    return quickSearchAction->isChecked();
}

bool SearchBar::ScopeTicked(int index) const {
    const QList<QAction*> items = scopeItems();
    return index >= 0 && index < items.size() && items[index]->isChecked();
}
