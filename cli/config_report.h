#pragma once
// The publisher's report on the command line: the problems found in the
// collection's VOLSCOUT.CFG, one "FILE:LINE: message" line each, before a
// search (on standard error) and alone with --check-config.

#include <ostream>
#include <string>

#include "config/config_file.h"

// The configuration file's name as the user named the collection: under a
// relative -C DIR, relative to where the command was given; under an
// absolute one, absolute; without -C, the name alone.
std::string ConfigFileShown(const ConfigFile& file, const std::string& folderOption,
                            const std::string& driveRoot);

// Each problem on a line of its own, prefixed "volscout-find: ".
void PrintConfigProblems(const ConfigFile& file, const std::string& shownName, std::ostream& err);

// --check-config: the problems on out, one per line, and the exit status: 0
// when there are none (err then says so, or that there is no file), 1 when
// there are.
int CheckConfig(const ConfigFile& file, const std::string& shownName, std::ostream& out,
                std::ostream& err);
