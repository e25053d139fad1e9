#pragma once
// Publishes the invoke entry in the document and routes its calls to the command registry.
#include <webkit2/webkit2.h>

#include "commands/registry.hpp"

namespace lexivo::shell {

// registry must outlive content.
void install_invoke_bridge(WebKitUserContentManager* content, const commands::Registry& registry);

}  // namespace lexivo::shell
