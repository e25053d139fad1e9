#pragma once
// The desktop reminders' two commands: claim the reminders no start has shown yet
// (writer thread), and show one notification (main thread, where the service lives).
#include <nlohmann/json.hpp>

#include "command_table.hpp"

namespace lexivo::commands {

nlohmann::ordered_json reminders_claim(const Context& context, const nlohmann::json& args);
nlohmann::ordered_json notify_show(const Context& context, const nlohmann::json& args);

}  // namespace lexivo::commands
