// The main window driven through its real widgets, menus and keys under the
// offscreen platform. The shell's opener, the message boxes and the editor are
// replaced by recorders; each test runs in a fresh collection folder that is
// also the working directory, with its own per-user data folder. A search
// runs on a thread of its own: a test waits for its end, and holds it at a
// chosen file (RunGate) to act in the middle of it.

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scan_pool.h"
#include "index/index_location.h"
#include "output/results_output.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_files.h"
#include "tests/ui/run_gate.h"
#include "ui/application_title.h"
#include "ui/collections.h"
#include "ui/config_problems.h"
#include "ui/message_boxes.h"
#include "ui/search_bar.h"

// Readable QStrings in failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Message boxes that record what they were asked and answer from a script.
class ScriptedBoxes final : public MessageBoxes {
public:
    struct Call {
        std::string Kind;
        std::string Text;
    };
    void Information(const QString& text) override { Record("Information", text); }
    void Warning(const QString& text) override { Record("Warning", text); }
    bool Confirm(const QString& text, ConfirmButtons) override {
        Record("Confirm", text);
        if (Answers.empty()) return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Error(const QString& text) override { Record("Error", text); }

    std::vector<Call> Calls;
    std::deque<bool> Answers;          // Yes is true; No when the script runs out
    std::function<void()> WhileShown;  // runs while a box is up

private:
    void Record(const char* kind, const QString& text) {
        Calls.push_back({kind, text.toStdString()});
        if (WhileShown) WhileShown();
    }
};

const std::string Document =
    "<HTML><HEAD><TITLE>Gold Report</TITLE></HEAD><BODY>Panning for gold.</BODY></HTML>";

class SearchBarTest : public testing::Test {
private:
    TempFolder m_top;
    ScopedEnv m_dataHome{"XDG_DATA_HOME", m_top / "data"};
    ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_top / "config"};
    ScopedEnv m_cacheHome{"XDG_CACHE_HOME", m_top / "cache"};  // where indexes are built
    std::filesystem::path m_oldDirectory;

protected:
    TempFolder m_other;  // a second collection
    void SetUp() override {
        std::filesystem::create_directories(Disc);
        m_oldDirectory = std::filesystem::current_path();
        std::filesystem::current_path(Disc);
        SetUnwritableMediaProbe([](const std::string&) { return false; });
        SetShellOpener([this](const std::string& target) { Opened.push_back(target); });
        SetMessageBoxes(&Boxes);
        SetCollectionChooser([this](QWidget*, const QString& start) {
            ChooserStarts.push_back(start.toStdString());
            return Chosen;
        });
        SearchBar::setEditorOpener([this] { ++EditorShown; });
        SearchBar::setPaintInterval(0);
        SetApplicationTitle(QStringLiteral("volscout"));
    }

    void TearDown() override {
        Window.reset();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window leaked";
        SearchBar::setEditorOpener(nullptr);
        SearchBar::setPaintInterval(-1);
        SetMessageBoxes(nullptr);
        SetCollectionChooser(nullptr);
        SetShellOpener(nullptr);
        SetUnwritableMediaProbe(nullptr);
        std::filesystem::current_path(m_oldDirectory);
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }

    void Write(const std::string& relative, const std::string& bytes) {
        m_top.Write("disc/" + relative, bytes);
    }

    // Creates the window (readCollection runs) and shows it, as the event loop does.
    SearchBar& Open() {
        Window = std::make_unique<SearchBar>();
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        return *Window;
    }

    // Waits until the window has handled the end of the run.
    static bool RunEnds(SearchBar& window) {
        return QTest::qWaitFor([&] { return !window.isRunning(); }, 20000);
    }
    // Clicks Search and waits for the run to end.
    void ClickSearch() {
        QTest::mouseClick(Window->searchButton, Qt::LeftButton);
        ASSERT_TRUE(RunEnds(*Window));
    }
    // Starts a search with a click and waits until the run is held by gate
    // and the window shows it busy.
    bool StartHeld(RunGate& gate) {
        QTest::mouseClick(Window->searchButton, Qt::LeftButton);
        return QTest::qWaitFor([&] {
            return gate.Reached() && Window->searchButton->text() == QStringLiteral("Halt");
        });
    }
    // File > Build Index as the menu offers it; StartBuild fails when the
    // menu shows it disabled.
    bool StartBuild() {
        emit Window->fileMenu->aboutToShow();
        if (!Window->buildIndexAction->isEnabled()) return false;
        Window->buildIndexAction->trigger();
        return true;
    }
    // Builds and waits for the build's end.
    void BuildIndexNow() {
        ASSERT_TRUE(StartBuild());
        ASSERT_TRUE(RunEnds(*Window));
    }
    // Where a build of the collection puts its index (the cache folder).
    std::string IndexFile() const { return IndexBuildPathFor(Disc, ""); }
    // The window's keys go to whatever holds the keyboard, the window itself
    // while the search box is disabled.
    QWidget* KeyTarget() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : Window.get();
    }

    std::string Settings() { return ReadBytes(Disc + "volscout.ini"); }
    std::string Page() { return ReadBytes(ResultsPagePath()); }
    QString Caption() { return Window->windowTitle(); }

    // What the Scope menu shows, "x" ticked and "-" not, allScopesAction first.
    std::string Ticks() {
        std::string ticks;
        for (QAction* item : Window->scopeItems()) ticks += item->isChecked() ? 'x' : '-';
        return ticks;
    }

    // The collection and working directory, ending in "/".
    const std::string Disc = m_top / "disc/";
    std::unique_ptr<SearchBar> Window;
    ScriptedBoxes Boxes;
    std::vector<std::string> Opened;
    int EditorShown = 0;
    QString Chosen;  // the folder chooser's answer
    std::vector<std::string> ChooserStarts;
    // The collection folder, as the window names it (no trailing "/").
    QString DiscFolder() const { return QString::fromStdString(Disc).chopped(1); }
    std::string Top(const std::string& relative) const { return m_top / relative; }
};

const std::string HaltedLine = "<em>Search halted with Halt or ESC.</em>";

TEST_F(SearchBarTest, FirstStartShowsTheDesignAndWritesEveryKeyOnClose) {
    SearchBar& window = Open();
    EXPECT_EQ(window.pos(), QPoint(8, 82));
    EXPECT_EQ(window.size(), QSize(330, 94));
    EXPECT_EQ(Caption(), "volscout");
    EXPECT_TRUE(window.keepOnTopAction->isChecked());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.matchCaseAction->isChecked());
    EXPECT_FALSE(window.matchAccentsAction->isChecked());
    EXPECT_FALSE(window.quickSearchAction->isChecked());
    EXPECT_FALSE(window.wholeWordsAction->isChecked());
    EXPECT_FALSE(window.allWordsAction->isChecked());
    EXPECT_TRUE(window.useIndexAction->isChecked());
    EXPECT_EQ(window.scanWorkers(), DefaultWorkerCount());
    EXPECT_EQ(Ticks(), "x");
    EXPECT_FALSE(window.scopeMenu->menuAction()->isVisible());
    EXPECT_FALSE(window.helpAction->isVisible());  // no "volscout.hlp"
    EXPECT_TRUE(window.searchBox->text().isEmpty());
    EXPECT_TRUE(window.searchBox->hasFocus());
    EXPECT_FALSE(window.searchButton->isEnabled());
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_FALSE(window.searchButton->icon().isNull());
    EXPECT_EQ(window.searchButton->geometry(), QRect(8, 8, 81, 25));
    EXPECT_EQ(window.searchBox->pos(), QPoint(96, 8));
    EXPECT_EQ(window.searchBox->height(), 24);

    ASSERT_TRUE(window.close());
    EXPECT_EQ(Settings(),
              "mainwindLeft=8\r\nmainwindTop=82\r\nmainwindHeight=94\r\nmainwindWidth=330\r\n"
              "srchtext=\r\nscope0=y\r\ncase=n\r\naccents=n\r\nnotontop=n\r\nqsearch=n\r\n"
              "wholewords=n\r\nallwords=n\r\nnoindex=n\r\n");
    EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(SearchBarTest, TheWorkersSettingIsCapped) {
    // A count the system could never start stays within what it can.
    Write("volscout.ini", "workers=100000\r\n");
    EXPECT_EQ(Open().scanWorkers(), 256);
}

