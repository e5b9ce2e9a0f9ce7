// The configuration editor as the publisher uses it: real widgets under the
// offscreen platform, in a scratch working directory, with the message boxes,
// the shell's "open", the colour dialog's answers and the restart's outside
// steps replaced by scripts and recorders.

#include "translations/reader_language.h"
#include "ui/config_editor.h"

#include "output/results_output.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"
#include "tests/ui/run_gate.h"
#include "ui/message_boxes.h"
#include "ui/program_control.h"
#include "ui/search_bar.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Message boxes that record what they show and give scripted answers.
class ScriptedBoxes final : public MessageBoxes {
public:
    // Each entry begins with the kind of box, so that one comparison of Shown checks the kind, the
    // text and the order of the boxes together.
    void Information(const QString& text) override { Shown.push_back("Information: " + text); }
    void Warning(const QString& text) override { Shown.push_back("Warning: " + text); }
    bool Confirm(const QString& text, ConfirmButtons buttons) override {
        Shown.push_back(
            QStringLiteral("Confirm%1: %2")
                .arg(buttons == ConfirmButtons::YesCancel ? " (Yes, Cancel)" : " (Yes, No)")
                .arg(text));
        // A question the test did not script fails it and is answered No or Cancel. Returning here
        // also keeps front() from being called on an empty deque.
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Error(const QString& text) override { Shown.push_back("Error: " + text); }

    // Grows until a test clears it. Showing the editor without a configuration file adds a notice,
    // so several tests clear it just after ShowEditor.
    std::vector<QString> Shown;
    std::deque<bool> Answers;  // true: Yes
};

// The window Restart hides and closes; it can refuse to close, as the main
// window does when the reader's settings cannot be written.
class RecordingMainWindow final : public QWidget {
public:
    // Keeps a reference to the list, which must therefore outlive the window.
    explicit RecordingMainWindow(std::vector<std::string>& events) : m_events(events) {}
    bool RefuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        m_events.push_back(RefuseClose ? "main window refuses to close" : "main window closes");
        if (RefuseClose) {
            // An ignored close event leaves the window open, and close() then returns false to its
            // caller.
            event->ignore();
        } else {
            event->accept();
        }
    }

private:
    std::vector<std::string>& m_events;
};

// Reads through a plain stream and not through the program's file layer, so scripted file faults
// do not touch the checks. A relative path is taken from the working directory, which the fixtures
// set to a scratch folder.
std::string ReadFile(const QString& path) {
    return ReadBytes(path.toStdString());
}

void WriteFile(const QString& path, const std::string& bytes) {
    WriteBytes(path.toStdString(), bytes);
}

class ConfigEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousFolder = QDir::currentPath();
        // The editor finds VOLSCOUT.CFG in the working directory, so the test must not go on in
        // another folder. A fatal failure here skips the test body.
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(m_folder.Path())));
        SetMessageBoxes(&Boxes);
        SetShellOpener([this](const std::string& target) { Events.push_back("open " + target); });
        SetProgramStarter([this](const QString& program, const QString& folder) {
            Events.push_back("start " + program.toStdString() + " in " + folder.toStdString());
        });
        // Returns at once, so no test spends the real delay. The entry is built when the wait is
        // asked for and so shows whether both windows were already hidden by then.
        SetWaiter([this](int milliseconds) {
            Events.push_back("wait " + std::to_string(milliseconds) + " with main window " +
                             (Main.isVisible() ? "shown" : "hidden") + " and editor " +
                             (Editor.isVisible() ? "shown" : "hidden"));
        });
        // Recording in place of ending keeps the test process alive, and the checks after a
        // restart can run.
        SetProgramEnder([this] { Events.push_back("end"); });
        Main.show();
    }

    // hide() sends no close event, so edits left by a test raise no question here. The hooks
    // capture this fixture and must be removed before it is destroyed; the working directory is
    // left before the scratch folder is deleted.
    void TearDown() override {
        // Leave no colour dialog or editor behind for the next test.
        Editor.colourDialog->hide();
        Editor.hide();
        SetProgramEnder(nullptr);
        SetWaiter(nullptr);
        SetProgramStarter(nullptr);
        SetShellOpener(nullptr);
        SetMessageBoxes(nullptr);
        QDir::setCurrent(m_previousFolder);
    }

    QString ConfigPath() const { return QString::fromStdString(m_folder / "VOLSCOUT.CFG"); }

    // Shows the editor the way a showing from the main window starts: loadConfigFile
    // runs as it appears.
    void ShowEditor() {
        Editor.show();
        // In a helper a fatal assertion returns from the helper alone; the calling test still goes
        // on.
        ASSERT_TRUE(Editor.isVisible());
    }

    // Types at the end of the text by key clicks, as a reader would. Each "\n" becomes a press of
    // Return: "\nTITLE=A" splits into an empty line and "TITLE=A", so Return comes first.
    void Type(const QString& text) {
        Editor.configText->moveCursor(QTextCursor::End);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(Editor.configText, Qt::Key_Return);
            }
            QTest::keyClicks(Editor.configText, lines[i]);
        }
    }

    // The memo's text has "\n" for each line break whatever the file uses, so expected memo texts
    // and expected file contents differ there.
    QString MemoText() const { return Editor.configText->toPlainText(); }

    // Answers the colour dialog the next colour item opens: records the colour
    // it starts from, then picks chosen, or cancels when there is none.
    void AnswerColourDialog(std::optional<QColor> chosen) {
        // Must be called before the item is triggered, because trigger() returns only after the
        // dialog has closed. The timer fires in the dialog's own event loop. chosen is captured by
        // value, as this function has returned by then.
        QTimer::singleShot(0, &Editor, [this, chosen] {
            ASSERT_TRUE(Editor.colourDialog->isVisible());
            DialogStart = Editor.colourDialog->currentColor();
            if (chosen) {
                Editor.colourDialog->setCurrentColor(*chosen);
                Editor.colourDialog->accept();
            } else {
                Editor.colourDialog->reject();
            }
        });
    }

    // The order of these members matters. Main keeps a reference to Events and so follows it.
    // Editor is a child widget of Main and comes last of the three windows and lists, so it is
    // destroyed first and Main does not try to delete it.
    std::vector<std::string> Events;
    ScriptedBoxes Boxes;
    RecordingMainWindow Main{Events};
    ConfigEditor Editor{&Main};
    // Stays empty when no dialog was answered, so comparing it with a colour also proves that the
    // dialog opened.
    std::optional<QColor> DialogStart;

private:
    TempFolder m_folder;
    QString m_previousFolder;
};

