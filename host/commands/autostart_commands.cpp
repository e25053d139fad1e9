/*
 * Reads and switches the session autostart through the platform's object. Both commands reach it
 * by autostart(), which throws when the platform has none, so neither needs its own null test.
 */
#include "autostart_commands.hpp"

#include <stdexcept>
#include <string>

#include "session_autostart.hpp"

namespace lexivo::commands {
namespace {

const SessionAutostart& autostart(const Context& context) {
    if (!context.platform.autostart) throw std::runtime_error("Autostart: not offered on this system");
    return *context.platform.autostart;
}

}  // namespace

nlohmann::ordered_json autostart_read(const Context& context, const nlohmann::json&) {
    return autostart(context).enabled();
}

// `state` is "on" or "off"; answers the state now in force.
nlohmann::ordered_json autostart_set(const Context& context, const nlohmann::json& args) {
    const auto& state = args.at("state").get_ref<const std::string&>();
    if (state != "on" && state != "off") throw std::invalid_argument("Invalid autostart state: \"on\" or \"off\" is expected");
    autostart(context).set_enabled(state == "on");
    // Asks the platform again instead of echoing `state`, so the answer is what it reports after
    // the change.
    return autostart(context).enabled();
}

}  // namespace lexivo::commands
