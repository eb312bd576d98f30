// The command line: a table of good command lines and what they set, a table of bad ones and the
// one line each is answered with, the help text and the version, and the log's verbosity as the
// player meets it in the executable.

#include "tools/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

#include "tools/Version.h"

namespace {

using Kolvar::CommandLine;

// Each row pairs an argument list, given without the program name, with a predicate on the parsed
// result. A row therefore checks just the fields it is about and says nothing of the rest.
TEST(CommandLine, GoodCommandLinesSetWhatTheySay) {
    struct Case {
        std::vector<std::string> args;
        // Takes the parsed command line and returns true when the fields of interest hold. A
        // predicate that returns false fails its row but does not tell which part of the condition
        // was wrong.
        std::function<bool(const CommandLine&)> holds;
    };
    const Case cases[] = {
        {{}, [](const CommandLine& c) { return !c.headless && !c.editor && c.battle.empty(); }},
        {{"--headless", "--frames", "5"},
         [](const CommandLine& c) { return c.headless && c.frames == 5; }},
        {{"--headless", "--frames=5"}, [](const CommandLine& c) { return c.frames == 5; }},
        {{"--headless", "--seed=7", "--dt", "0.5", "--spawn=1:1,2.5:2"},
         [](const CommandLine& c) {
             // The spawn list splits at the comma into two entries, and the number after each
             // colon is the id, so "2.5:2" is entry 1 with id 2. Three battle options were given
             // in four arguments, yet battle holds 6 elements: that fits a name and a value kept
             // apart for each, in either spelling. --headless is not counted among them. 0.5 is
             // exact in binary, so comparing dt with == is sound.
             const Kolvar::BattleOptions& b = c.battleOptions;
             return b.seed == 7 && b.dt == 0.5f && b.spawn.size() == 2 && b.spawn[1].id == 2 &&
                    c.battle.size() == 6;
         }},
        // A value is the next argument whatever it starts with; "=" may be part of the value.
        {{"--headless", "--trace", "-"},
         [](const CommandLine& c) { return c.battleOptions.trace == "-"; }},
        {{"--headless", "--trace=a=b.jsonl"},
         [](const CommandLine& c) { return c.battleOptions.trace == "a=b.jsonl"; }},
        {{"--headless", "--level-file=x.json", "--level", "1", "--wave", "2"},
         [](const CommandLine& c) {
             // The path has to arrive in two places, the command line's own levelFile and the one
             // in battleOptions. Code that reads either of them must see the same file.
             return c.levelFile == "x.json" && c.battleOptions.levelFile == "x.json" &&
                    c.battleOptions.level == 1 && c.battleOptions.wave == 2;
         }},
        {{"--editor", "--level-file", "mine.json", "--headless"},
         [](const CommandLine& c) { return c.editor && c.levelFile == "mine.json"; }},
        {{"--editor", "--screenshot=e.png"},
         [](const CommandLine& c) { return c.editor && c.screenshot == "e.png"; }},
        {{"--level", "2", "--screenshot", "b.png"},
         [](const CommandLine& c) { return c.battleOptions.level == 2; }},
        {{"--headless", "--soak", "3", "--level-file", "l.json"},
         [](const CommandLine& c) { return c.soak == 3.0 && c.levelFile == "l.json"; }},
        // The window plays a level file of its own (and its editor edits it).
        {{"--level-file", "mine.json"},
         [](const CommandLine& c) {
             // The path reaches both fields without --headless too, so the window and the battle
             // options agree on the file.
             return !c.headless && c.levelFile == "mine.json" &&
                    c.battleOptions.levelFile == "mine.json";
         }},
        {{"--data-dir=/tmp/d", "--headless"},
         [](const CommandLine& c) { return c.dataDir == "/tmp/d"; }},
        {{"-q", "--headless"},
         [](const CommandLine& c) { return c.verbosity == CommandLine::Verbosity::Quiet; }},
        {{"--verbose"},
         [](const CommandLine& c) { return c.verbosity == CommandLine::Verbosity::Verbose; }},
        {{"--screen=map", "--record", "run.rec"},
         [](const CommandLine& c) { return c.screen == "map" && c.record == "run.rec"; }},
        {{"--headless", "--replay", "run.rec", "--economy"},
         [](const CommandLine& c) { return c.replay == "run.rec" && c.economy; }},
        // Help and version answer whatever else is given, as long as it can be read.
        {{"--level", "1", "-h"}, [](const CommandLine& c) { return c.help; }},
        {{"--editor", "--soak", "5", "--version"}, [](const CommandLine& c) { return c.version; }},
        // Switches join behind one dash; "--" ends the options.
        {{"-qv", "--headless"},
         [](const CommandLine& c) { return c.verbosity == CommandLine::Verbosity::Verbose; }},
        {{"-vq"},
         [](const CommandLine& c) { return c.verbosity == CommandLine::Verbosity::Quiet; }},
        {{"--headless", "--"}, [](const CommandLine& c) { return c.headless; }},
        {{"--record", "-"}, [](const CommandLine& c) { return c.record == "-"; }},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        // Puts the joined arguments into any failure message of this row, since the assertions
        // below are the same for each row.
        SCOPED_TRACE(line);
        CommandLine parsed;
        // parsed is declared before the macro because the macro wraps its statement in a scope of
        // its own, and the predicate needs the result afterwards. A throw here ends the whole
        // test, so the rows after it are not tried.
        ASSERT_NO_THROW(parsed = CommandLine::Parse(c.args));
        EXPECT_TRUE(c.holds(parsed));
    }
}

// A refused command line is reported by a std::invalid_argument whose text names the option. An
// exception of another type is not caught here and fails the test by escaping from it.
TEST(CommandLine, BadCommandLinesNameTheOptionAndWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A part of the expected message, not all of it. A row may stop early, as the --seed row
        // does before its upper bound, or leave out the quoted value that was refused.
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"level2"}, "unknown option level2"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number of 0 or more, not \"-1\""},
        {{"--frames="}, "--frames needs a whole number of 0 or more, not \"\""},
        {{"--data-dir="}, "--data-dir needs a folder path"},
        {{"--screenshot", ""}, "--screenshot needs a file path"},
        {{"--headless", "--soak", "0"}, "--soak needs a whole number of seconds of 1 or more"},
        {{"--headless", "--seed=x"}, "--seed needs a whole number from 0 to"},
        {{"--headless", "--dt", "2"}, "--dt needs seconds from 0.0001 to 1, not \"2\""},
        {{"--headless", "--dt", "1e-6"}, "--dt needs seconds from 0.0001 to 1, not \"1e-6\""},
        {{"--headless", "--soak", "-1"},
         "--soak needs a whole number of seconds of 1 or more, not \"-1\""},
        {{"--seed", "3"}, "--seed needs --headless or --screenshot"},
        {{"--level", "2", "--dt", "0.5"}, "--dt needs --headless or --screenshot"},
        {{"--headless", "--level-file="}, "--level-file needs a file path"},
        {{"--soak", "5"}, "--soak needs --headless"},
        {{"--headless", "--soak", "5", "--seed", "1"}, "--seed is not an option of the soak"},
        {{"--editor", "--wave", "1"},
         "--wave is an option of the headless battle, not of the editor"},
        {{"--editor", "--headless", "--soak", "5"},
         "--soak is an option of the headless battle, not of the editor"},
        {{"-x"}, "unknown option -x"},
        {{"--screen", "shop"},
         "--screen needs home, map, barracks, battle or editor, not \"shop\""},
        {{"--replay", "run.rec"}, "--replay needs --headless or --screenshot"},
        {{"--headless", "--replay=a", "--record=b"}, "--record and --replay cannot go together"},
        {{"--economy=1"}, "--economy takes no value"},
        {{"--headless", "--", "x"}, "unexpected argument x"},
        {{"-qx"}, "unknown option -qx"},
        {{"--screenshot", "-"}, "--screenshot needs a file path, not standard output"},
        {{"--headless", "--level-file=-"}, "--level-file needs the level file by name"},
        {{"-qf"}, "unknown option -qf"},
        {{"--headless", "--record", "r.rec"},
         "--record records the window; it cannot go with --headless"},
        {{"--screenshot", "a.png", "--record=r"}, "it cannot go with --screenshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            CommandLine::Parse(c.args);
            // Reached only when Parse returned normally. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Parse's exception carries the bare message; this function adds the program name, the pointer
    // to the help and the newline that the player sees.
    EXPECT_EQ(Kolvar::UsageErrorLine("unknown option --x"),
              "kolvar: unknown option --x; see kolvar --help\n");
}

