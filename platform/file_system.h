#pragma once
// File system services outside the tree walk: the working directory, file
// existence, folder creation, names found whatever their case, the kind of
// media, the per-user data folder, and whole-file replacement.

#include <functional>
#include <string>
#include <string_view>

// The separator the platform writes and tests in paths.
inline constexpr char PathDelimiter = '/';

// The working directory, absolute, without a trailing separator unless it is
// the root itself.
std::string CurrentDirectory();
// path with one separator appended unless it already ends in one (or is empty).
std::string IncludeTrailingDelimiter(std::string path);

// A regular file (or a link to one) exists at path.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// The entry at path is itself a symbolic link (whatever it names, if anything).
bool IsSymbolicLink(const std::string& path);
// The absolute path with every link, "." and ".." resolved; "" when path
// names nothing.
std::string RealPath(const std::string& path);
// One level; false on any failure, including an existing folder.
bool CreateFolder(const std::string& path);
// With every missing parent; true when the folder exists afterwards. Why it
// could not be made is kept: a WriteFileReplacing into it gives that reason
// ("Read-only file system"), not the folder's absence.
bool ForceFolders(const std::string& path);

// The real name of the entry of folder whose name equals name without regard
// to ASCII and code-page case; an exact match wins; "" when there is none.
std::string FindNameIgnoringCase(const std::string& folder, std::string_view name);
// folder + name when such an entry exists whatever its case, else folder + name
// as given. folder ends in a separator.
std::string PathIgnoringCase(const std::string& folder, std::string_view name);
// A relative folder path ("DOCS/PART1", components separated by "/" or "\")
// resolved under base one component at a time against the real entries
// without regard to case; a component with no entry is kept as written, so the
// result names nothing and a listing of it is empty. base ends in a separator;
// so does the result, unless relative is empty (then base is returned).
std::string ResolveFolderIgnoringCase(const std::string& base, std::string_view relative);
// Windows-style separators in a configured path become the platform's.
std::string ToPlatformSeparators(std::string_view path);

// The folder holding path is on optical-disc media (iso9660, udf), mounted
// read-only, or closed to this user for writing: no settings file could ever
// be written there.
bool IsOnUnwritableMedia(const std::string& path);

// $XDG_DATA_HOME/volscout, or ~/.local/share/volscout; not created here.
std::string UserDataFolder();
// $XDG_CACHE_HOME/volscout, or ~/.cache/volscout: what can be made again
// (a collection's index); not created here.
std::string UserCacheFolder();

// The name under which the per-user folders keep a file of one collection:
// the collection folder's own name (letters, digits, ".", "-" and "_" kept,
// any other byte "_", at most 40 of them), so that a person looking in the
// folder can tell the files apart, and a hash of its absolute path, stable
// from run to run and build to build: "gazette-3f2a9c0d1e8b7a65".
std::string CollectionFileStem(const std::string& collectionFolder);

// Replaces the file at path with bytes: written to a temporary file beside it,
// flushed, then renamed over it, so a failure leaves the old file whole. A
// symbolic link at path is replaced itself; what it names is never opened.
// Temporary files left by a write that was killed are removed first. Throws
// "Cannot create file %s: REASON" with path; the folder is not created.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// Tests replace the media probe behind IsOnUnwritableMedia; an empty function
// restores the real one.
void SetUnwritableMediaProbe(std::function<bool(const std::string& path)> probe);
