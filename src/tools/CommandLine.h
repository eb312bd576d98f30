#pragma once
// The command line of `kolvar`: options and their values, parsed without side effects so that
// every bad value is reported before anything runs.
//
// Every option is one row of the table in CommandLine.cpp: its names, the name of its value
// (none for a switch), its help text and what it sets. The help text is made from that table
// and from the table of sub-commands (LevelCommand.h), so a new option or command is one row.
// An option's value follows it as the next argument or after '=' (`--seed 7`, `--seed=7`).

#include <optional>
#include <string>
#include <vector>

#include "tools/HeadlessBattle.h"

namespace Kolvar {

// A display (a screenshot or the window) in pixels.
struct DisplaySize {
    int width = 0, height = 0;
};

// One entry of the help: an option's names and value, a command's synopsis or a variable's
// name, and its text (lines separated by '\n'); a section is a titled list of them.
struct HelpEntry {
    std::string names;
    std::string help;
};
struct HelpSection {
    std::string title;  // "options", "environment", "exit status", ...
    std::vector<HelpEntry> entries;
};

struct CommandLine {
    bool headless = false;
    bool editor = false;
    bool help = false;
    bool version = false;
    bool economy = false;   // --economy: the headless battle plays with food and cooldowns
    bool campaign = false;  // --campaign: the headless battle plays as the campaign would
    std::optional<int> frames;
    std::optional<double> soak;  // --soak: wall-clock seconds of back-to-back battles
    std::string dataDir;
    std::string screenshot;           // --screenshot: the PNG file to draw the screen into
    std::optional<DisplaySize> size;  // --size: the screenshot's or the window's pixels
    std::vector<std::string> battle;  // the headless battle's options and values (HeadlessBattle.h)
    BattleOptions battleOptions;      // the same, read (for a battle, a test play or a picture)
    std::string levelFile;            // --level-file: also the level file the editor edits
    std::string screen;  // --screen: home, map, barracks, battle or editor (empty: home)
    std::string record;  // --record: the file the run's input is written to
    std::string replay;  // --replay: a recording to play back
    // -q: no log lines on standard error; -v: every log line, information too; neither: the
    // log's own setting (warnings and worse; nothing with KOLVAR_QUIET_LOG set).
    enum class Verbosity { Default, Quiet, Verbose } verbosity = Verbosity::Default;

    // Parses argv and checks that the options go together; throws std::invalid_argument with a
    // message naming the option and what is wrong.
    static CommandLine Parse(const std::vector<std::string>& args);
    // Where "level" starts the level command: first, or after the log's switches and
    // --data-dir (`kolvar -q level check x.json`); nothing when the command is not a level one.
    static std::optional<size_t> LevelCommandAt(const std::vector<std::string>& args);
    // The help text: the sub-commands and every option.
    static std::string Usage();
    // The help's sections in order, for the help text, the manual page and the completion.
    static std::vector<HelpSection> HelpSections();
    // Every option's names ("-q", "--quiet", ...).
    static std::vector<std::string> OptionNames();
};

// The one line a usage error is answered with: "kolvar: WHAT; see kolvar --help".
std::string UsageErrorLine(const std::string& what);

// The version line: "kolvar 0.1.0".
std::string VersionLine();

// Reads "WIDTHxHEIGHT" ("2400x1080"); throws std::invalid_argument naming the option.
DisplaySize ParseDisplaySize(const std::string& option, const std::string& text);

// Reads a whole non-negative decimal integer; throws std::invalid_argument naming the option.
int ParseCount(const std::string& option, const std::string& text);

}  // namespace Kolvar
