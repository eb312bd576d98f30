#pragma once
// `kolvar level`: the level file on the command line.
//
//     kolvar level fmt IN [-o OUT]   rewrite IN through the editor's writer (to stdout, or OUT)
//     kolvar level check IN          report what would trouble the editor or the battle
//
// Exit codes: 0 done (check: no findings); 1 check found something, or fmt could not write;
// 2 bad usage, an input that cannot be opened or read as a level list, or (check) no unit
// table to check against.

#include <iosfwd>
#include <string>
#include <vector>

namespace Kolvar {

// Runs `kolvar level` with the arguments after "level"; returns the exit code. Results go to
// out, messages to err.
int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// One command of `kolvar level`: what follows "level" and what it does (lines separated by
// '\n'). `kolvar level --help` and `kolvar --help` list them in this order.
struct LevelCommandHelp {
    const char* synopsis;
    const char* help;
};
const std::vector<LevelCommandHelp>& LevelCommands();

// The usage text of `kolvar level`.
std::string LevelCommandUsage();

}  // namespace Kolvar
