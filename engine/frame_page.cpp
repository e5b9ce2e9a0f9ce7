/*
 * Chooses the page to open: the results page when no frame page is configured or when both resolve
 * to the same file, otherwise the frame page, provided its resolved path is an existing file under
 * the resolved collection root.
 */
#include "engine/frame_page.h"

#include "platform/error.h"
#include "platform/file_system.h"

std::string FramePageToOpen(const TSearchConfig& config, const std::string& collectionRoot,
                            const std::string& resultsPage) {
    const std::string& page = config.FramePage;
    if (page.empty() || page == resultsPage) return resultsPage;
    const auto refuse = [&](const char* why) {
        const std::string& named = config.FRAME.empty() ? page : config.FRAME;
        RaiseError("Cannot open the frame page \"%s\"", named, why);
    };
    // A path the configuration made absolute; anything else is a URL.
    if (page.front() != PathDelimiter) refuse("only a file inside the collection can be opened");
    const std::string real = RealPath(page);
    if (real.empty() || !FileExists(real)) refuse("no such file");
    if (real == RealPath(resultsPage)) return resultsPage;
    const std::string root = RealPath(collectionRoot);
    if (root.empty()) refuse("the collection cannot be found");
    // The delimiter keeps a root of /data/docs from admitting /data/docs-old/a.html.
    if (!real.starts_with(IncludeTrailingDelimiter(root))) refuse("it lies outside the collection");
    return page;
}
