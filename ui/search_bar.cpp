#include "ui/search_bar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

#include "config/config_file.h"
#include "engine/scan_pool.h"
#include "index/index_location.h"
#include "index/search_session.h"
#include "output/frame_page.h"
#include "output/results_output.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/translation.h"
#include "ui/application_title.h"
#include "ui/collections.h"
#include "ui/config_problems.h"
#include "ui/error_boundary.h"
#include "ui/message_boxes.h"

std::string ApplicationHelpFile = "volscout.hlp";

namespace {

constexpr const char* SettingsFileName = "volscout.ini";
constexpr const char* WindowPrefix = "mainwind";
constexpr const char* EditorHelpFile = "volsccfg.hlp";
// A screen reader is told of a run's progress at most this often; its
// outcome at once.
constexpr int AnnounceInterval = 2000;
constexpr int LeastProgressInterval = 50;  // milliseconds

std::function<void()> EditorOpener;
int PaintInterval = -1;  // -1: one displayed frame, and at least LeastProgressInterval

QString Shown(const std::string& ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}
// The search text as volscout.ini keeps it: in the code page when that can
// write it (as the file always held it), else in UTF-8, which reading tells
// apart (DisplayUtf8), so that no character is lost.
std::string StoredText(const QString& text) {
    const std::string utf8 = text.toStdString();
    const std::string ansi = Utf8ToAnsi(utf8);
    return AnsiToUtf8(ansi) == utf8 ? ansi : utf8;
}

// The window's place and size as the settings store reads and writes them:
// Left and Top of the frame, Width and Height of the window with its menu bar.
class WindowPlace final : public WindowGeometry {
public:
    explicit WindowPlace(QWidget& window) : m_window(window) {}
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

// A menu caption as the reader reads it: "&" marks an access key, "&&" is
// one "&".
QString CaptionText(QString caption) {
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
        text += caption[i];
    }
    return text;
}

// The "workers" setting: a count, or 0 (and anything not a count) for one
// per core.
int WorkersSetting(const std::string& value) {
    bool isNumber = false;
    const int workers = QString::fromStdString(value).trimmed().toInt(&isNumber);
    return isNumber && workers > 0 ? std::min(workers, 256) : DefaultWorkerCount();
}

}  // namespace

void SearchBar::setEditorOpener(std::function<void()> opener) {
    EditorOpener = std::move(opener);
}

void SearchBar::setPaintInterval(int milliseconds) {
    PaintInterval = milliseconds;
}

SearchBar::SearchBar(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("searchBar"));
    setWindowTitle(::ApplicationTitle());
    setWindowIcon(QIcon(QStringLiteral(":/volscout/volscout.xpm")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    createControls();
    createMenus();
    createKeys();
    describeForAccessibility();
    move(8, 82);
    resize(330, 94);
    m_workers = DefaultWorkerCount();
    m_paintTimer.setSingleShot(true);
    connect(&m_paintTimer, &QTimer::timeout, this, [this] { paintProgress(); });
    readCollection(true);
    searchBox->setFocus();
}

// A run still going is halted and waited for: its thread uses nothing of the
// window, and its reports to the window are dropped with it.
SearchBar::~SearchBar() {
    if (m_run) {
        haltRun();
        m_run.reset();
    }
    m_build.reset();  // halted and waited for
    if (m_cursorSet) QGuiApplication::restoreOverrideCursor();
}

// The button on the left, the search box filling the rest of the row with the
// same margin on its right as the button has on its left, and the status line
// beneath them.
void SearchBar::createControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    searchButton = new QPushButton(tr("Search"), client);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setIcon(SearchGlyph());
    // The design's size, wider where a language's "Search" or "Halt" needs
    // it: the same for both captions, so that the box does not move.
    searchButton->setText(tr("Halt"));
    const int haltWidth = searchButton->sizeHint().width();
    searchButton->setText(tr("Search"));
    searchButton->setFixedSize(std::max({81, haltWidth, searchButton->sizeHint().width()}), 25);
    searchButton->setAutoDefault(false);
    searchButton->setDefault(true);  // Enter on the button clicks it
    searchBox = new QLineEdit(client);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setFixedHeight(24);
    searchBox->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    statusLine = new QLabel(client);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setTextFormat(Qt::PlainText);
    // A long folder name or outcome is cut at the window's edge rather than
    // widening the bar.
    statusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    statusLine->setForegroundRole(QPalette::PlaceholderText);

    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    row->addWidget(searchButton, 0, Qt::AlignTop);
    row->addWidget(searchBox, 1, Qt::AlignTop);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(8, 8, 8, 2);
    column->setSpacing(3);
    column->addLayout(row);
    column->addWidget(statusLine);
    column->addStretch(1);

    setTabOrder(searchBox, searchButton);

    connect(searchBox, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { onSearchTextChanged(); }); });
    // Enter in the box clicks the button, when it can be clicked.
    connect(searchBox, &QLineEdit::returnPressed, this, [this] {
        if (searchButton->isEnabled()) searchButton->click();
    });
    connect(searchButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { onSearchButtonClicked(); }); });
}