TEST_F(SearchBarTest, RestoresTheSettingsAndKeepsForeignLines) {
    Write("VOLSCOUT.CFG", "SCOPE=&Reports>REPORTS /S\r\nSCOPE=&Index>INDEX\r\n");
    std::filesystem::create_directories(Disc + "reports");
    std::filesystem::create_directories(Disc + "index");
    // No scope0 line: All starts unticked.
    Write("volscout.ini",
          "mainwindLeft=40\r\nmainwindTop=50\r\nmainwindHeight=120\r\nmainwindWidth=400\r\n"
          "srchtext=caf\xE9\r\nscope2=y\r\ncase=y\r\nnotontop=y\r\nqsearch=Y\r\nwholewords=y\r\n"
          "workers=3\r\nreader=kept\r\naccents=y\r\nnoindex=Y\r\n");
    SearchBar& window = Open();
    EXPECT_EQ(window.pos(), QPoint(40, 50));
    EXPECT_EQ(window.size(), QSize(400, 120));
    EXPECT_EQ(window.searchBox->text(), QString::fromUtf8("caf\u00e9"));
    EXPECT_TRUE(window.searchButton->isEnabled());
    EXPECT_TRUE(window.scopeMenu->menuAction()->isVisible());
    EXPECT_EQ(Ticks(), "--x");
    EXPECT_TRUE(window.matchCaseAction->isChecked());
    EXPECT_TRUE(window.matchAccentsAction->isChecked());
    EXPECT_FALSE(window.keepOnTopAction->isChecked());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.quickSearchAction->isChecked());
    EXPECT_TRUE(window.wholeWordsAction->isChecked());
    EXPECT_FALSE(window.allWordsAction->isChecked());
    EXPECT_FALSE(window.useIndexAction->isChecked());
    EXPECT_EQ(window.scanWorkers(), 3);
    // The search box comes first in the tab order, the button second.
    EXPECT_TRUE(window.searchBox->hasFocus());
    QTest::keyClick(window.searchBox, Qt::Key_Tab);
    EXPECT_TRUE(window.searchButton->hasFocus());

    ASSERT_TRUE(window.close());
    EXPECT_EQ(
        Settings(),
        "mainwindLeft=40\r\nmainwindTop=50\r\nmainwindHeight=120\r\nmainwindWidth=400\r\n"
        "srchtext=caf\xE9\r\nscope2=y\r\ncase=y\r\nnotontop=y\r\nqsearch=y\r\nwholewords=y\r\n"
        "workers=3\r\nreader=kept\r\naccents=y\r\nnoindex=y\r\nscope0=n\r\nscope1=n\r\n"
        "allwords=n\r\n");
}

// A search text the code page cannot write is kept in UTF-8, not as "?".
TEST_F(SearchBarTest, ASearchTextInAnyScriptIsKept) {
    Write("volscout.ini", "srchtext=\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1\r\n");
    SearchBar& window = Open();
    EXPECT_EQ(window.searchBox->text(), QString::fromUtf8("\u0395\u03BB\u03BB\u03AC\u03B4\u03B1"));
    window.searchBox->setText(QString::fromUtf8("\u6771\u4EAC caf\u00E9"));
    ASSERT_TRUE(window.close());
    EXPECT_NE(Settings().find("srchtext=\xE6\x9D\xB1\xE4\xBA\xAC caf\xC3\xA9\r\n"),
              std::string::npos);
}

TEST_F(SearchBarTest, AllAndAScopeBothTickedSearchByAll) {
    Write("VOLSCOUT.CFG", "ROOT=DOCS\r\nSCOPE=&Other>OTHER /S\r\n");
    Write("volscout.ini", "srchtext=gold\r\nscope0=y\r\nscope1=y\r\n");
    Write("DOCS/a.htm", Document);
    Write("OTHER/b.htm", Document);
    Open();
    EXPECT_EQ(Ticks(), "xx");
    ClickSearch();
    EXPECT_EQ(Caption(), "volscout: found 1");
    EXPECT_NE(Page().find("/DOCS/a.htm"), std::string::npos);
    EXPECT_EQ(Page().find("/OTHER/b.htm"), std::string::npos);
    EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(SearchBarTest, ScopeTicksFollowTheAllRule) {
    Write("VOLSCOUT.CFG", "SCOPE=&One>ONE\r\nSCOPE=&Two>TWO\r\nSCOPE=&All>THREE\r\n");
    SearchBar& window = Open();
    const QList<QAction*> items = window.scopeItems();
    ASSERT_EQ(items.size(), 4);
    struct Step {
        int Item;
        const char* Ticks;  // after the click
    };
    // A scope ticked unticks All; All ticked unticks every scope; unticking
    // changes nothing else, so the only ticked item unticked leaves nothing
    // ticked; a scope captioned "&All" unticks every scope, itself too.
    const Step steps[] = {{1, "-x--"}, {2, "-xx-"}, {0, "x---"}, {0, "----"},
                           {2, "--x-"}, {2, "----"}, {1, "-x--"}, {3, "----"}};
    for (const Step& step : steps) {
        items[step.Item]->trigger();
        EXPECT_EQ(Ticks(), step.Ticks) << "after a click on item " << step.Item;
    }
    // The options tick once per click.
    window.matchCaseAction->trigger();
    window.quickSearchAction->trigger();
    EXPECT_TRUE(window.matchCaseAction->isChecked());
    EXPECT_TRUE(window.quickSearchAction->isChecked());
    window.matchCaseAction->trigger();
    EXPECT_FALSE(window.matchCaseAction->isChecked());
}

TEST_F(SearchBarTest, SearchBoxEnablesTheButton) {
    SearchBar& window = Open();
    QTest::keyClicks(window.searchBox, "g");
    EXPECT_TRUE(window.searchButton->isEnabled());
    QTest::keyClick(window.searchBox, Qt::Key_Backspace);
    EXPECT_FALSE(window.searchButton->isEnabled());
    // Enter with an empty box starts nothing.
    QTest::keyClick(window.searchBox, Qt::Key_Return);
    EXPECT_EQ(Caption(), "volscout");
}

TEST_F(SearchBarTest, EnterSearchesAndShowsTheBusyStateDuringTheRun) {
    const std::string name = "caf\xC3\xA9.htm";  // named on disk in UTF-8
    Write(name, Document);
    Write("notes/b.htm", "<TITLE>Silver</TITLE>nothing here");
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    QTest::keyClicks(window.searchBox, "gold");
    RunGate gate("b.htm");
    QTest::keyClick(window.searchBox, Qt::Key_Return);
    // Held as it comes to the second file, the first one found: the latest
    // progress is painted, however quickly it followed the one before.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return gate.Reached() && window.windowTitle() == "volscout: found 1" &&
               window.searchBox->text() == QString::fromStdString(name);
    }));
    EXPECT_EQ(window.searchButton->text(), "Halt");
    EXPECT_FALSE(window.searchBox->isEnabled());
    const QCursor* cursor = QGuiApplication::overrideCursor();
    EXPECT_TRUE(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    gate.Release();
    ASSERT_TRUE(RunEnds(window));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "gold");
    EXPECT_EQ(window.searchBox->text(), "gold");
    EXPECT_TRUE(window.searchBox->isEnabled());
    EXPECT_FALSE(window.searchBox->hasSelectedText());
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Caption(), "volscout: found 1");
    ASSERT_EQ(Opened, std::vector<std::string>{ResultsPagePath()});
    const std::string page = Page();
    EXPECT_NE(page.find("Search Results: \u201Cgold\u201D (1)"), std::string::npos);
    EXPECT_EQ(page.find(HaltedLine), std::string::npos);
}

