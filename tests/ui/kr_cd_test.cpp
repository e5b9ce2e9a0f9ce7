// The main window driven through its real widgets, menus and keys under the
// offscreen platform. The shell's opener, the message boxes and the editor are
// replaced by recorders; each test runs in a fresh collection folder that is
// also the working directory, with its own per-user data folder.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/search_run.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"
#include "ui/application_title.h"
#include "ui/kr_cd.h"
#include "ui/message_boxes.h"

namespace {

// Message boxes that record what they were asked and answer from a script.
class TScriptedBoxes final : public TMessageBoxes {
public:
    struct TCall {
        std::string Kind;
        std::string Text;
    };
    void Information(const QString& text) override { Record("Information", text); }
    void Warning(const QString& text) override { Record("Warning", text); }
    // Answers are used up front first, one per question, so a script of {false, true} refuses the
    // first question and agrees to the second.
    bool Confirm(const QString& text, TConfirmButtons) override {
        Record("Confirm", text);
        if (Answers.empty()) return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Error(const QString& text) override { Record("Error", text); }

    std::vector<TCall> Calls;
    std::deque<bool> Answers;          // Yes is true; No when the script runs out
    std::function<void()> WhileShown;  // runs while a box is up

private:
    // The call is stored before WhileShown runs, so the callback can already see it in Calls. In
    // Confirm it also runs before the answer is taken, so a callback may still change Answers.
    void Record(const char* kind, const QString& text) {
        Calls.push_back({kind, text.toStdString()});
        if (WhileShown) WhileShown();
    }
};

// The lower-case "gold" in the body matches the searches below whatever the case option says. A
// file counts as one hit, so the expected totals are numbers of files.
const std::string Document =
    "<HTML><HEAD><TITLE>Gold Report</TITLE></HEAD><BODY>Panning for gold.</BODY></HTML>";

// A test usually writes its files, calls Open, optionally queues an action with DuringRun, then
// clicks and reads back Caption, Page, Settings, Opened and Boxes.Calls. Files that are read at
// start, such as the configuration and the settings, have to be written before Open.
class MainWindow : public testing::Test {
private:
    // Declared first because m_dataHome and Disc are built from it, and members are initialised in
    // the order of their declaration.
    TTempFolder m_top;
    TScopedEnv m_dataHome{"XDG_DATA_HOME", m_top / "data"};
    std::filesystem::path m_oldDirectory;

protected:
    // The collection folder must exist before it can become the working directory, and the old
    // directory must be noted before the switch so that TearDown can return to it.
    void SetUp() override {
        std::filesystem::create_directories(Disc);
        m_oldDirectory = std::filesystem::current_path();
        std::filesystem::current_path(Disc);
        SetUnwritableMediaProbe([](const std::string&) { return false; });
        SetShellOpener([this](const std::string& target) { Opened.push_back(target); });
        SetMessageBoxes(&Boxes);
        TKR_CD::SetEditorOpener([this] { ++EditorShown; });
        // The halt tests count on a pump right after the first hit, which is why they can expect
        // exactly one hit out of three or five files. TearDown sets the interval back to -1.
        TKR_CD::SetPumpInterval(0);
        SetApplicationTitle(QStringLiteral("Kestrin Search"));
        // The flag is global and true means that no run is going on. Setting it here keeps a test
        // that ended in the middle of a run from affecting the next one.
        StoppedFlag = true;
    }

    // The window goes first, while the recorders it may call are still installed. The hooks are
    // then cleared because they hold pointers into this fixture, which is destroyed after each
    // test.
    void TearDown() override {
        Window.reset();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window leaked";
        TKR_CD::SetEditorOpener(nullptr);
        TKR_CD::SetPumpInterval(-1);
        SetMessageBoxes(nullptr);
        SetShellOpener(nullptr);
        SetUnwritableMediaProbe(nullptr);
        std::filesystem::current_path(m_oldDirectory);
        // Override cursors form a stack and each restore removes one, so the loop clears whatever
        // a failed test left behind.
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }

    void Write(const std::string& relative, const std::string& bytes) {
        m_top.Write("disc/" + relative, bytes);
    }

    // Creates the window (FormCreate runs) and shows it, as the event loop does.
    TKR_CD& Open() {
        Window = std::make_unique<TKR_CD>();
        Window->show();
        // This is EXPECT and not ASSERT because the fatal form returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        return *Window;
    }

    // Runs action from inside the next pump of the run that starts afterwards.
    void DuringRun(std::function<void()> action) {
        // A zero timer fires the next time events are processed. Call this after Open, since the
        // window is the timer's context, and start the search without processing events in
        // between, or the action runs before the run does.
        QTimer::singleShot(0, Window.get(), std::move(action));
    }

    // The click is delivered synchronously and the search runs inside it, so on return the run is
    // over and its results can be checked. The button ignores clicks while it is disabled, so the
    // search box needs text first.
    void ClickSearch() { QTest::mouseClick(Window->SrchBut, Qt::LeftButton); }

    // The raw bytes are compared, so line ends and the encoding of the text are part of what the
    // tests check.
    std::string Settings() { return ReadBytes(Disc + "volscout.ini"); }
    std::string Page() { return ReadBytes(ResultsPagePath()); }
    QString Caption() { return Window->windowTitle(); }

    // What the Scope menu shows, "x" ticked and "-" not, All1 first.
    std::string Ticks() {
        // With two scopes configured and only the second one ticked, the result is "--x".
        std::string ticks;
        for (QAction* item : Window->ScopeItems()) ticks += item->isChecked() ? 'x' : '-';
        return ticks;
    }

    // The collection and working directory, ending in "/".
    const std::string Disc = m_top / "disc/";
    // Declared before Boxes, so by itself it would be destroyed after them. TearDown resets it
    // explicitly while Boxes still exists.
    std::unique_ptr<TKR_CD> Window;
    TScriptedBoxes Boxes;
    std::vector<std::string> Opened;
    int EditorShown = 0;
};

const std::string HaltedLine = "<em>Search halted with Halt or ESC.</em>";

// With neither a configuration nor a settings file, the window must come up with its built-in
// defaults, and closing it must write all of them out.
TEST_F(MainWindow, FirstStartShowsTheDesignAndWritesEveryKeyOnClose) {
    TKR_CD& window = Open();
    EXPECT_EQ(window.pos(), QPoint(8, 82));
    EXPECT_EQ(window.size(), QSize(330, 94));
    EXPECT_EQ(Caption(), "Kestrin Search");
    EXPECT_TRUE(window.KeeponTop1->isChecked());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.MatchCase1->isChecked());
    EXPECT_FALSE(window.QuickSearch1->isChecked());
    // Without SCOPE lines the list holds only the All item, and the menu is hidden because there
    // is nothing to choose.
    EXPECT_EQ(Ticks(), "x");
    EXPECT_FALSE(window.Scope1->menuAction()->isVisible());
    EXPECT_FALSE(window.Help1->isVisible());  // no "volscout.hlp"
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    EXPECT_TRUE(window.Edit1->hasFocus());
    EXPECT_FALSE(window.SrchBut->isEnabled());
    EXPECT_EQ(window.SrchBut->text(), "Search");
    EXPECT_FALSE(window.SrchBut->icon().isNull());
    // The button ends at x = 8 + 81 = 89, which leaves 7 pixels before the search box at 96.
    EXPECT_EQ(window.SrchBut->geometry(), QRect(8, 8, 81, 25));
    EXPECT_EQ(window.Edit1->pos(), QPoint(96, 8));
    EXPECT_EQ(window.Edit1->height(), 24);