TEST_F(ConfigEditorTest, LayoutHasTheButtonsMenuAndTabOrder) {
    EXPECT_EQ(Editor.windowTitle(), "Edit VOLSCOUT Configuration");
    EXPECT_EQ(Editor.saveButton->text(), "&Save");
    EXPECT_EQ(Editor.restartButton->text(), "&Restart");
    // Alt+C and Alt+H are the Colours and Help menus'.
    EXPECT_EQ(Editor.cancelButton->text(), "Cancel");
    EXPECT_EQ(Editor.helpButton->text(), "Help");
    EXPECT_EQ(Editor.saveAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Editor.saveAndRestartAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Positions count from 0, so the separator is the third entry of the File menu.
    EXPECT_TRUE(Editor.fileMenu->actions().at(2)->isSeparator());
    EXPECT_EQ(Editor.cancelAction->text(), "E&xit (cancel)");
    EXPECT_EQ(Editor.backgroundColourAction->text(), "&Background");
    EXPECT_EQ(Editor.textColourAction->text(), "&Text");
    EXPECT_TRUE(Editor.mainMenu->actions().contains(Editor.helpAction));  // on the bar itself
    // Wrapping at the widget's width means that one line of the file can fill several lines on the
    // screen, which the keyword search has to allow for.
    EXPECT_EQ(Editor.configText->lineWrapMode(), QPlainTextEdit::WidgetWidth);

}

// Tab goes as the controls stand on the screen: the buttons left to right,
// the problem list when it shows, then the text; Shift+Tab goes back.
TEST_F(ConfigEditorTest, TabFollowsTheOrderOnTheScreen) {
    // Notes the focused control before each press of Tab. Six notes for five stops show that Tab
    // returns from the text to the Save button.
    const auto tabStops = [this] {
        std::vector<QWidget*> stops;
        Editor.saveButton->setFocus();
        for (int i = 0; i < 6; ++i) {
            stops.push_back(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return stops;
    };
    // The x positions are mapped to the window first, since a position relative to a parent cannot
    // be compared with one relative to another parent.
    const auto leftOf = [](QWidget* a, QWidget* b) {
        return a->mapTo(a->window(), QPoint(0, 0)).x() < b->mapTo(b->window(), QPoint(0, 0)).x();
    };
    // This text has no problem to report, so the list stays hidden and takes no place in the Tab
    // order.
    WriteFile(ConfigPath(), "EXT=htm\r\n");
    ShowEditor();
    // Key presses move the focus as expected only once the window is active, and activation
    // arrives through the event loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    EXPECT_TRUE(leftOf(Editor.saveButton, Editor.restartButton));
    EXPECT_TRUE(leftOf(Editor.restartButton, Editor.cancelButton));
    EXPECT_TRUE(leftOf(Editor.cancelButton, Editor.helpButton));
    EXPECT_EQ(tabStops(), (std::vector<QWidget*>{Editor.saveButton, Editor.restartButton,
                                                 Editor.cancelButton, Editor.helpButton,
                                                 Editor.configText, Editor.saveButton}));
    QTest::keyClick(Editor.restartButton, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Editor.saveButton);

    // The problem list, above the text, comes before it.
    Editor.hide();
    WriteFile(ConfigPath(), "BGCOL=blue\r\n");
    ShowEditor();
    ASSERT_TRUE(Editor.problemList->isVisible());
    // Follows the focus chain itself instead of pressing Tab, so this part does not wait for an
    // active window. Six entries reach from Save through the problem list to the text.
    std::vector<QWidget*> chain = {Editor.saveButton};
    while (chain.size() < 6) {
        QWidget* next = chain.back()->nextInFocusChain();
        // The chain also links widgets that are hidden or take no focus. Tab passes over them, so
        // they are passed over here too.
        while (next->focusPolicy() == Qt::NoFocus || !next->isVisible()) {
            next = next->nextInFocusChain();
        }
        chain.push_back(next);
    }
    EXPECT_EQ(chain, (std::vector<QWidget*>{Editor.saveButton, Editor.restartButton,
                                            Editor.cancelButton, Editor.helpButton,
                                            Editor.problemList, Editor.configText}));
}

TEST_F(ConfigEditorTest, SavingKeepsTheFilesLineBreaksAndAddsNoFinalOne) {
    const struct {
        std::string File;   // as loaded
        std::string Saved;  // after "TXTFILES=Y" is typed at the end
    } cases[] = {
        // Line feeds stay line feeds; the first break decides for a lone CR.
        {"TITLE=Annual Reports\nEXT=htm\rSMARTNUM=Y\n",
         "TITLE=Annual Reports\nEXT=htm\nSMARTNUM=Y\nTXTFILES=Y"},
        {"TITLE=Annual Reports\r\nEXT=htm\r\nSMARTNUM=Y\r\n",
         "TITLE=Annual Reports\r\nEXT=htm\r\nSMARTNUM=Y\r\nTXTFILES=Y"},
        {"TITLE=Annual Reports\rEXT=htm\r", "TITLE=Annual Reports\rEXT=htm\rTXTFILES=Y"},
        {"EXT=htm", "EXT=htmTXTFILES=Y"},
    };
    // One editor serves all the cases: saving hides it, and the next showing loads the file just
    // written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        WriteFile(ConfigPath(), c.File);
        ShowEditor();
        EXPECT_TRUE(Boxes.Shown.empty());
        // Loading must not count as an edit, or Cancel would ask about a text nobody has changed.
        EXPECT_FALSE(Editor.configText->document()->isModified());
        Type("TXTFILES=Y");
        Editor.saveAction->trigger();
        EXPECT_FALSE(Editor.isVisible());
        EXPECT_EQ(ReadFile(ConfigPath()), c.Saved);
    }
    // Lines typed into a file with line feeds get line feeds too; a file of
    // one line and no break gets CR LF, as the configuration began.
    WriteFile(ConfigPath(), "EXT=htm\n");
    ShowEditor();
    // The Return typed between the two lines must be saved as the file's own "\n", not as CR LF.
    Type("TITLE=A\nSMARTNUM=Y");
    Editor.saveButton->click();
    EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm\nTITLE=A\nSMARTNUM=Y");
    WriteFile(ConfigPath(), "EXT=htm");
    ShowEditor();
    Type("\nTITLE=A");
    Editor.saveButton->click();
    EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm\r\nTITLE=A");
}

TEST_F(ConfigEditorTest, FileTextIsShownFromTheCodePageAndSavedBackToIt) {
    // "Café" in the code page, and a NUL, which the memo shows as a symbol
    // and saving writes back; the lines after it are kept.
    const std::string file("TITLE=Caf\xE9 \x80\r\nEXT=htm\0SCOPE=x>y", 31);
    // The length is given because the literal holds a NUL that would otherwise end it: 14 bytes
    // for the first line with its CR LF, 7 for EXT=htm, 1 for the NUL and 9 for SCOPE=x>y make 31.
    WriteFile(ConfigPath(), file);
    ShowEditor();
    EXPECT_EQ(MemoText(), QString::fromUtf8("TITLE=Café €\nEXT=htm\u2400SCOPE=x>y"));
    Editor.saveButton->click();
    // Comparing all 31 bytes proves that the symbol shown for the NUL goes back to a NUL and that
    // the code page bytes survive.
    EXPECT_EQ(ReadFile(ConfigPath()), file);
}

TEST_F(ConfigEditorTest, AUtf8FileIsShownAndSavedInUtf8WithItsMark) {
    const auto typeLodz = [this] {
        Editor.configText->moveCursor(QTextCursor::End);
        Editor.configText->insertPlainText(QString::fromUtf8("SCOPE=\u0141\u00f3d\u017a>LODZ"));
    };
    // The literal is split before the d because d is a hexadecimal digit and would be read as part
    // of the escape \xB3.
    const std::string lodz = "SCOPE=\xC5\x81\xC3\xB3" "d\xC5\xBA>LODZ";
    // Runs once without and once with the byte order mark. The mark does not appear in the memo,
    // is kept where the file had it, and is not added where it did not.
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        WriteFile(ConfigPath(), mark + "TITLE=Caf\xC3\xA9 \xE2\x82\xAC\n");
        ShowEditor();
        EXPECT_EQ(MemoText(), QString::fromUtf8("TITLE=Café €\n"));
        typeLodz();
        Editor.saveButton->click();
        EXPECT_EQ(ReadFile(ConfigPath()), mark + "TITLE=Caf\xC3\xA9 \xE2\x82\xAC\n" + lodz);
    }
    // A character the code page cannot hold is saved in UTF-8, not lost.
    WriteFile(ConfigPath(), "TITLE=Caf\xE9\r\n");
    // The new line changes the encoding of the whole file: the single byte E9 read from it is
    // written back as C3 A9. The CR LF breaks stay, and no mark is added.
    ShowEditor();
    typeLodz();
    Editor.saveButton->click();
    EXPECT_EQ(ReadFile(ConfigPath()), "TITLE=Caf\xC3\xA9\r\n" + lodz);
}

// The publisher's report in the editor: the problems of the text, checked
// again as it is edited; activating one goes to its line.
TEST_F(ConfigEditorTest, TheProblemListShowsWhatCannotBeUsed) {
    // Two lines are wrong: #1e2a3 has five digits, and no MAPS folder exists yet.
    WriteFile(ConfigPath(), "TITLE=Gazette\r\nBGCOL=#1e2a3\r\nSCOPE=&Maps>MAPS\r\n");
    ShowEditor();
    ASSERT_TRUE(Editor.problemList->isVisible());
    ASSERT_EQ(Editor.problemList->count(), 2);
    EXPECT_TRUE(Editor.problemList->item(0)->text().startsWith(
        "Line 2: BGCOL \"#1e2a3\" is not a colour of six hexadecimal digits"));
    EXPECT_TRUE(Editor.problemList->item(1)->text().startsWith(
        "Line 3: SCOPE: the folder \"MAPS\" is not in the collection"));

    Editor.problemList->setCurrentRow(1);
    emit Editor.problemList->itemActivated(Editor.problemList->item(1));
    EXPECT_EQ(Editor.configText->textCursor().blockNumber(), 2);

    // Mended in the text: the list empties once the typing pauses.
    QDir().mkdir(QStringLiteral("maps"));
    Editor.configText->setPlainText(QStringLiteral("TITLE=Gazette\nBGCOL=#1e2a38\nSCOPE=&Maps>MAPS\n"));
    // The check runs some time after the last change, so the test waits with events flowing, for
    // at most 5000 ms. The folder was created as maps and still answers to MAPS, so its case does
    // not matter.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Editor.problemList->isVisible(); }, 5000));
    EXPECT_EQ(Editor.problemList->count(), 0);
    Editor.configText->document()->setModified(false);
}

TEST_F(ConfigEditorTest, WithoutAFileTheNoticeShowsAndSaveCreatesIt) {
    Editor.configText->setPlainText(QStringLiteral("EXT=htm"));  // kept from an earlier showing
    ShowEditor();
    EXPECT_EQ(Boxes.Shown,
              std::vector<QString>{"Information: No existing VOLSCOUT.CFG file was found."});
    // With no file to load, the text already in the memo is kept and counts as unedited.
    EXPECT_EQ(MemoText(), "EXT=htm");
    EXPECT_FALSE(Editor.configText->document()->isModified());

    Type("\nTITLE=New");
    Editor.saveButton->click();
    EXPECT_FALSE(Editor.isVisible());
    // There was no file to take a line break from, so the new one is written with CR LF.
    EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm\r\nTITLE=New");
}

TEST_F(ConfigEditorTest, AFileThatCannotBeReadIsReportedAndTheEditorStillShows) {
    WriteFile(ConfigPath(), "EXT=htm\r\n");
    {
        // Opening fails only inside this block. The fault has to end before the second half, whose
        // file must be readable to reach the capacity check.
        ScopedFileFault fault([](FileOp op, const std::string&) { return op == FileOp::Open; });
        ShowEditor();
    }
    EXPECT_EQ(Boxes.Shown,
              std::vector<QString>{"Error: Cannot open file VOLSCOUT.CFG: Permission denied"});
    EXPECT_TRUE(Editor.isVisible());
    Editor.hide();

    Boxes.Shown.clear();
    // One byte more than the memo takes, the smallest file that must be refused.
    WriteFile(ConfigPath(), std::string(ConfigEditor::MemoCapacity + 1, 'x'));
    ShowEditor();
    EXPECT_EQ(Boxes.Shown, std::vector<QString>{"Error: Text exceeds memo capacity"});
    EXPECT_TRUE(Editor.isVisible());
}

TEST_F(ConfigEditorTest, AFailedSaveKeepsTheOldFileAndTheEditorOpen) {
    WriteFile(ConfigPath(), "EXT=htm\r\nTITLE=Old\r\n");
    ShowEditor();
    Type("SMARTNUM=Y");
    // The second round starts from what the first failed save left. It therefore also proves that
    // a failure changes neither the memo nor the file, and that saving can be tried again.
    for (FileOp failing : {FileOp::Create, FileOp::Write}) {
        SCOPED_TRACE(static_cast<int>(failing));
        Boxes.Shown.clear();
        // Declared inside the loop, so each fault is lifted before the next one is set.
        ScopedFileFault fault([failing](FileOp op, const std::string&) { return op == failing; });
        Editor.saveButton->click();
        EXPECT_EQ(Boxes.Shown, std::vector<QString>{failing == FileOp::Create
                                                        ? "Error: Cannot create file VOLSCOUT.CFG: "
                                                          "Permission denied"
                                                        : "Error: Cannot create file VOLSCOUT.CFG: "
                                                          "No space left on device"});
        EXPECT_TRUE(Editor.isVisible());
        EXPECT_EQ(MemoText(), "EXT=htm\nTITLE=Old\nSMARTNUM=Y");
        EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm\r\nTITLE=Old\r\n");
    }
    // With a failed write the new content may already have a file of its own; the listing shows
    // that nothing but the configuration remains.
    EXPECT_EQ(QDir(QDir::currentPath()).entryList(QDir::Files),
              QStringList{QStringLiteral("VOLSCOUT.CFG")});  // no temporary left behind
}

TEST_F(ConfigEditorTest, SavingReplacesTheFileWhateverTheCaseOfItsName) {
    // The name is looked up without regard to case, and saving must reuse the name it found.
    // Writing VOLSCOUT.CFG instead would leave two files on a file system that tells case apart.
    const QString lower = QDir::current().filePath(QStringLiteral("volscout.cfg"));
    WriteFile(lower, "EXT=htm");
    ShowEditor();
    EXPECT_EQ(MemoText(), "EXT=htm");
    Type("l");
    Editor.saveButton->click();
    EXPECT_EQ(QDir(QDir::currentPath()).entryList(QDir::Files), QStringList{"volscout.cfg"});
    EXPECT_EQ(ReadFile(lower), "EXT=html");
}

TEST_F(ConfigEditorTest, ColourItemsStartFromTheLineAndReplaceOrAppendIt) {
    struct Case {
        const char* name;
        QString memo;
        // A pointer to a member, so that the table can name an action of the editor; it is applied
        // to Editor in the loop.
        QAction* ConfigEditor::*item;
        QColor start;
        std::optional<QColor> chosen;  // none: the dialog is cancelled
        QString after;
        std::vector<QString> boxes;
    };
    // Two rows rest on how values convert. #00FF00 has seven characters, so it warns and starts
    // from black, although the text colour starts from white when there is no line. In 33669g the
    // last pair gives 16 * 9 - 1 = 143, hence blue 0x8F.
    const Case cases[] = {
        {"lower-case key",
         "EXT=htm\nbgcol=336699\nTITLE=x",
         &ConfigEditor::backgroundColourAction,
         QColor(0x33, 0x66, 0x99),
         QColor(Qt::red),
         "EXT=htm\nBGCOL=FF0000\nTITLE=x",
         {}},
        {"no line: the background starts from black",
         "EXT=htm",
         &ConfigEditor::backgroundColourAction,
         QColor(Qt::black),
         QColor(Qt::white),
         "EXT=htm\nBGCOL=FFFFFF",
         {}},
        {"no line: the text starts from white",
         "EXT=htm\n",
         &ConfigEditor::textColourAction,
         QColor(Qt::white),
         QColor(0x12, 0x34, 0x56),
         "EXT=htm\nTEXTCOL=123456\n",
         {}},
        {"empty memo",
         "",
         &ConfigEditor::textColourAction,
         QColor(Qt::white),
         QColor(Qt::black),
         "TEXTCOL=000000\n",
         {}},
        {"empty value",
         "BGCOL=\nEXT=htm",
         &ConfigEditor::backgroundColourAction,
         QColor(Qt::black),
         QColor(0x00, 0x80, 0x00),
         "BGCOL=008000\nEXT=htm",
         {}},
        {"two lines: only the first counts",
         "BGCOL=112233\nBGCOL=445566",
         &ConfigEditor::backgroundColourAction,
         QColor(0x11, 0x22, 0x33),
         QColor(Qt::blue),
         "BGCOL=0000FF\nBGCOL=445566",
         {}},
        {"a value with a hash",
         "TEXTCOL=#00FF00",
         &ConfigEditor::textColourAction,
         QColor(Qt::black),
         QColor(Qt::white),
         "TEXTCOL=FFFFFF",
         {"Warning: Dud hexadecimal RGB colour value: #00FF00"}},
        {"a stray digit counts as -1",
         "textcol=33669g",
         &ConfigEditor::textColourAction,
         QColor(0x33, 0x66, 0x8F),
         QColor(Qt::red),
         "TEXTCOL=FF0000",
         {}},
        {"cancelled",
         "bgcol=336699\nEXT=htm",
         &ConfigEditor::backgroundColourAction,
         QColor(0x33, 0x66, 0x99),
         std::nullopt,
         "bgcol=336699\nEXT=htm",
         {}},
        {"a key that only begins the same",
         "BGCOLOUR=112233",
         &ConfigEditor::backgroundColourAction,
         QColor(Qt::black),
         QColor(Qt::white),
         "BGCOLOUR=112233\nBGCOL=FFFFFF",
         {}},
    };
    ShowEditor();
    // All the cases use the one showing above. The boxes and the recorded start colour are cleared
    // each time, or a result of the case before could pass for this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes.Shown.clear();
        DialogStart.reset();
        Editor.configText->setPlainText(c.memo);
        // Marks the prepared text as unedited, so that the check below sees only what the colour
        // item did: an edit when a colour was chosen, none when cancelled.
        Editor.configText->document()->setModified(false);
        AnswerColourDialog(c.chosen);
        (Editor.*c.item)->trigger();
        EXPECT_EQ(DialogStart, c.start);
        EXPECT_EQ(MemoText(), c.after);
        EXPECT_EQ(Boxes.Shown, c.boxes);
        EXPECT_EQ(Editor.configText->document()->isModified(), c.chosen.has_value());
        EXPECT_TRUE(Editor.isVisible());
    }
}