// One scanning thread, held at the first document it opens, so that what is
// found before the halt is known whatever the order of the folder's listing.
TEST_F(SearchBarTest, HaltClickedDuringTheRunWritesTheHaltedPage) {
    for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"}) Write(name, Document);
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    RunGate gate("*");
    ASSERT_TRUE(StartHeld(gate));
    QTest::mouseClick(window.searchButton, Qt::LeftButton);
    EXPECT_TRUE(window.isRunning()) << "the halt is asked for, the run ends on its thread";
    gate.Release();
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(Caption(), "volscout: found 1");
    const std::string page = Page();
    EXPECT_NE(page.find("Search Results: \u201Cgold\u201D (1)"), std::string::npos);
    EXPECT_NE(page.find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_EQ(window.statusLine->text(), "halted, found 1 in 1 file");
}

TEST_F(SearchBarTest, ClicksWhileAHaltedRunUnwindsStartNothing) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    int clipboardCopies = 0;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &window,
                     [&] { ++clipboardCopies; });
    RunGate gate("*");
    ASSERT_TRUE(StartHeld(gate));
    QTest::mouseClick(window.searchButton, Qt::LeftButton);  // halt
    // The button still reads "Halt" while the run unwinds.
    QTest::mouseClick(window.searchButton, Qt::LeftButton);
    QTest::keyClick(window.searchButton, Qt::Key_Return);
    gate.Release();
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(clipboardCopies, 1);  // one run began
    EXPECT_EQ(Opened.size(), 1u);
    EXPECT_NE(Page().find("Search Results: \u201Cgold\u201D (1)"), std::string::npos);
    EXPECT_NE(Page().find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.searchBox->text(), "gold");
}

TEST_F(SearchBarTest, EscAsksToHaltOnlyDuringARun) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");

    QTest::keyClick(window.searchBox, Qt::Key_Escape);
    EXPECT_TRUE(Boxes.Calls.empty()) << "no run, no question";

    struct Case {
        bool Answer;
        bool Halted;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        Boxes.Calls.clear();
        Boxes.Answers = {c.Answer};
        RunGate gate("*");
        ASSERT_TRUE(StartHeld(gate));
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
        gate.Release();
        ASSERT_TRUE(RunEnds(window));
        ASSERT_EQ(Boxes.Calls.size(), 1u);
        EXPECT_EQ(Boxes.Calls[0].Kind, "Confirm");
        EXPECT_EQ(Boxes.Calls[0].Text, "Halt search now?");
        EXPECT_EQ(Page().find(HaltedLine) != std::string::npos, c.Halted) << "answer " << c.Answer;
        EXPECT_EQ(Caption(), c.Halted ? "volscout: found 1" : "volscout: found 3");
    }
}

TEST_F(SearchBarTest, CtrlF7OpensTheEditorOnlyWithItsHelpFile) {
    SearchBar& window = Open();
    struct Case {
        Qt::KeyboardModifiers Modifiers;
        bool HelpFile;
        int Shown;
    };
    const Case cases[] = {
        {Qt::ControlModifier, false, 0},
        {Qt::AltModifier, true, 0},
        {Qt::NoModifier, true, 0},
        {Qt::ControlModifier, true, 1},
        {Qt::ControlModifier | Qt::AltModifier, true, 1},
        {Qt::ControlModifier | Qt::ShiftModifier, true, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Disc + "VolScCfg.HLP");
        if (c.HelpFile) Write("VolScCfg.HLP", "help");
        EditorShown = 0;
        QTest::keyClick(window.searchBox, Qt::Key_F7, c.Modifiers);
        EXPECT_EQ(EditorShown, c.Shown)
            << "modifiers " << c.Modifiers.toInt() << ", help file " << c.HelpFile;
    }
}

TEST_F(SearchBarTest, KeepOnTopDuringARunResetsTheCaptionAndTheButtonStillHalts) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    Write("volscout.ini", "workers=1\r\n");  // a.htm found before the halt at b.htm
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    RunGate gate("b.htm");
    ASSERT_TRUE(StartHeld(gate));
    window.keepOnTopAction->trigger();
    EXPECT_EQ(window.searchButton->text(), "Search");
    QTest::mouseClick(window.searchButton, Qt::LeftButton);  // still halts
    gate.Release();
    ASSERT_TRUE(RunEnds(window));
    EXPECT_FALSE(window.keepOnTopAction->isChecked());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(Page().find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.searchButton->text(), "Search");

    window.keepOnTopAction->trigger();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SearchBarTest, LastSearchIsEnabledByThePageAndOpensTheFramePage) {
    Write("VOLSCOUT.CFG", "FRAME=frame.htm\r\n");
    Write("frame.htm", "<FRAMESET>");
    SearchBar& window = Open();
    emit window.fileMenu->aboutToShow();
    EXPECT_FALSE(window.lastSearchAction->isEnabled());

    std::filesystem::create_directories(UserDataFolder());
    WriteBytes(ResultsPagePath(), "<HTML></HTML>");
    emit window.fileMenu->aboutToShow();
    EXPECT_TRUE(window.lastSearchAction->isEnabled());
    window.lastSearchAction->trigger();
    EXPECT_EQ(Opened, std::vector<std::string>{Disc + "frame.htm"});
    // Without it, the results page stands in.
    std::filesystem::remove(Disc + "frame.htm");
    Opened.clear();
    window.lastSearchAction->trigger();
    EXPECT_EQ(Opened, std::vector<std::string>{ResultsPagePath()});
}

