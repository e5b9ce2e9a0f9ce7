#pragma once
// TerminalObserver: the search run's window when volscout-find drives it.
// Progress goes to one self-overwriting status line on standard error (only
// when that is a terminal), the caption is kept for the final report, and
// the option and scope ticks are those of the command line.

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search_observer.h"

// Code-page or document text for a UTF-8 terminal: passed through when it is
// valid UTF-8 already (file names, modern documents), else read as
// Windows-1252; control characters become "?".
std::string ToDisplayText(std::string_view text);
// A path as the file system names it, byte for byte, except control
// characters (C0, DEL and C1, as UTF-8 or as single bytes), which become "?"
// (they would break the line or drive the terminal).
std::string ToDisplayPath(std::string_view path);

struct TerminalTicks {
    bool MatchCase = false;
    bool QuickSearch = false;
    bool WholeWords = false;
    bool AllWords = false;
    std::vector<bool> Scopes;  // index 0 is All; missing items are unticked
};

class TerminalObserver : public SearchObserver {
public:
    // searchText is UTF-8, applicationTitle code-page text. The status line goes
    // to statusStream, and only when showProgress (a terminal).
    TerminalObserver(std::string searchText, std::string applicationTitle, TerminalTicks ticks,
                      std::ostream& statusStream, bool showProgress);

    void BeginBusy() override;
    void ShowStatus(const std::string& text) override;
    void SetCaption(const std::string& text) override;
    void UiPump() override {}
    void EndBusy() override;
    void Idle() override {}

    std::string SearchBoxText() const override { return m_searchText; }
    std::string ApplicationTitle() const override { return m_applicationTitle; }
    bool MatchCase() const override { return m_ticks.MatchCase; }
    bool QuickSearch() const override { return m_ticks.QuickSearch; }
    bool WholeWords() const override { return m_ticks.WholeWords; }
    bool AllWords() const override { return m_ticks.AllWords; }
    bool ScopeTicked(int index) const override;

    // The last caption the run set ("volscout: found 3").
    const std::string& Caption() const { return m_caption; }

private:
    void DrawStatusLine();
    void ClearStatusLine();

    std::string m_searchText;
    std::string m_applicationTitle;
    TerminalTicks m_ticks;
    std::ostream& m_statusStream;
    bool m_showProgress;
    bool m_busy = false;
    std::string m_caption;
    std::string m_status;
    bool m_statusShown = false;
    std::chrono::steady_clock::time_point m_lastDraw{};
};
