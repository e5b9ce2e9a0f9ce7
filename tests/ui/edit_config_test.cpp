// The configuration editor as the publisher uses it: real widgets under the
// offscreen platform, in a scratch working directory, with the message boxes,
// the shell's "open", the colour dialog's answers and the restart's outside
// steps replaced by scripts and recorders.

#include "ui/edit_config.h"

#include "engine/search_run.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"
#include "ui/kr_cd.h"
#include "ui/message_boxes.h"
#include "ui/program_control.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

// Message boxes that record what they show and give scripted answers.
class TScriptedBoxes final : public TMessageBoxes {
public:
    // Each record starts with the kind of box, so one comparison of Shown checks kind, wording and
    // order together.
    void Information(const QString& text) override { Shown.push_back("Information: " + text); }
    void Warning(const QString& text) override { Shown.push_back("Warning: " + text); }
    bool Confirm(const QString& text, TConfirmButtons buttons) override {
        // The record names the button pair as well as the text, so a question asked with the wrong
        // buttons fails the comparison: the abandon question is expected as "Confirm (Yes,
        // Cancel): ...".
        Shown.push_back(
            QStringLiteral("Confirm%1: %2")
                .arg(buttons == TConfirmButtons::YesCancel ? " (Yes, Cancel)" : " (Yes, No)")
                .arg(text));
        // A question with no scripted answer fails the test and counts as refused. Returning here
        // also keeps front() and pop_front() off an empty deque, which would be undefined
        // behaviour.
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Error(const QString& text) override { Shown.push_back("Error: " + text); }

    // Grows until a test clears it. Tests that expect an exact list first clear the notices left
    // by an earlier showing.
    std::vector<QString> Shown;
    std::deque<bool> Answers;  // true: Yes
};

// The window Restart hides and closes; it can refuse to close, as the main
// window does when the reader's settings cannot be written.
class TRecordingMainWindow final : public QWidget {
public:
    // Keeps a reference to the caller's list, so that list must outlive the window.
    explicit TRecordingMainWindow(std::vector<std::string>& events) : m_events(events) {}
    bool RefuseClose = false;

protected:
    // An ignored close event leaves the widget open and makes close() return false. The attempt is
    // recorded in both cases, so a test can tell a refused close from one that was never tried.
    void closeEvent(QCloseEvent* event) override {
        m_events.push_back(RefuseClose ? "main window refuses to close" : "main window closes");
        if (RefuseClose) {
            event->ignore();
        } else {
            event->accept();
        }
    }

private:
    std::vector<std::string>& m_events;
};

std::string ReadFile(const QString& path) {
    return ReadBytes(path.toStdString());
}

void WriteFile(const QString& path, const std::string& bytes) {
    WriteBytes(path.toStdString(), bytes);
}

// Runs the editor against a plain recording window. Everything Restart does outside the editor
// lands in Events in the order it happens, and each message box lands in Boxes.
class EditConfigTest : public ::testing::Test {
protected:
    // The working directory has to change before the editor is shown, because the editor looks for
    // VOLSCOUT.CFG there. A failed ASSERT here makes GoogleTest skip the test body but still run
    // TearDown.
    void SetUp() override {
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(m_folder.Path())));
        SetMessageBoxes(&Boxes);
        SetShellOpener([this](const std::string& target) { Events.push_back("open " + target); });
        SetProgramStarter([this](const QString& program, const QString& folder) {
            Events.push_back("start " + program.toStdString() + " in " + folder.toStdString());
        });
        // Returns at once, so the tests do not sit through the real delay. It notes which windows
        // are visible at that moment, which no check made after Restart returns could recover.
        SetWaiter([this](int milliseconds) {
            Events.push_back("wait " + std::to_string(milliseconds) + " with main window " +
                             (Main.isVisible() ? "shown" : "hidden") + " and editor " +
                             (Editor.isVisible() ? "shown" : "hidden"));
        });
        // Only records the end, so control comes back to the test instead of the process stopping.
        SetProgramEnder([this] { Events.push_back("end"); });
        // The main window has to be visible at the start, or "main window hidden" in the wait
        // record would hold without Restart having hidden anything.
        Main.show();
    }

    void TearDown() override {
        // Leave no colour dialog or editor behind for the next test.
        Editor.ColorDialog1->hide();
        Editor.hide();
        // The installed functions capture the fixture, which is destroyed after TearDown. Left in
        // place, they would be called with a dangling pointer by whatever runs next.
        SetProgramEnder(nullptr);
        SetWaiter(nullptr);
        SetProgramStarter(nullptr);
        SetShellOpener(nullptr);
        SetMessageBoxes(nullptr);
        // Moves out of the scratch folder while m_folder still exists, since the members are
        // destroyed only after TearDown returns.
        QDir::setCurrent(m_previousFolder);
    }

    QString ConfigPath() const { return QString::fromStdString(m_folder / "VOLSCOUT.CFG"); }

    // Shows the editor the way a showing from the main window starts: FormShow
    // runs as it appears.
    void ShowEditor() {
        Editor.show();
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but
        // carries on with its next statement.
        ASSERT_TRUE(Editor.isVisible());
    }

    // Types at the end of the memo wherever the cursor stood, through real key events. A line feed
    // becomes a press of Return: "\nTITLE=New" splits into an empty piece and "TITLE=New", so
    // nothing is typed first, then Return, then the second piece.
    void Type(const QString& text) {
        Editor.Memo1->moveCursor(QTextCursor::End);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(Editor.Memo1, Qt::Key_Return);
            }
            QTest::keyClicks(Editor.Memo1, lines[i]);
        }
    }

    QString MemoText() const { return Editor.Memo1->toPlainText(); }

    // Answers the colour dialog the next colour item opens: records the colour
    // it starts from, then picks chosen, or cancels when there is none.
    void AnswerColourDialog(std::optional<QColor> chosen) {
        // Must be called before the colour item is triggered. The trigger does not return until
        // the dialog is answered, so the zero timer waits in the queue and fires inside the
        // dialog's own event loop.
        QTimer::singleShot(0, &Editor, [this, chosen] {
            ASSERT_TRUE(Editor.ColorDialog1->isVisible());
            // Read before setCurrentColor below replaces the colour the editor passed in.
            DialogStart = Editor.ColorDialog1->currentColor();
            if (chosen) {
                Editor.ColorDialog1->setCurrentColor(*chosen);
                Editor.ColorDialog1->accept();
            } else {
                Editor.ColorDialog1->reject();
            }
        });
    }

    // Declared ahead of Main, which holds a reference to it. Members are destroyed in reverse
    // order, so the list is still there when Main goes.
    std::vector<std::string> Events;
    TScriptedBoxes Boxes;
    TRecordingMainWindow Main{Events};
    // Built after Main and destroyed before it, so the pointer it is given stays valid for its
    // whole life.
    TEditConfig Editor{&Main};
    // Stays empty when no dialog was answered, so comparing it with an expected colour also proves
    // that the dialog opened.
    std::optional<QColor> DialogStart;

