#include "tools/LevelCommand.h"

#include <cstdlib>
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
        Platform::Log::SetEcho(std::getenv("KOLVAR_QUIET_LOG") == nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The detail of the first error logged with this message, if any.
    std::optional<std::string> ErrorDetail(const std::string& message) const {
        for (const Entry& e : entries)
            if (e.type == Platform::LogType::Error && e.message == message) return e.detail;
        return std::nullopt;
    }
    // Prints every entry not yet printed: info lines as they are, others with their level.
    void Flush(std::ostream& err) {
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
    size_t printed_ = 0;
};

// ---- Arguments --------------------------------------------------------------------------------

struct LevelArgs {
    std::string command;  // "fmt" or "check"
    std::string input;
    std::optional<std::string> output;  // fmt -o
};

LevelArgs ParseArgs(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("level needs fmt or check");
    LevelArgs parsed;
    parsed.command = args[0];
    if (parsed.command != "fmt" && parsed.command != "check")
        throw std::invalid_argument("unknown level command " + parsed.command);
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" && parsed.command == "fmt") {
            if (i + 1 >= args.size()) throw std::invalid_argument("-o needs a file");
            if (parsed.output) throw std::invalid_argument("-o given twice");
            parsed.output = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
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
    if (detail.empty() || detail[0] != '[') return detail;
    std::string out;
    size_t i = 0;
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
        i += wave.size() - 1;
        index(", wave ");
        if (detail.compare(i, entry.size(), entry) == 0) {
            i += entry.size() - 1;
            index(", entry ");
        }
    }
    if (i < detail.size() && detail[i] == '.') {
        out += ", ";
        ++i;
    }
    return out + detail.substr(i);
}

// The levels of the input file, or nothing after saying on err why they cannot be read.
std::optional<std::vector<WorldEditor::Level>> ReadInput(const std::string& path, LogCapture& log,
                                                         std::ostream& err) {
    std::string text;
    try {
        text = WorldEditor::LevelFile::LoadText(path);
    } catch (const Platform::IoError& e) {
        err << "kolvar level: " << e.what() << "\n";
        return std::nullopt;
    }
    std::optional<std::vector<WorldEditor::Level>> levels = WorldEditor::LevelFile::Read(text);
    if (!levels) {
        const std::optional<std::string> detail = log.ErrorDetail("Level");
        err << path << ": unreadable: " << DescribePath(detail.value_or("not a level list"))
            << "\n";
        log.Skip();
        return std::nullopt;
    }
    return levels;
}

// ---- fmt --------------------------------------------------------------------------------------

int RunFmt(const LevelArgs& args, std::ostream& out, std::ostream& err) {
    LogCapture log;
    const auto levels = ReadInput(args.input, log, err);
    if (!levels) return 2;
    try {
        if (args.output) {
            WorldEditor::LevelFile::Save(*args.output, *levels);
        } else {
            out << WorldEditor::LevelFile::GetJson(*levels);
            if (const std::optional<std::string> failed = WriteFailure(out)) {
                log.Flush(err);
                err << "kolvar level fmt: cannot write the output: " << *failed << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        log.Flush(err);
        err << "kolvar level fmt: " << e.what() << "\n";
        return 1;
    }
    log.Flush(err);
    return 0;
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
    const auto levels = ReadInput(args.input, log, err);
    if (!levels) return 2;
    if (UnitData::ListUnitData().empty()) {
        log.Flush(err);
        err << "kolvar level check: the unit table Datas/Unit under " << Platform::Resources::Root()
            << " has no active rows; cannot check unit ids\n";
        return 2;
    }
    const int findings = CheckLevels(args.input, *levels, out);
    log.Flush(err);
    size_t waves = 0, entries = 0;
    for (const auto& level : *levels) {
        waves += level.listWave.size();
        for (const auto& wave : level.listWave)
            entries += wave.listObj.size();
    }
    out << args.input << ": " << levels->size() << " levels, " << waves << " waves, " << entries
        << " entries: ";
    if (findings == 0)
        out << "no findings\n";
    else
        out << findings << (findings == 1 ? " finding\n" : " findings\n");
    return findings == 0 ? 0 : 1;
}

}  // namespace

const std::vector<LevelCommandHelp>& LevelCommands() {
    static const std::vector<LevelCommandHelp> commands = {
        {"fmt IN [-o OUT]", "write IN back in the editor's form (to standard\noutput, or to OUT)"},
        {"check IN",
         "report unreadable text, a file without levels,\nunit ids not in the roster, non-unit "
         "entries,\nlevels without waves, negative times and\nappearance times the battle never "
         "reaches"},
        {"sim IN [--economy]", "play every level with scripted players\n(kolvar level sim --help)"},
    };
    return commands;
}

std::string LevelCommandUsage() {
    return "usage: kolvar level fmt IN [-o OUT]   write IN back in the editor's form (to standard\n"
           "                                      output, or to OUT)\n"
           "       kolvar level check IN          report unreadable text, unknown unit ids,\n"
           "                                      non-unit entries, levels without waves,\n"
           "                                      negative, very late and never reached times\n"
           "                                      and entries outside the field\n"
           "       kolvar level sim IN [--economy]  play every level with scripted players\n"
           "                                      (kolvar level sim --help)\n";
}

int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << LevelCommandUsage();
        return 0;
    }
    if (!args.empty() && args[0] == "sim")
        return RunLevelSim({args.begin() + 1, args.end()}, out, err);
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
