#include "ui/edit_config.h"

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_loader.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "ui/colour_conversion.h"
#include "ui/error_boundary.h"
#include "ui/kr_cd.h"
#include "ui/message_boxes.h"
#include "ui/program_control.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

TEditConfig* EditConfig = nullptr;

namespace {

constexpr std::string_view ConfigName = "VOLSCOUT.CFG";
constexpr std::string_view HelpName = "volsccfg.hlp";

std::string WorkingFolder() {
    return IncludeTrailingDelimiter(CurrentDirectory());
}

// The configuration file's name in the working directory, in the case it has
// there, so that saving replaces that file; "VOLSCOUT.CFG" when there is none.
// Relative, so that messages name it as the reader knows it.
std::string ConfigFileName() {
    const std::string found = FindNameIgnoringCase(WorkingFolder(), ConfigName);
    return found.empty() ? std::string(ConfigName) : found;
}

// The file's bytes as the memo holds them: the text ends at the first NUL,
// and each CR LF, lone CR and lone LF becomes one line break.
QString MemoTextFromBytes(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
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
    return QString::fromStdString(AnsiToUtf8(text));
}

// The memo's text as the file holds it: CR LF between lines, none added after
// the last. The raw text keeps no-break spaces, which toPlainText would turn
// into spaces.
std::string BytesFromMemo(const QPlainTextEdit& memo) {
    QString text = memo.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return Utf8ToAnsi(text.toStdString());
}

QString FromAnsi(const std::string& text) {
    return QString::fromStdString(AnsiToUtf8(text));
}

void ShowWarning(const std::string& message) {
    MessageBoxes().Warning(FromAnsi(message));
}

QColor ToQColor(TColour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

TColour FromQColor(const QColor& colour) {
    return static_cast<TColour>(colour.red()) | static_cast<TColour>(colour.green()) << 8 |
           static_cast<TColour>(colour.blue()) << 16;
}

}  // namespace

TEditConfig::TEditConfig(QWidget* mainWindow) : QDialog(nullptr), m_mainWindow(mainWindow) {
    setWindowTitle(QStringLiteral("Edit VOLSCOUT Configuration"));
    resize(579, 398);
    CreateControls();
}

void TEditConfig::CreateControls() {
    MainMenu1 = new QMenuBar(this);
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    Save1 = File1->addAction(QStringLiteral("&Save"));
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveandRestart1 = File1->addAction(QStringLiteral("Save and &Restart"));
    SaveandRestart1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    N1 = File1->addSeparator();
    Exitcancel1 = File1->addAction(QStringLiteral("E&xit (cancel)"));
    Colours1 = MainMenu1->addMenu(QStringLiteral("&Colours"));
    Background1 = Colours1->addAction(QStringLiteral("&Background"));
    Text1 = Colours1->addAction(QStringLiteral("&Text"));
    Help1 = MainMenu1->addAction(QStringLiteral("&Help"));

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(25);
    const auto makeButton = [this](const char* caption, int left) {
        auto* button = new QPushButton(QString::fromLatin1(caption), Panel1);
        button->setGeometry(left, 0, 75, 25);
        button->setAutoDefault(false);
        button->installEventFilter(this);
        return button;
    };
    SaveBut = makeButton("&Save", 0);
    RestartBut = makeButton("&Restart", 80);
    CancelBut = makeButton("&Cancel", 160);
    HelpBut = makeButton("&Help", 240);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);  // Tab moves on, as in the other controls
    Memo1->installEventFilter(this);

    setTabOrder(SaveBut, CancelBut);
    setTabOrder(CancelBut, RestartBut);
    setTabOrder(RestartBut, HelpBut);
    setTabOrder(HelpBut, Memo1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(Memo1);

    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    HideCustomColours();

    const auto connectHandler = [this](auto* sender, auto signal, void (TEditConfig::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    connectHandler(SaveBut, &QPushButton::clicked, &TEditConfig::SaveButClick);
    connectHandler(Save1, &QAction::triggered, &TEditConfig::SaveButClick);
    connectHandler(RestartBut, &QPushButton::clicked, &TEditConfig::RestartButClick);
    connectHandler(SaveandRestart1, &QAction::triggered, &TEditConfig::RestartButClick);
    connectHandler(CancelBut, &QPushButton::clicked, &TEditConfig::CancelButClick);
    connectHandler(Exitcancel1, &QAction::triggered, &TEditConfig::CancelButClick);
    connectHandler(HelpBut, &QPushButton::clicked, &TEditConfig::HelpButClick);
    connectHandler(Help1, &QAction::triggered, &TEditConfig::HelpButClick);
    connectHandler(Background1, &QAction::triggered, &TEditConfig::Background1Click);
    connectHandler(Text1, &QAction::triggered, &TEditConfig::Text1Click);
}

// The colour dialog offers no custom colours: their wells, their label and the
// button that adds to them are hidden. (Qt builds them from private classes;
// they are found by their texts, and a Qt that words them otherwise merely
// shows them.)
void TEditConfig::HideCustomColours() {
    for (QLabel* label : ColorDialog1->findChildren<QLabel*>()) {
        if (label->text() == QColorDialog::tr("&Custom colors")) {
            label->hide();
            if (label->buddy()) {
                label->buddy()->hide();
            }
        }
    }
    for (QPushButton* button : ColorDialog1->findChildren<QPushButton*>()) {
        if (button->text() == QColorDialog::tr("&Add to Custom Colors")) {
            button->hide();
        }
    }
}

void TEditConfig::ShowModal() {
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().center() - rect().center());
        }
    }
    exec();
}

void TEditConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing reloads the file; a window restored from the task bar is
    // no new showing.
    if (!event->spontaneous()) {
        Guarded([this] { FormShow(); });
    }
}

void TEditConfig::FormShow() {
    const std::string name = ConfigFileName();
    if (FileExists(name)) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(name, error);
        if (!error && size > MemoCapacity) {
            throw EVolscoutError("Text exceeds memo capacity");
        }
        TWholeFileLoader loader;
        Memo1->setPlainText(MemoTextFromBytes(loader.Load(name)));
    } else {
        MessageBoxes().Information(QStringLiteral("No existing VOLSCOUT.CFG file was found."));
    }
    Memo1->setFocus();
    Memo1->document()->setModified(false);
}

void TEditConfig::SaveFile() {
    WriteFileReplacing(ConfigFileName(), BytesFromMemo(*Memo1));
}

void TEditConfig::SaveButClick() {
    SaveFile();
    accept();
}

void TEditConfig::RestartButClick() {
    SaveFile();            // a failed save raises, and nothing further happens
    SaveReaderSettings();  // likewise
    StartProgram(QCoreApplication::applicationFilePath(), QDir::currentPath());
    m_mainWindow->hide();
    hide();
    WaitMilliseconds(2000);
    CloseMainWindowAndEnd();
}

// The second copy reads the reader's settings as it starts, long before the
// main window here closes and writes them: they are written now, so that it
// finds this session's search text, ticks and window place.
void TEditConfig::SaveReaderSettings() {
    if (auto* searchBar = qobject_cast<TKR_CD*>(m_mainWindow)) {
        searchBar->SaveReaderSettings();
    }
}

// Closing the main window saves the reader's settings, and this copy ends. Qt
// ends no program for the close of a hidden window, so the editor ends it,
// also when the close is abandoned because the settings, written once already
// before the start, could not be written again (the error has been shown):
// both windows are hidden and the second copy is running, so this one must not
// stay on unseen. A main window in the middle of a search run halts the run
// and closes once it has ended; the ending waits for that close, so that the
// run's page and the settings are written.
void TEditConfig::CloseMainWindowAndEnd() {
    m_endOnMainWindowClose = true;
    m_mainWindow->installEventFilter(this);
    m_mainWindow->close();
}

bool TEditConfig::MainWindowRunning() const {
    const auto* searchBar = qobject_cast<const TKR_CD*>(m_mainWindow);
    return searchBar != nullptr && searchBar->Running();
}

// The main window's close event during a restart: delivered here, so that
// its outcome is known before this copy ends.
bool TEditConfig::DeliverMainWindowClose(QEvent* event) {
    static_cast<QObject*>(m_mainWindow)->event(event);
    if (!MainWindowRunning()) {
        m_endOnMainWindowClose = false;
        m_mainWindow->removeEventFilter(this);
        EndProgram();
    }
    return true;
}

void TEditConfig::CancelButClick() {
    if (Memo1->document()->isModified() &&
        !MessageBoxes().Confirm(QStringLiteral("Abandon edited configuration?"),
                                TConfirmButtons::YesCancel)) {
        return;
    }
    reject();
}

void TEditConfig::HelpButClick() {
    ShellOpen(PathIgnoringCase(WorkingFolder(), HelpName));
    Memo1->setFocus();
}

void TEditConfig::FormKeyUp(int key) {
    if (key == Qt::Key_Escape) {
        CancelButClick();
    } else if (key == Qt::Key_F1) {
        HelpButClick();
    }
}

void TEditConfig::Background1Click() {
    SetColour("BGCOL", "000000");
}

void TEditConfig::Text1Click() {
    SetColour("TEXTCOL", "FFFFFF");
}

TEditConfig::TKeywordLine TEditConfig::SeekKeyword(const std::string& key) {
    const std::string prefix = key + "=";
    const std::vector<TMemoLine> lines = MemoLines(*Memo1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string up = UpperCaseAscii(Utf8ToAnsi(lines[i].Text.toStdString()));
        if (up.starts_with(prefix)) {
            return {up.substr(prefix.size()), static_cast<int>(i), lines[i]};
        }
    }
    return {};
}

void TEditConfig::SetColour(const std::string& key, const std::string& fallback) {
    // The memo cannot change while the colour dialog is open, so the line
    // found stays valid for the replacement.
    const TKeywordLine found = SeekKeyword(key);
    const TColour start = HexToColour(found.Value.empty() ? fallback : found.Value, ShowWarning);
    ColorDialog1->setCurrentColor(ToQColor(start));
    if (ColorDialog1->exec() != QDialog::Accepted) {
        return;
    }
    const QString line =
        FromAnsi(key + "=" + ColourToHex(FromQColor(ColorDialog1->selectedColor())));
    if (found.Index >= 0) {
        ReplaceMemoLine(*Memo1, found.Line, line);
    } else {
        AppendMemoLine(*Memo1, line);
    }
}

bool TEditConfig::PreviewKey(QKeyEvent* event) {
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
    Guarded([this, key] { FormKeyUp(key); });
    return true;
}

bool TEditConfig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mainWindow) {
        if (event->type() == QEvent::Close && m_endOnMainWindowClose) {
            return DeliverMainWindowClose(event);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (PreviewKey(static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditConfig::keyPressEvent(QKeyEvent* event) {
    if (!PreviewKey(event)) {
        QDialog::keyPressEvent(event);
    }
}

void TEditConfig::keyReleaseEvent(QKeyEvent* event) {
    if (!PreviewKey(event)) {
        QDialog::keyReleaseEvent(event);
    }
}