// A frame page that cannot be opened costs the reader nothing: the results
// page is opened in its place, and the publisher's notice beside the bar
// says why, without a box.
TEST_F(SearchBarTest, AFramePageThatCannotBeOpenedGivesWayToTheResultsPage) {
    Write("VOLSCOUT.CFG", "FRAME=start.htm\r\n");
    Write("a.htm", Document);
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    QTest::mouseClick(window.searchButton, Qt::LeftButton);
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(Caption(), "volscout: found 1");
    EXPECT_EQ(Opened, std::vector<std::string>{ResultsPagePath()});
    QCoreApplication::processEvents();
    const auto* list = window.findChild<QListWidget*>(QStringLiteral("configProblemList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Cannot open the frame page \"start.htm\": no such file"));
    EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(SearchBarTest, WideningTheWindowGrowsOnlyTheSearchBox) {
    SearchBar& window = Open();
    const QRect box = window.searchBox->geometry();
    const QRect button = window.searchButton->geometry();
    EXPECT_EQ(box.right() + 1 + button.left(), window.centralWidget()->width());
    window.resize(window.width() + 100, window.height());
    EXPECT_EQ(window.searchBox->width(), box.width() + 100);
    EXPECT_EQ(window.searchBox->pos(), box.topLeft());
    EXPECT_EQ(window.searchButton->geometry(), button);
}

TEST_F(SearchBarTest, HelpOpensTheHelpFileWhenItExists) {
    Write("VolScout.Hlp", "help");
    SearchBar& window = Open();
    ASSERT_TRUE(window.helpAction->isVisible());
    window.helpAction->trigger();
    EXPECT_EQ(Opened, std::vector<std::string>{Disc + "VolScout.Hlp"});
}

// A settings file that cannot be written (a folder in its place, a full
// medium) is reported once, and the window closes all the same.
TEST_F(SearchBarTest, UnwritableSettingsAreReportedOnceAndTheWindowCloses) {
    SearchBar& window = Open();
    const std::string path = Disc + "volscout.ini";
    ScopedFileFault fault([&](FileOp op, const std::string& p) {
        return op == FileOp::Create && p.rfind(path, 0) == 0;
    });
    window.exitAction->trigger();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Kind, "Error");
    EXPECT_EQ(Boxes.Calls[0].Text, "Cannot create file " + path + ": Permission denied");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Records, at each close the window receives, whether the page exists.
class CloseWatcher final : public QObject {
public:
    std::vector<bool> PageAtClose;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) PageAtClose.push_back(FileExists(ResultsPagePath()));
        return false;
    }
};

TEST_F(SearchBarTest, ClosingDuringARunHaltsItAndClosesWhenItEnds) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    // One scanner: a.htm is found before the run reaches b.htm, however busy
    // the machine.
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    CloseWatcher watcher;
    window.installEventFilter(&watcher);
    RunGate gate("b.htm");
    ASSERT_TRUE(StartHeld(gate));
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    gate.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    EXPECT_FALSE(window.isRunning());
    // The close asked during the run, then the one carried out after its page.
    EXPECT_EQ(watcher.PageAtClose, (std::vector<bool>{false, true}));
    EXPECT_NE(Page().find(HaltedLine), std::string::npos);
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_EQ(window.searchBox->text(), "gold");
    EXPECT_NE(Settings().find("srchtext=gold\r\n"), std::string::npos);
}

TEST_F(SearchBarTest, AnErrorOfARunClosedMidwayIsShownBeforeTheWindowCloses) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) Write(name, Document);
    // One scanner: a.htm is found before the run reaches b.htm, however busy
    // the machine.
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    ScopedFileFault fault([](FileOp op, const std::string& p) {
        return op == FileOp::Create && p.rfind(ResultsPagePath(), 0) == 0;
    });
    RunGate gate("b.htm");
    bool visibleUnderTheBox = false;
    Boxes.WhileShown = [&] {
        QCoreApplication::processEvents();  // as a real box's own event loop does
        visibleUnderTheBox = window.isVisible();
    };
    ASSERT_TRUE(StartHeld(gate));
    window.close();
    gate.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text,
              "Cannot create file " + ResultsPagePath() + ": Permission denied");
    EXPECT_TRUE(visibleUnderTheBox);
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_NE(Settings().find("srchtext=gold\r\n"), std::string::npos);
}

TEST_F(SearchBarTest, AFileThatCannotBeOpenedIsPassedOverAndTheRunGoesOn) {
    const std::string broken = Disc + "b\xC3\xA9.htm";  // named on disk in UTF-8
    Write("a.htm", Document);
    Write("b\xC3\xA9.htm", Document);
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    ScopedFileFault fault(
        [&](FileOp op, const std::string& p) { return op == FileOp::Open && p == broken; });
    ClickSearch();
    EXPECT_TRUE(Boxes.Calls.empty());
    EXPECT_EQ(Opened, std::vector<std::string>{ResultsPagePath()});
    EXPECT_NE(Page().find("(1)"), std::string::npos);
    EXPECT_NE(Page().find("1 file could not be read"), std::string::npos);
    EXPECT_EQ(window.searchBox->text(), "gold");
    EXPECT_TRUE(window.searchBox->isEnabled());
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SearchBarTest, StartUpErrorsAreShownAndTheWindowStillWorks) {
    Write("VOLSCOUT.CFG", "TITLE=Reports\r\n");
    Write("volscout.ini", "srchtext=kept\r\nscope0=y\r\n");
    {
        ScopedFileFault fault([&](FileOp op, const std::string& p) {
            return op == FileOp::Open && p.find("VOLSCOUT.CFG") != std::string::npos;
        });
        Open();
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, "Cannot open file " + Disc + "VOLSCOUT.CFG: Permission denied");
    EXPECT_EQ(Caption(), "volscout");
    EXPECT_EQ(Window->searchBox->text(), "kept");  // the settings were still restored
    EXPECT_TRUE(Window->close());
}

TEST_F(SearchBarTest, AWorkingDirectoryThatIsGoneIsShownAndTheWindowStillWorks) {
    const std::string gone = Disc + "gone";
    std::filesystem::create_directories(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    SearchBar& window = Open();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Kind, "Error");
    EXPECT_EQ(Boxes.Calls[0].Text, "Cannot read the current directory");
    EXPECT_FALSE(window.searchButton->isEnabled());
    // A search says the same and starts nothing; closing writes nothing.
    window.searchBox->setText("gold");
    ClickSearch();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[1].Text, "Cannot read the current directory");
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_TRUE(window.searchBox->isEnabled());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(Boxes.Calls.size(), 2u);
}

TEST_F(SearchBarTest, AnUnreadableSettingsFileIsNotReplaced) {
    Write("volscout.ini", "srchtext=kept\r\nreader=kept\r\n");
    {
        ScopedFileFault fault([&](FileOp op, const std::string& p) {
            return op == FileOp::Open && p == Disc + "volscout.ini";
        });
        Open();
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, "Cannot open file " + Disc + "volscout.ini: Permission denied");
    EXPECT_TRUE(Window->searchBox->text().isEmpty());
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(Settings(), "srchtext=kept\r\nreader=kept\r\n");
}

TEST_F(SearchBarTest, TheConfigurationNamesTheTitleAndTheScopes) {
    Write("VOLSCOUT.CFG", "TITLE=Annual Reports\r\nSCOPE=&Reports>REPORTS /S\r\n");
    Write("REPORTS/x/a.htm", Document);
    Write("b.htm", Document);
    SearchBar& window = Open();
    EXPECT_EQ(Caption(), "Annual Reports");
    ASSERT_EQ(window.scopeItems().size(), 2);
    EXPECT_EQ(window.scopeItems()[1]->text(), "&Reports");
    window.scopeItems()[1]->trigger();
    window.searchBox->setText("gold");
    ClickSearch();
    EXPECT_EQ(Caption(), "Annual Reports: found 1");
    EXPECT_NE(Page().find("/REPORTS/x/a.htm"), std::string::npos);
}

}  // namespace