private:
    // Created with the fixture, so its path is ready before SetUp makes it the working directory.
    TTempFolder m_folder;
    QString m_previousFolder;
};

TEST_F(EditConfigTest, LayoutHasTheButtonsMenuAndTabOrder) {
    EXPECT_EQ(Editor.windowTitle(), "Edit VOLSCOUT Configuration");
    EXPECT_EQ(Editor.SaveBut->text(), "&Save");
    EXPECT_EQ(Editor.RestartBut->text(), "&Restart");
    EXPECT_EQ(Editor.CancelBut->text(), "&Cancel");
    EXPECT_EQ(Editor.HelpBut->text(), "&Help");
    EXPECT_EQ(Editor.Save1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Editor.SaveandRestart1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_TRUE(Editor.N1->isSeparator());
    EXPECT_EQ(Editor.Exitcancel1->text(), "E&xit (cancel)");
    EXPECT_EQ(Editor.Background1->text(), "&Background");
    EXPECT_EQ(Editor.Text1->text(), "&Text");
    EXPECT_TRUE(Editor.MainMenu1->actions().contains(Editor.Help1));  // on the bar itself
    EXPECT_EQ(Editor.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // Tab order: Save, Cancel, Restart, Help, then the memo.
    const std::vector<QWidget*> order = {Editor.SaveBut, Editor.CancelBut, Editor.RestartBut,
                                         Editor.HelpBut, Editor.Memo1};
    // Checks the four steps between the five stops and not the step from the memo back to Save,
    // hence the bound i + 1 < size.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        // Qt's focus chain also holds widgets that never take the focus, such as labels and
        // containers. Tab passes over them, so the comparison has to do the same.
        while (next->focusPolicy() == Qt::NoFocus) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, order[i + 1]) << "after tab stop " << i;
    }
}

// Covers the round trip of line breaks. All three forms found in the file show as one break in the
// memo and are written back as CR LF.
TEST_F(EditConfigTest, ShowingLoadsTheFileAndSavingWritesCrLfWithoutAFinalBreak) {
    // Line feeds only, a lone carriage return, and a final break.
    WriteFile(ConfigPath(), "TITLE=Annual Reports\nEXT=htm\rSMARTNUM=Y\n");
    ShowEditor();
    EXPECT_EQ(MemoText(), "TITLE=Annual Reports\nEXT=htm\nSMARTNUM=Y\n");
    EXPECT_TRUE(Boxes.Shown.empty());
    // Loading must not count as an edit, or Cancel would ask about abandoning changes the user
    // never made.
    EXPECT_FALSE(Editor.Memo1->document()->isModified());
    // Without an active window Qt reports no focus widget at all, which can happen under the
    // offscreen platform, so that result is accepted too.
    EXPECT_TRUE(Editor.Memo1->hasFocus() || QApplication::focusWidget() == nullptr);

    Editor.SaveBut->click();
    // The last CR LF comes from the final break in the loaded text and is not added by saving. The
    // second half of the test shows the difference.
    EXPECT_EQ(ReadFile(ConfigPath()), "TITLE=Annual Reports\r\nEXT=htm\r\nSMARTNUM=Y\r\n");
    EXPECT_FALSE(Editor.isVisible());

    // Text typed after the last break is saved without one after it.
    ShowEditor();
    // The memo ends with a break, so the cursor stands on an empty fourth line and the typed text
    // becomes that line.
    Type("TXTFILES=Y");
    Editor.Save1->trigger();
    EXPECT_EQ(ReadFile(ConfigPath()),
              "TITLE=Annual Reports\r\nEXT=htm\r\nSMARTNUM=Y\r\nTXTFILES=Y");
    EXPECT_TRUE(Boxes.Shown.empty());
}

