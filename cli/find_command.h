#pragma once
// The whole of volscout-find as one routine: parse the command line, read the
// collection's configuration, run the search, print the documents found and
// return the exit status. main() hands it the process's streams; the tests
// call it in-process with their own, so that the platform's seams apply.

#include <ostream>

inline constexpr int ExitFound = 0;
inline constexpr int ExitNotFound = 1;
inline constexpr int ExitError = 2;     // a usage error or a failed run
inline constexpr int ExitHalted = 130;  // 128 + SIGINT, as shells report Ctrl+C

// out receives the results ("title<TAB>path", one per line) and the help;
// err the outcome, the messages and, when showProgress, the self-overwriting
// status line. With --no-open the shell's opener is replaced for the run and
// the default one is put back afterwards.
int RunFindCommand(int argc, char** argv, std::ostream& out, std::ostream& err, bool showProgress);
