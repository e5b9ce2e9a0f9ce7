/*
 * Turns the problems gathered in a ConfigFile into lines of text. A caller first derives the shown
 * name from the folder option, then hands that name to one of the two reporters. One writes
 * everything to a single stream as a prelude to other work; the other splits findings and remarks
 * over two streams and yields the exit status.
 */
#include "cli/config_report.h"

#include "cli/find_command.h"
#include "cli/terminal_progress.h"
#include "platform/file_system.h"
#include "platform/translation.h"

std::string ConfigFileShown(const ConfigFile& file, const std::string& folderOption,
                            const std::string& driveRoot) {
    const std::string name = file.Name.empty() ? std::string(ConfigFileName) : file.Name;
    if (folderOption.empty()) return name;
    // driveRoot must already end in a delimiter, since the name is appended as it stands.
    if (folderOption.front() == PathDelimiter) return driveRoot + name;
    return IncludeTrailingDelimiter(folderOption) + name;
}

void PrintConfigProblems(const ConfigFile& file, const std::string& shownName, std::ostream& err) {
    for (const ConfigProblem& problem : file.Problems) {
        err << "volscout-find: " << ToDisplayPath(ProblemLine(shownName, problem)) << '\n';
    }
}

int CheckConfig(const ConfigFile& file, const std::string& shownName, std::ostream& out,
                std::ostream& err) {
    // A missing file counts as success, and out stays empty.
    if (!file.Found) {
        err << "volscout-find: "
            << SubstituteArguments(Translate("volscout-find",
                                             "%1: no such file; every setting keeps its default"),
                                   {ToDisplayPath(shownName)})
            << '\n';
        return ExitFound;
    }
    // No program prefix here, so out carries nothing but the problem lines.
    for (const ConfigProblem& problem : file.Problems) {
        out << ToDisplayPath(ProblemLine(shownName, problem)) << '\n';
    }
    if (file.Problems.empty()) {
        err << "volscout-find: "
            << SubstituteArguments(Translate("volscout-find", "%1: no problems found"),
                                   {ToDisplayPath(shownName)})
            << '\n';
        return ExitFound;
    }
    return ExitNotFound;
}
