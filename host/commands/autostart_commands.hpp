#pragma once
// Whether the program starts with the user's session: read, and turn on or off.
#include <nlohmann/json.hpp>

#include "command_table.hpp"

namespace lexivo::commands {

nlohmann::ordered_json autostart_read(const Context& context, const nlohmann::json& args);
nlohmann::ordered_json autostart_set(const Context& context, const nlohmann::json& args);

}  // namespace lexivo::commands
