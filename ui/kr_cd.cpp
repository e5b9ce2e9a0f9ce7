#include "ui/kr_cd.h"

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
#include "ui/edit_config.h"
#include "ui/error_boundary.h"

std::string ApplicationHelpFile = "volscout.hlp";
TKR_CD* KR_CD = nullptr;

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

// Marks the window as running for as long as SrchButClick's run lasts, errors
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

void TKR_CD::SetEditorOpener(std::function<void()> opener) {
    EditorOpener = std::move(opener);
}

void TKR_CD::SetPumpInterval(int milliseconds) {
    PumpInterval = milliseconds;
}

TKR_CD::TKR_CD(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("KR_CD"));
    setWindowTitle(QStringLiteral("Kestrin Search"));
    setWindowIcon(QIcon(QStringLiteral(":/volscout/volscout.xpm")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    move(8, 82);
    resize(330, 94);
    CreateControls();
    qApp->installEventFilter(this);
    FormCreate();
}

TKR_CD::~TKR_CD() {
    qApp->removeEventFilter(this);
    if (m_cursorSet) QGuiApplication::restoreOverrideCursor();
    if (KR_CD == this) KR_CD = nullptr;
}

void TKR_CD::CreateControls() {
    MainMenu1 = menuBar();
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    LastSearch1 = File1->addAction(QStringLiteral("&Last Search"));
    Exit1 = File1->addAction(QStringLiteral("E&xit"));
    Scope1 = MainMenu1->addMenu(QStringLiteral("&Scope"));
    Scope1->menuAction()->setVisible(false);
    All1 = AddScopeItem(QStringLiteral("&All"));
    All1->setChecked(true);
    Options1 = MainMenu1->addMenu(QStringLiteral("&Options"));
    MatchCase1 = Options1->addAction(QStringLiteral("&Match Case"));
    MatchCase1->setCheckable(true);
    KeeponTop1 = Options1->addAction(QStringLiteral("&Keep on Top"));
    KeeponTop1->setCheckable(true);
    KeeponTop1->setChecked(true);
    QuickSearch1 = Options1->addAction(QStringLiteral("&Quick Search"));
    QuickSearch1->setCheckable(true);
    Help1 = MainMenu1->addAction(QStringLiteral("&Help"));

    auto* client = new QWidget(this);
    setCentralWidget(client);
    SrchBut = new QPushButton(QStringLiteral("Search"), client);
    SrchBut->setObjectName(QStringLiteral("SrchBut"));
    SrchBut->setGeometry(8, 8, 81, 25);
    SrchBut->setIcon(SearchGlyph());
    SrchBut->setAutoDefault(false);
    SrchBut->setDefault(true);  // drawn as the default button; Enter reaches it through key preview
    Edit1 = new QLineEdit(client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(96, 8, 217, 24);
    Edit1->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    setTabOrder(Edit1, SrchBut);
    Edit1->setFocus();

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Guarded([this] { Edit1Change(); }); });
    connect(SrchBut, &QPushButton::clicked, this, [this] {
        Guarded([this] { SrchButClick(); });
        // A close that arrived during the run is carried out once the run has
        // ended and any error of it has been shown.
        if (m_closePending && !m_running) {
            m_closePending = false;
            close();
        }
    });
    connect(File1, &QMenu::aboutToShow, this, [this] { Guarded([this] { File1Click(); }); });
    ConnectMenuItem(LastSearch1, [this] { LastSearch1Click(); });
    ConnectMenuItem(Exit1, [this] { Exit1Click(); });
    ConnectMenuItem(MatchCase1, [this] { Kestrin1Click(MatchCase1); });
    ConnectMenuItem(KeeponTop1, [this] { KeeponTop1Click(); });
    ConnectMenuItem(QuickSearch1, [this] { QuickSearch1Click(); });
    ConnectMenuItem(Help1, [this] { Help1Click(); });
}

