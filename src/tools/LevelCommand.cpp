/*
 * Rewrites and checks level files from the command line. RunLevelCommand answers requests for help
 * first, hands sim on to RunLevelSim, and otherwise parses the arguments and runs fmt or check.
 * Both read their input through ReadInput while a LogCapture holds the log back, until Flush
 * prints the entries or Skip drops them, so that log lines and the command's own messages appear
 * in a chosen order and not twice. Results go to out and messages to err, which keeps output that
 * is piped onward free of messages.
 */
#include "tools/LevelCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "data/Constants.h"
#include "data/LevelCheck.h"
#include "data/LevelFile.h"
#include "data/UnitData.h"
#include "editor/LevelChecks.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tools/HelpText.h"
#include "tools/LevelKeys.h"
#include "tools/LevelSim.h"
#include "tools/Outputs.h"
#include "util/NumberFormat.h"

namespace Kolvar {

namespace {

// Sections: log capture; arguments; reading the input; fmt; check.

// ---- Log capture ------------------------------------------------------------------------------

// Takes the log over while a command runs: entries are kept instead of echoed, so that the
// command can print them in its own words (the reader's "Level" error becomes "unreadable: ...").
class LogCapture {
  public:
    struct Entry {
        std::string message, detail;
        Platform::LogType type;
    };