namespace {

// The status line under the box: how far a run is, then its outcome and the
// options that are on; the folder searched before the first run.
TEST_F(SearchBarTest, TheStatusLineShowsProgressOutcomeAndOptions) {
    Write("a.htm", Document);
    Write("notes/b.htm", "<TITLE>Silver</TITLE>nothing here");
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    EXPECT_EQ(window.statusLine->text(), "In " + DiscFolder());
    EXPECT_EQ(window.searchBox->toolTip(), "Searches " + DiscFolder());
    window.matchCaseAction->trigger();
    EXPECT_EQ(window.statusLine->text(), "In " + DiscFolder() + " \u00b7 Match Case");

    struct Case {
        const char* Word;
        bool Halt;
        const char* During;  // held as it comes to the second file
        const char* After;
    };
    const Case cases[] = {
        {"gold", false, "1 file searched, 1 found \u00b7 Match Case",
         "found 1 in 2 files \u00b7 Match Case"},
        {"silver", false, "1 file searched, 0 found \u00b7 Match Case",
         "not found in 2 files \u00b7 Match Case"},
        {"gold", true, "1 file searched, 1 found \u00b7 Match Case",
         "halted, found 1 in 2 files \u00b7 Match Case"},
    };
    for (const Case& c : cases) {
        window.searchBox->setText(c.Word);
        RunGate gate("b.htm");
        ASSERT_TRUE(StartHeld(gate));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window.statusLine->text() == QString::fromUtf8(c.During);
        })) << c.Word
            << ": " << window.statusLine->text().toStdString();
        if (c.Halt) window.searchButton->click();
        gate.Release();
        ASSERT_TRUE(RunEnds(window));
        EXPECT_EQ(window.statusLine->text(), QString::fromUtf8(c.After)) << c.Word;
    }
    window.quickSearchAction->trigger();
    window.matchCaseAction->trigger();
    EXPECT_TRUE(window.statusLine->text().endsWith(QString::fromUtf8(" \u00b7 Quick Search")));
    window.matchAccentsAction->trigger();
    EXPECT_TRUE(window.statusLine->text().endsWith(
        QString::fromUtf8(" \u00b7 Match Accents \u00b7 Quick Search")));
}

// Scripts and tests find the controls by their object names.
TEST_F(SearchBarTest, ControlsCarryTheirObjectNames) {
    SearchBar& window = Open();
    const std::pair<const char*, QObject*> controls[] = {
        {"searchBox", window.searchBox},
        {"searchButton", window.searchButton},
        {"statusLine", window.statusLine},
        {"fileMenu", window.fileMenu},
        {"recentMenu", window.recentMenu},
        {"scopeMenu", window.scopeMenu},
        {"optionsMenu", window.optionsMenu},
        {"openCollectionAction", window.openCollectionAction},
        {"buildIndexAction", window.buildIndexAction},
        {"useIndexAction", window.useIndexAction},
        {"matchCaseAction", window.matchCaseAction},
        {"matchAccentsAction", window.matchAccentsAction},
        {"quickSearchAction", window.quickSearchAction},
        {"wholeWordsAction", window.wholeWordsAction},
        {"allWordsAction", window.allWordsAction},
        {"keepOnTopAction", window.keepOnTopAction},
    };
    EXPECT_EQ(window.objectName(), "searchBar");
    for (const auto& [name, control] : controls) {
        EXPECT_EQ(window.findChild<QObject*>(QString::fromLatin1(name)), control) << name;
    }
}

// Every control has a name for a screen reader; the status line's
// description carries the outcome, announced as it changes.
TEST_F(SearchBarTest, ControlsAreNamedAndTheStatusIsDescribed) {
    Write("a.htm", Document);
    SearchBar& window = Open();
    for (QWidget* control :
         {static_cast<QWidget*>(window.searchBox), static_cast<QWidget*>(window.searchButton),
          static_cast<QWidget*>(window.statusLine), static_cast<QWidget*>(window.menuBar())}) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_FALSE(window.searchBox->accessibleDescription().isEmpty());
    EXPECT_FALSE(window.searchButton->accessibleDescription().isEmpty());
    window.searchBox->setText("gold");
    ClickSearch();
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(window.statusLine);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(QAccessible::Name), "Search status");
    EXPECT_EQ(status->text(QAccessible::Description), "found 1 in 1 file");
}

// F1 opens the help file; without one it says so rather than doing nothing.
TEST_F(SearchBarTest, F1OpensTheHelpFileOrSaysThereIsNone) {
    SearchBar& window = Open();
    QTest::keyClick(window.searchBox, Qt::Key_F1);
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Kind, "Information");
    EXPECT_EQ(Boxes.Calls[0].Text,
              "There is no help file (volscout.hlp) in " + DiscFolder().toStdString() + ".");
    Write("VOLSCOUT.HLP", "help");
    QTest::keyClick(window.searchBox, Qt::Key_F1);
    EXPECT_EQ(Opened, std::vector<std::string>{Disc + "VOLSCOUT.HLP"});
}

// File > Open Collection: the collection left keeps its settings, the new
// one's title, scopes and settings take effect, and a search walks it; both
// are then on the recent list, most recent first.
TEST_F(SearchBarTest, OpenCollectionSwitchesToTheChosenFolder) {
    Write("VOLSCOUT.CFG", "TITLE=First\r\n");
    Write("volscout.ini", "scope0=y\r\nqsearch=y\r\n");
    m_other.Write("VOLSCOUT.CFG", "TITLE=Second\r\nSCOPE=&Birds>BIRDS\r\n");
    m_other.Write("volscout.ini", "scope0=n\r\nscope1=y\r\ncase=y\r\n");
    m_other.Write("BIRDS/heron.htm", Document);
    m_other.Write("elsewhere.htm", Document);
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    ASSERT_EQ(Caption(), "First");

    Chosen.clear();  // cancelled: nothing changes
    window.openCollectionAction->trigger();
    EXPECT_EQ(Caption(), "First");
    EXPECT_EQ(ChooserStarts, std::vector<std::string>{DiscFolder().toStdString()});

    const QString other = QString::fromStdString(m_other.Path());
    Chosen = other;
    window.openCollectionAction->trigger();
    EXPECT_EQ(Caption(), "Second");
    EXPECT_EQ(Ticks(), "-x");
    EXPECT_TRUE(window.scopeMenu->menuAction()->isVisible());
    EXPECT_TRUE(window.matchCaseAction->isChecked());
    EXPECT_FALSE(window.quickSearchAction->isChecked());
    EXPECT_EQ(window.searchBox->text(), "gold");
    EXPECT_EQ(window.searchBox->toolTip(), "Searches " + other);
    EXPECT_NE(Settings().find("srchtext=gold\r\n"), std::string::npos);  // the first one's

    ClickSearch();
    EXPECT_EQ(Caption(), "Second: found 1");
    EXPECT_NE(Page().find("/BIRDS/heron.htm"), std::string::npos);
    EXPECT_EQ(Page().find("elsewhere.htm"), std::string::npos);

    EXPECT_EQ(RecentCollections::List(), (QStringList{other, DiscFolder()}));
    emit window.fileMenu->aboutToShow();
    EXPECT_TRUE(window.recentMenu->isEnabled());
    emit window.recentMenu->aboutToShow();
    ASSERT_EQ(window.recentMenu->actions().size(), 2);
    window.recentMenu->actions()[1]->trigger();
    EXPECT_EQ(Caption(), "First");
    EXPECT_EQ(Ticks(), "x");
    EXPECT_FALSE(window.scopeMenu->menuAction()->isVisible());
    EXPECT_TRUE(window.quickSearchAction->isChecked());
    EXPECT_TRUE(Boxes.Calls.empty());
}

