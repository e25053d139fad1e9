#pragma once
// Starts the window shell and runs it until the window closes.
#include <optional>
#include <string>

namespace lexivo::shell {

struct ShellOptions {
    bool automation = false;  // accept a WebDriver session
    bool digest = false;      // open on the day's digest (the session's autostart entry asks for it)
};

// Returns the reason when the shell cannot start.
std::optional<std::string> run_shell(int* argc, char*** argv, const ShellOptions& options);

}  // namespace lexivo::shell
