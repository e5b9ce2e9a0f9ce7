#pragma once
// A stand-in for the front end in engine tests: it records every event a run
// tells, in order, and lets a test act on some of them (a halt when a
// document is found or a file begun).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result_list.h"
#include "engine/search_events.h"

class RecordingEvents : public SearchEvents {
public:
    void Started() override { Calls.push_back("Started"); }
    void FileBegun(std::string_view /*folder*/, std::string_view name) override {
        Calls.push_back("FileBegun:" + std::string(name));
        if (OnFileBegun) OnFileBegun(name);
    }
    void FileProgress(std::string_view name, std::uint64_t bytesRead) override {
        Calls.push_back("FileProgress:" + std::string(name) + " " + std::to_string(bytesRead));
        if (OnFileProgress) OnFileProgress();
    }
    void DocumentFound(const ResultLine& document, std::size_t documentsFound) override {
        Calls.push_back("DocumentFound:" + document.Title + " " + std::to_string(documentsFound));
        if (OnDocumentFound) OnDocumentFound();
    }
    void FileUnreadable(const UnreadableFile& file) override { Unreadable.push_back(file); }
    void Finished(const SearchSummary& summary) override {
        Calls.push_back("Finished");
        Summary = summary;
    }

    // The calls whose record begins with prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : Calls) {
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        }
        return found;
    }

    std::function<void(std::string_view)> OnFileBegun;
    std::function<void()> OnFileProgress;
    std::function<void()> OnDocumentFound;
    std::vector<std::string> Calls;
    std::vector<UnreadableFile> Unreadable;
    SearchSummary Summary;
};