// The window's event loop runs on while a search on several threads is held
// in the middle of a larger collection: a timer fires, a tick shows in the
// status line; the halt then ends the run with the page of what was found
// before it.
TEST_F(SearchBarTest, TheWindowStaysResponsiveDuringARunOnSeveralThreads) {
    std::string prose;
    while (prose.size() < 16 * 1024) prose += "marsh reed water bird survey member season ";
    const int pages = 1000;
    for (int n = 0; n < pages; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "docs/p%03d.htm", n);
        Write(name, "<TITLE>Page " + std::to_string(n) + "</TITLE><P>" + prose +
                        (n % 3 == 0 ? "gold" : "") + "</P>");
    }
    Write("volscout.ini", "workers=2\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    RunGate gate("p500.htm");
    ASSERT_TRUE(StartHeld(gate));
    const int ticksHeld = ticks;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= ticksHeld + 3; }));
    EXPECT_TRUE(window.isRunning());
    window.quickSearchAction->trigger();
    EXPECT_TRUE(window.statusLine->text().endsWith(QString::fromUtf8(" \u00b7 Quick Search")));
    window.searchButton->click();
    gate.Release();
    ASSERT_TRUE(RunEnds(window));
    EXPECT_NE(Page().find(HaltedLine), std::string::npos);
    const QString caption = Caption();
    ASSERT_TRUE(caption.startsWith("volscout: found ")) << caption.toStdString();
    const int found = caption.mid(16).toInt();
    EXPECT_LT(found, (pages + 2) / 3) << "the halt ends the run before its end";
}

// Whole Words and All Words: kept with the reader's settings, shown in the
// status line, and applied by the run.
TEST_F(SearchBarTest, WholeWordsAndAllWordsAreKeptAndReachTheRun) {
    Write("a.htm", "<HTML><BODY><P>We went panning for gold.</P></BODY></HTML>");
    Write("volscout.ini", "wholewords=y\r\nallwords=Y\r\n");
    SearchBar& window = Open();
    EXPECT_TRUE(window.wholeWordsAction->isChecked());
    EXPECT_TRUE(window.allWordsAction->isChecked());
    EXPECT_EQ(window.statusLine->text(),
              "In " + DiscFolder() + QString::fromUtf8(" \u00b7 Whole Words \u00b7 All Words"));
    EXPECT_EQ(window.optionsMenu->actions().indexOf(window.wholeWordsAction),
              window.optionsMenu->actions().indexOf(window.quickSearchAction) + 1);
    // A screen reader hears each item by its name.
    QAccessibleInterface* options = QAccessible::queryAccessibleInterface(window.optionsMenu);
    ASSERT_NE(options, nullptr);
    QStringList names;
    for (int n = 0; n < options->childCount(); ++n)
        names << options->child(n)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains("Whole Words")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("All Words")) << names.join(", ").toStdString();

    struct Case {
        const char* Text;
        bool WholeWords, AllWords;
        const char* Caption;
    };
    const Case cases[] = {
        {"panning gold", true, true, "volscout: found 1"},
        {"pann gold", true, true, "volscout: not found"},
        {"pann gold", false, true, "volscout: found 1"},
        {"gold panning", false, false, "volscout: not found"},
        {"pann", false, false, "volscout: found 1"},
        {"pann", true, false, "volscout: not found"},
    };
    for (const Case& c : cases) {
        if (window.wholeWordsAction->isChecked() != c.WholeWords)
            window.wholeWordsAction->trigger();
        if (window.allWordsAction->isChecked() != c.AllWords) window.allWordsAction->trigger();
        window.searchBox->setText(QString::fromUtf8(c.Text));
        ClickSearch();
        EXPECT_EQ(Caption(), QString::fromUtf8(c.Caption))
            << c.Text << ", whole " << c.WholeWords << ", all " << c.AllWords;
    }
    window.allWordsAction->trigger();
    ASSERT_TRUE(window.close());
    EXPECT_NE(Settings().find("wholewords=y\r\nallwords=y\r\n"), std::string::npos) << Settings();
}

}  // namespace

namespace {

// The publisher's report: a notice beside the bar lists what VOLSCOUT.CFG
// holds that cannot be used, once for each reading of the collection; it
// blocks nothing, and the status line counts the problems until a search.
TEST_F(SearchBarTest, ConfigurationProblemsAreShownOnceBesideTheBar) {
    Write("a.htm", Document);
    Write("VOLSCOUT.CFG", "TITLE=Gazette\r\nBGCOL=#1e2a3\r\nCOLOUR=red\r\n");
    SearchBar& window = Open();
    ConfigProblemsNotice* notice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        notice = window.configProblemsNotice();
        return notice != nullptr && notice->isVisible();
    }));
    EXPECT_EQ(notice->objectName(), "configProblems");
    EXPECT_FALSE(notice->isModal());
    ASSERT_EQ(notice->problemList->count(), 2);
    EXPECT_TRUE(notice->problemList->item(0)->text().startsWith(
        "Line 2: BGCOL \"#1e2a3\" is not a colour of six hexadecimal digits"));
    EXPECT_EQ(notice->problemList->item(1)->text(),
              "Line 3: Unknown key \"COLOUR\": the line is ignored. The keys are EXT, TXTFILES, "
              "ROOT, SCOPE, TITLE, FRAME, BGCOL, TEXTCOL, SMARTNUM, PAGE.");
    EXPECT_TRUE(notice->summary->text().startsWith(
        "2 settings of " + DiscFolder() + "/VOLSCOUT.CFG cannot be used as written."));
    // Beside the bar, below it.
    EXPECT_GE(notice->frameGeometry().top(), window.frameGeometry().bottom());
    EXPECT_LE(notice->frameGeometry().top() - window.frameGeometry().bottom(), 40);
    EXPECT_EQ(window.statusLine->text(), "2 problems in VOLSCOUT.CFG");
    EXPECT_TRUE(Boxes.Calls.empty()) << "nothing modal";

    // The keyboard stays with the bar, and a search runs with the notice up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.searchBox->hasFocus(); }));
    QTest::keyClicks(window.searchBox, "gold");
    QTest::keyClick(window.searchBox, Qt::Key_Return);
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(Caption(), "Gazette: found 1");
    EXPECT_NE(Page().find("background:#ffffff"), std::string::npos);
    EXPECT_EQ(window.statusLine->text(), "found 1 in 1 file");

    // Closed, it is not shown again by the searches that follow.
    notice->closeButton->click();
    ClickSearch();
    QCoreApplication::processEvents();
    EXPECT_FALSE(notice->isVisible());
    // A new reading of the collection shows it again; a mended file does not.
    Write("VOLSCOUT.CFG", "TITLE=Gazette\r\nBGCOL=#1e2a38\r\n");
    window.openCollection(DiscFolder());
    QCoreApplication::processEvents();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(window.configProblems().empty());
    Write("VOLSCOUT.CFG", "BGCOL=navy\r\n");
    window.openCollection(DiscFolder());
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }));
    EXPECT_EQ(notice->problemList->count(), 1);
}

// The Halt question stands by the bar and goes when the search it asked
// about ends without an answer; the search is then not halted.
TEST_F(SearchBarTest, TheHaltQuestionClosesWithItsSearchAndStandsByTheBar) {
    Write("a.htm", Document);
    Write("b.htm", Document);
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    SetMessageBoxes(nullptr);  // the real question
    RunGate gate("*");
    ASSERT_TRUE(StartHeld(gate));

    QPointer<QWidget> question;
    QRect questionPlace;
    bool closedWithTheSearch = false;
    QTimer::singleShot(0, &window, [&] {
        question = QApplication::activeModalWidget();
        if (question == nullptr) return;
        questionPlace = question->frameGeometry();
        gate.Release();
        closedWithTheSearch = QTest::qWaitFor(
            [&] { return question == nullptr || !question->isVisible(); }, 10000);
        // Answered No, so that a question left standing fails the test
        // rather than holding it.
        if (!closedWithTheSearch) QTest::keyClick(question, Qt::Key_Escape);
    });
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    SetMessageBoxes(&Boxes);
    ASSERT_FALSE(questionPlace.isNull()) << "no question was asked";
    EXPECT_TRUE(closedWithTheSearch);
    ASSERT_TRUE(RunEnds(window));
    EXPECT_EQ(Page().find(HaltedLine), std::string::npos);
    EXPECT_EQ(Caption(), "volscout: found 2");
    // Below the bar, centred on it, not in the middle of the screen.
    const QRect bar = window.frameGeometry();
    EXPECT_GE(questionPlace.top(), bar.bottom());
    EXPECT_LE(questionPlace.top() - bar.bottom(), 40);
    EXPECT_LE(std::abs(questionPlace.center().x() - bar.center().x()), 2);
}

