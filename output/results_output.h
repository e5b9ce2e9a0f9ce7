#pragma once
// What the reader receives of a finished run, shared by the window and
// volscout-find: the results page written (the page, or the classic page
// when the configuration asks for it), the page handed to the browser (the
// frame page when one is configured), and the outcome in words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/search_run.h"

// The results page: the per-user data folder + "/$Search.html".
std::string ResultsPagePath();

// Writes the page of a run that found something to pagePath, replacing
// what was there only once the new page is whole; writes nothing when it
// found nothing. request is the run's (SearchRun::Request()). Throws
// EVolscoutError when the page cannot be written.
void WriteResultsPage(const SearchRequest& request, const SearchResult& result,
                      const std::string& pagePath);

// Hands the configured frame page, or else the page at pagePath, to the
// desktop's opener. Returns why a configured frame page was not opened (the
// results page was, in its place), "" when nothing was refused.
std::string OpenResults(const SearchRequest& request, const std::string& pagePath);

// A scope's caption as the menu shows it: "&" marks the access key, "&&" is
// a literal one.
std::string ShownCaption(std::string_view caption);

// A long file's progress for a status line, into text (reused, so that a
// report after every window allocates nothing): its name and how far it has
// been read, in kilobytes in steps of five, markup included ("name 35k").
void WriteFileProgress(std::string_view name, std::uint64_t bytesRead, std::string& text);

// The outcome in the reader's language, in UTF-8: "found 3" or "not found",
// and " (2 files could not be read)" when some could not.
std::string OutcomeText(const SearchSummary& summary);
// "found 3": the outcome while a run goes on.
std::string FoundText(std::size_t documentsFound);