    ASSERT_TRUE(window.close());
    // The comparison covers the order of the keys too. The key notontop is the inverse of the menu
    // item, so a ticked KeeponTop1 is saved as "n".
    EXPECT_EQ(Settings(),
              "mainwindLeft=8\r\nmainwindTop=82\r\nmainwindHeight=94\r\nmainwindWidth=330\r\n"
              "srchtext=\r\nscope0=y\r\ncase=n\r\nnotontop=n\r\nqsearch=n\r\n");
    EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(MainWindow, RestoresTheSettingsAndKeepsForeignLines) {
    Write("VOLSCOUT.CFG", "SCOPE=&Reports>REPORTS /S\r\nSCOPE=&Index>INDEX\r\n");
    // No scope0 line: All starts unticked.
    Write("volscout.ini",
          "mainwindLeft=40\r\nmainwindTop=50\r\nmainwindHeight=120\r\nmainwindWidth=400\r\n"
          "srchtext=caf\xE9\r\nscope2=y\r\ncase=y\r\nnotontop=y\r\nqsearch=Y\r\nreader=kept\r\n");
    TKR_CD& window = Open();
    EXPECT_EQ(window.pos(), QPoint(40, 50));
    EXPECT_EQ(window.size(), QSize(400, 120));
    // The settings file holds one byte, E9, for the accented letter, and the close below must
    // write that same single byte back, not UTF-8.
    EXPECT_EQ(window.Edit1->text(), QString::fromUtf8("caf\u00e9"));
    EXPECT_TRUE(window.SrchBut->isEnabled());
    EXPECT_TRUE(window.Scope1->menuAction()->isVisible());
    // All is off for want of a scope0 line, the first scope is off for want of scope1, and
    // scope2=y ticks the second.
    EXPECT_EQ(Ticks(), "--x");
    EXPECT_TRUE(window.MatchCase1->isChecked());
    EXPECT_FALSE(window.KeeponTop1->isChecked());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.QuickSearch1->isChecked());
    // The search box comes first in the tab order, the button second.
    EXPECT_TRUE(window.Edit1->hasFocus());
    QTest::keyClick(window.Edit1, Qt::Key_Tab);
    EXPECT_TRUE(window.SrchBut->hasFocus());

