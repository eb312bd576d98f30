/*
 * Turns the program's arguments into a CommandLine in one left-to-right pass; a missing or
 * malformed value ends the parse with std::invalid_argument, and unknown arguments are collected
 * in rest.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace Kolvar {

// from_chars stops at the first character that is no digit, so ptr must have reached the end: "12"
// gives 12, "12x" stops at the x and throws. "-3" parses but fails the sign check, and a number
// too big for int comes back as an error in ec.
int ParseCount(const std::string& option, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0)
        throw std::invalid_argument(option + " needs a whole number of 0 or more, not \"" + text +
                                    "\"");
    return value;
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moving i here makes the loop step over the value. Whatever comes next is taken, so
        // "--data-dir --editor" names a folder "--editor".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless")
            cl.headless = true;
        else if (a == "--editor")
            cl.editor = true;
        else if (a == "--help" || a == "-h")
            cl.help = true;
        else if (a == "--frames")
            cl.frames = ParseCount(a, value());
        else if (a == "--data-dir")
            cl.dataDir = value();
        else if (a == "--screenshot")
            cl.screenshot = value();
        else
            cl.rest.push_back(a);
    }
    return cl;
}

std::string CommandLine::Usage() {
    return "usage: kolvar [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          step N frames, then exit\n"
           "  --editor            open the level editor\n"
           "  --data-dir DIR      keep saved data in DIR (KOLVAR_DATA_DIR does the same)\n"
           "  --screenshot FILE   step the frames (default 1) without a window, draw the screen\n"
           "                      with the software renderer and write it to FILE as PNG\n"
           "  --help              this text\n";
}

}  // namespace Kolvar