TEST(CommandLine, TheHelpListsTheLevelCommandsAndEveryOptionWithinEightyColumns) {
    const std::string usage = CommandLine::Usage();
    // Searches for each entry as literal text, so the spacing and the placeholder names, such as
    // "--trace PATH|-", are part of what is checked.
    for (const char* part : {"level check IN",    "level fmt IN [-o OUT]",
                             "--headless",        "--frames N",
                             "--editor",          "--data-dir DIR",
                             "--screenshot FILE", "--soak SECONDS",
                             "-q, --quiet",       "-v, --verbose",
                             "--version",         "-h, --help",
                             "--level-file PATH", "--level N",
                             "--wave W",          "--seed S",
                             "--dt SECONDS",      "--max-seconds T",
                             "--spawn LIST",      "--trace PATH|-",
                             "--seed=7",          "--screen NAME",
                             "--record FILE",     "--replay FILE",
                             "--economy",         "level sim IN"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    // getline drops the newline, so the limit of 80 applies to the visible text of a line. The
    // size counts bytes, which equals columns only while the help is plain ASCII.
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
}

// The level command after the log's switches and --data-dir; anything else before it is no
// level command (and is read, and refused, as the game's options).
TEST(CommandLine, TheLevelCommandMayFollowTheLogSwitchesAndTheDataFolder) {
    const struct {
        std::vector<std::string> args;
        // Index of the word "level" in args, or nullopt when there is no level command. In the
        // third row "-qv", "--data-dir" and its value "d" fill places 0 to 2, which gives 3. In
        // "--data-dir level" the word is the folder's value and therefore no command.
        std::optional<size_t> at;
    } cases[] = {
        {{"level", "check", "x"}, 0},
        {{"-q", "level", "fmt", "x"}, 1},
        {{"-qv", "--data-dir", "d", "level", "sim", "x"}, 3},
        {{"--data-dir=d", "--verbose", "level"}, 2},
        {{"--headless", "level"}, std::nullopt},
        {{"--data-dir", "level"}, std::nullopt},
        {{"level2"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        // An empty argument list has no front(), so that row needs a label of its own.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        // Compares optionals: a command at index 0 and no command at all are different answers.
        EXPECT_EQ(CommandLine::LevelCommandAt(c.args), c.at);
    }
}

struct Outcome {
    // Stays -1 when the shell could not be started, and is -1 as well when it did not end by a
    // normal exit. No real exit status is negative, so the two cannot be mixed up.
    int code = -1;
    std::string out, err;
};

// Runs the built executable with these arguments and the environment prefix given.
Outcome Kolvar(const std::string& args, const std::string& env = "") {
    // The running test's name keeps tests that run in parallel from sharing one error file.
    // current_test_info() is null outside a test, so this helper may be called only while one is
    // running.
    const std::string errFile = testing::TempDir() + "kolvar-" +
                                testing::UnitTest::GetInstance()->current_test_info()->name() +
                                "-err.txt";
    // popen hands over standard output alone, so standard error goes through a file. The shell
    // splits the whole string: env may be variable assignments or an env command, and callers
    // quote whatever must stay one word.
    const std::string command = env + " " KOLVAR_KOLVAR_EXE " " + args + " 2>" + errFile;
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[512];
    // fread returns 0 at the end of the output, which ends the loop. The buffer has no terminating
    // zero, so exactly n bytes are appended.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        o.out.append(buffer, n);
    // Waits for the command to end, so the error file is complete before it is read below.
    const int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit, hence the check first.
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        while (size_t n = fread(buffer, 1, sizeof buffer, f))
            o.err.append(buffer, n);
        std::fclose(f);
    }
    std::remove(errFile.c_str());
    return o;
}

TEST(CommandLineRun, VersionHelpAndABadOptionAnswerAsTheySay) {
    const Outcome version = Kolvar("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("kolvar ") + Kolvar::kVersionText + "\n");
    const Outcome help = Kolvar("--help");
    EXPECT_EQ(help.code, 0);
    // The executable must print byte for byte what Usage() returns in this process.
    EXPECT_EQ(help.out, CommandLine::Usage());
    const Outcome bad = Kolvar("--headless --frames=x");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err,
              "kolvar: --frames needs a whole number of 0 or more, not \"x\"; see kolvar --help\n");
    // A usage error goes to standard error alone, so a script reading standard output gets
    // nothing.
    EXPECT_TRUE(bad.out.empty());
}

// A level file that cannot be read logs an exception; -q silences the log, -v adds information
// lines, and KOLVAR_QUIET_LOG still silences it as before.
TEST(CommandLineRun, QuietAndVerboseSetHowMuchOfTheLogIsEchoed) {
    const std::string data = "KOLVAR_DATA_DIR='" + testing::TempDir() + "kolvar-verbosity-data'";
    // The path does not exist, so the run fails with exit code 2 and has something to log at
    // normal verbosity.
    const std::string run = "--headless --frames 2 --level-file /no/such/levels.json";
    // Counts occurrences of the text rather than lines. Each search resumes one character after
    // the last hit, and find returns npos when none is left.
    const auto logLines = [](const Outcome& o, const char* level) {
        size_t n = 0;
        for (size_t at = o.err.find(level); at != std::string::npos; at = o.err.find(level, at + 1))
            ++n;
        return n;
    };
    // env -u removes the variable for this run, since one inherited from the tester's shell would
    // silence the log and spoil the count.
    const Outcome normal = Kolvar(run, "env -u KOLVAR_QUIET_LOG " + data);
    EXPECT_EQ(normal.code, 2);
    EXPECT_GE(logLines(normal, "[exception]"), 1u) << normal.err;
    EXPECT_EQ(logLines(normal, "[info]"), 0u) << normal.err;
    EXPECT_EQ(logLines(normal, "/no/such/levels.json"), 1u) << "the reason is said once\n"
                                                            << normal.err;
    const Outcome verbose = Kolvar("-v " + run, "env -u KOLVAR_QUIET_LOG " + data);
    EXPECT_GE(logLines(verbose, "[info]"), 1u) << verbose.err;
    // Two ways to silence the log, one per round: -q with the variable removed, then the variable
    // set without -q.
    for (const std::string& env :
         {"env -u KOLVAR_QUIET_LOG " + data + " ", "KOLVAR_QUIET_LOG=1 " + data + " "}) {
        // Only the first prefix begins with "env", so -q is added in that round and the second
        // relies on the variable alone.
        const Outcome quiet = Kolvar((env.starts_with("env") ? "-q " : "") + run, env);
        EXPECT_EQ(quiet.code, 2);
        // An opening bracket begins the level tags, so finding none rules out log lines of any
        // level.
        EXPECT_EQ(logLines(quiet, "["), 0u) << quiet.err;
        // The closing error message is not part of the log: it must still appear when the log is
        // silent, or the player would see a failure without a reason.
        EXPECT_NE(quiet.err.find("kolvar: the battle cannot start"), std::string::npos);
    }
}

}  // namespace
