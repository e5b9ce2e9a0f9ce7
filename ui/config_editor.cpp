#include "ui/config_editor.h"

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_loader.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "ui/colour_conversion.h"
#include "ui/config_problems.h"
#include "ui/error_boundary.h"
#include "ui/message_boxes.h"
#include "ui/program_control.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view ConfigName = "VOLSCOUT.CFG";
constexpr std::string_view HelpName = "volsccfg.hlp";

std::string WorkingFolder() {
    return IncludeTrailingDelimiter(CurrentDirectory());
}

// The configuration file's name in the working directory, in the case it has
// there, so that saving replaces that file; "VOLSCOUT.CFG" when there is none.
// Relative, so that messages name it as the reader knows it.
std::string ConfigFileHere() {
    const std::string found = FindNameIgnoringCase(WorkingFolder(), ConfigName);
    return found.empty() ? std::string(ConfigName) : found;
}

// A NUL byte has no place in an edit control: the memo shows it as the
// symbol for NUL, and saving writes the byte back, so nothing of the file
// is lost (the problem list names the line).
constexpr char16_t NulSymbol = u'\u2400';

// The first line break of the file, which saving writes between all lines:
// CR LF when there is none (the configuration's own, from Windows).
std::string LineBreakOf(std::string_view bytes) {
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\r\n";
    if (bytes[at] == '\n') return "\n";
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

// The file's bytes as the memo holds them, read in the file's encoding: each
// CR LF, lone CR and lone LF becomes one line break.
QString MemoTextFromBytes(std::string_view bytes, ConfigEncoding encoding) {
    if (encoding == ConfigEncoding::Utf8WithMark) bytes.remove_prefix(3);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            text += '\n';
        } else {
            text += bytes[i];
        }
    }
    QString memo = encoding == ConfigEncoding::CodePage
                       ? QString::fromStdString(AnsiToUtf8(text))
                       : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    memo.replace(QChar(u'\0'), QChar(NulSymbol));
    return memo;
}

// The memo's text as the file holds it: lineBreak between lines, none added
// after the last, in the file's encoding. Text the code page cannot hold
// (typed since) is saved as UTF-8, which the reader tells apart, rather than
// lost. The raw text keeps no-break spaces, which toPlainText would turn
// into spaces.
std::string BytesFromMemo(const QPlainTextEdit& memo, const std::string& lineBreak,
                          ConfigEncoding encoding) {
    QString text = memo.document()->toRawText();
    const QString breakText = QString::fromLatin1(lineBreak.c_str());
    text.replace(QChar::ParagraphSeparator, breakText);
    text.replace(QChar::LineSeparator, breakText);
    text.replace(QChar(NulSymbol), QChar(u'\0'));
    const QByteArray utf8 = text.toUtf8();
    const std::string_view utf8Text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (encoding == ConfigEncoding::Utf8WithMark) return "\xEF\xBB\xBF" + std::string(utf8Text);
    if (encoding == ConfigEncoding::Utf8) return std::string(utf8Text);
    const std::string ansi = Utf8ToAnsi(utf8Text);
    return AnsiToUtf8(ansi) == utf8Text ? ansi : std::string(utf8Text);
}

QString FromAnsi(const std::string& text) {
    return QString::fromStdString(AnsiToUtf8(text));
}

void ShowWarning(const std::string& message) {
    CurrentMessageBoxes().Warning(FromAnsi(message));
}

QColor ToQColor(Colour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Colour FromQColor(const QColor& colour) {
    return static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
           static_cast<Colour>(colour.blue()) << 16;
}

}  // namespace

// The editor is the main window's dialog, so that the desktop keeps it above
// the bar (which stays on top of everything else) and opens it there.
ConfigEditor::ConfigEditor(QWidget* mainWindow)
    : QDialog(mainWindow),
      m_mainWindow(mainWindow),
      m_host(dynamic_cast<ConfigEditorHost*>(mainWindow)) {
    setObjectName(QStringLiteral("configEditor"));
    setWindowTitle(tr("Edit VOLSCOUT Configuration"));
    resize(579, 398);
    createControls();
    describeForAccessibility();
}