    ASSERT_TRUE(window.close());
    // Keys already in the file keep their places and the unknown reader line stays as it was; the
    // missing scope0 and scope1 are added at the end. The "Y" of qsearch was read as yes and comes
    // back in lower case.
    EXPECT_EQ(Settings(),
              "mainwindLeft=40\r\nmainwindTop=50\r\nmainwindHeight=120\r\nmainwindWidth=400\r\n"
              "srchtext=caf\xE9\r\nscope2=y\r\ncase=y\r\nnotontop=y\r\nqsearch=y\r\nreader=kept\r\n"
              "scope0=n\r\nscope1=n\r\n");
}

// The settings file can hold a combination that clicking cannot produce, because clicks keep All
// and the scopes apart. It is restored as it stands, and All then decides where to search.
TEST_F(MainWindow, AllAndAScopeBothTickedSearchByAll) {
    Write("VOLSCOUT.CFG", "ROOT=DOCS\r\nSCOPE=&Other>OTHER /S\r\n");
    Write("volscout.ini", "srchtext=gold\r\nscope0=y\r\nscope1=y\r\n");
    Write("DOCS/a.htm", Document);
    Write("OTHER/b.htm", Document);
    Open();
    EXPECT_EQ(Ticks(), "xx");
    ClickSearch();
    // All covers the ROOT folder, DOCS, only. Had the ticked scope been searched as well,
    // OTHER/b.htm would have made it 2.
    EXPECT_EQ(Caption(), "Kestrin Search: found 1");
    EXPECT_NE(Page().find("/DOCS/a.htm"), std::string::npos);
    EXPECT_EQ(Page().find("/OTHER/b.htm"), std::string::npos);
    EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(MainWindow, ScopeTicksFollowTheAllRule) {
    Write("VOLSCOUT.CFG", "SCOPE=&One>ONE\r\nSCOPE=&Two>TWO\r\nSCOPE=&All>THREE\r\n");
    TKR_CD& window = Open();
    const QList<QAction*> items = window.ScopeItems();
    // The steps index items up to 3, so a shorter list must end the test here.
    ASSERT_EQ(items.size(), 4);
    struct TStep {
        int Item;
        const char* Ticks;  // after the click
    };
    // A scope ticked unticks All; All ticked unticks every scope; unticking
    // changes nothing else, so the only ticked item unticked leaves nothing
    // ticked; a scope captioned "&All" unticks every scope, itself too.
    const TStep steps[] = {{1, "-x--"}, {2, "-xx-"}, {0, "x---"}, {0, "----"},
                           {2, "--x-"}, {2, "----"}, {1, "-x--"}, {3, "----"}};
    // Each step starts from the state the previous one left, so their order matters. In the last
    // one, item 3 is clicked at "-x--": its caption is "&All", so item 1 and item 3 itself both
    // end up unticked.
    for (const TStep& step : steps) {
        items[step.Item]->trigger();
        EXPECT_EQ(Ticks(), step.Ticks) << "after a click on item " << step.Item;
    }
    // The options tick once per click.
    window.MatchCase1->trigger();
    window.QuickSearch1->trigger();
    EXPECT_TRUE(window.MatchCase1->isChecked());
    EXPECT_TRUE(window.QuickSearch1->isChecked());
    window.MatchCase1->trigger();
    EXPECT_FALSE(window.MatchCase1->isChecked());
}

TEST_F(MainWindow, SearchBoxEnablesTheButton) {
    TKR_CD& window = Open();
    QTest::keyClicks(window.Edit1, "g");
    EXPECT_TRUE(window.SrchBut->isEnabled());
    QTest::keyClick(window.Edit1, Qt::Key_Backspace);
    EXPECT_FALSE(window.SrchBut->isEnabled());
    // Enter with an empty box starts nothing.
    QTest::keyClick(window.Edit1, Qt::Key_Return);
    // A finished run adds ": found" and a count to the caption, so the bare title shows that none
    // took place.
    EXPECT_EQ(Caption(), "Kestrin Search");
}

TEST_F(MainWindow, EnterSearchesAndShowsTheBusyStateDuringTheRun) {
    const std::string name = "caf\xC3\xA9.htm";  // named on disk in UTF-8
    Write(name, Document);
    // This file lacks the word in both title and body, so the expected count stays at 1.
    Write("notes/b.htm", "<TITLE>Silver</TITLE>nothing here");
    TKR_CD& window = Open();
    QTest::keyClicks(window.Edit1, "gold");
    // The busy state exists only inside the run, so the callback copies it here and the checks
    // follow once the run has ended.
    struct {
        QString Button, Caption, Status;
        bool BoxEnabled = true;
        bool Hourglass = false;
    } during;
    DuringRun([&] {
        during.Button = window.SrchBut->text();
        during.Caption = window.windowTitle();
        during.BoxEnabled = window.Edit1->isEnabled();
        during.Status = window.Edit1->text();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        during.Hourglass = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    });
    QTest::keyClick(window.Edit1, Qt::Key_Return);

    EXPECT_EQ(during.Button, "Halt");
    EXPECT_TRUE(during.Caption.startsWith("Kestrin Search"));
    EXPECT_FALSE(during.BoxEnabled);
    // During a run the search box serves as the status line and shows the file name, decoded from
    // its UTF-8 bytes. The search text has to be put back afterwards, as checked below.
    EXPECT_EQ(during.Status, QString::fromStdString(name));
    EXPECT_TRUE(during.Hourglass);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "gold");
    EXPECT_EQ(window.Edit1->text(), "gold");
    EXPECT_TRUE(window.Edit1->isEnabled());
    EXPECT_FALSE(window.Edit1->hasSelectedText());
    EXPECT_EQ(window.SrchBut->text(), "Search");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Caption(), "Kestrin Search: found 1");
    ASSERT_EQ(Opened, std::vector<std::string>{ResultsPagePath()});
    const std::string page = Page();
    EXPECT_NE(page.find("Search Results: \u201Cgold\u201D (1)"), std::string::npos);
    EXPECT_EQ(page.find(HaltedLine), std::string::npos);
    EXPECT_FALSE(StoppedFlag == false);
}