void SearchBar::createMenus() {
    QMenuBar* bar = menuBar();
    fileMenu = bar->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    openCollectionAction = fileMenu->addAction(tr("&Open Collection…"));
    openCollectionAction->setShortcut(QKeySequence::Open);
    recentMenu = fileMenu->addMenu(tr("&Recent Collections"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    buildIndexAction = fileMenu->addAction(tr("&Build Index"));
    fileMenu->addSeparator();
    lastSearchAction = fileMenu->addAction(tr("&Last Search"));
    exitAction = fileMenu->addAction(tr("E&xit"));
    scopeMenu = bar->addMenu(tr("&Scope"));
    scopeMenu->setObjectName(QStringLiteral("scopeMenu"));
    scopeMenu->menuAction()->setVisible(false);
    allScopesAction = addScopeItem(tr("&All"));
    allScopesAction->setChecked(true);
    optionsMenu = bar->addMenu(tr("&Options"));
    optionsMenu->setObjectName(QStringLiteral("optionsMenu"));
    matchCaseAction = optionsMenu->addAction(tr("&Match Case"));
    matchCaseAction->setCheckable(true);
    matchAccentsAction = optionsMenu->addAction(tr("Match A&ccents"));
    matchAccentsAction->setCheckable(true);
    keepOnTopAction = optionsMenu->addAction(tr("&Keep on Top"));
    keepOnTopAction->setCheckable(true);
    keepOnTopAction->setChecked(true);
    quickSearchAction = optionsMenu->addAction(tr("&Quick Search"));
    quickSearchAction->setCheckable(true);
    wholeWordsAction = optionsMenu->addAction(tr("&Whole Words"));
    wholeWordsAction->setCheckable(true);
    allWordsAction = optionsMenu->addAction(tr("&All Words"));
    allWordsAction->setCheckable(true);
    useIndexAction = optionsMenu->addAction(tr("Use &Index"));
    useIndexAction->setCheckable(true);
    useIndexAction->setChecked(true);
    helpAction = bar->addAction(tr("&Help"));

    const std::pair<QAction*, const char*> named[] = {
        {openCollectionAction, "openCollectionAction"},
        {buildIndexAction, "buildIndexAction"},
        {lastSearchAction, "lastSearchAction"},
        {exitAction, "exitAction"},
        {allScopesAction, "allScopesAction"},
        {matchCaseAction, "matchCaseAction"},
        {matchAccentsAction, "matchAccentsAction"},
        {keepOnTopAction, "keepOnTopAction"},
        {quickSearchAction, "quickSearchAction"},
        {wholeWordsAction, "wholeWordsAction"},
        {allWordsAction, "allWordsAction"},
        {useIndexAction, "useIndexAction"},
        {helpAction, "helpAction"}};
    for (const auto& [action, name] : named) action->setObjectName(QLatin1String(name));

    connect(fileMenu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { onFileMenuAboutToShow(); }); });
    connect(recentMenu, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { onRecentMenuAboutToShow(); }); });
    connectGuarded(openCollectionAction, [this] { onOpenCollection(); });
    connectGuarded(lastSearchAction, [this] { onLastSearch(); });
    connectGuarded(buildIndexAction, [this] { onBuildIndex(); });
    connectGuarded(exitAction, [this] { onExit(); });
    connectGuarded(keepOnTopAction, [this] { onKeepOnTopToggled(); });
    for (QAction* option : {matchCaseAction, matchAccentsAction, quickSearchAction,
                            wholeWordsAction, allWordsAction, useIndexAction}) {
        connectGuarded(option, [this] { onOptionToggled(); });
    }
    connectGuarded(helpAction, [this] { onHelp(); });

    // Esc closing a menu opened from the keyboard leaves the menu bar holding
    // the keyboard with nothing drawn to show it, and Enter would then open
    // the menu again unseen: the keyboard goes back to the bar's controls.
    for (QMenu* menu : {fileMenu, scopeMenu, optionsMenu}) {
        connect(menu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, [this] { returnFocusFromMenuBar(); }); });
    }
}

void SearchBar::returnFocusFromMenuBar() {
    if (QApplication::activePopupWidget() != nullptr || !menuBar()->hasFocus()) return;
    if (searchBox->isEnabled()) {
        searchBox->setFocus(Qt::OtherFocusReason);
    } else {
        searchButton->setFocus(Qt::OtherFocusReason);
    }
}