void ConfigEditor::createControls() {
    mainMenu = new QMenuBar(this);
    fileMenu = mainMenu->addMenu(tr("&File"));
    saveAction = fileMenu->addAction(tr("&Save"));
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAndRestartAction = fileMenu->addAction(tr("Save and &Restart"));
    saveAndRestartAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    fileMenu->addSeparator();
    cancelAction = fileMenu->addAction(tr("E&xit (cancel)"));
    coloursMenu = mainMenu->addMenu(tr("&Colours"));
    backgroundColourAction = coloursMenu->addAction(tr("&Background"));
    textColourAction = coloursMenu->addAction(tr("&Text"));
    helpAction = mainMenu->addAction(tr("&Help"));

    // Four buttons of 75 x 25 with 5 pixels between them, on the left of a
    // strip across the top. Cancel and Help carry no letter of their own:
    // Alt+C and Alt+H belong to the Colours and Help menus, and Esc and F1
    // do the same as the buttons.
    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    auto* buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    // Buttons of the design's size, wider where a language needs it.
    const auto makeButton = [this, buttons](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, buttonPanel);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(25);
        button->setMinimumWidth(75);
        button->setAutoDefault(false);
        button->installEventFilter(this);
        buttons->addWidget(button);
        return button;
    };
    saveButton = makeButton("saveButton", tr("&Save"));
    restartButton = makeButton("restartButton", tr("&Restart"));
    cancelButton = makeButton("cancelButton", tr("Cancel"));
    helpButton = makeButton("helpButton", tr("Help"));
    buttons->addStretch(1);

    configText = new QPlainTextEdit(this);
    configText->setObjectName(QStringLiteral("configText"));
    configText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    configText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    configText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    configText->setTabChangesFocus(true);  // Tab moves on, as in the other controls
    configText->installEventFilter(this);

    // The publisher's report: what the program could not use in the text,
    // one line each; shown only when there is something to report.
    problemList = new QListWidget(this);
    problemList->setObjectName(QStringLiteral("problemList"));
    problemList->setWordWrap(true);
    problemList->setMaximumHeight(110);
    problemList->hide();
    connect(problemList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        onProblemActivated(item->data(Qt::UserRole).toInt());
    });
    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(400);
    connect(&m_checkTimer, &QTimer::timeout, this,
            [this] { Guarded([this] { checkConfiguration(); }); });
    connect(configText, &QPlainTextEdit::textChanged, this, [this] { m_checkTimer.start(); });

    // Tab goes as the eye does: the buttons left to right, the problems,
    // the text.
    setTabOrder(saveButton, restartButton);
    setTabOrder(restartButton, cancelButton);
    setTabOrder(cancelButton, helpButton);
    setTabOrder(helpButton, problemList);
    setTabOrder(problemList, configText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mainMenu);
    layout->addWidget(buttonPanel);
    layout->addWidget(problemList);
    layout->addWidget(configText);

    colourDialog = new QColorDialog(this);
    colourDialog->setObjectName(QStringLiteral("colourDialog"));
    colourDialog->setOption(QColorDialog::DontUseNativeDialog);
    hideCustomColours();

    const auto connectHandler = [this](auto* sender, auto signal, void (ConfigEditor::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    connectHandler(saveButton, &QPushButton::clicked, &ConfigEditor::onSave);
    connectHandler(saveAction, &QAction::triggered, &ConfigEditor::onSave);
    connectHandler(restartButton, &QPushButton::clicked, &ConfigEditor::onRestart);
    connectHandler(saveAndRestartAction, &QAction::triggered, &ConfigEditor::onRestart);
    connectHandler(cancelButton, &QPushButton::clicked, &ConfigEditor::onCancel);
    connectHandler(cancelAction, &QAction::triggered, &ConfigEditor::onCancel);
    connectHandler(helpButton, &QPushButton::clicked, &ConfigEditor::onHelp);
    connectHandler(helpAction, &QAction::triggered, &ConfigEditor::onHelp);
    connectHandler(backgroundColourAction, &QAction::triggered, &ConfigEditor::onBackgroundColour);
    connectHandler(textColourAction, &QAction::triggered, &ConfigEditor::onTextColour);
}

// The colour dialog offers no custom colours: their well, its label and the
// button that adds to them are hidden. Qt builds them from private classes,
// so they are found by their place, in any language: the custom well is the
// last of the colour wells (Qt's QWellArray), with its label before it and
// the button after it in their column. A Qt that lays them out otherwise merely shows them.
void ConfigEditor::hideCustomColours() {
    QWidget* customWell = nullptr;
    for (QWidget* child : colourDialog->findChildren<QWidget*>()) {
        if (child->inherits("QWellArray")) {
            customWell = child;
        }
    }
    if (customWell == nullptr) return;
    for (QLayout* column : colourDialog->findChildren<QLayout*>()) {
        const int at = column->indexOf(customWell);
        if (at < 1 || at + 1 >= column->count()) continue;
        auto* label = qobject_cast<QLabel*>(column->itemAt(at - 1)->widget());
        auto* button = qobject_cast<QPushButton*>(column->itemAt(at + 1)->widget());
        if (label == nullptr || button == nullptr || label->buddy() != customWell) return;
        label->hide();
        customWell->hide();
        button->hide();
        return;
    }
}

void ConfigEditor::describeForAccessibility() {
    mainMenu->setAccessibleName(tr("Menu"));
    fileMenu->setAccessibleName(tr("File"));
    coloursMenu->setAccessibleName(tr("Colours"));
    coloursMenu->setAccessibleDescription(
        tr("Picks the background or text colour of the results page."));
    buttonPanel->setAccessibleName(tr("Commands"));
    saveButton->setAccessibleName(tr("Save"));
    saveButton->setAccessibleDescription(tr("Saves the configuration and closes the editor."));
    restartButton->setAccessibleName(tr("Save and restart"));
    restartButton->setAccessibleDescription(
        tr("Saves the configuration and starts the program again with it."));
    cancelButton->setAccessibleName(tr("Cancel"));
    cancelButton->setAccessibleDescription(
        tr("Closes the editor without saving; asks first after edits."));
    helpButton->setAccessibleName(tr("Help"));
    helpButton->setAccessibleDescription(tr("Opens the editor's help file."));
    problemList->setAccessibleName(tr("Problems"));
    problemList->setAccessibleDescription(
        tr("What the program cannot use in the configuration; Enter goes to the line."));
    configText->setAccessibleName(tr("Configuration"));
    configText->setAccessibleDescription(
        tr("The lines of VOLSCOUT.CFG, one KEY=value setting each."));
    colourDialog->setAccessibleName(tr("Page colour"));
}

// A window that stays on top of the others, as it is kept above the
// main window, and no larger than the screen can show whole.
void ConfigEditor::keepAboveMainWindow(QWidget& window) {
    const bool onTop =
        m_mainWindow != nullptr && m_mainWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Room for a window manager's frame and title bar.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        window.setMaximumSize(room.expandedTo(window.minimumSizeHint()));
        window.resize(window.size().boundedTo(room));
    }
}

