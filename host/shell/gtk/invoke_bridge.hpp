#pragma once
// Publishes the invoke entry in the document and routes its calls to the command registry.
#include <optional>

#include <webkit2/webkit2.h>

#include "commands/registry.hpp"
#include "invoke_protocol.hpp"

namespace lexivo::shell {

// registry must outlive content.
void install_invoke_bridge(WebKitUserContentManager* content, const commands::Registry& registry);

// The posted {command, args} message; nullopt when it is not an object with a string command.
std::optional<InvokeCall> read_invoke_call(JSCValue* message);

}  // namespace lexivo::shell
