// window_search: the same search through the search bar and through
// volscout-find, to show what the window adds to a run.
//
// Usage: window_search [--dir DIR] [--mb N] [--runs N] [--save]
//
// Generates (once; a later run with the same size reuses it) a collection of
// about N MB (default 100) of HTML pages under DIR (default
// /tmp/volscout-window-search), then, on every core (each way scans with one
// worker per core) with a warm page cache, times each search once untimed and
// --runs times (default 5), the ways in turns:
//   volscout-find -C DIR --no-open --page FILE TEXT   (a process per run)
//   the window: SearchBar under the offscreen platform (unless QT_QPA_PLATFORM
//     names another), the text typed into searchBox and searchButton clicked,
//     until the window has handled the end of the run on its worker thread,
//     with the progress painted at most once a frame
//   the same window painting every report of progress as it arrives
// for a word found in about one page in a hundred and a word found nowhere.
// Then the halt latency: a search for the absent word is started --runs
// times, halted after 40 % of its usual time (by Esc, answered Yes, and by a
// click on Halt, in turns), and timed from the halt to the window's idle
// state (the button reads Search again) and to the run's end (page written,
// thread joined).
// Prints the medians and each one's ratio to volscout-find; --save also
// writes the table to bench/results/<date>-window-search.txt.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_collection.h"
#include "engine/scan_pool.h"
#include "engine/search_run.h"
#include "platform/shell.h"
#include "ui/message_boxes.h"
#include "ui/search_bar.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t TargetFileSize = 48 * 1024;
constexpr int RareEvery = 97;  // one page in this many holds the rare word
constexpr const char* RareText = "heronry";
constexpr const char* AbsentText = "xylophonic lighthouse";

[[noreturn]] void Fail(const std::string& message) {
    FailBench("window_search", message);
}

// Pages of ordinary prose in markup, with an accented word now and then; the
// rare word sits near the end of its pages, so that they are scanned almost
// whole as well.
std::string MakePage(std::mt19937& random, int number) {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list;
        std::istringstream text(
            "marsh reed water bird survey member season meeting field club note spring autumn "
            "heron sedge warbler the of and a in was seen near bank ditch flood caf&eacute; "
            "r&eacute;sum&eacute; dyke");
        for (std::string word; text >> word;) list.push_back(word);
        return list;
    }();
    std::uniform_int_distribution<int> word(0, static_cast<int>(words.size()) - 1);
    std::uniform_int_distribution<int> sentence(6, 18);
    std::string page = "<HTML><HEAD><TITLE>Bulletin page " + std::to_string(number) +
                       "</TITLE></HEAD>\r\n<BODY>\r\n";
    while (page.size() < TargetFileSize) {
        page += "<P>";
        for (int n = sentence(random); n > 0; --n) {
            page += words[word(random)];
            page += n % 7 == 0 ? " <B>" : " ";
            if (n % 7 == 0) page += "</B>";
        }
        page += ".</P>\r\n";
    }
    if (number % RareEvery == 0) page += std::string("<P>A ") + RareText + " by the dyke.</P>\r\n";
    page += "</BODY></HTML>\r\n";
    return page;
}