TEST_F(ConfigEditorTest, ColourLinesAreFoundAmongWrappedLines) {
    // Narrow enough for the long title to wrap.
    Editor.resize(300, 300);
    ShowEditor();
    // Replacing each five w's by "ww ww" keeps 200 characters but puts 40 spaces among them, so
    // the line can break between words.
    const QString longLine =
        "TITLE=" +
        QString(200, QLatin1Char('w')).replace(QStringLiteral("wwwww"), QStringLiteral("ww ww"));
    Editor.configText->setPlainText(longLine + "\nBGCOL=336699");
    const std::vector<MemoLine> lines = MemoLines(*Editor.configText);
    ASSERT_GT(lines.size(), 2u);  // the title wraps
    const ConfigEditor::KeywordLine found = Editor.seekKeyword("BGCOL");
    EXPECT_EQ(found.Value, "336699");
    // Index counts lines on the screen. The memo has two lines of text, but BGCOL stands after all
    // the wrapped parts of the title, so its index is the last one and not 1.
    EXPECT_EQ(found.Index, static_cast<int>(lines.size()) - 1);
    EXPECT_EQ(Editor.seekKeyword("TEXTCOL").Index, -1);

    AnswerColourDialog(QColor(Qt::red));
    Editor.backgroundColourAction->trigger();
    // The title comes back as one line: replacing a line must not turn the wraps on the screen
    // into real breaks.
    EXPECT_EQ(MemoText(), longLine + "\nBGCOL=FF0000");
}