// The colour dialog's tallest part is its hue and saturation field, of a
// fixed size: on a short screen (2x scale on 1280 x 800 leaves 400 pixels)
// it is made as much shorter as the dialog would be too tall, so that OK and
// Cancel stay on the screen.
void ConfigEditor::fitColourDialog() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const int room = screen->availableGeometry().height() - 48;
    for (QWidget* child : colourDialog->findChildren<QWidget*>()) {
        if (!QByteArray(child->metaObject()->className()).endsWith("QColorPicker")) continue;
        child->setMinimumSize(0, 0);
        child->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const int excess = colourDialog->sizeHint().height() - room;
        if (excess > 0) {
            const QSize full = child->sizeHint();
            child->setFixedSize(full.width(), std::max(full.height() / 3, full.height() - excess));
        }
    }
}

void ConfigEditor::showModal() {
    fitColourDialog();
    keepAboveMainWindow(*this);
    keepAboveMainWindow(*colourDialog);
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
    }
    exec();
}

void ConfigEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing reloads the file; a window restored from the task bar is
    // no new showing.
    if (!event->spontaneous()) {
        Guarded([this] { loadConfigFile(); });
    }
}

void ConfigEditor::loadConfigFile() {
    const std::string name = ConfigFileHere();
    if (FileExists(name)) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(name, error);
        if (!error && size > MemoCapacity) {
            throw EVolscoutError(tr("Text exceeds memo capacity").toStdString());
        }
        WholeFileLoader loader;
        const std::string_view bytes = loader.Load(name);
        m_lineBreak = LineBreakOf(bytes);
        m_encoding = ConfigEncodingOf(bytes);
        configText->setPlainText(MemoTextFromBytes(bytes, m_encoding));
    } else {
        CurrentMessageBoxes().Information(tr("No existing VOLSCOUT.CFG file was found."));
    }
    configText->setFocus();
    configText->document()->setModified(false);
    checkConfiguration();
}

