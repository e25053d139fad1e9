#pragma once
// The addresses of the language-model services: a setting of the host shared by every
// profile, <data dir>/ai-endpoints.json ({service: address}), the public addresses when
// unset. Only https addresses, or http on this machine, are taken: a key never travels
// in the clear, and never to an address the user did not set.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "command_table.hpp"

namespace lexivo::commands {

inline constexpr const char* kEndpointsFile = "ai-endpoints.json";

// https://host[:port][/path], or http on 127.0.0.1, localhost or [::1]; no user info,
// query or fragment.
bool is_accepted_address(std::string_view address);

// Every service's address: the saved one when accepted, else the public one.
nlohmann::ordered_json read_endpoints(std::string_view app_id);

nlohmann::ordered_json ai_endpoints_read(const Context& context, const nlohmann::json& args);
nlohmann::ordered_json ai_endpoints_save(const Context& context, const nlohmann::json& args);

}  // namespace lexivo::commands
