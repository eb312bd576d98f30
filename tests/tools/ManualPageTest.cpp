// The manual page and the bash completion come from the option table: every option, command,
// variable and exit status of the help is on the page, man reads the page without a warning,
// and the completion offers every option and the level commands' own.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/CaseFolder.h"
#include "support/RunCommand.h"
#include "tools/CommandLine.h"
#include "tools/LevelSim.h"
#include "tools/ManualPage.h"

namespace {

// As roff writes a dash.
std::string Escaped(std::string text) {
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(ManualPage, NamesEveryEntryOfTheHelpAndReadsWithoutWarnings) {
    const std::string page = Kolvar::ManualPage();
    for (const Kolvar::HelpSection& section : Kolvar::CommandLine::HelpSections())
        for (const Kolvar::HelpEntry& e : section.entries)
            EXPECT_NE(page.find(".B " + Escaped(e.names) + "\n"), std::string::npos) << e.names;
    for (const char* part : {".SH \"ENVIRONMENT\"", ".SH \"EXIT STATUS\"", ".TH KOLVAR 6"})
        EXPECT_NE(page.find(part), std::string::npos) << part;

    const std::filesystem::path file = KolvarTest::CaseFolder("kolvar-man-") += ".6";
    std::ofstream(file) << page;
    const KolvarTest::CommandOutcome man = KolvarTest::RunCommand(
        "MANWIDTH=80 man -l --warnings -E UTF-8 '" + file.string() + "' 2>&1 >/dev/null");
    std::filesystem::remove(file);
    if (man.code == 127) GTEST_SKIP() << "no man here";
    EXPECT_EQ(man.code, 0);
    EXPECT_EQ(man.output, "");  // no warning of groff's
}

TEST(ManualPage, TheCompletionOffersEveryOption) {
    const std::string script = Kolvar::BashCompletion();
    const auto word = [&](const std::string& name) {  // bounded by spaces or quotes
        for (const char* before : {" ", "\""})
            for (const char* after : {" ", "\""})
                if (script.find(before + name + after) != std::string::npos) return true;
        return false;
    };
    for (const std::string& name : Kolvar::CommandLine::OptionNames())
        EXPECT_TRUE(word(name)) << name;
    for (const std::string& name : Kolvar::LevelSimOptionNames())
        EXPECT_NE(script.find(name), std::string::npos) << name;
    const std::filesystem::path file = KolvarTest::CaseFolder("kolvar-completion-");
    std::ofstream(file) << script;
    // What bash offers after "kolvar level s" and after "kolvar --scr".
    const KolvarTest::CommandOutcome offered = KolvarTest::RunCommand(
        "bash -c 'source \"" + file.string() +
        "\"; COMP_WORDS=(kolvar level s); COMP_CWORD=2; _kolvar; echo \"${COMPREPLY[*]}\"; "
        "COMP_WORDS=(kolvar --scr); COMP_CWORD=1; _kolvar; echo \"${COMPREPLY[*]}\"'");
    std::filesystem::remove(file);
    EXPECT_EQ(offered.output, "sim\n--screenshot --screen\n");
}

}  // namespace