// The custom colours are found by their place, so that they stay hidden in
// every language the dialog speaks.
TEST_F(ConfigEditorTest, TheColourDialogOffersNoCustomColours) {
    for (const QLocale::Language language : {QLocale::English, QLocale::French, QLocale::German}) {
        InstallReaderLanguage(QLocale(language));
        ShowEditor();
        // Both starting values are the failing ones. If the timer's function did not run, the
        // checks after the dialog would fail instead of passing on untouched values.
        int wellsShown = 0;
        bool addButtonShown = true;
        QTimer::singleShot(0, &Editor, [&] {
            for (QWidget* child : Editor.colourDialog->findChildren<QWidget*>()) {
                // QWellArray is the class of the colour grids inside Qt's dialog. It has no public
                // header, so it is recognised by its name. The dialog has a grid of basic colours
                // and one of custom colours, and only one may show.
                if (child->inherits("QWellArray") && child->isVisible()) ++wellsShown;
            }
            addButtonShown = false;
            for (QPushButton* button : Editor.colourDialog->findChildren<QPushButton*>()) {
                // The label is translated the way the dialog translates it, so the button is
                // recognised in each language of the loop.
                if (button->text() == QColorDialog::tr("&Add to Custom Colors") &&
                    button->isVisible()) {
                    addButtonShown = true;
                }
            }
            Editor.colourDialog->reject();
        });
        Editor.backgroundColourAction->trigger();
        const std::string name = QLocale::languageToString(language).toStdString();
        EXPECT_EQ(wellsShown, 1) << name;  // the basic colours alone
        EXPECT_FALSE(addButtonShown) << name;
    }
    // The language belongs to the whole process, so it is put back to English for the tests that
    // follow.
    InstallReaderLanguage(QLocale(QLocale::English));
}

