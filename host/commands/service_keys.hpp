#pragma once
// The three service-key commands: read, save and delete one key per service.
#include <nlohmann/json.hpp>

#include "command_table.hpp"

namespace lexivo::commands {

nlohmann::ordered_json read_service_key(const Context& context, const nlohmann::json& args);
nlohmann::ordered_json save_service_key(const Context& context, const nlohmann::json& args);
nlohmann::ordered_json delete_service_key(const Context& context, const nlohmann::json& args);

}  // namespace lexivo::commands
