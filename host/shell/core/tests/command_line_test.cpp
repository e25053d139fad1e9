// The command line is read before any window exists: what each line asks, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.hpp"

namespace lexivo::shell {
namespace {

using Action = CommandLine::Action;

TEST(ReadCommandLine, KnownOptionsChooseWhatTheProgramDoes)
{
    const struct { std::vector<std::string> args; Action action; bool automation; } cases[] = {
        {{}, Action::open_window, false},
        {{"--automation"}, Action::open_window, true},
        {{"--version"}, Action::show_version, false},
        {{"--help"}, Action::show_help, false},
        // The first request to print and quit wins; nothing after it opens a window.
        {{"--help", "--version"}, Action::show_help, false},
        {{"--version", "--automation"}, Action::show_version, true},
    };
    for (const auto& c : cases) {
        const auto line = read_command_line(c.args);
        const auto shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.options.automation, c.automation) << shown;
        EXPECT_TRUE(line.refusal.empty()) << shown;
    }
}

TEST(ReadCommandLine, RefusesAnythingElseNamingItInFrench)
{
    const struct { std::vector<std::string> args; const char* refusal; } cases[] = {
        {{"--verbose"}, "option inconnue « --verbose »"},
        {{"-v"}, "option inconnue « -v »"},
        {{"--version=2"}, "option inconnue « --version=2 »"},
        {{"contrat.pdf"}, "argument inattendu « contrat.pdf »"},
        // A bad word anywhere refuses the whole line, even after --help.
        {{"--help", "--nope"}, "option inconnue « --nope »"},
        {{"--automation", "-"}, "argument inattendu « - »"},
    };
    for (const auto& c : cases) {
        const auto line = read_command_line(c.args);
        EXPECT_EQ(line.action, Action::refuse) << c.refusal;
        EXPECT_EQ(line.refusal, c.refusal);
    }
}

TEST(HelpText, StartsWithTheUsageAndListsEveryOptionItAccepts)
{
    const std::string help = help_text();
    EXPECT_EQ(help.rfind(usage_line() + "\n", 0), 0u);
    for (const char* option : {"--help", "--version", "--automation", "--digest"}) {
        EXPECT_NE(usage_line().find(option), std::string::npos) << option;
        EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
        EXPECT_EQ(read_command_line({option}).action == Action::refuse, false) << option;
    }
}

}  // namespace
}  // namespace lexivo::shell