TEST_F(ConfigEditorTest, CancelAsksOnlyAfterEdits) {
    struct Case {
        const char* name;
        bool edit;
        std::deque<bool> answers;
        bool staysOpen;
    };
    const Case cases[] = {
        {"no edits", false, {}, false},
        {"edits, answered Yes", true, {true}, false},
        {"edits, answered Cancel", true, {false}, true},
    };
    enum class Way { Button, MenuItem, Escape };
    // Written once for all the rounds: no way of cancelling may save, so each showing loads
    // EXT=htm again.
    WriteFile(ConfigPath(), "EXT=htm");
    for (const Case& c : cases) {
        for (Way way : {Way::Button, Way::MenuItem, Way::Escape}) {
            SCOPED_TRACE(std::string(c.name) + ", way " + std::to_string(static_cast<int>(way)));
            ShowEditor();
            Boxes.Shown.clear();
            // Set anew for each way, because each question removes the answer it used.
            Boxes.Answers = c.answers;
            if (c.edit) {
                Type("l");
            }
            switch (way) {
                case Way::Button:
                    Editor.cancelButton->click();
                    break;
                case Way::MenuItem:
                    Editor.cancelAction->trigger();
                    break;
                case Way::Escape:
                    QTest::keyClick(Editor.configText, Qt::Key_Escape);
                    break;
            }
            EXPECT_EQ(Editor.isVisible(), c.staysOpen);
            EXPECT_EQ(Boxes.Shown.size(), c.edit ? 1u : 0u);
            if (c.edit) {
                EXPECT_EQ(Boxes.Shown[0], "Confirm (Yes, Cancel): Abandon edited configuration?");
            }
            // Abandoning does not restore the memo. The edited text stays in the hidden editor
            // until the next showing loads the file over it.
            EXPECT_EQ(MemoText(), c.edit ? "EXT=html" : "EXT=htm");
            EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm");
            // After an answer of Cancel the editor is still open. It must be hidden for the next
            // ShowEditor to load the file again, and hiding asks nothing.
            Editor.hide();
        }
    }
}

TEST_F(ConfigEditorTest, EscapeOnAButtonAsksTooAndAReleaseAloneDoesNothing) {
    ShowEditor();
    // Removes the notice that there is no configuration file, so that only questions are counted
    // below.
    Boxes.Shown.clear();
    Type("EXT=htm");
    Boxes.Answers = {false};
    QTest::keyClick(Editor.saveButton, Qt::Key_Escape);
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Editor.isVisible());

    // The release of an Esc pressed elsewhere (in a box closed by it) is not
    // a new Esc.
    QTest::keyRelease(Editor.configText, Qt::Key_Escape);
    // The one scripted answer is used up, so a second question would also fail inside Confirm.
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Editor.isVisible());
}