void ConfigEditor::saveFile() {
    WriteFileReplacing(ConfigFileHere(), BytesFromMemo(*configText, m_lineBreak, m_encoding));
    configText->document()->setModified(false);
}

// The text is checked as the program will read it once saved; a pause in
// the typing checks it again.
void ConfigEditor::checkConfiguration() {
    m_checkTimer.stop();
    SearchConfig config;
    const ConfigFile file = ReadSearchConfig(
        WorkingFolder(), BytesFromMemo(*configText, m_lineBreak, m_encoding), config);
    FillProblemList(*problemList, file.Problems);
    problemList->setVisible(!file.Problems.empty());
}

// The text cursor goes to the start of the problem's line.
void ConfigEditor::onProblemActivated(int line) {
    if (line <= 0) return;
    const QTextBlock block = configText->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    configText->setTextCursor(cursor);
    configText->setFocus();
}

void ConfigEditor::onSave() {
    saveFile();
    accept();
}

void ConfigEditor::onRestart() {
    saveFile();            // a failed save raises, and nothing further happens
    saveReaderSettings();  // likewise
    StartProgram(QCoreApplication::applicationFilePath(), QDir::currentPath());
    m_mainWindow->hide();
    hide();
    WaitMilliseconds(2000);
    closeMainWindowAndEnd();
}

// The second copy reads the reader's settings as it starts, long before the
// main window here closes and writes them: they are written now, so that it
// finds this session's search text, ticks and window place.
void ConfigEditor::saveReaderSettings() {
    if (m_host != nullptr) m_host->saveReaderSettings();
}

// Closing the main window saves the reader's settings, and this copy ends. Qt
// ends no program for the close of a hidden window, so the editor ends it,
// also when the close is abandoned because the settings, written once already
// before the start, could not be written again (the error has been shown):
// both windows are hidden and the second copy is running, so this one must not
// stay on unseen. A main window in the middle of a search run halts the run
// and closes once it has ended; the ending waits for that close, so that the
// run's page and the settings are written.
void ConfigEditor::closeMainWindowAndEnd() {
    m_endOnMainWindowClose = true;
    m_mainWindow->installEventFilter(this);
    m_mainWindow->close();
}

bool ConfigEditor::mainWindowRunning() const {
    return m_host != nullptr && m_host->isRunning();
}

// The main window's close event during a restart: delivered here, so that
// its outcome is known before this copy ends.
bool ConfigEditor::deliverMainWindowClose(QEvent* event) {
    static_cast<QObject*>(m_mainWindow)->event(event);
    if (!mainWindowRunning()) {
        m_endOnMainWindowClose = false;
        m_mainWindow->removeEventFilter(this);
        EndProgram();
    }
    return true;
}