// A checkable QAction ticks or unticks itself before it reports the click;
// that is undone here, so that a tick changes only when a handler sets it.
void TKR_CD::ConnectMenuItem(QAction* item, std::function<void()> handler) {
    connect(item, &QAction::triggered, this, [item, handler = std::move(handler)](bool checked) {
        if (item->isCheckable()) item->setChecked(!checked);
        Guarded(handler);
    });
}

QAction* TKR_CD::AddScopeItem(const QString& caption) {
    QAction* item = Scope1->addAction(caption);
    item->setCheckable(true);
    ConnectMenuItem(item, [this, item] { ScopeMenuClick(item); });
    return item;
}

QList<QAction*> TKR_CD::ScopeItems() const {
    return Scope1->actions();
}

// Each step that can fail runs on its own, so that an unreadable configuration
// still leaves the settings restored, and whatever fails, ScopePaths exists
// when the window can be closed. A working directory that is gone (removed
// since the program was started in it) leaves no collection, configuration or
// settings file to read: the window opens with its design values, and with
// the settings store never opened, closing it writes nothing.
void TKR_CD::FormCreate() {
    const bool located =
        Guarded([this] { DriveRoot = IncludeTrailingDelimiter(CurrentDirectory()); });
    ForceFolders(UserDataFolder());  // a failure shows when a page is written
    ScopePaths = TScopeMenu();
    if (!located || FindNameIgnoringCase(DriveRoot, ApplicationHelpFile).empty()) {
        Help1->setVisible(false);
    }
    SearchConfig.FramePage = ResultsPagePath();
    if (located) ReadConfigurationAndSettings();
    SrchBut->setEnabled(!Edit1->text().isEmpty());
}

void TKR_CD::ReadConfigurationAndSettings() {
    Guarded([this] {
        const TConfigFile configFile = LoadSearchConfig(DriveRoot, SearchConfig);
        if (configFile.Title) {
            SetApplicationTitle(Shown(*configFile.Title));
            setWindowTitle(::ApplicationTitle());
        }
        ScopePaths = configFile.Scopes;
        for (const TScope& scope : ScopePaths.Items) AddScopeItem(Shown(scope.Caption));
        if (ScopePaths.Visible) Scope1->menuAction()->setVisible(true);
    });

    Guarded([this] {
        // Stays set when the file exists but cannot be read.
        m_settingsUnread = true;
        const bool found = Settings.OpenSettings(SettingsFileName, DriveRoot);
        m_settingsUnread = false;
        if (!found) return;
        TWindowPlace place(*this);
        Settings.RestoreWindowPos(WindowPrefix, place);
        Edit1->setText(Shown(Settings.GetSetting("srchtext")));
        const QList<QAction*> items = ScopeItems();
        for (int n = 0; n < items.size(); ++n) {
            items[n]->setChecked(Settings.GetSettingFlag("scope" + std::to_string(n)));
        }
        if (Settings.GetSettingFlag("case")) MatchCase1->setChecked(true);
        if (Settings.GetSettingFlag("notontop")) {
            KeeponTop1->setChecked(false);
            UpdateTopState();
        }
        if (Settings.GetSettingFlag("qsearch")) QuickSearch1->setChecked(true);
    });
}

void TKR_CD::UpdateTopState() {
    const bool onTop = KeeponTop1->isChecked();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Changing the flag hides the window (and on X11 makes a new one).
    const bool visible = isVisible();
    const bool active = isActiveWindow();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
    if (active) activateWindow();
}

void TKR_CD::Edit1Change() {
    SrchBut->setEnabled(!Edit1->text().isEmpty());
}

void TKR_CD::SrchButClick() {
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
    // The run pumps the window's events from its own thread, and the window
    // reads its ticks afresh for each file: one thread scans.
    run.SetWorkers(1);
    run.Execute();
}

void TKR_CD::FormKeyPress(int key) {
    if (key != Qt::Key_Escape || StoppedFlag) return;
    if (MessageBoxes().Confirm(QStringLiteral("Halt search now?"), TConfirmButtons::YesNo)) {
        StoppedFlag = true;
    }
}