// Covers bytes above 0x7F and an embedded NUL. The string is built with an explicit length because
// a plain C string would stop at the NUL, and the test needs bytes behind it.
TEST_F(EditConfigTest, FileTextIsShownFromTheCodePageAndSavedBackToIt) {
    // "Café" in the code page, and a NUL that ends the text.
    WriteFile(ConfigPath(), std::string("TITLE=Caf\xE9 \x80\r\nEXT=htm\0SCOPE=x>y", 28));
    ShowEditor();
    // The bytes 0xE9 and 0x80 come out as é and €, as in Windows-1252. In Latin-1 the second would
    // be a control character, so the € tells the two code pages apart.
    EXPECT_EQ(MemoText(), QString::fromUtf8("TITLE=Café €\nEXT=htm"));
    Editor.SaveBut->click();
    // Saving writes only what the memo holds, so the NUL and the bytes after it are gone from the
    // file.
    EXPECT_EQ(ReadFile(ConfigPath()), "TITLE=Caf\xE9 \x80\r\nEXT=htm");
}

TEST_F(EditConfigTest, WithoutAFileTheNoticeShowsAndSaveCreatesIt) {
    Editor.Memo1->setPlainText(QStringLiteral("EXT=htm"));  // kept from an earlier showing
    ShowEditor();
    // The missing file brings an information box rather than an error, and exactly one of them.
    EXPECT_EQ(Boxes.Shown,
              std::vector<QString>{"Information: No existing VOLSCOUT.CFG file was found."});
    EXPECT_EQ(MemoText(), "EXT=htm");
    // Text left from an earlier showing counts as unedited once the editor is shown again, even
    // though no file was loaded over it.
    EXPECT_FALSE(Editor.Memo1->document()->isModified());

    Type("\nTITLE=New");
    Editor.SaveBut->click();
    EXPECT_FALSE(Editor.isVisible());
    EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm\r\nTITLE=New");
}

// Neither failure stops the showing: one is a file that cannot be opened, the other a file one
// byte larger than the memo takes.
TEST_F(EditConfigTest, AFileThatCannotBeReadIsReportedAndTheEditorStillShows) {
    WriteFile(ConfigPath(), "EXT=htm\r\n");
    {
        // The fault lives only inside this block, so just the load during the showing meets it.
        // The later WriteFile and ShowEditor run without it.
        ScopedFileFault fault([](FileOp op, const std::string&) { return op == FileOp::Open; });
        ShowEditor();
    }
    EXPECT_EQ(Boxes.Shown,
              std::vector<QString>{"Error: Cannot open file VOLSCOUT.CFG: Permission denied"});
    EXPECT_TRUE(Editor.isVisible());
    // Hiding first makes the next ShowEditor a real showing that loads the file again. Calling
    // show() on a visible window would load nothing.
    Editor.hide();

    Boxes.Shown.clear();
    // One byte over MemoCapacity is the smallest size that must be refused.
    WriteFile(ConfigPath(), std::string(TEditConfig::MemoCapacity + 1, 'x'));
    ShowEditor();
    EXPECT_EQ(Boxes.Shown, std::vector<QString>{"Error: Text exceeds memo capacity"});
    EXPECT_TRUE(Editor.isVisible());
}

// Covers a failure when the new file is created and a failure when its bytes are written. The
// editor stays open after the first, so the second attempt saves the same text.
TEST_F(EditConfigTest, AFailedSaveKeepsTheOldFileAndTheEditorOpen) {
    WriteFile(ConfigPath(), "EXT=htm\r\nTITLE=Old\r\n");
    ShowEditor();
    Type("SMARTNUM=Y");
    for (FileOp failing : {FileOp::Create, FileOp::Write}) {
        SCOPED_TRACE(static_cast<int>(failing));
        Boxes.Shown.clear();
        ScopedFileFault fault([failing](FileOp op, const std::string&) { return op == failing; });
        Editor.SaveBut->click();
        // Both failures share the "Cannot create file" wording, and only the system's reason
        // differs: permission for Create, a full disk for Write.
        EXPECT_EQ(Boxes.Shown, std::vector<QString>{failing == FileOp::Create
                                                        ? "Error: Cannot create file VOLSCOUT.CFG: "
                                                          "Permission denied"
                                                        : "Error: Cannot create file VOLSCOUT.CFG: "
                                                          "No space left on device"});
        EXPECT_TRUE(Editor.isVisible());
        EXPECT_EQ(MemoText(), "EXT=htm\nTITLE=Old\nSMARTNUM=Y");
        // After the failed Write the old bytes must still be complete, which rules out truncating
        // the configuration file before the new text has been written.
        EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm\r\nTITLE=Old\r\n");
    }
    EXPECT_EQ(QDir(QDir::currentPath()).entryList(QDir::Files),
              QStringList{QStringLiteral("VOLSCOUT.CFG")});  // no temporary left behind
}

