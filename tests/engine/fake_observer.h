#pragma once
// A stand-in for the main window in engine tests: it records every call the
// run makes, keeps a search box that shows status texts while busy and gets
// its text back at the end, and lets a test act inside UiPump (a halt, a tick).

#include <functional>
#include <string>
#include <vector>

#include "engine/search_observer.h"

class FakeObserver : public SearchObserver {
public:
    void BeginBusy() override {
        Calls.push_back("BeginBusy");
        m_remembered = Box;
    }
    void ShowStatus(const std::string& text) override {
        Calls.push_back("ShowStatus:" + text);
        Box = text;
    }
    void SetCaption(const std::string& text) override {
        Calls.push_back("SetCaption:" + text);
        Caption = text;
    }
    void UiPump() override {
        Calls.push_back("UiPump");
        if (OnPump) OnPump();
    }
    void EndBusy() override {
        Calls.push_back("EndBusy");
        Box = m_remembered;
    }
    void Idle() override { Calls.push_back("Idle"); }
    void FileUnreadable(const UnreadableFile& file) override { Unreadable.push_back(file); }

    std::string SearchBoxText() const override { return Box; }
    std::string ApplicationTitle() const override { return Title; }
    bool MatchCase() const override { return MatchCaseTick; }
    bool QuickSearch() const override { return QuickSearchTick; }
    bool ScopeTicked(int index) const override {
        return index >= 0 && index < static_cast<int>(ScopeTicks.size()) && ScopeTicks[index];
    }

    // The calls whose record begins with prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : Calls) {
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        }
        return found;
    }

    std::string Box;  // the search box
    std::string Caption;
    std::string Title = "Vol Scout";
    bool MatchCaseTick = false;
    bool QuickSearchTick = false;
    std::vector<bool> ScopeTicks{true};  // item 0 is "All"
    std::function<void()> OnPump;
    std::vector<std::string> Calls;
    std::vector<UnreadableFile> Unreadable;

private:
    std::string m_remembered;
};
