#pragma once
// The shell's "open": hands a document (a results page, a help file, a frame
// page) to the desktop's opener. The result is never examined and opening never
// fails the caller. The windows and the tests replace the opener.

#include <functional>
#include <string>

using ShellOpener = std::function<void(const std::string& target)>;

// Opens target, a path or a URL, with the current opener; by default xdg-open
// started directly (never through a shell) and not waited for.
void ShellOpen(const std::string& target);
// Replaces the opener; an empty one restores the default.
void SetShellOpener(ShellOpener opener);
