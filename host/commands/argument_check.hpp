#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "command_table.hpp"

namespace lexivo::commands {

// The message refusing `args` for `command`, or nullopt when every declared
// argument is present with its type. Extra members are ignored.
std::optional<std::string> argument_error(const Command& command, const nlohmann::json& args);

}  // namespace lexivo::commands
