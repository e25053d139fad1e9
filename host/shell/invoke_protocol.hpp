#pragma once
// The document's invoke entry: the script that publishes it and the handling of one call.
#include <string>
#include <string_view>

#include "commands/registry.hpp"

namespace lexivo::shell {

// Name of the script message channel the invoke entry posts to.
inline constexpr std::string_view kInvokeChannel = "lexivoInvoke";

// Document-start script publishing window.__LX_HOST__ = { invoke(command, args) } -> Promise.
// The promise rejects with the host's message as a plain string.
std::string invoke_entry_script();

struct InvokeAnswer {
    bool ok = false;
    std::string text;  // ok: the result as JSON text; otherwise the plain error message
};

// message_json is the posted {command, args} object as JSON text.
InvokeAnswer answer_invoke(const commands::Registry& registry, std::string_view message_json);

}  // namespace lexivo::shell