void SearchBar::createKeys() {
    helpKeyAction = new QAction(tr("Help"), this);
    helpKeyAction->setShortcut(QKeySequence::HelpContents);
    haltAction = new QAction(tr("Halt"), this);
    haltAction->setShortcut(Qt::Key_Escape);
    // Only Ctrl is looked at: Shift or Alt held as well do not matter.
    configEditorAction = new QAction(tr("Edit Configuration"), this);
    configEditorAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F7),
                                      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F7),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7),
                                      QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F7)});
    for (QAction* key : {helpKeyAction, haltAction, configEditorAction}) {
        key->setShortcutContext(Qt::WindowShortcut);
        addAction(key);
    }
    connectGuarded(helpKeyAction, [this] { onHelp(); });
    connectGuarded(haltAction, [this] { onEscape(); });
    connectGuarded(configEditorAction, [this] { onConfigEditorKey(); });
}

void SearchBar::describeForAccessibility() {
    searchBox->setAccessibleName(tr("Search text"));
    searchBox->setAccessibleDescription(
        tr("The word or phrase to find; Enter searches. During a search it shows the file "
           "being searched."));
    searchButton->setAccessibleName(tr("Search"));
    searchButton->setAccessibleDescription(
        tr("Searches the collection for the text; during a search it halts it."));
    statusLine->setAccessibleName(tr("Search status"));
    statusLine->setAccessibleDescription(
        tr("How far the search is, then what it found, and the options that are on."));
    menuBar()->setAccessibleName(tr("Menu"));
    fileMenu->setAccessibleName(tr("File"));
    recentMenu->setAccessibleName(tr("Recent collections"));
    scopeMenu->setAccessibleName(tr("Scope"));
    scopeMenu->setAccessibleDescription(tr("The sections of the collection to search."));
    optionsMenu->setAccessibleName(tr("Options"));
    // A menu item is named by its text; the tip says what it does.
    wholeWordsAction->setToolTip(tr("A match may not be part of a longer word"));
    allWordsAction->setToolTip(
        tr("Finds documents holding every word of the search text, in any order"));
    useIndexAction->setToolTip(
        tr("Answers from the collection's index where it holds a document unchanged; the "
           "results are the same"));
    buildIndexAction->setToolTip(
        tr("Builds or updates the collection's index, so that searches need not read every "
           "document"));
    optionsMenu->setToolTipsVisible(true);
}

// Each action runs its handler through Guarded; a checkable one has been
// ticked or unticked by Qt before its handler runs.
void SearchBar::connectGuarded(QAction* action, std::function<void()> handler) {
    connect(action, &QAction::triggered, this,
            [handler = std::move(handler)] { Guarded(handler); });
}

QAction* SearchBar::addScopeItem(const QString& caption) {
    QAction* item = scopeMenu->addAction(caption);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item](bool checked) {
        Guarded([this, item, checked] { onScopeToggled(item, checked); });
    });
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
void SearchBar::readCollection(bool restoreTextAndPlace) {
    const bool located =
        Guarded([this] { DriveRoot = IncludeTrailingDelimiter(CurrentDirectory()); });
    if (!located) DriveRoot.clear();
    ForceFolders(UserDataFolder());  // a failure shows when a page is written
    ScopePaths = ScopeMenu();
    helpAction->setVisible(located &&
                           !FindNameIgnoringCase(DriveRoot, ApplicationHelpFile).empty());
    Config.FramePage = ResultsPagePath();
    m_configProblems.clear();
    if (located) readConfigurationAndSettings(restoreTextAndPlace);
    m_textIsBlank = !searchBox->text().isEmpty() && searchText().isEmpty();
    searchButton->setEnabled(!searchText().isEmpty());
    searchBox->setToolTip(located ? tr("Searches %1").arg(QDir::currentPath()) : QString());
    updateStatusLine();
    // Once the bar stands on the screen, beside it.
    if (!m_configProblems.empty()) {
        QTimer::singleShot(0, this, [this] { Guarded([this] { showConfigProblems(); }); });
    }
}

// The publisher's mistakes, shown once for each reading of the collection:
// the notice stands beside the bar and blocks nothing.
void SearchBar::showConfigProblems() {
    if (m_configProblems.empty()) return;
    if (m_problemsNotice == nullptr) m_problemsNotice = new ConfigProblemsNotice(this);
    m_problemsNotice->showProblems(
        QDir::current().filePath(QString::fromStdString(m_configName)), m_configProblems);
}

