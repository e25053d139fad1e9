#include "argument_check.hpp"

namespace lexivo::commands {

std::optional<std::string> argument_error(const Command& command, const nlohmann::json& args) {
    const std::string command_name(command.name);
    if (!args.is_object())
        return "Arguments of command '" + command_name + "' must be a JSON object, not " +
               std::string(args.type_name());
    for (const Argument& argument : command.arguments) {
        const std::string name(argument.name);
        const auto found = args.find(name);
        const bool optional = argument.type == ArgumentType::optional_string;
        if (found == args.end()) {
            if (optional) continue;
            return "Missing argument '" + name + "' for command '" + command_name + "'";
        }
        if (found->is_string() || (optional && found->is_null())) continue;
        return "Argument '" + name + "' of command '" + command_name + "' must be a string" +
               (optional ? " or null" : "") + ", not " + std::string(found->type_name());
    }
    return std::nullopt;
}

}  // namespace lexivo::commands
