#pragma once
// Starts the window shell and runs it until the window closes.
#include <optional>
#include <string>

#include "command_line.hpp"

namespace lexivo::shell {

// Returns the reason when the shell cannot start.
std::optional<std::string> run_shell(int* argc, char*** argv, const ShellOptions& options);

}  // namespace lexivo::shell
