/*
 * Settles which page to open through a series of early returns. The tests that need only the
 * strings come first, then those that resolve paths on disk. Each refusal goes through one lambda,
 * which pairs the results page with a translated reason.
 */
#include "output/frame_page.h"

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/translation.h"

FramePageChoice ChooseFramePage(const SearchConfig& config, const std::string& collectionRoot,
                                const std::string& resultsPage) {
    const std::string& page = config.FramePage;
    if (page.empty() || page == resultsPage) return {resultsPage, {}};
    const auto refuse = [&](const char* why) -> FramePageChoice {
        const std::string& named = config.FRAME.empty() ? page : config.FRAME;
        return {resultsPage,
                FormatMessage(Translate("Messages", "Cannot open the frame page \"%s\""), named) +
                    ": " + Translate("Messages", why)};
    };
    // A path the configuration made absolute; anything else is a URL.
    if (page.front() != PathDelimiter) {
        return refuse(
            VOLSCOUT_TRANSLATE_NOOP("Messages", "only a file inside the collection can be opened"));
    }
    const std::string real = RealPath(page);
    if (real.empty() || !FileExists(real)) {
        return refuse(VOLSCOUT_TRANSLATE_NOOP("Messages", "no such file"));
    }
    // Compared again once resolved, and before the containment test, so that a link to the results
    // page brings no refusal.
    if (real == RealPath(resultsPage)) return {resultsPage, {}};
    const std::string root = RealPath(collectionRoot);
    if (root.empty()) {
        return refuse(VOLSCOUT_TRANSLATE_NOOP("Messages", "the collection cannot be found"));
    }
    // The delimiter keeps a sibling out: without it, root "/a/docs" would also match
    // "/a/docs2/x.html".
    if (!real.starts_with(IncludeTrailingDelimiter(root))) {
        return refuse(VOLSCOUT_TRANSLATE_NOOP("Messages", "it lies outside the collection"));
    }
    return {page, {}};
}
