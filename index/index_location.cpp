#include "index/index_location.h"

#include "platform/file_system.h"

namespace {

std::string CachedIndexPath(const std::string& collection) {
    return UserCacheFolder() + PathDelimiter + "indexes" + PathDelimiter +
           CollectionFileStem(collection) + ".idx";
}

std::string ConfiguredPath(const std::string& collection, const std::string& configured) {
    const std::string path = ToPlatformSeparators(configured);
    if (!path.empty() && path.front() == PathDelimiter) return path;
    return collection + path;
}

}  // namespace

std::string IndexPathFor(const std::string& collection, const std::string& configured) {
    // A collection that cannot be written has its builds put in the cache
    // folder: one found there is the reader's own, made after the shipped
    // one (which may be stale, damaged or of another version) and in its place.
    if (IsOnUnwritableMedia(collection)) {
        std::string cached = CachedIndexPath(collection);
        if (FileExists(cached)) return cached;
    }
    if (!configured.empty()) return ConfiguredPath(collection, configured);
    const std::string shipped = PathIgnoringCase(collection, IndexFileName);
    if (FileExists(shipped)) return shipped;
    return CachedIndexPath(collection);
}

std::string IndexBuildPathFor(const std::string& collection, const std::string& configured) {
    if (IsOnUnwritableMedia(collection)) return CachedIndexPath(collection);
    if (!configured.empty()) return ConfiguredPath(collection, configured);
    const std::string shipped = PathIgnoringCase(collection, IndexFileName);
    if (FileExists(shipped)) return shipped;
    return CachedIndexPath(collection);
}