void SearchBar::readConfigurationAndSettings(bool restoreTextAndPlace) {
    Guarded([this] {
        const ConfigFile configFile = LoadSearchConfig(DriveRoot, Config);
        m_configProblems = configFile.Problems;
        m_configName = configFile.Name;
        if (configFile.Title) {
            SetApplicationTitle(Shown(*configFile.Title));
            setWindowTitle(::ApplicationTitle());
        }
        ScopePaths = configFile.Scopes;
        for (const Scope& scope : ScopePaths.Items) addScopeItem(Shown(scope.Caption));
        if (ScopePaths.Visible) scopeMenu->menuAction()->setVisible(true);
    });

    Guarded([this, restoreTextAndPlace] {
        // Stays set when the file exists but cannot be read.
        m_settingsUnread = true;
        const bool found = Settings.OpenSettings(SettingsFileName, DriveRoot);
        m_settingsUnread = false;
        if (!found) return;
        if (restoreTextAndPlace) {
            WindowPlace place(*this);
            Settings.RestoreWindowPos(WindowPrefix, place);
            searchBox->setText(
                QString::fromStdString(DisplayUtf8(Settings.GetSetting("srchtext"))));
        }
        const QList<QAction*> items = scopeItems();
        for (int n = 0; n < items.size(); ++n) {
            items[n]->setChecked(Settings.GetSettingFlag("scope" + std::to_string(n)));
        }
        matchCaseAction->setChecked(Settings.GetSettingFlag("case"));
        matchAccentsAction->setChecked(Settings.GetSettingFlag("accents"));
        keepOnTopAction->setChecked(!Settings.GetSettingFlag("notontop"));
        updateStayOnTop();
        quickSearchAction->setChecked(Settings.GetSettingFlag("qsearch"));
        wholeWordsAction->setChecked(Settings.GetSettingFlag("wholewords"));
        allWordsAction->setChecked(Settings.GetSettingFlag("allwords"));
        useIndexAction->setChecked(!Settings.GetSettingFlag("noindex"));
        m_workers = WorkersSetting(Settings.GetSetting("workers"));
    });
}

void SearchBar::forgetCollection() {
    SetApplicationTitle(DefaultApplicationTitle());
    setWindowTitle(::ApplicationTitle());
    const QList<QAction*> items = scopeItems();
    for (int n = 1; n < items.size(); ++n) {
        scopeMenu->removeAction(items[n]);
        delete items[n];
    }
    allScopesAction->setChecked(true);
    scopeMenu->menuAction()->setVisible(false);
    Config = SearchConfig();
    ScopePaths = ScopeMenu();
    Settings = SettingsStore();
    m_settingsUnread = false;
    m_workers = DefaultWorkerCount();
    m_outcome.clear();
    m_buildOutcome.clear();
    m_configProblems.clear();
    if (m_problemsNotice != nullptr) m_problemsNotice->hide();
}