// A halted run still produces a page with the hits so far and a line saying that it was halted.
// Five files match, but the halt comes after the first, so the count is 1.
TEST_F(MainWindow, HaltClickedDuringTheRunWritesTheHaltedPage) {
    for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"}) Write(name, Document);
    TKR_CD& window = Open();
    window.Edit1->setText("gold");
    // The first pump comes after the first hit.
    DuringRun([&] { QTest::mouseClick(window.SrchBut, Qt::LeftButton); });
    ClickSearch();
    EXPECT_EQ(Caption(), "Kestrin Search: found 1");
    const std::string page = Page();
    EXPECT_NE(page.find("Search Results: \u201Cgold\u201D (1)"), std::string::npos);
    EXPECT_NE(page.find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.SrchBut->text(), "Search");
    EXPECT_TRUE(StoppedFlag);
    EXPECT_FALSE(window.Running());
}

TEST_F(MainWindow, ClicksWhileAHaltedRunUnwindsStartNothing) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    TKR_CD& window = Open();
    window.Edit1->setText("gold");
    int clipboardCopies = 0;
    // A run copies its search text to the clipboard as it begins, so counting clipboard changes
    // counts the runs started, even one nested inside another.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &window,
                     [&] { ++clipboardCopies; });
    DuringRun([&] {
        QTest::mouseClick(window.SrchBut, Qt::LeftButton);  // halt
        // StoppedFlag is true and the button still reads "Halt".
        QTest::mouseClick(window.SrchBut, Qt::LeftButton);
        QTest::keyClick(window.SrchBut, Qt::Key_Return);
    });
    ClickSearch();
    EXPECT_EQ(clipboardCopies, 1);  // one run began
    EXPECT_EQ(Opened.size(), 1u);
    EXPECT_NE(Page().find("Search Results: \u201Cgold\u201D (1)"), std::string::npos);
    EXPECT_NE(Page().find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.Edit1->text(), "gold");
}