// On a file system that tells case apart, saving under the upper-case name would leave two files.
// The save has to go to the name the load found.
TEST_F(EditConfigTest, SavingReplacesTheFileWhateverTheCaseOfItsName) {
    const QString lower = QDir::current().filePath(QStringLiteral("volscout.cfg"));
    WriteFile(lower, "EXT=htm");
    ShowEditor();
    EXPECT_EQ(MemoText(), "EXT=htm");
    Type("l");
    Editor.SaveBut->click();
    // Comparing the whole listing proves both points at once: the lower-case name was kept, and no
    // VOLSCOUT.CFG appeared beside it.
    EXPECT_EQ(QDir(QDir::currentPath()).entryList(QDir::Files), QStringList{"volscout.cfg"});
    EXPECT_EQ(ReadFile(lower), "EXT=html");
}

TEST_F(EditConfigTest, ColourItemsStartFromTheLineAndReplaceOrAppendIt) {
    struct Case {
        const char* name;
        QString memo;
        // A pointer to member lets each row name its menu item, and the loop applies it to the
        // fixture's editor.
        QAction* TEditConfig::*item;
        QColor start;
        std::optional<QColor> chosen;  // none: the dialog is cancelled
        QString after;
        std::vector<QString> boxes;
    };
    // In the row with the stray digit, the last pair of "33669g" is 9 * 16 - 1 = 143, which is
    // 0x8F, and no warning is shown. A missing line starts from the item's own default, black or
    // white, while "#00FF00" warns and starts from black even for the text colour. An appended
    // line goes before an empty last line, so "EXT=htm\n" keeps its final break and "EXT=htm"
    // gains none.
    const Case cases[] = {
        {"lower-case key",
         "EXT=htm\nbgcol=336699\nTITLE=x",
         &TEditConfig::Background1,
         QColor(0x33, 0x66, 0x99),
         QColor(Qt::red),
         "EXT=htm\nBGCOL=FF0000\nTITLE=x",
         {}},
        {"no line: the background starts from black",
         "EXT=htm",
         &TEditConfig::Background1,
         QColor(Qt::black),
         QColor(Qt::white),
         "EXT=htm\nBGCOL=FFFFFF",
         {}},
        {"no line: the text starts from white",
         "EXT=htm\n",
         &TEditConfig::Text1,
         QColor(Qt::white),
         QColor(0x12, 0x34, 0x56),
         "EXT=htm\nTEXTCOL=123456\n",
         {}},
        {"empty memo",
         "",
         &TEditConfig::Text1,
         QColor(Qt::white),
         QColor(Qt::black),
         "TEXTCOL=000000\n",
         {}},
        {"empty value",
         "BGCOL=\nEXT=htm",
         &TEditConfig::Background1,
         QColor(Qt::black),
         QColor(0x00, 0x80, 0x00),
         "BGCOL=008000\nEXT=htm",
         {}},
        {"two lines: only the first counts",
         "BGCOL=112233\nBGCOL=445566",
         &TEditConfig::Background1,
         QColor(0x11, 0x22, 0x33),
         QColor(Qt::blue),
         "BGCOL=0000FF\nBGCOL=445566",
         {}},
        {"a value with a hash",
         "TEXTCOL=#00FF00",
         &TEditConfig::Text1,
         QColor(Qt::black),
         QColor(Qt::white),
         "TEXTCOL=FFFFFF",
         {"Warning: Dud hexadecimal RGB colour value: #00FF00"}},
        {"a stray digit counts as -1",
         "textcol=33669g",
         &TEditConfig::Text1,
         QColor(0x33, 0x66, 0x8F),
         QColor(Qt::red),
         "TEXTCOL=FF0000",
         {}},
        {"cancelled",
         "bgcol=336699\nEXT=htm",
         &TEditConfig::Background1,
         QColor(0x33, 0x66, 0x99),
         std::nullopt,
         "bgcol=336699\nEXT=htm",
         {}},
        {"a key that only begins the same",
         "BGCOLOUR=112233",
         &TEditConfig::Background1,
         QColor(Qt::black),
         QColor(Qt::white),
         "BGCOLOUR=112233\nBGCOL=FFFFFF",
         {}},
    };
    ShowEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes.Shown.clear();
        // Without the reset, a row whose dialog never opened could pass on the colour left by the
        // row before.
        DialogStart.reset();
        Editor.Memo1->setPlainText(c.memo);
        // Clears the flag after the memo is filled, so the check below sees only what the colour
        // item did.
        Editor.Memo1->document()->setModified(false);
        AnswerColourDialog(c.chosen);
        (Editor.*c.item)->trigger();
        EXPECT_EQ(DialogStart, c.start);
        EXPECT_EQ(MemoText(), c.after);
        EXPECT_EQ(Boxes.Shown, c.boxes);
        // A chosen colour counts as an edit, so Cancel will ask about it. A cancelled dialog must
        // leave the flag alone.
        EXPECT_EQ(Editor.Memo1->document()->isModified(), c.chosen.has_value());
        EXPECT_TRUE(Editor.isVisible());
    }
}

