/*
 * Turns the program's arguments into a CommandLine and builds the help text from the same option
 * table. Parse works in two passes: ReadArguments finds the kOptions row of an argument and lets
 * that row's function store the value, then CheckTogether refuses combinations that do not fit and
 * has the collected battle options read. The second pass must come last because the mode may be
 * given after the options that depend on it. Bad usage found here is thrown as
 * std::invalid_argument, whose message UsageErrorLine can wrap. HelpSections, Usage and
 * OptionNames walk the tables without parsing anything.
 */
#include "tools/CommandLine.h"

#include <charconv>
#include <span>
#include <stdexcept>

#include "tools/HeadlessSoak.h"
#include "tools/HelpText.h"
#include "tools/LevelCommand.h"
#include "tools/Version.h"

namespace Kolvar {

namespace {

// Sections: the option table; reading the arguments; options that go together; the help text.

// ---- The option table -------------------------------------------------------------------------

enum class Section { General, Battle };

// One option: its names, the name of its value (nullptr: a switch), its help text (lines
// separated by '\n') and what it sets.
struct Option {
    const char* name;
    const char* shortName;  // nullptr: none
    const char* value;
    // Chooses the help heading the option is listed under; reading the arguments does not look at
    // it.
    Section section;
    const char* help;
    // The name is for error messages and comparisons. It is the row's long name, except for joined
    // switches such as "-qv", where the whole argument is passed; the value is empty for a switch.
    void (*apply)(CommandLine& cl, const std::string& name, const std::string& value);
};

// Catches a value that is given but empty, as in "--data-dir="; the last parameter finishes the
// error sentence.
std::string NonEmpty(const std::string& name, const std::string& value, const char* what) {
    if (value.empty()) throw std::invalid_argument(name + " needs " + what);
    return value;
}

// A battle option keeps its text: it is read with the others once the mode is known.
void AddBattleOption(CommandLine& cl, const std::string& name, const std::string& value) {
    if (name == "--level-file" && value == "-")
        throw std::invalid_argument(
            "--level-file needs the level file by name (the battle and the editor read it again), "
            "not standard input");
    // Name and value go in as a pair, so names sit at the even positions. OnlyLevelFile and
    // CheckTogether step through the list by two and depend on this; a switch pushed here alone
    // would shift every later pair.
    cl.battle.push_back(name);
    cl.battle.push_back(value);
    if (name == "--level-file") cl.levelFile = value;
}

// The rows serve both parsing and help, and their order is the order in which the help lists them.
// A row without a value name is a switch, and ReadArguments refuses a value for it. The functions
// run in the order of the arguments, so a repeated option that sets a single field keeps its last
// value.
const Option kOptions[] = {
    {"--headless", nullptr, nullptr, Section::General,
     "play a battle without a window until a core falls or\n"
     "the time limit passes, then print a one-line summary",
     [](CommandLine& cl, const std::string&, const std::string&) { cl.headless = true; }},
    {"--frames", nullptr, "N", Section::General,
     "step N frames, then exit (headless: at most N frames)",
     [](CommandLine& cl, const std::string& n, const std::string& v) {
         cl.frames = ParseCount(n, v);
     }},
    {"--editor", nullptr, nullptr, Section::General,
     "open the level editor on the --level-file given, or on\n"
     "the per-user copy of the shipped levels (made on first\n"
     "use); with --headless it runs the editor screen for\n"
     "--frames N frames (default 1) without a window",
     [](CommandLine& cl, const std::string&, const std::string&) { cl.editor = true; }},
    {"--data-dir", nullptr, "DIR", Section::General,
     "keep saved data in DIR (KOLVAR_DATA_DIR does the same)",
     [](CommandLine& cl, const std::string& n, const std::string& v) {
         cl.dataDir = NonEmpty(n, v, "a folder path");
     }},
    {"--screenshot", nullptr, "FILE", Section::General,
     "step the frames (default 1) without a window, draw the\n"
     "screen with the software renderer and write it to FILE\n"
     "as PNG",
     [](CommandLine& cl, const std::string& n, const std::string& v) {
         cl.screenshot = NonEmpty(n, v, "a file path");
         // NonEmpty lets "-" through, and other options take it as standard output, so it has to
         // be refused here.
         if (cl.screenshot == "-")
             throw std::invalid_argument(n + " needs a file path, not standard output");
     }},
    {"--size", nullptr, "WxH", Section::General,
     "the screenshot's size in pixels (default 1920x1080), or\n"
     "the window's first size (default 1280x720); the screen\n"
     "takes its shape (2400x1080: a 20:9 phone held sideways)",
     [](CommandLine& cl, const std::string& n, const std::string& v) {
         cl.size = ParseDisplaySize(n, v);
     }},
    {"--soak", nullptr, "SECONDS", Section::General,
     "with --headless: play battles back to back for SECONDS\n"
     "of wall-clock time with scripted taps, printing figures\n"
     "each minute (battles, pool sizes, resident memory)",
     [](CommandLine& cl, const std::string&, const std::string& v) {
         cl.soak = ParseSoakSeconds(v);
     }},
    {"--screen", nullptr, "NAME", Section::General,
     "the first screen: home (default), map, barracks,\nbattle or editor; --screenshot takes it "
     "too",
     [](CommandLine& cl, const std::string& n, const std::string& v) {
         // The comparison is exact, so "Home" is refused. A new screen name must be added to this
         // test, to the message and to the help text above.
         if (v != "home" && v != "map" && v != "barracks" && v != "battle" && v != "editor")
             throw std::invalid_argument(
                 n + " needs home, map, barracks, battle or editor, not \"" + v + "\"");
         cl.screen = v;
     }},
    {"--record", nullptr, "FILE", Section::General,
     "write the window's frames and pointer and key input to\nFILE (- for standard output)",
     [](CommandLine& cl, const std::string& n, const std::string& v) {
         // A "-" passes as it is, since a recording may go to standard output.
         cl.record = NonEmpty(n, v, "a file path");
     }},
    {"--replay", nullptr, "FILE", Section::General,
     "play a recording back on the screens, with --headless\n(then print where it ended) or "
     "--screenshot (a picture\nof its end)",
     [](CommandLine& cl, const std::string& n, const std::string& v) {
         cl.replay = NonEmpty(n, v, "a file path");
     }},
    {"--quiet", "-q", nullptr, Section::General, "print no log lines on standard error",
     [](CommandLine& cl, const std::string&, const std::string&) {
         // Quiet and Verbose share one field, so the last one given wins: "-qv" ends as Verbose
         // and "-vq" as Quiet.
         cl.verbosity = CommandLine::Verbosity::Quiet;
     }},
    {"--verbose", "-v", nullptr, Section::General,
     "print every log line on standard error, information too\n"
     "(by default only warnings and errors)",
     [](CommandLine& cl, const std::string&, const std::string&) {
         cl.verbosity = CommandLine::Verbosity::Verbose;
     }},
    {"--version", nullptr, nullptr, Section::General, "print the version and exit",
     [](CommandLine& cl, const std::string&, const std::string&) { cl.version = true; }},
    {"--help", "-h", nullptr, Section::General, "this text",
     [](CommandLine& cl, const std::string&, const std::string&) { cl.help = true; }},

    {"--level-file", nullptr, "PATH", Section::Battle,
     "level file to play (default: the shipped one); also\n"
     "in the window, whose battle and editor then use it",
     AddBattleOption},
    {"--level", nullptr, "N", Section::Battle, "zero-based level (default: the player's level)",
     AddBattleOption},
    {"--wave", nullptr, "W", Section::Battle,
     "zero-based wave to start at, as a test play does\n(default 0)", AddBattleOption},
    {"--seed", nullptr, "S", Section::Battle, "random seed (default 1)", AddBattleOption},
    {"--dt", nullptr, "SECONDS", Section::Battle, "frame time, 0.0001 to 1 (default 1/60)",
     AddBattleOption},
    {"--max-seconds", nullptr, "T", Section::Battle, "battle-clock limit (default 600)",
     AddBattleOption},
    {"--spawn", nullptr, "LIST", Section::Battle,
     "player taps: TIME:ID pairs, comma-separated\n(\"2:1,5.5:2\")", AddBattleOption},
    {"--economy", nullptr, nullptr, Section::Battle,
     "taps pay food and wait for their cooldowns (the\ncampaign's rule); refused taps are counted "
     "in the\nsummary",
     [](CommandLine& cl, const std::string&, const std::string&) { cl.economy = true; }},
    {"--campaign", nullptr, nullptr, Section::Battle,
     "play as the campaign would for the record in the data\nfolder: its level, food and "
     "cooldowns, the unit\nlevels bought (--spawn's units take them); saves\nnothing",
     [](CommandLine& cl, const std::string&, const std::string&) { cl.campaign = true; }},
    {"--trace", nullptr, "PATH|-", Section::Battle,
     "battle events as JSON lines, to PATH or standard output\n"
     "(the summary then goes to standard error)",
     AddBattleOption},
};

// Matches a whole name, long or short; "--head" does not find "--headless". The pointer leads into
// the static table and stays valid, and nullptr means that no row has the name.
const Option* FindOption(const std::string& name) {
    for (const Option& o : kOptions)
        if (name == o.name || (o.shortName && name == o.shortName)) return &o;
    return nullptr;
}

// ---- Reading the arguments --------------------------------------------------------------------

// "-qv" is "-q -v": a single dash and letters that are all switches.
bool IsShortSwitches(const std::string& arg) {
    // At least two letters are needed: a lone "-q" has size 2 and takes the ordinary path through
    // FindOption. A second dash marks a long option.
    if (arg.size() < 3 || arg[0] != '-' || arg[1] == '-') return false;
    for (size_t i = 1; i < arg.size(); ++i) {
        const Option* o = FindOption(std::string("-") + arg[i]);
        // One letter that is unknown or takes a value disqualifies the whole argument. "-qx" is
        // then looked up as a single name and refused as unknown, before its q has been applied.
        if (!o || o->value) return false;
    }
    return true;
}

// Applies every argument in turn; a value comes after '=' or as the next argument, whatever
// it starts with ("--level -1" reads -1 and refuses it as a level). "--" ends the options: the
// command takes no other arguments, so anything after it is refused by name.
void ReadArguments(CommandLine& cl, std::span<const std::string> args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (name == "--") {
            // A "--" in last place is accepted and changes nothing.
            if (i + 1 < args.size())
                throw std::invalid_argument("unexpected argument " + args[i + 1]);
            return;
        }
        if (IsShortSwitches(name)) {
            // Starts after the dash. The lookup cannot give nullptr, because IsShortSwitches has
            // just found a row for each of these letters.
            for (size_t k = 1; k < name.size(); ++k)
                FindOption(std::string("-") + name[k])->apply(cl, name, {});
            continue;
        }
        // Unset means that no '=' was seen, which differs from an empty value: "--data-dir=" holds
        // "" and does not take the next argument as its folder.
        std::optional<std::string> value;
        if (name.starts_with("--")) {
            // The first '=' splits, so "--trace=a=b" gives the name "--trace" and the value "a=b".
            // An argument with a single dash is not split.
            if (const size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const Option* option = FindOption(name);
        if (!option) throw std::invalid_argument("unknown option " + name);
        if (!option->value) {
            if (value) throw std::invalid_argument(name + " takes no value");
            // The row's long name is passed on, not the spelling used, so "-q" and "--quiet" reach
            // the function alike.
            option->apply(cl, option->name, {});
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
            // Moving i forward consumes the value; otherwise the loop would read it again as an
            // option.
            value = args[++i];
        }
        option->apply(cl, option->name, *value);
    }
}

// ---- Options that go together -----------------------------------------------------------------

bool OnlyLevelFile(const CommandLine& cl, std::string& other) {
    // Looks at the names alone, at the even positions. The first one that is not the level file
    // goes into other for the caller's message; other is left untouched when the result is true.
    for (size_t i = 0; i < cl.battle.size(); i += 2)
        if (cl.battle[i] != "--level-file") {
            other = cl.battle[i];
            return false;
        }
    return true;
}

// The editor takes the level file of the battle's options and no other; the soak needs
// --headless and takes only the level file; the battle's options need a battle to play.
void CheckTogether(CommandLine& cl) {
    std::string other;
    // A recording is the window's frames and input; a run without a window has neither.
    if (!cl.record.empty() && cl.replay.empty() && (cl.headless || !cl.screenshot.empty()))
        throw std::invalid_argument(std::string("--record records the window; it cannot go with ") +
                                    (cl.headless ? "--headless" : "--screenshot"));
    // Tested ahead of the editor and soak branches, because both return early and would let the
    // combination through.
    if (cl.campaign && (cl.editor || cl.soak || !cl.replay.empty()))
        throw std::invalid_argument("--campaign is an option of the headless battle alone");
    if (cl.editor) {
        if (!OnlyLevelFile(cl, other))
            throw std::invalid_argument(other +
                                        " is an option of the headless battle, not of the editor");
        if (cl.soak)
            throw std::invalid_argument(
                "--soak is an option of the headless battle, not of the editor");
        // The picture of the editor reads its level file as a battle's would.
        if (!cl.screenshot.empty()) cl.battleOptions = ParseBattleOptions(cl.battle);
        // Leaves before the window and battle checks below. Without a screenshot, battleOptions is
        // not filled in for the editor; the path stays available in levelFile.
        return;
    }
    if (cl.soak) {
        if (!cl.headless) throw std::invalid_argument("--soak needs --headless");
        if (!OnlyLevelFile(cl, other))
            throw std::invalid_argument(other + " is not an option of the soak");
        // The soak does not fill battleOptions either; AddBattleOption has already put its level
        // file in levelFile.
        return;
    }
    // A window plays the level file and level it is given; the rest is for runs without one.
    if (!cl.headless && cl.screenshot.empty())
        for (size_t i = 0; i < cl.battle.size(); i += 2)
            if (cl.battle[i] != "--level-file" && cl.battle[i] != "--level" &&
                cl.battle[i] != "--wave")
                throw std::invalid_argument(cl.battle[i] + " needs --headless or --screenshot");
    // A screenshot without --headless gets past the test above, so --campaign needs this one of
    // its own.
    if (cl.campaign && !cl.headless) throw std::invalid_argument("--campaign needs --headless");
    if (!cl.replay.empty() && cl.screenshot.empty() && !cl.headless)
        throw std::invalid_argument("--replay needs --headless or --screenshot");
    // The first test of this function steps aside when a replay is given, so "--record a --replay
    // b --headless" arrives here and gets the message about the two options.
    if (!cl.replay.empty() && !cl.record.empty())
        throw std::invalid_argument("--record and --replay cannot go together");
    // The values are read last, so a combination that does not fit is reported before a bad value:
    // a window run with "--seed abc" is told that --seed needs another mode.
    cl.battleOptions = ParseBattleOptions(cl.battle);
}

// ---- The help text ----------------------------------------------------------------------------

constexpr size_t kHelpColumn = 24;

// Help text only: nothing here reads the variables. Lines are broken by hand with '\n', as in the
// option table.
const HelpEntry kEnvironment[] = {
    {"KOLVAR_DATA_DIR",
     "the folder of saved data, as --data-dir; without either\n"
     "the window keeps it in the player's data folder and a\n"
     "run without a window in a folder of its own under\n"
     "TMPDIR, removed when the run ends, killed or not"},
    {"KOLVAR_RESOURCES",
     "the folder of the game's tables, art and levels (by\n"
     "default beside the program, then the installed ones)"},
    {"KOLVAR_QUIET_LOG", "set: no log lines on standard error (-v still prints\nthem)"},
    {"DISPLAY", "the X display the window opens on (or WAYLAND_DISPLAY)"},
    {"TMPDIR", "where a run without a data folder keeps its own"},
};

// Describes the exit codes for the help; changing a row does not change what the program returns.
const HelpEntry kExitStatus[] = {
    {"0", "done (level check: nothing found)"},
    {"1",
     "the run failed: a battle that cannot start, an output\n"
     "that cannot be written, findings of level check, a\n"
     "battle process of level sim that failed"},
    {"2",
     "bad usage, an input that cannot be read, or an output\n"
     "that is one of the files the run reads or keeps"},
};

std::vector<HelpEntry> OptionEntries(Section section) {
    std::vector<HelpEntry> entries;
    for (const Option& o : kOptions) {
        if (o.section != section) continue;
        // Builds the left column: "-q, --quiet" for a switch with a short name, and "--frames N"
        // once the value's name is added below.
        std::string names = o.shortName ? std::string(o.shortName) + ", " + o.name : o.name;
        if (o.value) names += std::string(" ") + o.value;
        entries.push_back({names, o.help});
    }
    return entries;
}

}  // namespace

// Gathers the sections in the order in which they are printed. The level commands come from their
// own list, the options from kOptions, split by section.
std::vector<HelpSection> CommandLine::HelpSections() {
    std::vector<HelpSection> sections;
    HelpSection commands{"commands", {}};
    for (const LevelCommandHelp& c : LevelCommands())
        commands.entries.push_back({std::string("level ") + c.synopsis, c.help});
    sections.push_back(std::move(commands));
    sections.push_back({"options", OptionEntries(Section::General)});
    // Usage compares this title to place its closing notes, so both strings must change together.
    sections.push_back({"headless battle options", OptionEntries(Section::Battle)});
    sections.push_back({"environment", {std::begin(kEnvironment), std::end(kEnvironment)}});
    sections.push_back({"exit status", {std::begin(kExitStatus), std::end(kExitStatus)}});
    return sections;
}

// Lists the names in table order, a short name just before its long one and without the value
// names.
std::vector<std::string> CommandLine::OptionNames() {
    std::vector<std::string> names;
    for (const Option& o : kOptions) {
        if (o.shortName) names.push_back(o.shortName);
        names.push_back(o.name);
    }
    return names;
}

// Splits at the first 'x' and reads a number on either side: in "2400x1080" it is at position 4,
// so characters 0 to 3 give 2400 and 5 to 8 give 1080. Both sides must be within 64 to 8192, ends
// included; a capital 'X' is refused.
DisplaySize ParseDisplaySize(const std::string& option, const std::string& text) {
    constexpr int kLeast = 64, kMost = 8192;
    const size_t x = text.find('x');
    DisplaySize size;
    auto number = [&](size_t from, size_t to, int& out) {
        const char* end = text.data() + to;
        auto [ptr, ec] = std::from_chars(text.data() + from, end, out);
        // An empty side fails on from < to, and stopping short of the end refuses trailing text:
        // "64x64x64" leaves "64x64" for the height, where reading stops at the second 'x'. A
        // negative number parses but falls below the least size.
        return from < to && ec == std::errc() && ptr == end && out >= kLeast && out <= kMost;
    };
    // The search result is tested first, because the calls after it use x as a position in the
    // text.
    if (x == std::string::npos || !number(0, x, size.width) ||
        !number(x + 1, text.size(), size.height))
        throw std::invalid_argument(option + " needs WIDTHxHEIGHT in pixels, each " +
                                    std::to_string(kLeast) + " to " + std::to_string(kMost) +
                                    " (2400x1080), not \"" + text + "\"");
    return size;
}

// Reads the whole text as a decimal int. "12" gives 12 and "0" passes; "12a" stops before the end,
// "+3" and " 3" do not parse, and "3000000000" does not fit a 32-bit int, so all four are refused.
int ParseCount(const std::string& option, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        throw std::invalid_argument(option + " needs a whole number of 0 or more, not \"" + text +
                                    "\"");
    return value;
}

// Finds where the level command starts, provided that nothing but the data folder and log switches
// stands before it: "-q --data-dir d level check" gives 3. Another argument in front gives
// nullopt, so "--headless level" is not taken as a level command.
std::optional<size_t> CommandLine::LevelCommandAt(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "level") return i;
        // Steps over the folder, so that one called "level" is not mistaken for the command. With
        // no folder after it the loop ends and the result is nullopt.
        if (a == "--data-dir") {
            ++i;
            continue;
        }
        // IsShortSwitches alone would accept "-qh" too; the letter test keeps to q and v.
        const bool logSwitch =
            a == "-q" || a == "-v" || a == "--quiet" || a == "--verbose" ||
            (IsShortSwitches(a) && a.find_first_not_of("-qv") == std::string::npos);
        if (!logSwitch && !a.starts_with("--data-dir=")) return std::nullopt;
    }
    return std::nullopt;
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    ReadArguments(cl, args);
    // Asking for help or the version skips the combination checks, so "--help --soak 5" is not
    // refused for lacking --headless. Errors from ReadArguments are still thrown, and
    // battleOptions stays unread.
    if (!cl.help && !cl.version) CheckTogether(cl);
    return cl;
}

// Puts two usage lines before the sections; the names are indented by two, and the descriptions
// are given kHelpColumn as their column.
std::string CommandLine::Usage() {
    std::string text = "usage: kolvar [options]\n       kolvar [-q|-v] level COMMAND ARGS\n";
    for (const HelpSection& section : HelpSections()) {
        text += section.title + ":\n";
        for (const HelpEntry& e : section.entries)
            AddHelpEntry(text, "  " + e.names, kHelpColumn, e.help);
        if (section.title == "headless battle options")
            text +=
                "An option's value follows it or is joined to it by '=': --seed 7 or "
                "--seed=7.\n-qv is -q -v; -- ends the options; - as a file is standard "
                "input or output\nwhere the option says so.\n";
    }
    return text;
}

// Ends with a line break, which VersionLine leaves out.
std::string UsageErrorLine(const std::string& what) {
    return "kolvar: " + what + "; see kolvar --help\n";
}

std::string VersionLine() {
    return std::string("kolvar ") + kVersionText;
}

}  // namespace Kolvar