void ConfigEditor::onCancel() {
    if (!mayDiscardEdits()) return;
    reject();
}

bool ConfigEditor::mayDiscardEdits() {
    return !configText->document()->isModified() ||
           CurrentMessageBoxes().Confirm(tr("Abandon edited configuration?"),
                                         ConfirmButtons::YesCancel);
}

// The close box and Alt+F4 ask as Cancel does before edits are lost. A close
// of the program (Restart) passes: what Restart saved is no loss.
void ConfigEditor::closeEvent(QCloseEvent* event) {
    if (!m_endOnMainWindowClose && isVisible()) {
        bool discard = false;
        Guarded([this, &discard] { discard = mayDiscardEdits(); });
        if (!discard) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

void ConfigEditor::onHelp() {
    ShellOpen(PathIgnoringCase(WorkingFolder(), HelpName));
    configText->setFocus();
}

void ConfigEditor::onKeyReleased(int key) {
    if (key == Qt::Key_Escape) {
        onCancel();
    } else if (key == Qt::Key_F1) {
        onHelp();
    }
}

void ConfigEditor::onBackgroundColour() {
    pickColour("BGCOL", "000000");
}

void ConfigEditor::onTextColour() {
    pickColour("TEXTCOL", "FFFFFF");
}

ConfigEditor::KeywordLine ConfigEditor::seekKeyword(const std::string& key) {
    const std::string prefix = key + "=";
    const std::vector<MemoLine> lines = MemoLines(*configText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string up = UpperCaseAscii(Utf8ToAnsi(lines[i].Text.toStdString()));
        if (up.starts_with(prefix)) {
            return {up.substr(prefix.size()), static_cast<int>(i), lines[i]};
        }
    }
    return {};
}

void ConfigEditor::pickColour(const std::string& key, const std::string& fallback) {
    // The memo cannot change while the colour dialog is open, so the line
    // found stays valid for the replacement.
    const KeywordLine found = seekKeyword(key);
    const Colour start = HexToColour(found.Value.empty() ? fallback : found.Value, ShowWarning);
    colourDialog->setCurrentColor(ToQColor(start));
    if (colourDialog->exec() != QDialog::Accepted) {
        return;
    }
    const QString line =
        FromAnsi(key + "=" + ColourToHex(FromQColor(colourDialog->selectedColor())));
    if (found.Index >= 0) {
        ReplaceMemoLine(*configText, found.Line, line);
    } else {
        AppendMemoLine(*configText, line);
    }
}

bool ConfigEditor::previewKey(QKeyEvent* event) {
    const int key = event->key();
    bool* down = key == Qt::Key_Escape ? &m_escapeDown : key == Qt::Key_F1 ? &m_f1Down : nullptr;
    if (!down) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        *down = true;
        // Esc acts on its release; its press must not reach the dialog's own
        // Esc handling, which would hide the editor without the question.
        return key == Qt::Key_Escape;
    }
    // A key pressed elsewhere (Esc closing a message box over the editor) and
    // released here does not count, nor does a release repeated while held.
    if (event->type() != QEvent::KeyRelease || event->isAutoRepeat() || !*down) {
        return false;
    }
    *down = false;
    Guarded([this, key] { onKeyReleased(key); });
    return true;
}

bool ConfigEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mainWindow) {
        if (event->type() == QEvent::Close && m_endOnMainWindowClose) {
            return deliverMainWindowClose(event);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (previewKey(static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ConfigEditor::keyPressEvent(QKeyEvent* event) {
    if (!previewKey(event)) {
        QDialog::keyPressEvent(event);
    }
}

void ConfigEditor::keyReleaseEvent(QKeyEvent* event) {
    if (!previewKey(event)) {
        QDialog::keyReleaseEvent(event);
    }
}
