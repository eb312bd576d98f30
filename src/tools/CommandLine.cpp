#include "tools/CommandLine.h"

#include <charconv>
#include <stdexcept>

#include "tools/HeadlessBattle.h"
#include "tools/HeadlessSoak.h"

namespace Kolvar {

int ParseCount(const std::string& option, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        throw std::invalid_argument(option + " needs a whole number of 0 or more, not \"" + text +
                                    "\"");
    return value;
}

DisplaySize ParseDisplaySize(const std::string& option, const std::string& text) {
    constexpr int kLeast = 64, kMost = 8192;
    const size_t x = text.find('x');
    DisplaySize size;
    auto number = [&](size_t from, size_t to, int& out) {
        const char* end = text.data() + to;
        auto [ptr, ec] = std::from_chars(text.data() + from, end, out);
        return from < to && ec == std::errc() && ptr == end && out >= kLeast && out <= kMost;
    };
    if (x == std::string::npos || !number(0, x, size.width) ||
        !number(x + 1, text.size(), size.height))
        throw std::invalid_argument(option + " needs WIDTHxHEIGHT in pixels, each " +
                                    std::to_string(kLeast) + " to " + std::to_string(kMost) +
                                    " (\"2400x1080\"), not \"" + text + "\"");
    return size;
}

// The first screen and the input recording's options.
static void ParseCampaignOption(CommandLine& cl, const std::string& option,
                                const std::string& value) {
    if (option == "--screen") {
        if (value != "home" && value != "map" && value != "battle" && value != "editor")
            throw std::invalid_argument("--screen needs home, map, battle or editor, not \"" +
                                        value + "\"");
        cl.screen = value;
        return;
    }
    if (value.empty()) throw std::invalid_argument(option + " needs a file path");
    (option == "--record" ? cl.record : cl.replay) = value;
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless")
            cl.headless = true;
        else if (a == "--editor")
            cl.editor = true;
        else if (a == "--economy")
            cl.economy = true;
        else if (a == "--help" || a == "-h")
            cl.help = true;
        else if (a == "--frames")
            cl.frames = ParseCount(a, value());
        else if (a == "--soak")
            cl.soak = ParseSoakSeconds(value());
        else if (a == "--data-dir") {
            cl.dataDir = value();
            if (cl.dataDir.empty()) throw std::invalid_argument("--data-dir needs a folder path");
        } else if (a == "--screenshot") {
            cl.screenshot = value();
            if (cl.screenshot.empty())
                throw std::invalid_argument("--screenshot needs a file path");
        } else if (a == "--size") {
            cl.size = ParseDisplaySize(a, value());
        } else if (a == "--screen" || a == "--record" || a == "--replay") {
            ParseCampaignOption(cl, a, value());
        } else if (IsBattleOption(a)) {
            cl.battle.push_back(a);
            cl.battle.push_back(value());
            if (a == "--level-file") cl.levelFile = cl.battle.back();
        } else
            cl.rest.push_back(a);
    }
    return cl;
}

std::string CommandLine::Usage() {
    return "usage: kolvar [options]\n"
           "  --headless          play a battle without a window until a core falls or the\n"
           "                      time limit passes, then print a one-line summary\n"
           "  --frames N          step N frames, then exit (headless: at most N frames)\n"
           "  --editor            open the level editor on the --level-file given, or on the\n"
           "                      per-user copy of the shipped levels (made on first use);\n"
           "                      with --headless it runs the editor screen for --frames N\n"
           "                      frames (default 1) without a window\n"
           "  --data-dir DIR      keep saved data in DIR (KOLVAR_DATA_DIR does the same)\n"
           "  --screenshot FILE   step the frames (default 1) without a window, draw the screen\n"
           "                      with the software renderer and write it to FILE as PNG\n"
           "  --size WxH          the screenshot's size in pixels (default 1920x1080), or the\n"
           "                      window's first size (default 1280x720); the screen takes\n"
           "                      its shape (\"2400x1080\" for a 20:9 phone held sideways)\n"
           "  --soak SECONDS      with --headless: play battles back to back for SECONDS of\n"
           "                      wall-clock time with scripted taps, printing figures each\n"
           "                      minute (battles, pool sizes, resident memory)\n"
           "  --screen NAME       the first screen: home (default), map, battle or editor;\n"
           "                      --screenshot takes it too\n"
           "  --record FILE       write the run's frames and pointer and key input to FILE\n"
           "  --replay FILE       play a recording back on the screens, with --headless (then\n"
           "                      print where it ended) or --screenshot (a picture of its end)\n"
           "  --help              this text\n"
           "headless battle options:\n"
           "  --level-file PATH   level file to play (default: the shipped one)\n"
           "  --level N           zero-based level (default: the player's level)\n"
           "  --wave W            zero-based wave to start at, as a test play does (default 0)\n"
           "  --seed S            random seed (default 1)\n"
           "  --dt SECONDS        frame time (default 1/60)\n"
           "  --max-seconds T     battle-clock limit (default 600)\n"
           "  --spawn LIST        player taps: TIME:ID pairs, comma-separated (\"2:1,5.5:2\")\n"
           "  --economy           taps pay food and wait for their cooldowns (the campaign's\n"
           "                      rule); refused taps are counted in the summary\n"
           "  --trace PATH|-      battle events as JSON lines, to PATH or standard output (the\n"
           "                      summary then goes to standard error)\n";
}

}  // namespace Kolvar
