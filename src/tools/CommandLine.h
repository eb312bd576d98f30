#pragma once
// The command line of `kolvar`: options and their values, parsed without side effects so that
// every bad value is reported before anything runs.

#include <optional>
#include <string>
#include <vector>

namespace Kolvar {

// A display (a screenshot or the window) in pixels.
struct DisplaySize {
    int width = 0, height = 0;
};

struct CommandLine {
    bool headless = false;
    bool editor = false;
    bool help = false;
    bool economy = false;  // --economy: the headless battle plays with food and cooldowns
    std::optional<int> frames;
    std::optional<double> soak;  // --soak: wall-clock seconds of back-to-back battles
    std::string dataDir;
    std::string screenshot;           // --screenshot: the PNG file to draw the screen into
    std::optional<DisplaySize> size;  // --size: the screenshot's or the window's pixels
    std::vector<std::string> battle;  // the headless battle's options and values (HeadlessBattle.h)
    std::string levelFile;            // --level-file: also the level file the editor edits
    std::string screen;               // --screen: home, map, battle or editor (empty: home)
    std::string record;               // --record: the file the run's input is written to
    std::string replay;               // --replay: a recording to play back
    std::vector<std::string> rest;    // sub-commands and options that later screens read

    // Parses argv; throws std::invalid_argument with a message naming the option.
    static CommandLine Parse(const std::vector<std::string>& args);
    // The usage text.
    static std::string Usage();
};

// Reads "WIDTHxHEIGHT" ("2400x1080"); throws std::invalid_argument naming the option.
DisplaySize ParseDisplaySize(const std::string& option, const std::string& text);

// Reads a whole non-negative decimal integer; throws std::invalid_argument naming the option.
int ParseCount(const std::string& option, const std::string& text);

}  // namespace Kolvar