double Seconds(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The medians of several ways to do one thing, timed in turns (after one
// untimed turn that warms the page cache and the code), so that a machine
// that slows down or speeds up meanwhile weighs on every way alike.
std::vector<double> Medians(const std::vector<std::function<void()>>& ways, int runs) {
    std::vector<std::vector<double>> times(ways.size());
    for (int turn = 0; turn <= runs; ++turn) {
        for (std::size_t i = 0; i < ways.size(); ++i) {
            const double seconds = Seconds(ways[i]);
            if (turn > 0) times[i].push_back(seconds);
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& list : times) {
        std::sort(list.begin(), list.end());
        medians.push_back(list[list.size() / 2]);
    }
    return medians;
}

void RunFind(const BenchOptions& options, const std::string& text, const std::string& page) {
    std::vector<std::string> args = {VOLSCOUT_FIND_PATH, "-C", options.Dir, "--no-open",
                                     "--page",           page, text};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        Fail(std::string("cannot start ") + VOLSCOUT_FIND_PATH);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) Fail("volscout-find failed");
}

// Errors end the benchmark instead of waiting in a box for a click.
class FailingBoxes final : public MessageBoxes {
public:
    void Information(const QString&) override {}
    void Warning(const QString&) override {}
    bool Confirm(const QString&, ConfirmButtons) override { return true; }
    void Error(const QString& text) override { Fail(text.toStdString()); }
};

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseBenchOptions(
        argc, argv,
        {.Program = "window_search", .Dir = "/tmp/volscout-window-search", .Megabytes = 100});
    std::mt19937 random(20261216);
    MakeCollection(options, {.StampName = ".window_search",  // hidden: never searched
                             .GeneratorVersion = 2,
                             .MakePage = [&random](std::uint64_t number) {
                                 return MakePage(random, static_cast<int>(number));
                             }});

    const std::string scratch =
        fs::temp_directory_path().string() + "/volscout-window-search-" + std::to_string(getpid());
    fs::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    FailingBoxes boxes;
    SetMessageBoxes(&boxes);
    SetShellOpener([](const std::string&) {});
    fs::current_path(options.Dir);
    auto* window = new SearchBar;
    window->show();
    QApplication::processEvents();

    // The run goes on its own thread: the window's event loop runs until it
    // has handled the run's end.
    const auto waitForRun = [&] {
        while (window->isRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    const auto throughWindow = [&](const std::string& text) {
        window->searchBox->setText(QString::fromStdString(text));
        window->searchButton->click();
        waitForRun();
    };
    struct Row {
        std::string Label;
        double Rare = 0, Absent = 0;
    };
    std::vector<Row> rows(3);
    rows[0].Label = "volscout-find";
    rows[1].Label = "window";
    rows[2].Label = "window, painting every report";
    const std::string page = scratch + "/page.html";
    for (const auto& [text, field] :
         {std::pair{RareText, &Row::Rare}, std::pair{AbsentText, &Row::Absent}}) {
        const std::vector<double> medians = Medians({[&] { RunFind(options, text, page); },
                                                     [&] {
                                                         SearchBar::setPaintInterval(-1);
                                                         throughWindow(text);
                                                     },
                                                     [&] {
                                                         SearchBar::setPaintInterval(0);
                                                         throughWindow(text);
                                                         SearchBar::setPaintInterval(-1);
                                                     }},
                                                    options.Runs);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].*field = medians[i];
    }

    // Halt latency: from Esc or Halt to the idle window, and to the run's end
    // (for the rare word, the halted page written).
    constexpr int Ways = 3;
    const char* const wayNames[Ways] = {"Esc, absent:", "Halt, absent:", "Halt, rare:"};
    std::vector<double> toIdle[Ways], toEnd[Ways];
    int notRunning = 0;
    for (int turn = 0; turn < Ways * options.Runs; ++turn) {
        const int way = turn % Ways;
        const bool rare = way == 2;
        const double haltAfter = 0.4 * (rare ? rows[1].Rare : rows[1].Absent);
        window->searchBox->setText(QString::fromStdString(rare ? RareText : AbsentText));
        window->searchButton->click();
        QElapsedTimer clock;
        clock.start();
        while (clock.nsecsElapsed() < static_cast<qint64>(haltAfter * 1e9) && window->isRunning()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (!window->isRunning() || window->searchButton->text() != QStringLiteral("Halt")) {
            ++notRunning;
            waitForRun();
            continue;
        }
        clock.start();
        if (way == 0) {
            window->haltAction->trigger();
        } else {
            window->searchButton->click();
        }
        double idle = -1;
        while (window->isRunning()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (idle < 0 && window->searchButton->text() == QStringLiteral("Search")) {
                idle = clock.nsecsElapsed() / 1e9;
            }
        }
        const double end = clock.nsecsElapsed() / 1e9;
        toIdle[way].push_back(idle < 0 ? end : idle);
        toEnd[way].push_back(end);
    }
    const auto median = [](std::vector<double> list) {
        if (list.empty()) return -1.0;
        std::sort(list.begin(), list.end());
        return list[list.size() / 2];
    };

    delete window;
    SetMessageBoxes(nullptr);
    fs::remove_all(scratch);

    std::ostringstream table;
    char line[160];
    table << "window_search: " << options.Megabytes << " MB in " << options.Dir << ", median of "
          << options.Runs << " runs, every core (" << DefaultWorkerCount()
          << " workers), warm cache, QT_QPA_PLATFORM=" << std::getenv("QT_QPA_PLATFORM") << "\n";
    std::snprintf(line, sizeof line, "%-28s %12s %8s %12s %8s\n", "", "rare (s)", "ratio",
                  "absent (s)", "ratio");
    table << line;
    for (const Row& row : rows) {
        std::snprintf(line, sizeof line, "%-28s %12.3f %8.3f %12.3f %8.3f\n", row.Label.c_str(),
                      row.Rare, row.Rare / rows[0].Rare, row.Absent, row.Absent / rows[0].Absent);
        table << line;
    }
    const bool within =
        rows[1].Rare <= 1.05 * rows[0].Rare && rows[1].Absent <= 1.05 * rows[0].Absent;
    table << "the window is " << (within ? "within" : "NOT within") << " 5 % of volscout-find\n";
    std::snprintf(line, sizeof line,
                  "halt after 40 %% of the search's time (%.3f s absent, %.3f s rare), "
                  "median of %d each:\n",
                  0.4 * rows[1].Absent, 0.4 * rows[1].Rare, options.Runs);
    table << line;
    for (int way = 0; way < Ways; ++way) {
        std::snprintf(line, sizeof line, "  %-14s to idle %7.1f ms   to the run's end %7.1f ms\n",
                      wayNames[way], 1000 * median(toIdle[way]), 1000 * median(toEnd[way]));
        table << line;
    }
    if (notRunning > 0) table << "  (" << notRunning << " runs had ended before the halt)\n";
    std::cout << table.str();

    if (options.Save) KeepTable(options, table.str());
    return 0;
}