TEST_F(MainWindow, EscAsksToHaltOnlyDuringARun) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    TKR_CD& window = Open();
    window.Edit1->setText("gold");

    QTest::keyClick(window.Edit1, Qt::Key_Escape);
    EXPECT_TRUE(Boxes.Calls.empty()) << "no run, no question";

    struct TCase {
        bool Answer;
        bool Halted;
    };
    // Both cases use the same window, so the second also shows that a new run can start after the
    // first. Refusing lets all 3 files be found; agreeing stops after 1.
    for (const TCase& c : {TCase{false, false}, TCase{true, true}}) {
        Boxes.Calls.clear();
        Boxes.Answers = {c.Answer};
        // The search box is disabled during a run, so the key goes to whichever widget has the
        // focus, as a real key press would.
        DuringRun([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        ClickSearch();
        ASSERT_EQ(Boxes.Calls.size(), 1u);
        EXPECT_EQ(Boxes.Calls[0].Kind, "Confirm");
        EXPECT_EQ(Boxes.Calls[0].Text, "Halt search now?");
        EXPECT_EQ(Page().find(HaltedLine) != std::string::npos, c.Halted) << "answer " << c.Answer;
        EXPECT_EQ(Caption(), c.Halted ? "Kestrin Search: found 1" : "Kestrin Search: found 3");
    }
}

TEST_F(MainWindow, CtrlF7OpensTheEditorOnlyWithItsHelpFile) {
    TKR_CD& window = Open();
    struct TCase {
        Qt::KeyboardModifiers Modifiers;
        bool HelpFile;
        int Shown;
    };
    // Ctrl is required, while Alt or Shift held along with it does no harm. The help file is
    // needed as well.
    const TCase cases[] = {
        {Qt::ControlModifier, false, 0},
        {Qt::AltModifier, true, 0},
        {Qt::NoModifier, true, 0},
        {Qt::ControlModifier, true, 1},
        {Qt::ControlModifier | Qt::AltModifier, true, 1},
        {Qt::ControlModifier | Qt::ShiftModifier, true, 1},
    };
    for (const TCase& c : cases) {
        // Removing a file that is not there is no error, so the first pass works too. The file
        // comes and goes while the window is open, so its presence has to be checked at each key
        // press and not only at start.
        std::filesystem::remove(Disc + "VolScCfg.HLP");
        if (c.HelpFile) Write("VolScCfg.HLP", "help");
        EditorShown = 0;
        QTest::keyClick(window.Edit1, Qt::Key_F7, c.Modifiers);
        EXPECT_EQ(EditorShown, c.Shown)
            << "modifiers " << c.Modifiers.toInt() << ", help file " << c.HelpFile;
    }
}

// Changing the flags of a Qt window hides it, so toggling must show it again; hence the visibility
// checks. Doing so in the middle of a run also puts the button's text back to "Search", yet a
// click must still halt, so the button has to go by the state of the run and not by its text.
TEST_F(MainWindow, KeepOnTopDuringARunResetsTheCaptionAndTheButtonStillHalts) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    TKR_CD& window = Open();
    window.Edit1->setText("gold");
    QString buttonAfterToggle;
    DuringRun([&] {
        window.KeeponTop1->trigger();
        buttonAfterToggle = window.SrchBut->text();
        QTest::mouseClick(window.SrchBut, Qt::LeftButton);  // still halts
    });
    ClickSearch();
    EXPECT_EQ(buttonAfterToggle, "Search");
    EXPECT_FALSE(window.KeeponTop1->isChecked());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(Page().find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.SrchBut->text(), "Search");

    window.KeeponTop1->trigger();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindow, LastSearchIsEnabledByThePageAndOpensTheFramePage) {
    Write("VOLSCOUT.CFG", "FRAME=frame.htm\r\n");
    TKR_CD& window = Open();
    // The item's enabled state is refreshed when the menu is about to show, so the signal is
    // emitted directly instead of opening the menu.
    emit window.File1->aboutToShow();
    EXPECT_FALSE(window.LastSearch1->isEnabled());

    // No search has run in this test, so the page is put in place by hand. Its content does not
    // matter, only that it exists.
    std::filesystem::create_directories(UserDataFolder());
    WriteBytes(ResultsPagePath(), "<HTML></HTML>");
    emit window.File1->aboutToShow();
    EXPECT_TRUE(window.LastSearch1->isEnabled());
    window.LastSearch1->trigger();
    // With a FRAME line the frame page is opened in place of the results page. The test never
    // creates frame.htm, so the target is passed on without a check that it exists.
    EXPECT_EQ(Opened, std::vector<std::string>{Disc + "frame.htm"});
}

TEST_F(MainWindow, WideningTheWindowGrowsOnlyTheSearchBox) {
    TKR_CD& window = Open();
    const QRect box = window.Edit1->geometry();
    const QRect button = window.SrchBut->geometry();
    // QRect::right() is x + width - 1, hence the + 1. The margin to the right of the box must
    // equal the one left of the button: in a central widget 330 wide the box ends at 322, leaving
    // 8.
    EXPECT_EQ(box.right() + 1 + button.left(), window.centralWidget()->width());
    window.resize(window.width() + 100, window.height());
    EXPECT_EQ(window.Edit1->width(), box.width() + 100);
    EXPECT_EQ(window.Edit1->pos(), box.topLeft());
    EXPECT_EQ(window.SrchBut->geometry(), button);
}

TEST_F(MainWindow, HelpOpensTheHelpFileWhenItExists) {
    Write("VolScout.Hlp", "help");
    TKR_CD& window = Open();
    ASSERT_TRUE(window.Help1->isVisible());
    window.Help1->trigger();
    EXPECT_EQ(Opened, std::vector<std::string>{Disc + "VolScout.Hlp"});
}