// The memo wraps at the widget's width, so lines on screen and lines of text differ. Finding and
// replacing a keyword must work when an earlier line takes up several rows.
TEST_F(EditConfigTest, ColourLinesAreFoundAmongWrappedLines) {
    Editor.resize(300, 300);
    ShowEditor();
    // Each of the 40 groups of five letters becomes "ww ww", so the 200 characters keep their
    // number but gain spaces where the line can wrap.
    const QString longLine =
        "TITLE=" +
        QString(200, QLatin1Char('w')).replace(QStringLiteral("wwwww"), QStringLiteral("ww ww"));
    Editor.Memo1->setPlainText(longLine + "\nBGCOL=336699");
    const std::vector<TMemoLine> lines = MemoLines(*Editor.Memo1);
    ASSERT_GT(lines.size(), 2u);  // the title wraps
    const TEditConfig::TKeywordLine found = Editor.SeekKeyword("BGCOL");
    EXPECT_EQ(found.Value, "336699");
    // The index counts lines as displayed. BGCOL is the second line of text, yet its index is that
    // of the last row, not 1.
    EXPECT_EQ(found.Index, static_cast<int>(lines.size()) - 1);
    // A keyword without a line is reported as index -1.
    EXPECT_EQ(Editor.SeekKeyword("TEXTCOL").Index, -1);

    AnswerColourDialog(QColor(Qt::red));
    Editor.Background1->trigger();
    // Replacing the colour line must leave the long title exactly as it was, with no wrap turned
    // into a real break.
    EXPECT_EQ(MemoText(), longLine + "\nBGCOL=FF0000");
}

TEST_F(EditConfigTest, TheColourDialogOffersNoCustomColours) {
    ShowEditor();
    // Starts as true so that the test fails if the timer never runs and no dialog is inspected.
    bool customShown = true;
    QTimer::singleShot(0, &Editor, [&] {
        customShown = false;
        for (QPushButton* button : Editor.ColorDialog1->findChildren<QPushButton*>()) {
            if (button->text().contains(QStringLiteral("Custom")) && button->isVisible()) {
                customShown = true;
            }
        }
        // The dialog has to be closed here, because the trigger below returns only once it has
        // been answered. That also keeps the captured local alive while the timer's function uses
        // it.
        Editor.ColorDialog1->reject();
    });
    Editor.Background1->trigger();
    EXPECT_FALSE(customShown);
}

TEST_F(EditConfigTest, CancelAsksOnlyAfterEdits) {
    struct Case {
        const char* name;
        bool edit;
        // An empty list means that no question may come: TScriptedBoxes fails the test on any it
        // has no answer for.
        std::deque<bool> answers;
        bool staysOpen;
    };
    const Case cases[] = {
        {"no edits", false, {}, false},
        {"edits, answered Yes", true, {true}, false},
        {"edits, answered Cancel", true, {false}, true},
    };
    enum class Way { Button, MenuItem, Escape };
    WriteFile(ConfigPath(), "EXT=htm");
    for (const Case& c : cases) {
        // Each row runs once per way out, nine runs in all, because the button, the menu item and
        // Esc must behave alike.
        for (Way way : {Way::Button, Way::MenuItem, Way::Escape}) {
            SCOPED_TRACE(std::string(c.name) + ", way " + std::to_string(static_cast<int>(way)));
            // Every pass starts from a fresh load, so the memo is back to "EXT=htm" and unmodified
            // whatever the pass before typed.
            ShowEditor();
            Boxes.Shown.clear();
            Boxes.Answers = c.answers;
            if (c.edit) {
                Type("l");
            }
            switch (way) {
                case Way::Button:
                    Editor.CancelBut->click();
                    break;
                case Way::MenuItem:
                    Editor.Exitcancel1->trigger();
                    break;
                case Way::Escape:
                    QTest::keyClick(Editor.Memo1, Qt::Key_Escape);
                    break;
            }
            EXPECT_EQ(Editor.isVisible(), c.staysOpen);
            EXPECT_EQ(Boxes.Shown.size(), c.edit ? 1u : 0u);
            if (c.edit) {
                EXPECT_EQ(Boxes.Shown[0], "Confirm (Yes, Cancel): Abandon edited configuration?");
            }
            // Abandoning the edits hides the editor but does not restore the memo. The typed text
            // stays until the next showing loads the file.
            EXPECT_EQ(MemoText(), c.edit ? "EXT=html" : "EXT=htm");
            EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm");
            // The row answered Cancel leaves the editor open. Hiding it here lets the next pass
            // start with a real showing.
            Editor.hide();
        }
    }
}

