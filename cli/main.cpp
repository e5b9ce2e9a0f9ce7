// volscout-find: the command-line front end on the search engine.

#include <unistd.h>

#include <iostream>

#include "cli/find_command.h"
#include "translations/reader_language.h"

int main(int argc, char** argv) {
    InstallReaderLanguage();
    return RunFindCommand(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
