/*
 * Turns a finished search into a page on disk, a call to the desktop's opener and short status
 * texts. The request's settings and the result's lists are gathered into one page description,
 * which either page builder renders. Writing and opening are separate steps joined only by the
 * page's path, so the write has to come first.
 */
#include "output/results_output.h"

#include <charconv>

#include "output/frame_page.h"
#include "output/results_page.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/translation.h"

std::string ResultsPagePath() {
    return UserDataFolder() + "/$Search.html";
}

void WriteResultsPage(const SearchRequest& request, const SearchResult& result,
                      const std::string& pagePath) {
    // An earlier run's page, if there is one, stays at pagePath.
    if (result.Documents.empty()) return;
    PageRequest page{request.Text, request.Config, result.Summary.Halted, request.Collection};
    // Held by pointer, so result must outlive page.
    page.Unreadable = &result.Unreadable;
    page.Order = request.Order;
    page.MatchCase = request.Options.MatchCase;
    page.MatchAccents = request.Options.MatchAccents;
    page.QuickSearch = request.Options.QuickSearch;
    page.WholeWords = request.Options.WholeWords;
    page.AllWords = request.Options.AllWords;
    // The ticked scopes, unless All is: the page says what part of the
    // collection it lists.
    if (request.Scopes.Visible && !request.ScopeTicked(0)) {
        // Tick 0 is All, so tick i belongs to Items[i - 1].
        for (std::size_t i = 1; i <= request.Scopes.Items.size(); ++i) {
            if (!request.ScopeTicked(i)) continue;
            if (!page.Scope.empty()) page.Scope += ", ";
            page.Scope += AnsiToUtf8(ShownCaption(request.Scopes.Items[i - 1].Caption));
        }
    }
    WriteFileReplacing(pagePath, request.Config.ClassicPage
                                     ? ClassicResultsPage(result.Documents, page)
                                     : ResultsPage(result.Documents, page));
}

std::string OpenResults(const SearchRequest& request, const std::string& pagePath) {
    FramePageChoice choice = ChooseFramePage(request.Config, request.Collection, pagePath);
    ShellOpen(choice.Page);
    return std::move(choice.Refused);
}

std::string ShownCaption(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The increment skips the marker and keeps what follows: "&File" gives "File", "A&&B"
        // gives "A&B". A lone "&" at the end is dropped.
        if (caption[i] == '&' && ++i == caption.size()) break;
        text += caption[i];
    }
    return text;
}

void WriteFileProgress(std::string_view name, std::uint64_t bytesRead, std::string& text) {
    char digits[24];
    // The division drops the remainder before the multiplication: 36000 / 5120 is 7, shown as 35.
    // A 64-bit number has at most 20 digits, so digits has room.
    const auto end = std::to_chars(digits, digits + sizeof digits, bytesRead / 5120 * 5).ptr;
    text.assign(name);
    text += ' ';
    text.append(digits, end);
    text += 'k';
}

std::string FoundText(std::size_t documentsFound) {
    return Translate("SearchRun", "found %n", nullptr, PluralCount(documentsFound));
}

std::string OutcomeText(const SearchSummary& summary) {
    std::string text = summary.DocumentsFound == 0 ? Translate("SearchRun", "not found")
                                                    : FoundText(summary.DocumentsFound);
    // Added to "not found" as well, since an unread file might have held a match.
    if (summary.FilesUnreadable > 0) {
        text += " (" +
                Translate("SearchRun", "%n file(s) could not be read", nullptr,
                          PluralCount(summary.FilesUnreadable)) +
                ")";
    }
    return text;
}