TEST_F(EditConfigTest, EscapeOnAButtonAsksTooAndAReleaseAloneDoesNothing) {
    ShowEditor();
    Boxes.Shown.clear();
    Type("EXT=htm");
    // Only one answer is scripted, so a second question, from the key release for instance, would
    // fail the test.
    Boxes.Answers = {false};
    // The key goes to a button instead of the memo, so Esc must work wherever the focus is within
    // the editor.
    QTest::keyClick(Editor.SaveBut, Qt::Key_Escape);
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Editor.isVisible());

    // The release of an Esc pressed elsewhere (in a box closed by it) is not
    // a new Esc.
    QTest::keyRelease(Editor.Memo1, Qt::Key_Escape);
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Editor.isVisible());
}

TEST_F(EditConfigTest, TheCloseBoxHidesWithoutAskingOrSaving) {
    WriteFile(ConfigPath(), "EXT=htm");
    ShowEditor();
    Type("l");
    // The window's own close box behaves differently from Cancel: it asks nothing even after an
    // edit.
    EXPECT_TRUE(Editor.close());
    EXPECT_FALSE(Editor.isVisible());
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(ReadFile(ConfigPath()), "EXT=htm");
    EXPECT_EQ(MemoText(), "EXT=html");  // kept until the next showing reloads the file

    ShowEditor();
    EXPECT_EQ(MemoText(), "EXT=htm");
    EXPECT_FALSE(Editor.Memo1->document()->isModified());
}

TEST_F(EditConfigTest, HelpOpensTheEditorsHelpFileFromButtonMenuAndF1) {
    // Puts an empty help file in the working directory, so the path expected below names a file
    // that exists.
    WriteFile(QDir::current().filePath("VolScCfg.HLP"), "");
    ShowEditor();
    Editor.HelpBut->click();
    Editor.Help1->trigger();
    QTest::keyClick(Editor.Memo1, Qt::Key_F1);
    const std::string expected = "open " + QDir::current().filePath("VolScCfg.HLP").toStdString();
    // The three ways to help must give three identical requests and nothing else, so one
    // comparison covers them all.
    EXPECT_EQ(Events, std::vector<std::string>(3, expected));
    EXPECT_TRUE(Editor.isVisible());
}

TEST_F(EditConfigTest, ShortcutsSaveAndRestart) {
    WriteFile(ConfigPath(), "EXT=htm");
    ShowEditor();
    Editor.activateWindow();
    // Qt delivers window shortcuts only in the active window, so the test waits for activation
    // before pressing keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    Type("l");
    QTest::keyClick(Editor.Memo1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editor.isVisible());
    EXPECT_EQ(ReadFile(ConfigPath()), "EXT=html");

    // Ctrl+S has hidden the editor, so it must be shown and activated again before Ctrl+R can
    // reach it.
    ShowEditor();
    Editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    QTest::keyClick(Editor.Memo1, Qt::Key_R, Qt::ControlModifier);
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.back(), "end");
}

// Fixes the full order of a restart: the second copy is started, the wait runs with both windows
// already hidden, then the main window closes and this copy ends.
TEST_F(EditConfigTest, RestartSavesStartsASecondCopyHidesWaitsAndCloses) {
    WriteFile(ConfigPath(), "TITLE=Old\n");
    ShowEditor();
    Editor.Memo1->setPlainText(QStringLiteral("TITLE=New"));
    Editor.RestartBut->click();
    EXPECT_EQ(ReadFile(ConfigPath()), "TITLE=New");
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

TEST_F(EditConfigTest, RestartEndsThisCopyEvenWhenTheMainWindowCannotClose) {
    ShowEditor();
    Main.RefuseClose = true;  // its settings could not be written, and it said so
    Editor.SaveandRestart1->trigger();
    // Has to be an ASSERT, because the lines below index into Events and would read past the end
    // of a shorter list.
    ASSERT_EQ(Events.size(), 4u);
    EXPECT_EQ(Events[2], "main window refuses to close");
    // The second copy is already running by now, so a refused close must not leave this one alive
    // beside it.
    EXPECT_EQ(Events[3], "end");
}

// Saving is the gate for everything else in Restart. When it fails, no copy is started, no window
// is hidden and the typed text is kept.
TEST_F(EditConfigTest, RestartDoesNothingFurtherWhenSavingFails) {
    WriteFile(ConfigPath(), "TITLE=Old\r\n");
    ShowEditor();
    Type("X");
    {
        ScopedFileFault fault([](FileOp op, const std::string&) { return op == FileOp::Create; });
        Editor.RestartBut->click();
    }
    EXPECT_EQ(Boxes.Shown,
              std::vector<QString>{"Error: Cannot create file VOLSCOUT.CFG: Permission denied"});
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Editor.isVisible());
    EXPECT_TRUE(Main.isVisible());
    EXPECT_EQ(MemoText(), "TITLE=Old\nX");
    EXPECT_EQ(ReadFile(ConfigPath()), "TITLE=Old\r\n");
}