// The close box, Alt+F4 (both a close of the window), Esc, Cancel and
// Exit (cancel) all ask before edits are lost, and close at once without.
TEST_F(ConfigEditorTest, EveryWayOfClosingAsksBeforeLosingEdits) {
    // Each way is a function that tries to close the editor once, so the same three steps can be
    // run for all of them.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"close box", [this] { Editor.close(); }},
        {"Alt+F4", [this] {
             // The window manager turns Alt+F4 into a close of the window.
             QCloseEvent event;
             QApplication::sendEvent(&Editor, &event);
             // Sending the event directly does not hide the window as close() does, so an accepted
             // close is completed here.
             if (event.isAccepted()) Editor.hide();
         }},
        {"Esc", [this] { QTest::keyClick(Editor.configText, Qt::Key_Escape); }},
        {"Cancel", [this] { Editor.cancelButton->click(); }},
        {"Exit (cancel)", [this] { Editor.cancelAction->trigger(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        WriteFile(ConfigPath(), "EXT=htm");
        Boxes.Shown.clear();

        // Without edits: no question.
        ShowEditor();
        close();
        EXPECT_FALSE(Editor.isVisible());
        EXPECT_TRUE(Boxes.Shown.empty());

        // Answered Cancel: the editor stays, with the edits.
        ShowEditor();
        Type("l");
        // Used in order: the first close is refused, and the second, further down, goes through.
        // The edits must still be there for the second to ask at all.
        Boxes.Answers = {false, true};
        close();
        EXPECT_TRUE(Editor.isVisible());
        EXPECT_EQ(MemoText(), "EXT=html");
        // Answered Yes: closed, nothing saved.
        close();
        EXPECT_FALSE(Editor.isVisible());
        EXPECT_EQ(Boxes.Shown,
                  std::vector<QString>(2, "Confirm (Yes, Cancel): Abandon edited configuration?"));
        EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm");
    }
}

TEST_F(ConfigEditorTest, HelpOpensTheEditorsHelpFileFromButtonMenuAndF1) {
    // The file may be empty, as the opener only records the path. Its spelling matters: the
    // expected path carries the name as it stands on the disc.
    WriteFile(QDir::current().filePath("VolScCfg.HLP"), "");
    ShowEditor();
    Editor.helpButton->click();
    Editor.helpAction->trigger();
    QTest::keyClick(Editor.configText, Qt::Key_F1);
    const std::string expected = "open " + QDir::current().filePath("VolScCfg.HLP").toStdString();
    // One equal entry each for the button, the menu item and F1.
    EXPECT_EQ(Events, std::vector<std::string>(3, expected));
    EXPECT_TRUE(Editor.isVisible());
}

TEST_F(ConfigEditorTest, AltCOpensTheColoursMenuAndAltHTheHelp) {
    WriteFile(QDir::current().filePath("volsccfg.hlp"), "");
    WriteFile(ConfigPath(), "EXT=htm");
    ShowEditor();
    Editor.activateWindow();
    // Alt with a letter reaches the menu bar only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    QTest::keyClick(Editor.configText, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor.coloursMenu->isVisible(); }));
    // Sent to the menu and not to the editor, so it closes the menu alone; the editor must still
    // be open at the end.
    QTest::keyClick(Editor.coloursMenu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Editor.coloursMenu->isVisible(); }));
    EXPECT_TRUE(Events.empty());
    // Help stands on the bar itself, so Alt+H runs it at once instead of opening a menu.
    QTest::keyClick(Editor.configText, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(Events, std::vector<std::string>{
                          "open " + QDir::current().filePath("volsccfg.hlp").toStdString()});
    EXPECT_TRUE(Editor.isVisible());
}

// Scripts and tests find the controls by their object names.
TEST_F(ConfigEditorTest, ControlsCarryTheirObjectNames) {
    // Compares pointers, so a name given to the wrong control fails as well as a missing one.
    const std::pair<const char*, QWidget*> controls[] = {
        {"saveButton", Editor.saveButton},     {"restartButton", Editor.restartButton},
        {"cancelButton", Editor.cancelButton}, {"helpButton", Editor.helpButton},
        {"configText", Editor.configText},     {"colourDialog", Editor.colourDialog},
    };
    EXPECT_EQ(Editor.objectName(), "configEditor");
    for (const auto& [name, control] : controls) {
        EXPECT_EQ(Editor.findChild<QWidget*>(QString::fromLatin1(name)), control) << name;
    }
}

// Every control says what it is to a screen reader.
TEST_F(ConfigEditorTest, EveryControlHasAnAccessibleName) {
    const QList<QWidget*> controls = {Editor.mainMenu,      Editor.buttonPanel,  Editor.saveButton,
                                      Editor.restartButton, Editor.cancelButton, Editor.helpButton,
                                      Editor.configText,    Editor.colourDialog};
    for (QWidget* control : controls) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    // The buttons must also carry a description, which is not asked of the other controls.
    for (QPushButton* button :
         {Editor.saveButton, Editor.restartButton, Editor.cancelButton, Editor.helpButton}) {
        EXPECT_FALSE(button->accessibleDescription().isEmpty());
    }
}

TEST_F(ConfigEditorTest, ShortcutsSaveAndRestart) {
    WriteFile(ConfigPath(), "EXT=htm");
    ShowEditor();
    Editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    Type("l");
    QTest::keyClick(Editor.configText, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editor.isVisible());
    EXPECT_EQ(ReadFile(ConfigPath()), "EXT=html");

    // Ctrl+S has hidden the editor, so it is shown and activated again before the next shortcut.
    ShowEditor();
    Editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    QTest::keyClick(Editor.configText, Qt::Key_R, Qt::ControlModifier);
    ASSERT_FALSE(Events.empty());
    // Ending is the last step of a restart, so finding it last shows that Ctrl+R ran all of them.
    EXPECT_EQ(Events.back(), "end");
}

TEST_F(ConfigEditorTest, RestartSavesStartsASecondCopyHidesWaitsAndCloses) {
    WriteFile(ConfigPath(), "TITLE=Old\n");
    ShowEditor();
    Editor.configText->setPlainText(QStringLiteral("TITLE=New"));
    Editor.restartButton->click();
    EXPECT_EQ(ReadFile(ConfigPath()), "TITLE=New");
    // The order is the rule here. The second copy starts first, from this program's own path and
    // in the same folder; then both windows are hidden, 2000 ms pass, the main window closes and
    // this copy ends.
    const std::vector<std::string> expected = {
        "start " + QCoreApplication::applicationFilePath().toStdString() + " in " +
            QDir::currentPath().toStdString(),
        "wait 2000 with main window hidden and editor hidden",
        "main window closes",
        "end",
    };
    EXPECT_EQ(Events, expected);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ConfigEditorTest, RestartEndsThisCopyEvenWhenTheMainWindowCannotClose) {
    ShowEditor();
    Main.RefuseClose = true;  // its settings could not be written, and it said so
    Editor.saveAndRestartAction->trigger();
    // Start, wait, the refused close and the end. The refusal must not stop the last step, or two
    // copies would stay running.
    ASSERT_EQ(Events.size(), 4u);
    EXPECT_EQ(Events[2], "main window refuses to close");
    EXPECT_EQ(Events[3], "end");
}

TEST_F(ConfigEditorTest, RestartDoesNothingFurtherWhenSavingFails) {
    WriteFile(ConfigPath(), "TITLE=Old\r\n");
    ShowEditor();
    Type("X");
    {
        // Fails only the creation of files, and only for the click; the checks after the block run
        // without it.
        ScopedFileFault fault([](FileOp op, const std::string&) { return op == FileOp::Create; });
        Editor.restartButton->click();
    }
    EXPECT_EQ(Boxes.Shown,
              std::vector<QString>{"Error: Cannot create file VOLSCOUT.CFG: Permission denied"});
    // Saving comes before all the other steps. When it fails no second copy starts, both windows
    // stay and the typed text is still there to be saved later.
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Editor.isVisible());
    EXPECT_TRUE(Main.isVisible());
    EXPECT_EQ(MemoText(), "TITLE=Old\nX");
    EXPECT_EQ(ReadFile(ConfigPath()), "TITLE=Old\r\n");
}