TEST_F(MainWindow, UnwritableSettingsKeepTheWindowOpenUntilALaterClose) {
    TKR_CD& window = Open();
    const std::string path = Disc + "volscout.ini";
    {
        // The path is compared as a prefix, so the fault also hits a file whose name is the
        // settings path with something added. It lasts until the end of this block, which lets the
        // second close succeed.
        ScopedFileFault fault([&](FileOp op, const std::string& p) {
            return op == FileOp::Create && p.rfind(path, 0) == 0;
        });
        // Refusing to close keeps the user's settings from being lost without notice; the error is
        // shown once and the window stays usable.
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(Boxes.Calls.size(), 1u);
        EXPECT_EQ(Boxes.Calls[0].Kind, "Error");
        EXPECT_EQ(Boxes.Calls[0].Text, "Cannot create file " + path + ": Permission denied");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    window.Edit1->setText("later");
    EXPECT_TRUE(window.close());
    EXPECT_NE(Settings().find("srchtext=later\r\n"), std::string::npos);
    // Position 0 shows that the file was written from its first key on, not only with the changed
    // text.
    EXPECT_EQ(Settings().find("mainwindLeft="), 0u);
}

TEST_F(MainWindow, ClosingDuringARunHaltsItAndClosesWhenItEnds) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    TKR_CD& window = Open();
    window.Edit1->setText("gold");
    // Starts as true so that the check below fails if the callback never runs.
    bool closedAtOnce = true;
    DuringRun([&] { closedAtOnce = window.close(); });
    ClickSearch();
    EXPECT_FALSE(closedAtOnce);
    EXPECT_NE(Page().find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.SrchBut->text(), "Search");
    EXPECT_EQ(window.Edit1->text(), "gold");
    // The postponed close is carried out by the event loop after the run has returned, so this
    // waits and processes events until the window is hidden.
    QTRY_VERIFY(!window.isVisible());
    // The saved text is the search text, not the file name that the box was showing when the close
    // was asked for.
    EXPECT_NE(Settings().find("srchtext=gold\r\n"), std::string::npos);
}

// Two things are due when the run ends, an error box and the postponed close, and the box must
// come first. If the close were already queued, the events processed under the box would carry it
// out and hide the window.
TEST_F(MainWindow, AnErrorOfARunClosedMidwayIsShownBeforeTheWindowCloses) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    TKR_CD& window = Open();
    window.Edit1->setText("gold");
    ScopedFileFault fault([](FileOp op, const std::string& p) {
        return op == FileOp::Create && p.rfind(ResultsPagePath(), 0) == 0;
    });
    bool visibleUnderTheBox = false;
    Boxes.WhileShown = [&] {
        QCoreApplication::processEvents();  // as a real box's own event loop does
        visibleUnderTheBox = window.isVisible();
    };
    DuringRun([&] { window.close(); });
    ClickSearch();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text,
              "Cannot create file " + ResultsPagePath() + ": Permission denied");
    EXPECT_TRUE(visibleUnderTheBox);
    QTRY_VERIFY(!window.isVisible());
    EXPECT_NE(Settings().find("srchtext=gold\r\n"), std::string::npos);
}