TEST_F(EditConfigTest, ShownModallyCentredFirstThenWhereItLastStood) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint firstCentre;
    // ShowModal blocks until the editor closes, so the timer is queued first and does its work
    // inside the modal loop.
    QTimer::singleShot(0, &Editor, [&] {
        firstCentre = Editor.geometry().center();
        // The shift is 70 pixels in Manhattan distance, well beyond the tolerance of 12 used
        // below, so a second centring could not pass for the remembered place.
        Editor.move(Editor.pos() + QPoint(-40, 30));
        // Nothing was edited, so Cancel closes without a question and ends the modal loop.
        Editor.CancelBut->click();
    });
    Editor.ShowModal();
    // Within the few pixels of a window frame.
    EXPECT_LE((firstCentre - screen.center()).manhattanLength(), 12);
    EXPECT_FALSE(Editor.isVisible());
    const QPoint moved = Editor.pos();

    QPoint second;
    QTimer::singleShot(0, &Editor, [&] {
        second = Editor.pos();
        Editor.CancelBut->click();
    });
    Editor.ShowModal();
    EXPECT_EQ(second, moved);
}

// Restart with the real search bar as the main window: its close writes the
// reader's settings, and this copy ends only after that.
class EditorRestartTest : public ::testing::Test {
protected:
    // The steps follow a strict order: the folder and the recorders must be in place before
    // CreateWindows, because the search bar reads volscout.ini from the working directory as it is
    // created.
    void SetUp() override {
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(m_folder.Path())));
        SetUnwritableMediaProbe([](const std::string&) { return false; });
        SetMessageBoxes(&Boxes);
        SetShellOpener([this](const std::string& target) { Events.push_back("open " + target); });
        // Captures the settings file at the moment the second copy would start. A later look could
        // not tell this write from the one made by the close.
        SetProgramStarter([this](const QString&, const QString&) {
            Events.push_back("start");
            // A missing file gives an empty optional rather than an empty string, so the tests can
            // tell "not written" from "written empty".
            SettingsAtStart = QFile::exists(QStringLiteral("volscout.ini"))
                                  ? std::optional(ReadFile(QStringLiteral("volscout.ini")))
                                  : std::nullopt;
        });
        SetWaiter([this](int) {
            Events.push_back(std::string("wait with the search bar ") +
                             (Window->isVisible() ? "shown" : "hidden"));
        });
        // Records two conditions at the very end: whether a search was still running, and whether
        // the settings file was there. A run cut short would show as "end during the run, ...".
        SetProgramEnder([this] {
            Events.push_back(std::string("end ") + (Window->Running() ? "during the run, " : "") +
                             (QFile::exists(QStringLiteral("volscout.ini")) ? "with settings"
                                                                            : "without settings"));
        });
        TKR_CD::SetPumpInterval(0);
        // StoppedFlag lives outside the fixture, so it is set for each test rather than left as an
        // earlier search run had it.
        StoppedFlag = true;
        CreateWindows();
    }

    // Also called from within a test to make the search bar read its settings again. The old
    // editor goes before the window it was given a pointer to, and the new one is made after it.
    void CreateWindows() {
        Editor.reset();
        Window.reset();
        Window = std::make_unique<TKR_CD>();
        Window->show();
        Editor = std::make_unique<TEditConfig>(Window.get());
    }

    void TearDown() override {
        Editor.reset();
        Window.reset();
        // One test installs a hook directly instead of through ScopedFileFault, so it has to be
        // taken out here.
        SetFileFaultHook(nullptr);
        TKR_CD::SetPumpInterval(-1);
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
    TScriptedBoxes Boxes;
    std::unique_ptr<TKR_CD> Window;
    // Declared after Window, so it is also destroyed before it if TearDown has not already
    // released both.
    std::unique_ptr<TEditConfig> Editor;

private:
    TTempFolder m_folder;
    // Built from m_folder, so it must be declared after it. It points the XDG data folder into the
    // scratch folder, which keeps files written there away from the user's own.
    TScopedEnv m_dataHome{"XDG_DATA_HOME", m_folder / "data"};
    QString m_previousFolder;
};

