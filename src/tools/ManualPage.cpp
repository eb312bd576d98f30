/*
 * Builds two texts from the command line's own tables: the manual page in roff and the bash
 * completion script. Both functions walk the tables anew at each call and return one string, with
 * nothing kept in between. The names, help, usage and version text go through Roff before they
 * join the page, while the fixed passages are written already escaped. The completion splices word
 * lists for the game's options, the sim options and the level commands into a fixed bash function.
 */
#include "tools/ManualPage.h"

#include <cctype>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/LevelCommand.h"
#include "tools/LevelSim.h"
#include "tools/Version.h"

namespace Kolvar {

namespace {

// Text as roff shows it: backslashes and dashes escaped, a line's leading dot or quote kept.
std::string Roff(const std::string& text) {
    // The mark \& has no width: it stops roff from taking a line such as ".5 seconds" for a
    // request. The character it guards is still added by the branches that follow.
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\\\";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        // Text of several lines, such as the sim usage, is guarded anew at the start of each line.
        lineStart = c == '\n';
    }
    return out;
}

// A help text's lines as one paragraph.
std::string Paragraph(const std::string& help) {
    std::string text = help;
    // Lines are joined before escaping, so a dot that led an inner line now follows a space and
    // needs no mark: "a\n.b" becomes "a .b".
    for (char& c : text)
        if (c == '\n') c = ' ';
    return Roff(text);
}

std::string Upper(std::string text) {
    // toupper is undefined for a negative char, hence the step through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string ManualPage() {
    std::string page = ".TH KOLVAR 6 \"\" \"" + Roff(VersionLine()) + "\" \"Games\"\n";
    page += ".SH NAME\nkolvar \\- two\\-sided lane battle game with its level editor\n";
    page +=
        ".SH SYNOPSIS\n.B kolvar\n[\\fIoptions\\fR]\n.br\n.B kolvar\n"
        "[\\fB\\-q\\fR|\\fB\\-v\\fR] \\fBlevel\\fR \\fICOMMAND ARGS\\fR\n";
    page +=
        ".SH DESCRIPTION\n"
        "Players tap spawn buttons and watch units walk, target, shoot, toss and die wave by "
        "wave; designers place units on waves in the level editor, save the level file and "
        "test\\-play it. Without options the game opens its window on the home screen.\n"
        ".PP\nAn option's value follows it or is joined to it by '=' (\\-\\-seed 7 or "
        "\\-\\-seed=7); \\-qv is \\-q \\-v; \\-\\- ends the options; \\- as a file is "
        "standard input or output where the option says so.\n";
    for (const HelpSection& section : CommandLine::HelpSections()) {
        page += ".SH \"" + Upper(section.title) + "\"\n";
        for (const HelpEntry& e : section.entries)
            page += ".TP\n.B " + Roff(e.names) + "\n" + Paragraph(e.help) + "\n";
        // Between .nf and .fi roff keeps the usage's own line breaks. The .fi counts as a request
        // only at the start of a line, so the usage text has to end in a newline.
        if (section.title == "commands") page += ".PP\n.nf\n" + Roff(LevelSimUsage()) + ".fi\n";
    }
    page +=
        ".SH FILES\n.TP\n.I /usr/share/kolvar/resources\nthe game's tables, art and "
        "shipped levels\n";
    return page;
}

std::string BashCompletion() {
    std::string options, sim;
    for (const std::string& name : CommandLine::OptionNames())
        options += (options.empty() ? "" : " ") + name;
    for (const std::string& name : LevelSimOptionNames())
        sim += (sim.empty() ? "" : " ") + name;
    std::string commands;
    for (const LevelCommandHelp& c : LevelCommands()) {
        // The command is the synopsis up to its first space: "fmt IN -o OUT" gives "fmt". With no
        // space, find returns npos and the whole synopsis is taken.
        const std::string synopsis = c.synopsis;
        commands += (commands.empty() ? "" : " ") + synopsis.substr(0, synopsis.find(' '));
    }
    // The options that take a file or folder, the screen names and fmt's own options are spelled
    // out in the script, so a change to those needs an edit here too. The loop tests for a command
    // before it looks for "level": in "kolvar level sim" word 1 sets level and word 2 becomes the
    // command.
    return "# bash completion of kolvar, made from its option table\n"
           "_kolvar() {\n"
           "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
           "    local i level=0 command=\"\"\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        if [[ $level = 1 && -z $command ]]; then command=\"${COMP_WORDS[i]}\"; fi\n"
           "        [[ ${COMP_WORDS[i]} = level ]] && level=1\n"
           "    done\n"
           "    case \"$prev\" in\n"
           "        --level-file|--screenshot|--record|--replay|--trace|--csv|-o)\n"
           "            COMPREPLY=($(compgen -f -- \"$cur\")); return;;\n"
           "        --data-dir) COMPREPLY=($(compgen -d -- \"$cur\")); return;;\n"
           "        --screen) COMPREPLY=($(compgen -W \"home map battle editor\" -- \"$cur\")); "
           "return;;\n"
           "    esac\n"
           "    if [[ $level = 1 && -z $command ]]; then\n"
           "        COMPREPLY=($(compgen -W \"" +
           commands +
           " --help\" -- \"$cur\")); return\n"
           "    fi\n"
           "    if [[ $level = 1 && $cur = -* ]]; then\n"
           "        case \"$command\" in\n"
           "            sim) COMPREPLY=($(compgen -W \"" +
           sim +
           "\" -- \"$cur\"));;\n"
           "            fmt) COMPREPLY=($(compgen -W \"-o --help\" -- \"$cur\"));;\n"
           "            *) COMPREPLY=($(compgen -W \"--help\" -- \"$cur\"));;\n"
           "        esac\n"
           "        return\n"
           "    fi\n"
           "    if [[ $level = 1 ]]; then COMPREPLY=($(compgen -f -- \"$cur\")); return; fi\n"
           "    if [[ $cur = -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"" +
           options +
           "\" -- \"$cur\"))\n"
           "    else\n"
           "        COMPREPLY=($(compgen -W \"level\" -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -o filenames -F _kolvar kolvar\n";
}

}  // namespace Kolvar
