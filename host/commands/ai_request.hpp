#pragma once
// The assistant's request to a language-model service, carried by the host: the document
// names the service, the path and the headers; the address is the configured one, so a
// request never goes anywhere else. Answers {status, body}, whatever the status.
#include <nlohmann/json.hpp>

#include "command_table.hpp"

namespace lexivo::commands {

nlohmann::ordered_json ai_request(const Context& context, const nlohmann::json& args);

}  // namespace lexivo::commands