    LogCapture() {
        Platform::Log::SetEcho(false);
        token_ = Platform::Log::Subscribe(
            [this](const std::string& m, const std::string& d, Platform::LogType t) {
                entries.push_back({m, d, t});
            });
    }
    ~LogCapture() {
        Platform::Log::Unsubscribe(token_);
        // The echo returns to what the environment asks for and is not simply switched on: with
        // KOLVAR_QUIET_LOG set, even to an empty value, it stays off.
        Platform::Log::SetEcho(std::getenv("KOLVAR_QUIET_LOG") == nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The detail of the first error logged with this message, if any.
    std::optional<std::string> ErrorDetail(const std::string& message) const {
        // Searches everything captured, whether printed or not, and the first match wins, so the
        // earliest error is the one given as the reason.
        for (const Entry& e : entries)
            if (e.type == Platform::LogType::Error && e.message == message) return e.detail;
        return std::nullopt;
    }
    // Prints every entry not yet printed: info lines as they are, others with their level.
    void Flush(std::ostream& err) {
        // The position is kept between calls, so Flush can be called at several points of a
        // command and still prints an entry once.
        for (; printed_ < entries.size(); ++printed_) {
            const Entry& e = entries[printed_];
            if (e.type == Platform::LogType::Info)
                err << e.message << "\n";
            else
                err << Platform::LogTypeName(e.type) << ": " << e.message
                    << (e.detail.empty() ? "" : ": " + e.detail) << "\n";
        }
    }
    // Marks everything logged so far as printed.
    void Skip() { printed_ = entries.size(); }

    std::vector<Entry> entries;

  private:
    int token_ = 0;
    // Index of the first entry that Flush has still to print; Skip moves it to the end without
    // printing.
    size_t printed_ = 0;
};

// ---- Arguments --------------------------------------------------------------------------------

struct LevelArgs {
    std::string command;  // "fmt" or "check"
    std::string input;
    std::optional<std::string> output;  // fmt -o
};

// Reads the arguments in one pass and throws std::invalid_argument for whatever it refuses, which
// RunLevelCommand turns into the message, the usage text and exit code 2.
LevelArgs ParseArgs(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("level needs fmt or check");
    LevelArgs parsed;
    parsed.command = args[0];
    if (parsed.command != "fmt" && parsed.command != "check")
        throw std::invalid_argument("unknown level command " + parsed.command);
    // Once "--" has been seen, an argument is taken as the input whatever it looks like, so a file
    // named "-o" can be read.
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a == "-o" && parsed.command == "fmt") {
            if (i + 1 >= args.size()) throw std::invalid_argument("-o needs a file");
            if (parsed.output) throw std::invalid_argument("-o given twice");
            // The argument after -o is taken as it stands, even with a leading dash, so "-o -"
            // names standard output.
            parsed.output = args[++i];
            if (parsed.output->empty()) throw std::invalid_argument("-o needs a file");
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            // A lone "-" does not get here, because the condition asks for more than one
            // character; it becomes the input, which ReadInput takes as standard input.
            throw std::invalid_argument("unknown option " + a + " for level " + parsed.command);
        } else if (parsed.input.empty()) {
            parsed.input = a;
        } else {
            throw std::invalid_argument("level " + parsed.command + " takes one input file");
        }
    }
    if (parsed.input.empty())
        throw std::invalid_argument("level " + parsed.command + " needs an input file");
    return parsed;
}

// ---- Reading the input ------------------------------------------------------------------------

// "[2].listWave[0].listObj[1].x: ..." as "level 3, wave 1, entry 2, x: ...".
std::string DescribePath(const std::string& detail) {
    // A detail that does not begin with an index, such as the fallback "not a level list", is
    // passed through unchanged.
    if (detail.empty() || detail[0] != '[') return detail;
    std::string out;
    size_t i = 0;
    // Expects i to be on an opening bracket and leaves it just after the closing one, turning an
    // index from 0 into a number from 1. For "[2].x" with i at 0, atoi reads 2 and stops at the
    // bracket, "level 3" is appended and i becomes 3.
    auto index = [&](const char* label) {
        const size_t close = detail.find(']', i);
        const int n = std::atoi(detail.c_str() + i + 1);
        out += label;
        out += std::to_string(n + 1);
        i = close + 1;
    };
    index("level ");
    const std::string wave = ".listWave[", entry = ".listObj[";
    if (detail.compare(i, wave.size(), wave) == 0) {
        // Steps over the name but stops on its opening bracket, where index expects to start;
        // without the minus 1 the number would be read from one character too far.
        i += wave.size() - 1;
        index(", wave ");
        if (detail.compare(i, entry.size(), entry) == 0) {
            i += entry.size() - 1;
            index(", entry ");
        }
    }
    // A dot left here leads to a field name and becomes a comma. A detail that ends its path at
    // the index, as in "[2]: text", keeps its colon and gives "level 3: text".
    if (i < detail.size() && detail[i] == '.') {
        out += ", ";
        ++i;
    }
    return out + detail.substr(i);
}

// The levels of the input file, or nothing after saying on err why they cannot be read.
std::optional<std::vector<WorldEditor::Level>> ReadInput(const std::string& path, LogCapture& log,
                                                         std::ostream& err,
                                                         std::string* textOut = nullptr) {
    std::string text;
    try {
        text = path == "-"
                   ? ReadStandardInput(WorldEditor::LevelFile::kMaxFileBytes, "a level file")
                   : WorldEditor::LevelFile::LoadText(path);
    } catch (const Platform::IoError& e) {
        err << "kolvar level: " << e.what() << "\n";
        return std::nullopt;
    }
    std::optional<std::vector<WorldEditor::Level>> levels = WorldEditor::LevelFile::Read(text);
    if (!levels) {
        // The reader returns no reason itself but logs it as an error with the message "Level", so
        // the reason is fetched from the captured log.
        const std::optional<std::string> detail = log.ErrorDetail("Level");
        err << InputName(path)
            << ": unreadable: " << DescribePath(detail.value_or("not a level list")) << "\n";
        // The reason has just been printed in this command's own words, so the captured entries
        // are dropped to keep it from appearing again.
        log.Skip();
        return std::nullopt;
    }
    // Handed over only after the parse, since the move empties the local text. The check needs the
    // raw text because keys unknown to the reader leave no trace in the levels.
    if (textOut) *textOut = std::move(text);
    return levels;
}

// ---- fmt --------------------------------------------------------------------------------------

// The output of fmt: standard output ("-" or no -o), or a file written whole or not at all,
// said in one line ("was created" of a new file, "rewrote" of one that was there).
int WriteFmt(const LevelArgs& args, const std::vector<WorldEditor::Level>& levels, LogCapture& log,
             std::ostream& out, std::ostream& err) {
    // Prints what the reading logged before anything is written, which also leaves only the
    // writer's own entries for the Skip further down to drop.
    log.Flush(err);
    if (!args.output || *args.output == "-") {
        out << WorldEditor::LevelFile::GetJson(levels);
        // A stream does not throw on a failed write by default, so the outcome has to be asked
        // for; otherwise a full disk would still end with exit code 0.
        if (const std::optional<std::string> failed = WriteFailure(out)) {
            err << "kolvar level fmt: cannot write the output: " << *failed << "\n";
            return 1;
        }
        return 0;
    }
    // Asked before Save, because afterwards the file exists in both cases and the two could not be
    // told apart.
    const bool replaced = Platform::Files::StampOf(*args.output).has_value();
    WorldEditor::LevelFile::Save(*args.output, levels);
    // The writer logs "OUT was created"; a file that was there already was rewritten.
    if (replaced) {
        log.Skip();
        err << "kolvar level fmt: rewrote " << *args.output << "\n";
    }
    return 0;
}

int RunFmt(const LevelArgs& args, std::ostream& out, std::ostream& err) {
    LogCapture log;
    if (args.output && *args.output != "-") {
        // The input is read whole before the output is written: IN -o IN rewrites it in place.
        RunFiles run = GameFiles(std::getenv("KOLVAR_DATA_DIR") != nullptr);
        run.rewritten = args.input;
        // Tested before the input is read, so a refused output leaves every file as it was.
        // Standard output skips the test, having no file to clash with.
        if (const std::optional<std::string> clash = OutputOverInput({{"-o", *args.output}}, run)) {
            err << "kolvar level fmt: " << *clash << "\n";
            return 2;
        }
    }
    const auto levels = ReadInput(args.input, log, err);
    if (!levels) return 2;
    int code = 0;
    try {
        code = WriteFmt(args, *levels, log, out, err);
    } catch (const std::exception& e) {
        // Entries logged before the exception are printed ahead of it, so they read in the order
        // in which things happened. A failed write gives 1, where an unreadable input gave 2.
        log.Flush(err);
        err << "kolvar level fmt: " << e.what() << "\n";
        return 1;
    }
    // For a newly created file the writer's own line comes out here; for a rewritten one Skip has
    // already passed over it.
    log.Flush(err);
    return code;
}

// ---- check ------------------------------------------------------------------------------------

// Writes one line per finding that troubles the battle; returns how many.
int CheckLevels(const std::string& file, const std::vector<WorldEditor::Level>& levels,
                std::ostream& out) {
    const std::vector<WorldEditor::LevelFinding> findings =
        WorldEditor::CheckLevels(levels, WorldEditor::CheckScope::Battle);
    for (const WorldEditor::LevelFinding& f : findings)
        out << file << ": " << f.Where() << ": " << f.what << "\n";
    return static_cast<int>(findings.size());
}

int RunCheck(const LevelArgs& args, std::ostream& out, std::ostream& err) {
    LogCapture log;
    std::string text;
    const auto levels = ReadInput(args.input, log, err, &text);
    if (!levels) return 2;
    // Without the table no unit id could be recognised, so the check stops with 2 instead of
    // reporting good ids as findings. The log is printed first, as it may hold the reason the
    // table is empty.
    if (UnitData::ListUnitData().empty()) {
        log.Flush(err);
        err << "kolvar level check: the unit table Datas/Unit under " << Platform::Resources::Root()
            << " has no active rows; cannot check unit ids\n";
        return 2;
    }
    int findings = CheckLevels(InputName(args.input), *levels, out);
    // Keys no reader knows are read as if they were not there: a slip the check names.
    for (const std::string& line : UnknownLevelKeys(text)) {
        // These lines come from the raw text and not from the parsed levels, and they count
        // towards the same total, so an unknown key alone is enough for exit code 1.
        out << InputName(args.input) << ": " << line << "\n";
        ++findings;
    }
    log.Flush(err);
    size_t waves = 0, entries = 0;
    for (const auto& level : *levels) {
        waves += level.listWave.size();
        for (const auto& wave : level.listWave)
            entries += wave.listObj.size();
    }
    // The summary follows the findings and is printed even when there are none, so a clean run
    // still shows how much was looked at.
    out << InputName(args.input) << ": " << levels->size() << " levels, " << waves << " waves, "
        << entries << " entries: ";
    if (findings == 0)
        out << "no findings\n";
    else
        out << findings << (findings == 1 ? " finding\n" : " findings\n");
    return findings == 0 ? 0 : 1;
}

}  // namespace

const std::vector<LevelCommandHelp>& LevelCommands() {
    // Static, so the list is built on the first call and the returned reference stays valid; the
    // entries point to string literals, which live as long as the program.
    static const std::vector<LevelCommandHelp> commands = {
        {"fmt IN [-o OUT]", "write IN back in the editor's form (to standard\noutput, or to OUT)"},
        {"check IN",
         "report unreadable text, a file without levels,\nunit ids not in the roster, non-unit "
         "entries,\nlevels without waves, negative times,\nappearance times the battle never "
         "reaches and\nkeys no reader knows"},
        {"sim IN [--economy]", "play every level with scripted players\n(kolvar level sim --help)"},
    };
    return commands;
}

// Written out in full and not built from LevelCommands, so a new or changed command has to be
// entered in both.
std::string LevelCommandUsage() {
    return "usage: kolvar level fmt IN [-o OUT]   write IN back in the editor's form (to standard\n"
           "                                      output, or to OUT)\n"
           "       kolvar level check IN          report unreadable text, unknown unit ids,\n"
           "                                      non-unit entries, levels without waves,\n"
           "                                      negative, very late and never reached times,\n"
           "                                      entries outside the field and keys no\n"
           "                                      reader knows (\"timeApear\")\n"
           "       kolvar level sim IN [--economy]  play every level with scripted players\n"
           "                                      (kolvar level sim --help)\n";
}

int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // "--help" alone, or after a command ("level fmt --help"), before any "--".
    const auto help = std::find_if(args.begin(), args.end(), [](const std::string& a) {
        // The search stops at "--" as well, so a "--help" that follows it is left to be read as a
        // file name.
        return a == "--help" || a == "-h" || a == "--";
    });
    // With sim as the first argument, a later "--help" is left alone so that RunLevelSim can
    // answer it with its own help; "--help" in first place is answered here.
    if (help != args.end() && *help != "--" && (help == args.begin() || args[0] != "sim")) {
        out << LevelCommandUsage();
        return 0;
    }
    // Taken out before ParseArgs, which knows only fmt and check. The last argument is true only
    // when err is std::cerr itself and standard error is a terminal, so a caller passing another
    // stream gets false.
    if (!args.empty() && args[0] == "sim")
        return RunLevelSim({args.begin() + 1, args.end()}, out, err,
                           &err == &std::cerr && isatty(STDERR_FILENO) == 1);
    LevelArgs parsed;
    try {
        parsed = ParseArgs(args);
    } catch (const std::invalid_argument& e) {
        err << "kolvar: " << e.what() << "\n" << LevelCommandUsage();
        return 2;
    }
    return parsed.command == "fmt" ? RunFmt(parsed, out, err) : RunCheck(parsed, out, err);
}

}  // namespace Kolvar
