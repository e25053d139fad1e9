#pragma once
// What the command line asks of the program. Free of any window toolkit: it is read before
// the display is opened, so that --version, --help and a mistyped option never open a window.
#include <string>
#include <vector>

namespace lexivo::shell {

// What a started window does differently.
struct ShellOptions {
    bool automation = false;  // accept a WebDriver session
    bool digest = false;      // open on the day's digest (the session's autostart entry asks for it)
};

struct CommandLine {
    enum class Action { open_window, show_version, show_help, refuse };
    Action action = Action::open_window;
    ShellOptions options;
    std::string refusal;  // why the line was refused, in French, when action is refuse
};

// args excludes the program name.
CommandLine read_command_line(const std::vector<std::string>& args);

// The French help printed by --help: usage line, then one line per option.
std::string help_text();

// The one-line French usage printed after a refused command line.
std::string usage_line();

}  // namespace lexivo::shell
