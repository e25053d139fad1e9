/*
 * Accepts a service name only if kAiServices lists it, and returns the table's own text, which
 * doesn't depend on the arguments' lifetime.
 */
#include "ai_services.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lexivo::commands {

std::string_view checked_service(const nlohmann::json& args) {
    const auto& name = args.at("service").get_ref<const std::string&>();
    const auto found = std::ranges::find(kAiServices, name);
    if (found == kAiServices.end()) throw std::invalid_argument("Unknown service '" + name + "'");
    return *found;
}

}  // namespace lexivo::commands