TEST_F(MainWindow, AFileThatCannotBeOpenedIsPassedOverAndTheRunGoesOn) {
    const std::string broken = Disc + "b\xC3\xA9.htm";  // named on disk in UTF-8
    Write("a.htm", Document);
    Write("b\xC3\xA9.htm", Document);
    TKR_CD& window = Open();
    window.Edit1->setText("gold");
    // Only opening this one file fails, and the fault lasts for the whole test. The page must
    // therefore count a.htm alone and no box may appear.
    ScopedFileFault fault(
        [&](FileOp op, const std::string& p) { return op == FileOp::Open && p == broken; });
    ClickSearch();
    EXPECT_TRUE(Boxes.Calls.empty());
    EXPECT_EQ(Opened, std::vector<std::string>{ResultsPagePath()});
    EXPECT_NE(Page().find("(1)"), std::string::npos);
    EXPECT_EQ(window.Edit1->text(), "gold");
    EXPECT_TRUE(window.Edit1->isEnabled());
    EXPECT_EQ(window.SrchBut->text(), "Search");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindow, StartUpErrorsAreShownAndTheWindowStillWorks) {
    Write("VOLSCOUT.CFG", "TITLE=Reports\r\n");
    Write("volscout.ini", "srchtext=kept\r\nscope0=y\r\n");
    {
        // The fault covers only the start of the window. The configuration's title is therefore
        // never read and the default caption stays, while the settings file, which is read
        // separately, is still applied.
        ScopedFileFault fault([&](FileOp op, const std::string& p) {
            return op == FileOp::Open && p.find("VOLSCOUT.CFG") != std::string::npos;
        });
        Open();
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, "Cannot open file " + Disc + "VOLSCOUT.CFG: Permission denied");
    EXPECT_EQ(Caption(), "Kestrin Search");
    EXPECT_EQ(Window->Edit1->text(), "kept");  // the settings were still restored
    EXPECT_TRUE(Window->close());
}

// The working directory is removed while it is current, so asking for it fails from then on.
// TearDown can still leave it, because it returns to a path saved earlier.
TEST_F(MainWindow, AWorkingDirectoryThatIsGoneIsShownAndTheWindowStillWorks) {
    const std::string gone = Disc + "gone";
    std::filesystem::create_directories(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    TKR_CD& window = Open();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Kind, "Error");
    EXPECT_EQ(Boxes.Calls[0].Text, "Cannot read the current directory");
    EXPECT_FALSE(window.SrchBut->isEnabled());
    // A search says the same and starts nothing; closing writes nothing.
    window.Edit1->setText("gold");
    ClickSearch();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[1].Text, "Cannot read the current directory");
    EXPECT_EQ(window.SrchBut->text(), "Search");
    EXPECT_TRUE(window.Edit1->isEnabled());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(Boxes.Calls.size(), 2u);
}

// Saving over a file that could not be read would lose its contents, including lines that belong
// to others. The close must succeed without writing, and the bytes must be unchanged.
TEST_F(MainWindow, AnUnreadableSettingsFileIsNotReplaced) {
    Write("volscout.ini", "srchtext=kept\r\nreader=kept\r\n");
    {
        ScopedFileFault fault([&](FileOp op, const std::string& p) {
            return op == FileOp::Open && p == Disc + "volscout.ini";
        });
        Open();
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, "Cannot open file " + Disc + "volscout.ini: Permission denied");
    EXPECT_TRUE(Window->Edit1->text().isEmpty());
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(Settings(), "srchtext=kept\r\nreader=kept\r\n");
}

TEST_F(MainWindow, TheConfigurationNamesTheTitleAndTheScopes) {
    Write("VOLSCOUT.CFG", "TITLE=Annual Reports\r\nSCOPE=&Reports>REPORTS /S\r\n");
    Write("REPORTS/x/a.htm", Document);
    Write("b.htm", Document);
    TKR_CD& window = Open();
    EXPECT_EQ(Caption(), "Annual Reports");
    // The list is the All item plus the one configured scope, so index 1 below is that scope.
    ASSERT_EQ(window.ScopeItems().size(), 2);
    EXPECT_EQ(window.ScopeItems()[1]->text(), "&Reports");
    // Ticking the scope unticks All, so b.htm in the root is left out and the count is 1 instead
    // of 2. The hit lies in the subfolder x, which the /S of the scope reaches.
    window.ScopeItems()[1]->trigger();
    window.Edit1->setText("gold");
    ClickSearch();
    EXPECT_EQ(Caption(), "Annual Reports: found 1");
    EXPECT_NE(Page().find("/REPORTS/x/a.htm"), std::string::npos);
}

}  // namespace
