#pragma once
// The document's invoke entry: the script that publishes it and the handling of one call.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commands/registry.hpp"

namespace lexivo::shell {

// Name of the script message channel the invoke entry posts to.
inline constexpr std::string_view kInvokeChannel = "lexivoInvoke";

// Document-start script publishing window.__LX_HOST__ = { invoke(command, args) } -> Promise.
// The promise rejects with the host's message as a plain string.
std::string invoke_entry_script();

// One posted call: the command name and its arguments as the page passed them.
struct InvokeCall {
    std::string command;
    nlohmann::json args = nlohmann::json::object();
};

struct InvokeAnswer {
    bool ok = false;
    std::string text;  // ok: the result as JSON text; otherwise the plain error message
};

// call is nullopt when the posted message was not an object with a string command name.
InvokeAnswer answer_invoke(const commands::Registry& registry, const std::optional<InvokeCall>& call);

}  // namespace lexivo::shell