void SearchBar::openCollection(const QString& folder) {
    if (isRunning()) return;
    const QString path = QDir(folder).absolutePath();
    if (!QFileInfo(path).isDir()) {
        throw EVolscoutError(tr("Cannot open folder %1").arg(path).toStdString());
    }
    const QString left = DriveRoot.empty() ? QString() : QDir::currentPath();
    // The collection left keeps its reader's settings, as on closing.
    Guarded([this] { saveSettingsOnClose(); });
    if (!QDir::setCurrent(path)) {
        throw EVolscoutError(tr("Cannot open folder %1").arg(path).toStdString());
    }
    forgetCollection();
    readCollection(false);
    if (!left.isEmpty()) RecentCollections::Add(left);
    RecentCollections::Add(path);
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

// Blanks alone are not searched: the button stays disabled, and the status
// line says why.
void SearchBar::onSearchTextChanged() {
    if (m_showingProgress) return;
    searchButton->setEnabled(!searchText().isEmpty());
    const bool blank = !searchBox->text().isEmpty() && searchText().isEmpty();
    if (blank != m_textIsBlank) {
        m_textIsBlank = blank;
        updateStatusLine();
    }
}

// Blanks at either end of the text are dropped, as the manual says: the
// reader does not see them, and they would change what is found.
QString SearchBar::searchText() const {
    const QString text = searchBox->text();
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

void SearchBar::onSearchButtonClicked() {
    if (m_build) {
        haltBuild();
        return;
    }
    if (m_run) {
        // Halt, also while a halted run is still unwinding: a second run
        // must not start inside the first.
        haltRun();
        return;
    }
    if (searchText().isEmpty()) return;
    m_haltAsked = false;
    m_searchedText = searchText();
    if (!m_searchSession) m_searchSession = std::make_shared<SearchSession>();
    auto run = std::make_unique<SearchWorker>(
        makeRequest(), ResultsPagePath(),
        useIndexAction->isChecked() ? m_searchSession : nullptr);
    // Each report is handled on the window's thread, in the order sent.
    connect(
        run.get(), &SearchWorker::busy, this, [this] { Guarded([this] { onRunBusy(); }); },
        Qt::QueuedConnection);
    connect(run.get(), &SearchWorker::progressed, this, &SearchBar::onRunProgressed,
            Qt::QueuedConnection);
    connect(run.get(), &SearchWorker::busyEnded, this, &SearchBar::onRunBusyEnded,
            Qt::QueuedConnection);
    connect(run.get(), &SearchWorker::outcome, this, &SearchBar::onRunOutcome,
            Qt::QueuedConnection);
    connect(run.get(), &SearchWorker::framePageRefused, this, &SearchBar::onFramePageRefused,
            Qt::QueuedConnection);
    connect(run.get(), &SearchWorker::idle, this, &SearchBar::onRunIdle, Qt::QueuedConnection);
    connect(run.get(), &SearchWorker::finished, this, &SearchBar::onRunFinished,
            Qt::QueuedConnection);
    m_run = std::move(run);
    m_run->start();
}

SearchRequest SearchBar::makeRequest() const {
    SearchRequest request;
    request.Text = m_searchedText.toUtf8().toStdString();
    request.Options = {matchCaseAction->isChecked(), quickSearchAction->isChecked(),
                       wholeWordsAction->isChecked(), allWordsAction->isChecked(),
                       matchAccentsAction->isChecked()};
    request.ScopeTicks.clear();
    for (const QAction* item : scopeItems()) request.ScopeTicks.push_back(item->isChecked());
    request.Config = Config;
    request.Scopes = ScopePaths;
    request.Collection = DriveRoot;
    request.ReaderLanguage = TranslationPrimaryLanguage();
    request.Workers = m_workers;
    return request;
}

void SearchBar::haltRun() {
    if (m_run) m_run->halt();
    m_haltAsked = true;
}

void SearchBar::onEscape() {
    if (m_build && !m_haltAsked) {
        if (CurrentMessageBoxes().ConfirmAbout(tr("Halt building the index now?"),
                                               ConfirmButtons::YesNo, this, m_build.get()) &&
            m_build) {
            haltBuild();
        }
        return;
    }
    if (!m_run || m_haltAsked) return;
    // The run goes on while the question is asked, and may end meanwhile:
    // the question then goes with it (the run's object is destroyed when
    // the window has handled its end).
    if (CurrentMessageBoxes().ConfirmAbout(tr("Halt search now?"), ConfirmButtons::YesNo, this,
                                           m_run.get()) &&
        m_run) {
        haltRun();
    }
}

void SearchBar::onConfigEditorKey() {
    if (DriveRoot.empty() || FindNameIgnoringCase(DriveRoot, EditorHelpFile).empty()) return;
    if (EditorOpener) EditorOpener();
}

void SearchBar::onFileMenuAboutToShow() {
    lastSearchAction->setEnabled(FileExists(ResultsPagePath()) || lastSearchFoundNothing());
    // Another collection is opened, and its index built, between runs and
    // builds only.
    openCollectionAction->setEnabled(!isRunning());
    recentMenu->setEnabled(!isRunning() && !RecentCollections::List().isEmpty());
    buildIndexAction->setEnabled(!isRunning() && !DriveRoot.empty());
}

void SearchBar::onRecentMenuAboutToShow() {
    recentMenu->clear();
    int number = 0;
    for (const QString& folder : RecentCollections::List()) {
        ++number;
        QString caption = folder;
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* item = recentMenu->addAction(
            number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption);
        item->setEnabled(!isRunning());
        connectGuarded(item, [this, folder] { openCollection(folder); });
    }
}

void SearchBar::onOpenCollection() {
    const QString folder = ChooseCollectionFolder(this, QDir::currentPath());
    if (!folder.isEmpty()) openCollection(folder);
}

// A search that found nothing wrote no page: the page on disk is an older
// search's, and the reader is told so rather than shown it.
void SearchBar::onLastSearch() {
    if (lastSearchFoundNothing()) {
        CurrentMessageBoxes().Information(
            tr("The last search, for \u201c%1\u201d, found nothing, so there is no results page "
               "for it.")
                .arg(m_searchedText));
        return;
    }
    // The page the search opened: the frame page, or the results page when
    // the frame page cannot be opened.
    ShellOpen(ChooseFramePage(Config, DriveRoot, ResultsPagePath()).Page);
}

bool SearchBar::lastSearchFoundNothing() const {
    return !m_run && !m_outcome.isEmpty() && m_progress.DocumentsFound == 0;
}

void SearchBar::onExit() {
    close();
}

// The options ticked take effect at the next search.
void SearchBar::onOptionToggled() {
    updateStatusLine();
}

void SearchBar::onKeepOnTopToggled() {
    updateStayOnTop();
    searchButton->setText(tr("Search"));
}

// All ticked unticks every scope; so does a publisher's scope captioned
// "&All", the menu's own English caption, whatever language the menu speaks.
void SearchBar::onScopeToggled(QAction* item, bool checked) {
    if (checked) {
        const QList<QAction*> items = scopeItems();
        if (item == allScopesAction || item->text() == QLatin1String("&All")) {
            for (int n = 1; n < items.size(); ++n) items[n]->setChecked(false);
        } else {
            allScopesAction->setChecked(false);
        }
    }
    updateStatusLine();
}

QString SearchBar::tickedScopes() const {
    if (!scopeMenu->menuAction()->isVisible() || allScopesAction->isChecked()) return {};
    QStringList captions;
    for (const QAction* item : scopeItems()) {
        if (item->isChecked()) captions << CaptionText(item->text());
    }
    return captions.isEmpty() ? tr("Scope: none ticked") : tr("Scope: %1").arg(captions.join(", "));
}

// The help file is handed to the desktop's opener, which shows its contents;
// an opener takes no topic ("Kestrin_Vol_Scout") beside a file, so the reader
// goes on to it from there. Without the file the reader is told so.
void SearchBar::onHelp() {
    const std::string help =
        DriveRoot.empty() ? std::string() : FindNameIgnoringCase(DriveRoot, ApplicationHelpFile);
    if (help.empty()) {
        CurrentMessageBoxes().Information(
            tr("There is no help file (%1) in %2.")
                .arg(QString::fromStdString(ApplicationHelpFile), QDir::currentPath()));
        return;
    }
    ShellOpen(PathIgnoringCase(DriveRoot, ApplicationHelpFile));
}

void SearchBar::saveSettingsOnClose() {
    putReaderSettings();
    // A settings file that exists but could not be read is left as it is
    // rather than replaced by this session's few values.
    if (!m_settingsUnread) Settings.CloseSettings();
    ScopePaths = ScopeMenu();
}

void SearchBar::saveReaderSettings() {
    putReaderSettings();
    if (!m_settingsUnread) Settings.SaveSettings();
}

void SearchBar::putReaderSettings() {
    WindowPlace place(*this);
    Settings.SaveWindowPos(WindowPrefix, place);
    // During a run (the editor's Restart can come in the middle of one) the
    // box shows the run's progress; the reader's text is the one searched for.
    const QString& text = !m_showingProgress ? searchBox->text()
                          : m_build          ? m_boxText
                                             : m_searchedText;
    Settings.PutSetting("srchtext", StoredText(text));
    const QList<QAction*> items = scopeItems();
    for (int n = 0; n < items.size(); ++n) {
        Settings.PutSettingFlag("scope" + std::to_string(n), items[n]->isChecked());
    }
    Settings.PutSettingFlag("case", matchCaseAction->isChecked());
    Settings.PutSettingFlag("accents", matchAccentsAction->isChecked());
    Settings.PutSettingFlag("notontop", !keepOnTopAction->isChecked());
    Settings.PutSettingFlag("qsearch", quickSearchAction->isChecked());
    Settings.PutSettingFlag("wholewords", wholeWordsAction->isChecked());
    Settings.PutSettingFlag("allwords", allWordsAction->isChecked());
    Settings.PutSettingFlag("noindex", !useIndexAction->isChecked());
}

// A close during a run or an index build halts it and closes once its end has arrived
// (its page written, any error shown). Settings that cannot be written are
// reported, once, and the window closes all the same: keeping it open would
// only ask the reader to fail again.
void SearchBar::closeEvent(QCloseEvent* event) {
    if (m_build) haltBuild();
    if (m_run) haltRun();
    if (isRunning()) {
        m_closePending = true;
        event->ignore();
        return;
    }
    Guarded([this] { saveSettingsOnClose(); });
    event->accept();
}

// The status line --------------------------------------------------------

void SearchBar::updateStatusLine() {
    QStringList parts;
    if (m_showingProgress && m_build) {
        if (m_buildProgress.Finishing) {
            parts << tr("Writing the index");
        } else if (m_buildProgress.Listed) {
            parts << tr("Indexing: %1 of %n document(s) read", nullptr,
                        PluralCount(static_cast<std::uint64_t>(m_buildProgress.ToRead)))
                         .arg(m_buildProgress.Done);
        } else {
            parts << tr("Indexing: listing the collection");
        }
    } else if (m_showingProgress) {
        QString progress = tr("%n file(s) searched, %1 found", nullptr,
                              PluralCount(static_cast<std::uint64_t>(m_progress.FilesSearched)))
                               .arg(m_progress.DocumentsFound);
        if (m_progress.FilesUnreadable > 0) {
            progress = tr("%1, %2 unreadable").arg(progress).arg(m_progress.FilesUnreadable);
        }
        parts << progress;
    } else if (m_textIsBlank) {
        parts << tr("Spaces alone are not searched: type a word or phrase");
    } else if (!m_buildOutcome.isEmpty()) {
        parts << m_buildOutcome;
    } else if (!m_outcome.isEmpty()) {
        parts << m_outcome;
    } else if (!m_configProblems.empty()) {
        parts << tr("%n problem(s) in %1", nullptr, static_cast<int>(m_configProblems.size()))
                     .arg(QString::fromStdString(m_configName));
    } else if (!DriveRoot.empty()) {
        parts << tr("In %1").arg(QDir::currentPath());
    }
    if (const QString scopes = tickedScopes(); !scopes.isEmpty()) parts << scopes;
    if (matchCaseAction->isChecked()) parts << tr("Match Case");
    if (matchAccentsAction->isChecked()) parts << tr("Match Accents");
    if (quickSearchAction->isChecked()) parts << tr("Quick Search");
    if (wholeWordsAction->isChecked()) parts << tr("Whole Words");
    if (allWordsAction->isChecked()) parts << tr("All Words");
    if (!useIndexAction->isChecked()) parts << tr("Index Off");
    showStatusLine(parts.join(QStringLiteral(" \u00b7 ")), !m_showingProgress);
}

void SearchBar::showStatusLine(const QString& text, bool announce) {
    if (statusLine->text() == text) return;
    statusLine->setText(text);
    statusLine->setToolTip(text);
    // Screen readers hear of progress now and then, of the outcome at once.
    if (!announce && m_announceTimer.isValid() && m_announceTimer.elapsed() < AnnounceInterval) {
        return;
    }
    m_announceTimer.start();
    statusLine->setAccessibleDescription(text);
    QAccessibleEvent event(statusLine, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// The run's reports -------------------------------------------------------

// The busy look: the text searched for goes to the clipboard, the box shows
// the run's progress, the button halts.
void SearchBar::onRunBusy() {
    QGuiApplication::clipboard()->setText(m_searchedText);
    setWindowTitle(::ApplicationTitle());
    enterBusyLook();
    m_progress = SearchProgress();
    m_outcome.clear();
    m_buildOutcome.clear();
    updateStatusLine();
}

void SearchBar::enterBusyLook() {
    if (!m_cursorSet) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    searchButton->setText(tr("Halt"));
    m_showingProgress = true;
    m_boxHadFocus = searchBox->hasFocus();
    searchBox->setEnabled(false);
    m_lastPaint.invalidate();
    m_announceTimer.invalidate();
}

// Progress is painted at most once a displayed frame, and no more than
// twenty times a second: a reader follows no more than that, and every paint
// (and the display server's work for it) takes the processor from the scan.
int SearchBar::frameInterval() const {
    if (PaintInterval >= 0) return PaintInterval;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal rate = screen ? screen->refreshRate() : 60.0;
    const int frame = rate >= 1.0 ? std::max(1, static_cast<int>(1000.0 / rate)) : 16;
    return std::max(frame, LeastProgressInterval);
}

// A report within a frame of the last paint is painted when the frame has
// passed, with whatever is latest by then.
void SearchBar::onRunProgressed() {
    if (!m_showingProgress || m_paintTimer.isActive()) return;
    const int interval = frameInterval();
    const qint64 since = m_lastPaint.isValid() ? m_lastPaint.elapsed() : interval;
    if (since >= interval) {
        paintProgress();
    } else {
        m_paintTimer.start(static_cast<int>(interval - since));
    }
}

// The status names a file as it is named on disk, in UTF-8.
void SearchBar::paintProgress() {
    if (m_build) {
        paintBuildProgress();
        return;
    }
    if (!m_run || !m_showingProgress) return;
    const SearchProgress progress = m_run->takeProgress();
    const bool found = progress.DocumentsFound != m_progress.DocumentsFound;
    m_progress = progress;
    searchBox->setText(QString::fromStdString(DisplayUtf8(m_progress.Status)));
    if (found) showOutcome(QString::fromStdString(FoundText(static_cast<std::size_t>(m_progress.DocumentsFound))));
    updateStatusLine();
    m_lastPaint.start();
}

void SearchBar::showOutcome(const QString& outcome) {
    setWindowTitle(::ApplicationTitle() + QStringLiteral(": ") + outcome);
    m_outcome = outcome;
}

void SearchBar::onRunBusyEnded() {
    m_paintTimer.stop();
    if (m_run) {
        const SearchProgress progress = m_run->takeProgress();
        if (progress.DocumentsFound > 0) {
            showOutcome(QString::fromStdString(FoundText(static_cast<std::size_t>(progress.DocumentsFound))));
        }
        m_progress = progress;
    }
    m_showingProgress = false;
    searchBox->setText(m_searchedText);
    searchBox->setEnabled(true);
    if (m_boxHadFocus && isActiveWindow()) searchBox->setFocus();
}

// The results page stood in for the frame page: a publisher's mistake like
// those of the report, told in the same notice beside the bar, which blocks
// nothing (the status line is too narrow for the reason).
void SearchBar::onFramePageRefused(const QString& reason) {
    if (m_problemsNotice == nullptr) m_problemsNotice = new ConfigProblemsNotice(this);
    m_problemsNotice->showProblems(QDir::current().filePath(QString::fromStdString(m_configName)),
                                   {ConfigProblem{0, reason.toStdString()}});
}

void SearchBar::onRunOutcome(const QString& outcome) {
    showOutcome(outcome);
}

// The outcome in the status line: what was found, whether the search was
// halted, and how many files it searched.
void SearchBar::onRunIdle() {
    searchButton->setText(tr("Search"));
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    if (m_outcome.isEmpty()) m_outcome = tr("stopped");
    if (m_haltAsked) m_outcome = tr("halted, %1").arg(m_outcome);
    m_outcome = tr("%1 in %n file(s)", nullptr,
                   PluralCount(static_cast<std::uint64_t>(m_progress.FilesSearched)))
                    .arg(m_outcome);
    // Whether the collection's index answered, as volscout-find says on
    // standard error.
    if (m_progress.IndexUsed) {
        m_outcome = tr("%1 (%n from the index)", nullptr,
                       PluralCount(static_cast<std::uint64_t>(m_progress.FromIndex)))
                        .arg(m_outcome);
    } else if (!m_progress.IndexRefused.empty()) {
        m_outcome = tr("%1; not using the index: %2")
                        .arg(m_outcome, QString::fromStdString(m_progress.IndexRefused));
    }
    updateStatusLine();
}

// The run has ended: its error is shown, then a close that arrived during
// the run is carried out.
void SearchBar::onRunFinished(const QString& error) {
    m_run->wait();
    m_run.reset();
    if (!error.isEmpty()) CurrentMessageBoxes().Error(error);
    if (m_closePending) {
        m_closePending = false;
        close();
    }
}

// The index build ------------------------------------------------------------

// Builds or updates the index of the collection searched, where a search
// looks for it; the window shows its progress as a run's, and its button
// halts it.
void SearchBar::onBuildIndex() {
    if (isRunning() || DriveRoot.empty()) return;
    IndexBuildRequest request;
    request.Collection = DriveRoot;
    request.Config = Config;
    request.Scopes = ScopePaths;
    request.IndexPath = IndexBuildPathFor(DriveRoot, Config.INDEX);
    request.Workers = m_workers;
    auto build = std::make_unique<IndexBuildWorker>(std::move(request));
    connect(build.get(), &IndexBuildWorker::progressed, this, &SearchBar::onRunProgressed,
            Qt::QueuedConnection);
    connect(
        build.get(), &IndexBuildWorker::finished, this,
        [this](const QString& error) { Guarded([this, error] { onBuildFinished(error); }); },
        Qt::QueuedConnection);
    m_haltAsked = false;
    m_buildProgress = IndexBuildState();
    m_buildOutcome.clear();
    m_boxText = searchBox->text();
    enterBusyLook();
    // The button halts the build whatever the box held.
    searchButton->setEnabled(true);
    searchBox->clear();
    updateStatusLine();
    m_build = std::move(build);
    m_build->start();
}

void SearchBar::haltBuild() {
    if (m_build) m_build->halt();
    m_haltAsked = true;
}

// The box names the document read last, the status line how many of those
// to read are read.
void SearchBar::paintBuildProgress() {
    if (!m_showingProgress) return;
    m_buildProgress = m_build->takeProgress();
    searchBox->setText(QString::fromStdString(DisplayUtf8(m_buildProgress.LastRead)));
    updateStatusLine();
    m_lastPaint.start();
}

void SearchBar::leaveBusyLook() {
    m_paintTimer.stop();
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    searchButton->setText(tr("Search"));
    m_showingProgress = false;
    searchBox->setText(m_boxText);
    searchBox->setEnabled(true);
    searchButton->setEnabled(!searchText().isEmpty());
    if (m_boxHadFocus && isActiveWindow()) searchBox->setFocus();
}

// What the build did, in the status line (its tip holds the whole of it):
// the numbers volscout-find prints, or that the index in place is as it
// was; an error is shown besides. Then a close that arrived during the build
// is carried out.
void SearchBar::onBuildFinished(const QString& error) {
    m_build->wait();
    const IndexBuildSummary summary = m_build->summary();
    const QString madeAnew = QString::fromStdString(DisplayUtf8(m_build->madeAnewBecause()));
    m_build.reset();
    leaveBusyLook();
    QString outcome;
    if (!error.isEmpty()) {
        outcome = tr("The index could not be built");
    } else if (summary.Halted) {
        outcome = tr("Index build halted; the index in place is as it was");
    } else {
        outcome = tr("%n document(s) indexed (%1 read, %2 kept, %3 dropped) in %4, %5 MB", nullptr,
                     PluralCount(static_cast<std::uint64_t>(summary.Documents)))
                      .arg(summary.Read)
                      .arg(summary.Kept)
                      .arg(summary.Dropped)
                      .arg(QString::fromStdString(DisplayUtf8(summary.Path)))
                      .arg(QLocale().toString(static_cast<double>(summary.FileSize) / 1e6, 'f', 1));
        if (!summary.Unreadable.empty()) {
            outcome = tr("%1 (%n file(s) could not be read)", nullptr,
                         PluralCount(static_cast<std::uint64_t>(summary.Unreadable.size())))
                          .arg(outcome);
        }
        // The index in place could not be updated, and why.
        if (!madeAnew.isEmpty()) outcome = tr("%1; made anew: %2").arg(outcome, madeAnew);
    }
    m_buildOutcome = outcome;
    updateStatusLine();
    if (!error.isEmpty()) CurrentMessageBoxes().Error(error);
    if (m_closePending) {
        m_closePending = false;
        close();
    }
}