TEST_F(EditorRestartTest, TheSecondCopyFindsThisSessionsSettings) {
    QTest::keyClicks(Window->Edit1, QStringLiteral("gold"));
    Window->MatchCase1->trigger();
    // The position returns in the expected settings as mainwindLeft=50 and mainwindTop=120.
    Window->move(50, 120);
    Editor->show();
    Boxes.Shown.clear();  // the notice of a missing file
    Editor->Memo1->setPlainText(QStringLiteral("TITLE=Gold Mines"));
    Editor->RestartBut->click();
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
    EXPECT_EQ(ReadFile(QStringLiteral("VOLSCOUT.CFG")), "TITLE=Gold Mines");
    // Height and width are taken from the window because they depend on the platform's layout. The
    // other values follow from the steps above, such as case=y from the MatchCase1 item.
    const std::string expected =
        "mainwindLeft=50\r\nmainwindTop=120\r\nmainwindHeight=" + std::to_string(Window->height()) +
        "\r\nmainwindWidth=" + std::to_string(Window->width()) +
        "\r\nsrchtext=gold\r\nscope0=y\r\ncase=y\r\nnotontop=n\r\nqsearch=n\r\n";
    // The settings must be complete before the second copy starts, since that copy would read them
    // at its own start.
    EXPECT_EQ(SettingsAtStart, expected);
    // The close writes them again, unchanged.
    EXPECT_EQ(ReadFile(QStringLiteral("volscout.ini")), expected);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(EditorRestartTest, RestartDuringASearchRunEndsOnceTheRunAndTheSettingsAreDone) {
    WriteFile(QStringLiteral("gold.htm"),
              "<HTML><HEAD><TITLE>Gold Report</TITLE></HEAD><BODY>gold</BODY></HTML>");
    QTest::keyClicks(Window->Edit1, QStringLiteral("gold"));
    // Queued before the click, because the click below starts the run and the timer fires while
    // the run is handling events. The ASSERT confirms that it really landed in the middle.
    QTimer::singleShot(0, Window.get(), [this] {
        ASSERT_TRUE(Window->Running());
        Editor->show();  // Ctrl+F7 in the middle of the run
        Editor->RestartBut->click();
    });
    QTest::mouseClick(Window->SrchBut, Qt::LeftButton);
    // The halted run opens its page, then the search bar closes.
    QTRY_COMPARE(Events.size(), 4u);
    // The results page is the third event, after the start and the wait, so the halted run still
    // finishes its page before this copy ends.
    EXPECT_EQ(Events[2].substr(0, 5), "open ");
    // The exact text matters: "end during the run, with settings" would mean that the copy ended
    // before the search had stopped.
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
    QTest::keyClicks(Window->Edit1, QStringLiteral("gold"));
    Editor->show();
    Boxes.Shown.clear();
    Editor->Memo1->setPlainText(QStringLiteral("TITLE=Gold Mines"));
    {
        // Fails only volscout.ini, so VOLSCOUT.CFG is still saved and the refusal can come only
        // from the settings.
        ScopedFileFault fault([](FileOp op, const std::string& path) {
            return op == FileOp::Create && path.find("volscout.ini") != std::string::npos;
        });
        Editor->RestartBut->click();
    }
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Boxes.Shown[0].startsWith("Error: Cannot create file"))
        << Boxes.Shown[0].toStdString();
    // The settings are written before the second copy is started, so a failure there stops Restart
    // while both windows are still on screen.
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Editor->isVisible());
    EXPECT_FALSE(QFile::exists(QStringLiteral("volscout.ini")));

    // Once the file can be written, Restart goes through.
    Editor->RestartBut->click();
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
    ASSERT_TRUE(SettingsAtStart.has_value());
    EXPECT_NE(SettingsAtStart->find("\r\nsrchtext=gold\r\n"), std::string::npos);
}

// The settings are written twice in a restart, once before the start and once by the close. Only
// the second write fails here.
TEST_F(EditorRestartTest, RestartEndsThisCopyWhenOnlyTheCloseCannotWriteTheSettings) {
    Editor->show();
    Boxes.Shown.clear();
    SetProgramStarter([this](const QString&, const QString&) {
        Events.push_back("start");
        // Installed from inside the starter, which runs between the two writes, so the first
        // succeeds and the second does not. A scoped fault would end with the starter's own call.
        SetFileFaultHook([](FileOp op, const std::string& path) {
            return op == FileOp::Create && path.find("volscout.ini") != std::string::npos;
        });
    });
    Editor->RestartBut->click();
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Boxes.Shown[0].startsWith("Error: Cannot create file"))
        << Boxes.Shown[0].toStdString();
    // The file from the first write is still there, so the end is recorded "with settings" despite
    // the error box.
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
}

// Settings that could not be read are unknown to the search bar. Writing its own values over them
// would destroy what the reader had stored.
TEST_F(EditorRestartTest, ASettingsFileThatCouldNotBeReadIsNotOverwrittenByRestart) {
    WriteFile(QStringLiteral("volscout.ini"), "srchtext=kept\r\n");
    {
        ScopedFileFault fault([](FileOp op, const std::string& path) {
            return op == FileOp::Open && path.find("volscout.ini") != std::string::npos;
        });
        // The fault must cover the creation of the window, when the settings are read, and be gone
        // before Restart. From then on the file could be written, so only the program's own
        // restraint protects it.
        CreateWindows();
    }
    Boxes.Shown.clear();  // the settings file that could not be opened
    // Gives the search bar a text that would replace "kept" if the settings were written.
    QTest::keyClicks(Window->Edit1, QStringLiteral("gold"));
    Editor->show();
    Editor->RestartBut->click();
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "wait with the search bar hidden",
                                                "end with settings"}));
    // Checked both at the start of the second copy and after the close, because either write could
    // have replaced the file.
    EXPECT_EQ(SettingsAtStart, "srchtext=kept\r\n");
    EXPECT_EQ(ReadFile(QStringLiteral("volscout.ini")), "srchtext=kept\r\n");
}

TEST(ProgramControl, TheWaitKeepsEventsFlowing) {
    bool handled = false;
    // Due long before the 100 milliseconds are over, and able to fire only if the wait runs the
    // event loop. A plain sleep would leave handled false.
    QTimer::singleShot(10, [&handled] { handled = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    WaitMilliseconds(100);
    EXPECT_TRUE(handled);
    EXPECT_GE(elapsed.elapsed(), 90);  // a coarse timer may end a little early
}

}  // namespace