void TKR_CD::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_F7 || !modifiers.testFlag(Qt::ControlModifier)) return;
    if (FindNameIgnoringCase(DriveRoot, "volsccfg.hlp").empty()) return;
    if (EditorOpener) {
        EditorOpener();
    } else if (EditConfig != nullptr) {
        EditConfig->ShowModal();
    }
}

void TKR_CD::FormResize() {
    Edit1->resize(centralWidget()->width() - Edit1->x() - SrchBut->x(), Edit1->height());
}

void TKR_CD::File1Click() {
    LastSearch1->setEnabled(FileExists(ResultsPagePath()));
}

void TKR_CD::LastSearch1Click() {
    ShellOpen(SearchConfig.FramePage);
}

void TKR_CD::Exit1Click() {
    close();
}

void TKR_CD::Kestrin1Click(QAction* sender) {
    sender->setChecked(!sender->isChecked());
}

void TKR_CD::KeeponTop1Click() {
    KeeponTop1->setChecked(!KeeponTop1->isChecked());
    UpdateTopState();
    SrchBut->setText(QStringLiteral("Search"));
}

void TKR_CD::QuickSearch1Click() {
    QuickSearch1->setChecked(!QuickSearch1->isChecked());
}

void TKR_CD::ScopeMenuClick(QAction* item) {
    item->setChecked(!item->isChecked());
    if (!item->isChecked()) return;
    const QList<QAction*> items = ScopeItems();
    if (item->text() == QStringLiteral("&All")) {
        for (int n = 1; n < items.size(); ++n) items[n]->setChecked(false);
    } else {
        All1->setChecked(false);
    }
}

// The help file is handed to the desktop's opener, which shows its contents;
// an opener takes no topic ("Kestrin_Vol_Scout") beside a file, so the reader
// goes on to it from there.
void TKR_CD::Help1Click() {
    ShellOpen(PathIgnoringCase(DriveRoot, ApplicationHelpFile));
}

void TKR_CD::FormClose() {
    PutReaderSettings();
    // A settings file that exists but could not be read is left as it is
    // rather than replaced by this session's few values.
    if (!m_settingsUnread) Settings.CloseSettings();
    ScopePaths = TScopeMenu();
}

void TKR_CD::SaveReaderSettings() {
    PutReaderSettings();
    if (!m_settingsUnread) Settings.SaveSettings();
}

void TKR_CD::PutReaderSettings() {
    TWindowPlace place(*this);
    Settings.SaveWindowPos(WindowPrefix, place);
    // During a run (the editor's Restart can come in the middle of one) the
    // box shows the run's progress; the reader's text is the one searched for.
    Settings.PutSetting("srchtext", Typed(m_busy ? m_rememberedText : Edit1->text()));
    const QList<QAction*> items = ScopeItems();
    for (int n = 0; n < items.size(); ++n) {
        Settings.PutSettingFlag("scope" + std::to_string(n), items[n]->isChecked());
    }
    Settings.PutSettingFlag("case", MatchCase1->isChecked());
    Settings.PutSettingFlag("notontop", !KeeponTop1->isChecked());
    Settings.PutSettingFlag("qsearch", QuickSearch1->isChecked());
}

void TKR_CD::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // The run still uses ScopePaths and the menus: halt it, and close
        // once it has ended (with its page and the window idle).
        StoppedFlag = true;
        m_closePending = true;
        event->ignore();
        return;
    }
    if (Guarded([this] { FormClose(); })) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TKR_CD::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Guarded([this] { FormResize(); });
}