TEST_F(ConfigEditorTest, ShownModallyCentredFirstThenWhereItLastStood) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint firstCentre;
    // showModal returns only when the editor closes, so the timer is set before the call and fires
    // while the editor is open. Clicking Cancel without edits lets the call return.
    QTimer::singleShot(0, &Editor, [&] {
        firstCentre = Editor.geometry().center();
        Editor.move(Editor.pos() + QPoint(-40, 30));
        Editor.cancelButton->click();
    });
    Editor.showModal();
    // Within the few pixels of a window frame.
    EXPECT_LE((firstCentre - screen.center()).manhattanLength(), 12);
    EXPECT_FALSE(Editor.isVisible());
    const QPoint moved = Editor.pos();

    QPoint second;
    QTimer::singleShot(0, &Editor, [&] {
        second = Editor.pos();
        Editor.cancelButton->click();
    });
    Editor.showModal();
    // The second showing must keep the moved place; centring again would put it 40 to the right
    // and 30 higher.
    EXPECT_EQ(second, moved);
}

// Restart with the real search bar as the main window: its close writes the
// reader's settings, and this copy ends only after that.
class EditorRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(m_folder.Path())));
        // Answers false for each path, so the outcome does not depend on what kind of medium holds
        // the scratch folder.
        SetUnwritableMediaProbe([](const std::string&) { return false; });
        SetMessageBoxes(&Boxes);
        SetShellOpener([this](const std::string& target) { Events.push_back("open " + target); });
        // Reads the settings at the moment of the start, since the later close writes them again
        // and would hide what the second copy had found.
        SetProgramStarter([this](const QString&, const QString&) {
            Events.push_back("start");
            SettingsAtStart = QFile::exists(QStringLiteral("volscout.ini"))
                                  ? std::optional(ReadFile(QStringLiteral("volscout.ini")))
                                  : std::nullopt;
        });
        SetWaiter([this](int) {
            Events.push_back(std::string("wait with the search bar ") +
                             (Window->isVisible() ? "shown" : "hidden"));
        });
        // The entry tells whether a search was still running and whether the settings file existed
        // when this copy would have ended.
        SetProgramEnder([this] {
            Events.push_back(std::string("end ") + (Window->isRunning() ? "during the run, " : "") +
                             (QFile::exists(QStringLiteral("volscout.ini")) ? "with settings"
                                                                            : "without settings"));
        });
        SearchBar::setPaintInterval(0);
        // Comes after the hooks, because creating the search bar already reads the settings and
        // can show a box.
        CreateWindows();
    }

    // The editor is a child of the search bar, so it must go first; otherwise the bar would delete
    // it and the pointer would delete it again. Tests call this a second time to make the bar read
    // a settings file they have written.
    void CreateWindows() {
        Editor.reset();
        Window.reset();
        Window = std::make_unique<SearchBar>();
        Window->show();
        Editor = std::make_unique<ConfigEditor>(Window.get());
    }

    void TearDown() override {
        // The windows go while the hooks are still in place, so that nothing they do on the way
        // reaches the real boxes or programs.
        Editor.reset();
        Window.reset();
        // One test sets this hook without a scope around it, so it has to be removed here.
        SetFileFaultHook(nullptr);
        SearchBar::setPaintInterval(-1);
        SetProgramEnder(nullptr);
        SetWaiter(nullptr);
        SetProgramStarter(nullptr);
        SetShellOpener(nullptr);
        SetMessageBoxes(nullptr);
        SetUnwritableMediaProbe(nullptr);
        QDir::setCurrent(m_previousFolder);
    }

    std::vector<std::string> Events;
    std::optional<std::string> SettingsAtStart;  // the settings file as the second copy finds it
    ScriptedBoxes Boxes;
    std::unique_ptr<SearchBar> Window;
    std::unique_ptr<ConfigEditor> Editor;

private:
    TempFolder m_folder;
    // Uses m_folder and must follow it. It keeps what the program writes to the data folder inside
    // the scratch folder and restores the variable before that folder is removed.
    ScopedEnv m_dataHome{"XDG_DATA_HOME", m_folder / "data"};
    QString m_previousFolder;
};