// The status line names the scopes a search covers when All is not ticked.
TEST_F(SearchBarTest, TheTickedScopesShowInTheStatusLine) {
    Write("VOLSCOUT.CFG", "SCOPE=&Reports>REPORTS /S\r\nSCOPE=Bird&s && Bees>GUIDE\r\n");
    Write("REPORTS/a.htm", Document);
    Write("GUIDE/b.htm", Document);
    SearchBar& window = Open();
    EXPECT_EQ(window.statusLine->text(), "In " + DiscFolder());
    window.scopeItems()[1]->trigger();
    EXPECT_EQ(window.statusLine->text(), "In " + DiscFolder() + " \u00b7 Scope: Reports");
    window.scopeItems()[2]->trigger();
    window.matchCaseAction->trigger();
    EXPECT_EQ(window.statusLine->text(),
              "In " + DiscFolder() + " \u00b7 Scope: Reports, Birds & Bees \u00b7 Match Case");
    window.searchBox->setText("gold");
    ClickSearch();
    EXPECT_EQ(window.statusLine->text(),
              "found 2 in 2 files \u00b7 Scope: Reports, Birds & Bees \u00b7 Match Case");
    window.scopeItems()[1]->trigger();
    window.scopeItems()[2]->trigger();
    EXPECT_TRUE(window.statusLine->text().contains("Scope: none ticked"));
    window.allScopesAction->trigger();
    EXPECT_FALSE(window.statusLine->text().contains("Scope"));
}

// Blanks at either end are not searched for; blanks alone do not search.
TEST_F(SearchBarTest, BlanksAroundTheTextAreDroppedAndBlanksAloneDoNotSearch) {
    Write("a.htm", Document);
    SearchBar& window = Open();
    QTest::keyClicks(window.searchBox, "   ");
    EXPECT_FALSE(window.searchButton->isEnabled());
    EXPECT_EQ(window.statusLine->text(), "Spaces alone are not searched: type a word or phrase");
    QTest::keyClick(window.searchBox, Qt::Key_Return);
    EXPECT_FALSE(window.isRunning());

    window.searchBox->setText(" \tfor gold  ");
    EXPECT_TRUE(window.searchButton->isEnabled());
    EXPECT_EQ(window.statusLine->text(), "In " + DiscFolder());
    ClickSearch();
    EXPECT_EQ(Caption(), "volscout: found 1");
    EXPECT_NE(Page().find("Search Results: “for gold”"), std::string::npos);
    EXPECT_EQ(window.searchBox->text(), "for gold");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "for gold");
}

// A search that found nothing wrote no page: Last Search says so rather
// than open the page of an earlier search.
TEST_F(SearchBarTest, LastSearchAfterNotFoundSaysThereIsNoPageForIt) {
    Write("a.htm", Document);
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    ClickSearch();
    window.searchBox->setText("platinum");
    ClickSearch();
    EXPECT_EQ(Caption(), "volscout: not found");
    emit window.fileMenu->aboutToShow();
    EXPECT_TRUE(window.lastSearchAction->isEnabled());
    Opened.clear();
    window.lastSearchAction->trigger();
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Kind, "Information");
    EXPECT_EQ(Boxes.Calls[0].Text,
              "The last search, for “platinum”, found nothing, so there is no results page for "
              "it.");

    window.searchBox->setText("gold");
    ClickSearch();
    Opened.clear();
    window.lastSearchAction->trigger();
    EXPECT_EQ(Opened, std::vector<std::string>{ResultsPagePath()});
}

// Two read-only discs keep their ticks and window places apart.
TEST_F(SearchBarTest, EachReadOnlyCollectionKeepsItsOwnSettings) {
    SetUnwritableMediaProbe([](const std::string&) { return true; });
    const std::string second = Top("second/");
    std::filesystem::create_directories(second);
    {
        SearchBar& window = Open();
        EXPECT_FALSE(window.matchCaseAction->isChecked());
        window.matchCaseAction->trigger();
        window.move(120, 140);
        window.searchBox->setText("gold");
        ASSERT_TRUE(window.close());
        Window.reset();
    }
    EXPECT_FALSE(std::filesystem::exists(Disc + "volscout.ini"));
    std::filesystem::current_path(second);
    {
        SearchBar& window = Open();
        EXPECT_FALSE(window.matchCaseAction->isChecked());
        EXPECT_EQ(window.searchBox->text(), "");
        EXPECT_EQ(window.pos(), QPoint(8, 82));
        window.quickSearchAction->trigger();
        ASSERT_TRUE(window.close());
        Window.reset();
    }
    std::filesystem::current_path(Disc);
    {
        SearchBar& window = Open();
        EXPECT_TRUE(window.matchCaseAction->isChecked());
        EXPECT_FALSE(window.quickSearchAction->isChecked());
        EXPECT_EQ(window.searchBox->text(), "gold");
        EXPECT_EQ(window.pos(), QPoint(120, 140));
        // Opening the other disc from the window reads its own file too.
        window.openCollection(QString::fromStdString(second));
        EXPECT_FALSE(window.matchCaseAction->isChecked());
        EXPECT_TRUE(window.quickSearchAction->isChecked());
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(UserDataFolder() + "/collections")) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].starts_with("disc-")) << files[0];
    EXPECT_TRUE(files[1].starts_with("second-")) << files[1];
}

}  // namespace

// File > Build Index and Options > Use Index ---------------------------------