// Key preview: keys meant for this window's controls reach the window's
// handlers first (key down, then the character, then key up). Keys for the
// menus, the editor and message boxes are theirs alone.
bool TKR_CD::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* receiver = static_cast<QWidget*>(watched);
        // Only the first delivery, to the focused control (or the window when
        // none has the focus); the later ones pass the key on to parents.
        QWidget* focus = QApplication::focusWidget();
        QWidget* first = focus != nullptr && focus->window() == this ? focus : this;
        if (receiver == first && receiver != MainMenu1 &&
            QApplication::activePopupWidget() == nullptr) {
            if (PreviewKey(receiver, static_cast<QKeyEvent*>(event))) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TKR_CD::PreviewKey(QWidget*, QKeyEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Enter clicks the default button, when it can be clicked.
            if (SrchBut->isEnabled()) SrchBut->click();
            return true;
        }
        if (key == Qt::Key_Escape) Guarded([this] { FormKeyPress(Qt::Key_Escape); });
        return false;
    }
    if (!event->isAutoRepeat()) {
        const int key = event->key();
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        Guarded([this, key, modifiers] { FormKeyUp(key, modifiers); });
    }
    return false;
}

// TSearchObserver ---------------------------------------------------------

void TKR_CD::BeginBusy() {
    Edit1->selectAll();
    QGuiApplication::clipboard()->setText(Edit1->text());
    Edit1->deselect();
    if (!m_cursorSet) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    SrchBut->setText(QStringLiteral("Halt"));
    setWindowTitle(::ApplicationTitle());
    m_rememberedText = Edit1->text();
    m_busy = true;
    m_boxHadFocus = Edit1->hasFocus();
    Edit1->setEnabled(false);
    Edit1->repaint();
    m_statusDirty = false;
    m_paintTimer.invalidate();
    m_pumpTimer.invalidate();
}

int TKR_CD::FrameInterval() const {
    if (PumpInterval >= 0) return PumpInterval;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal rate = screen ? screen->refreshRate() : 60.0;
    return rate >= 1.0 ? std::max(1, static_cast<int>(1000.0 / rate)) : 16;
}

// A status may change thousands of times a second: it is kept, and painted
// when a frame has passed since the last paint (or by the next pump).
void TKR_CD::ShowStatus(const std::string& text) {
    m_status.assign(text);
    m_statusDirty = true;
    if (!m_paintTimer.isValid() || m_paintTimer.elapsed() >= FrameInterval()) PaintStatus();
}

// The status names a file as it is named on disk, in UTF-8.
void TKR_CD::PaintStatus() {
    Edit1->setText(QString::fromStdString(DisplayUtf8(m_status)));
    Edit1->repaint();
    m_statusDirty = false;
    m_paintTimer.start();
}

void TKR_CD::SetCaption(const std::string& text) {
    setWindowTitle(Shown(text));
}

// Pumping costs a system call even with nothing waiting, so within one frame
// of the last pump nothing is done: a reader sees no difference, and a scan
// that pumps after every window of text is not slowed by it.
void TKR_CD::UiPump() {
    if (m_pumpTimer.isValid() && m_pumpTimer.elapsed() < FrameInterval()) return;
    if (m_statusDirty && (!m_paintTimer.isValid() || m_paintTimer.elapsed() >= FrameInterval())) {
        PaintStatus();
    }
    QCoreApplication::processEvents();
    m_pumpTimer.start();
}

void TKR_CD::EndBusy() {
    m_statusDirty = false;
    Edit1->setText(m_rememberedText);
    m_busy = false;
    Edit1->setEnabled(true);
    if (m_boxHadFocus && isActiveWindow()) Edit1->setFocus();
    Edit1->repaint();
}

void TKR_CD::Idle() {
    SrchBut->setText(QStringLiteral("Search"));
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

std::string TKR_CD::SearchBoxText() const {
    return Edit1->text().toStdString();
}

std::string TKR_CD::ApplicationTitle() const {
    return Typed(::ApplicationTitle());
}

bool TKR_CD::MatchCase() const {
    return MatchCase1->isChecked();
}

bool TKR_CD::QuickSearch() const {
    return QuickSearch1->isChecked();
}

bool TKR_CD::ScopeTicked(int index) const {
    const QList<QAction*> items = ScopeItems();
    return index >= 0 && index < items.size() && items[index]->isChecked();
}