// Over a bar that stays on top, the editor and its colour dialog stay on top
// too, so that the bar cannot cover them; on a small screen (2x scale on
// 1280 x 800 leaves 640 x 400) they are no larger than it.
TEST_F(EditorRestartTest, TheEditorAndItsColourDialogOpenAboveTheBarAndFitTheScreen) {
    ASSERT_TRUE(Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    bool editorOnTop = false;
    bool dialogOnTop = false;
    QSize editorSize;
    // The flags and the size are read while the editor is open, inside showModal's event loop.
    // reject() without edits then ends the loop.
    QTimer::singleShot(0, Editor.get(), [&] {
        editorOnTop = Editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialogOnTop = Editor->colourDialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        editorSize = Editor->frameGeometry().size();
        Editor->reject();
    });
    Editor->showModal();
    EXPECT_TRUE(editorOnTop);
    EXPECT_TRUE(dialogOnTop);
    EXPECT_EQ(Editor->parentWidget(), Window.get());
    EXPECT_LE(editorSize.width(), screen.width());
    EXPECT_LE(editorSize.height(), screen.height());

    // Below a bar that no longer stays on top, neither does the editor.
    Window->keepOnTopAction->trigger();
    // editorOnTop is still true from the first showing, so the check below also fails if this
    // function did not run.
    QTimer::singleShot(0, Editor.get(), [&] {
        editorOnTop = Editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        Editor->reject();
    });
    Editor->showModal();
    EXPECT_FALSE(editorOnTop);
}

TEST_F(EditorRestartTest, TheSecondCopyFindsThisSessionsSettings) {
    QTest::keyClicks(Window->searchBox, QStringLiteral("gold"));
    Window->matchCaseAction->trigger();
    Window->move(50, 120);
    // Uses show() instead of showModal(), which would not return until the editor closed.
    Editor->show();
    Boxes.Shown.clear();  // the notice of a missing file
    Editor->configText->setPlainText(QStringLiteral("TITLE=Gold Mines"));
    Editor->restartButton->click();
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
    EXPECT_EQ(ReadFile(QStringLiteral("VOLSCOUT.CFG")), "TITLE=Gold Mines");
    // The size is taken from the window, as it depends on fonts and style. The other values follow
    // from the steps above: the move to 50, 120, the typed text and the match case item.
    const std::string expected =
        "mainwindLeft=50\r\nmainwindTop=120\r\nmainwindHeight=" + std::to_string(Window->height()) +
        "\r\nmainwindWidth=" + std::to_string(Window->width()) +
        "\r\nsrchtext=gold\r\nscope0=y\r\ncase=y\r\naccents=n\r\nnotontop=n\r\nqsearch=n\r\n"
        "wholewords=n\r\nallwords=n\r\nnoindex=n\r\n";
    // The settings have to be on the disc before the second copy starts, as it reads them while
    // this copy still waits.
    EXPECT_EQ(SettingsAtStart, expected);
    // The close writes them again, unchanged.
    EXPECT_EQ(ReadFile(QStringLiteral("volscout.ini")), expected);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(EditorRestartTest, RestartDuringASearchRunEndsOnceTheRunAndTheSettingsAreDone) {
    WriteFile(QStringLiteral("gold.htm"),
              "<HTML><HEAD><TITLE>Gold Report</TITLE></HEAD><BODY>gold</BODY></HTML>");
    // One scanning thread: the run reads its document even once halted.
    WriteFile(QStringLiteral("volscout.ini"), "workers=1\r\n");
    // The windows are made again so that the bar reads workers=1.
    CreateWindows();
    QTest::keyClicks(Window->searchBox, QStringLiteral("gold"));
    {
        // The run is held at its document while the editor restarts.
        RunGate gate("gold.htm");
        QTest::mouseClick(Window->searchButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.Reached(); }));
        ASSERT_TRUE(Window->isRunning());
        Editor->show();  // Ctrl+F7 in the middle of the run
        Editor->restartButton->click();
        // Only the start and the wait are recorded. The search bar cannot close while the run is
        // held, so the end must wait as well.
        EXPECT_EQ(Events.size(), 2u) << "the run goes on";
    }
    // The halted run opens its page, then the search bar closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Events.size() == 4u; }));
    EXPECT_EQ(Events[2].substr(0, 5), "open ");
    // The entry would read "end during the run" if this copy ended before the search had stopped.
    EXPECT_EQ(Events[3], "end with settings");
    EXPECT_NE(ReadFile(QString::fromStdString(ResultsPagePath())).find("Gold Report"),
              std::string::npos);
    // Written in the middle of the run: the reader's text, not the progress
    // the search box showed.
    ASSERT_TRUE(SettingsAtStart.has_value());
    EXPECT_NE(SettingsAtStart->find("\r\nsrchtext=gold\r\n"), std::string::npos)
        << *SettingsAtStart;
}

TEST_F(EditorRestartTest, RestartStartsNothingWhenTheSettingsCannotBeWritten) {
    QTest::keyClicks(Window->searchBox, QStringLiteral("gold"));
    Editor->show();
    Boxes.Shown.clear();
    Editor->configText->setPlainText(QStringLiteral("TITLE=Gold Mines"));
    {
        // Matches the settings file alone. VOLSCOUT.CFG is in capitals and does not match, so the
        // configuration can be saved and the failure falls on the step after it.
        ScopedFileFault fault([](FileOp op, const std::string& path) {
            return op == FileOp::Create && path.find("volscout.ini") != std::string::npos;
        });
        Editor->restartButton->click();
    }
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Boxes.Shown[0].startsWith("Error: Cannot create file"))
        << Boxes.Shown[0].toStdString();
    // The settings are written before the second copy is started, so this failure stops the
    // restart while both windows are still open.
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Editor->isVisible());
    EXPECT_FALSE(QFile::exists(QStringLiteral("volscout.ini")));

    // Once the file can be written, Restart goes through.
    Editor->restartButton->click();
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
    ASSERT_TRUE(SettingsAtStart.has_value());
    EXPECT_NE(SettingsAtStart->find("\r\nsrchtext=gold\r\n"), std::string::npos);
}

TEST_F(EditorRestartTest, RestartEndsThisCopyWhenOnlyTheCloseCannotWriteTheSettings) {
    Editor->show();
    Boxes.Shown.clear();
    // Replaces the starter from SetUp. The fault begins only when the second copy starts, so the
    // first writing of the settings succeeds and the one at the close fails.
    SetProgramStarter([this](const QString&, const QString&) {
        Events.push_back("start");
        SetFileFaultHook([](FileOp op, const std::string& path) {
            return op == FileOp::Create && path.find("volscout.ini") != std::string::npos;
        });
    });
    Editor->restartButton->click();
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Boxes.Shown[0].startsWith("Error: Cannot create file"))
        << Boxes.Shown[0].toStdString();
    // The end still finds settings: the file from the first writing stays, and the failed close
    // costs one message without holding up the restart.
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
}

TEST_F(EditorRestartTest, ASettingsFileThatCouldNotBeReadIsNotOverwrittenByRestart) {
    WriteFile(QStringLiteral("volscout.ini"), "srchtext=kept\r\n");
    {
        // Only the reading during construction fails. The file could be written afterwards, so it
        // is the bar that must remember not to replace settings it never read.
        ScopedFileFault fault([](FileOp op, const std::string& path) {
            return op == FileOp::Open && path.find("volscout.ini") != std::string::npos;
        });
        CreateWindows();
    }
    Boxes.Shown.clear();  // the settings file that could not be opened
    QTest::keyClicks(Window->searchBox, QStringLiteral("gold"));
    Editor->show();
    Editor->restartButton->click();
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
    // The text typed in this session is not saved, neither before the start nor at the close, yet
    // the restart goes through.
    EXPECT_EQ(SettingsAtStart, "srchtext=kept\r\n");
    EXPECT_EQ(ReadFile(QStringLiteral("volscout.ini")), "srchtext=kept\r\n");
}

TEST(ProgramControl, TheWaitKeepsEventsFlowing) {
    bool handled = false;
    // Due well within the wait, and it can fire only if the wait processes events. A plain sleep
    // would leave handled false.
    QTimer::singleShot(10, [&handled] { handled = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    WaitMilliseconds(100);
    EXPECT_TRUE(handled);
    EXPECT_GE(elapsed.elapsed(), 90);  // a coarse timer may end a little early
}

}  // namespace
