#pragma once
// The steps of the editor's Restart that reach beyond the windows: starting a
// second copy of the program, waiting while it comes up, and ending this copy.
// ConfigEditor calls them; tests replace each one with a recorder.

#include <QString>

#include <functional>

// Starts program detached, with no arguments, in workingDirectory. The result
// is not examined, as with the shell's "open".
void StartProgram(const QString& program, const QString& workingDirectory);
// Replaces the starter; an empty one restores QProcess::startDetached.
void SetProgramStarter(
    std::function<void(const QString& program, const QString& workingDirectory)> starter);

// Waits for the given time, handling events meanwhile.
void WaitMilliseconds(int milliseconds);
// Replaces the wait; an empty one restores the real one.
void SetWaiter(std::function<void(int milliseconds)> waiter);

// Ends this copy: every event loop returns, the outermost with exit code 0.
void EndProgram();
// Replaces the ending; an empty one restores QCoreApplication::exit.
void SetProgramEnder(std::function<void()> ender);