namespace {

// A build reads every document, and the searches after it answer from the
// index with the page a search without it writes; a document changed since
// is read again, by the search and by the next build alone.
TEST_F(SearchBarTest, BuildIndexThenSearchesAnswerFromItWithTheSamePage) {
    Write("a.htm", Document);
    Write("notes/b.htm", "<TITLE>Silver</TITLE>no metal here");
    Write("notes/c.htm", "<TITLE>Copper</TITLE>gold and copper");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    ClickSearch();
    EXPECT_EQ(window.statusLine->text(), "found 2 in 3 files");
    const std::string withoutIndex = Page();

    BuildIndexNow();
    const QString where = QString::fromStdString(IndexFile());
    EXPECT_TRUE(window.statusLine->text().startsWith(
        "3 documents indexed (3 read, 0 kept, 0 dropped) in " + where + ", "))
        << window.statusLine->text().toStdString();
    EXPECT_TRUE(window.statusLine->text().endsWith(" MB"));
    EXPECT_TRUE(FileExists(IndexFile()));
    EXPECT_EQ(window.searchBox->text(), "gold");
    EXPECT_TRUE(window.searchBox->isEnabled());
    EXPECT_EQ(window.searchButton->text(), "Search");
    EXPECT_TRUE(Boxes.Calls.empty());

    ClickSearch();
    EXPECT_EQ(window.statusLine->text(), "found 2 in 3 files (3 from the index)");
    EXPECT_EQ(Page(), withoutIndex);
    // Again, from the listing the window kept: the same.
    ClickSearch();
    EXPECT_EQ(window.statusLine->text(), "found 2 in 3 files (3 from the index)");
    EXPECT_EQ(Page(), withoutIndex);

    Write("notes/b.htm", "<TITLE>Silver</TITLE>some gold at last");
    ClickSearch();
    EXPECT_EQ(window.statusLine->text(), "found 3 in 3 files (2 from the index)");
    BuildIndexNow();
    EXPECT_TRUE(window.statusLine->text().startsWith(
        "3 documents indexed (1 read, 2 kept, 0 dropped) in " + where + ", "))
        << window.statusLine->text().toStdString();
}

// With Use Index off every file is read: one that cannot be read now, which
// the index answered for, is passed over. The tick is kept in volscout.ini.
TEST_F(SearchBarTest, UseIndexOffReadsEveryFileAndIsKept) {
    Write("a.htm", Document);
    Write("b.htm", "<TITLE>Silver</TITLE>no metal here");
    SearchBar& window = Open();
    BuildIndexNow();
    window.searchBox->setText("gold");
    const ScopedFileFault fault([](FileOp op, const std::string& path) {
        return (op == FileOp::Open || op == FileOp::Read) && path.ends_with("b.htm");
    });
    ClickSearch();
    EXPECT_EQ(window.statusLine->text(), "found 1 in 2 files (2 from the index)");

    window.useIndexAction->trigger();
    EXPECT_EQ(window.statusLine->text(),
              QString::fromUtf8("found 1 in 2 files (2 from the index) \u00b7 Index Off"));
    ClickSearch();
    EXPECT_EQ(window.statusLine->text(),
              QString::fromUtf8("found 1 (1 file could not be read) in 2 files \u00b7 Index Off"));

    ASSERT_TRUE(window.close());
    EXPECT_NE(Settings().find("noindex=y\r\n"), std::string::npos) << Settings();
    EXPECT_FALSE(Open().useIndexAction->isChecked());
}

// A halted build leaves the index in place as it was: none at first, then
// the one built before, byte for byte. The Halt button and Esc halt it;
// meanwhile no search starts, and the box gets the reader's text back.
TEST_F(SearchBarTest, HaltDuringABuildLeavesTheIndexInPlaceAsItWas) {
    Write("a.htm", Document);
    Write("b.htm", "<TITLE>Silver</TITLE>no metal here");
    Write("c.htm", "<TITLE>Copper</TITLE>gold and copper");
    Write("volscout.ini", "workers=1\r\n");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    const auto startHeld = [&](RunGate& gate) {
        return StartBuild() && QTest::qWaitFor([&] {
                   return gate.Reached() && window.searchButton->text() == QStringLiteral("Halt");
               });
    };
    {
        RunGate gate("*", IndexBuildWorker::setReadHook);
        ASSERT_TRUE(startHeld(gate));
        EXPECT_FALSE(window.searchBox->isEnabled());
        EXPECT_TRUE(window.statusLine->text().startsWith("Indexing"))
            << window.statusLine->text().toStdString();
        emit window.fileMenu->aboutToShow();
        EXPECT_FALSE(window.buildIndexAction->isEnabled());
        EXPECT_FALSE(window.openCollectionAction->isEnabled());
        QTest::keyClick(window.searchBox, Qt::Key_Return);  // disabled: no search
        window.searchButton->click();                       // halts
        gate.Release();
        ASSERT_TRUE(RunEnds(window));
    }
    EXPECT_EQ(window.statusLine->text(), "Index build halted; the index in place is as it was");
    EXPECT_EQ(window.searchBox->text(), "gold");
    EXPECT_FALSE(FileExists(IndexFile()));
    const std::filesystem::path folder = std::filesystem::path(IndexFile()).parent_path();
    EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder))
        << "no part file is left";
    EXPECT_FALSE(FileExists(ResultsPagePath())) << "no search ran";

    BuildIndexNow();
    const std::string built = ReadBytes(IndexFile());
    ASSERT_FALSE(built.empty());
    Write("b.htm", "<TITLE>Silver</TITLE>some gold at last");
    {
        RunGate gate("*", IndexBuildWorker::setReadHook);
        ASSERT_TRUE(startHeld(gate));
        Boxes.Answers = {true};
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
        gate.Release();
        ASSERT_TRUE(RunEnds(window));
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, "Halt building the index now?");
    EXPECT_EQ(window.statusLine->text(), "Index build halted; the index in place is as it was");
    EXPECT_EQ(ReadBytes(IndexFile()), built);
}

// No build starts during a search; a close during a build halts it, and
// closes once it has ended. The settings keep the reader's text rather than
// the progress the box shows.
TEST_F(SearchBarTest, ABuildWaitsForNoSearchAndACloseHaltsIt) {
    Write("a.htm", Document);
    Write("b.htm", "<TITLE>Silver</TITLE>no metal here");
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    {
        RunGate gate("*");
        ASSERT_TRUE(StartHeld(gate));
        emit window.fileMenu->aboutToShow();
        EXPECT_FALSE(window.buildIndexAction->isEnabled());
        window.buildIndexAction->trigger();
        gate.Release();
        ASSERT_TRUE(RunEnds(window));
    }
    EXPECT_EQ(window.statusLine->text(), "found 1 in 2 files");
    EXPECT_FALSE(FileExists(IndexFile()));

    QPointer<SearchBar> closing(&window);
    {
        RunGate gate("*", IndexBuildWorker::setReadHook);
        ASSERT_TRUE(StartBuild());
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.Reached(); }));
        // The editor's Restart writes the settings in the middle of it.
        window.saveReaderSettings();
        EXPECT_NE(Settings().find("srchtext=gold\r\n"), std::string::npos) << Settings();
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        gate.Release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    }
    EXPECT_FALSE(FileExists(IndexFile()));
    EXPECT_NE(Settings().find("srchtext=gold\r\n"), std::string::npos) << Settings();
}

// An index that cannot be trusted is passed over, and the status says why; a
// build that cannot write the index shows the error and leaves the file in
// place as it was; the next build makes it anew and says why.
TEST_F(SearchBarTest, AnUntrustedIndexIsPassedOverAndAFailedBuildShowsItsError) {
    Write("a.htm", Document);
    Write("b.htm", "<TITLE>Silver</TITLE>no metal here");
    std::filesystem::create_directories(std::filesystem::path(IndexFile()).parent_path());
    const std::string damaged = "not an index at all";
    WriteBytes(IndexFile(), damaged);
    SearchBar& window = Open();
    window.searchBox->setText("gold");
    ClickSearch();
    const QString status = window.statusLine->text();
    EXPECT_TRUE(status.startsWith("found 1 in 2 files; not using the index: "))
        << status.toStdString();
    EXPECT_GT(status.size(), QString("found 1 in 2 files; not using the index: ").size());

    {
        const ScopedFileFault fault([](FileOp op, const std::string& path) {
            return op == FileOp::Create && path.find(".idx") != std::string::npos;
        });
        BuildIndexNow();
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Kind, "Error");
    EXPECT_NE(Boxes.Calls[0].Text.find("Cannot create file"), std::string::npos)
        << Boxes.Calls[0].Text;
    EXPECT_EQ(window.statusLine->text(), "The index could not be built");
    EXPECT_EQ(ReadBytes(IndexFile()), damaged);
    EXPECT_EQ(window.searchBox->text(), "gold");

    BuildIndexNow();
    EXPECT_TRUE(window.statusLine->text().contains("; made anew: "))
        << window.statusLine->text().toStdString();
    ClickSearch();
    EXPECT_EQ(window.statusLine->text(), "found 1 in 2 files (2 from the index)");
}

}  // namespace
