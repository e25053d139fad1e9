#include "argument_check.hpp"

#include <cstdint>

namespace lexivo::commands {

std::optional<std::string> argument_error(const Command& command, const nlohmann::json& args) {
    const std::string command_name(command.name);
    if (!args.is_object())
        return "Arguments of command '" + command_name + "' must be a JSON object, not " +
               std::string(args.type_name());
    for (const Argument& argument : command.arguments) {
        const std::string name(argument.name);
        const auto found = args.find(name);
        const bool optional = argument.type != ArgumentType::string;
        if (found == args.end()) {
            if (optional) continue;
            return "Missing argument '" + name + "' for command '" + command_name + "'";
        }
        if (optional && found->is_null()) continue;
        const bool count = argument.type == ArgumentType::optional_count;
        const bool whole = found->is_number_unsigned() || (found->is_number_integer() && found->get<std::int64_t>() >= 0);
        if (count ? whole : found->is_string()) continue;
        return "Argument '" + name + "' of command '" + command_name + "' must be " +
               (count ? "a whole number of 0 or more" : "a string") + (optional ? " or null" : "") + ", not " +
               std::string(found->type_name());
    }
    return std::nullopt;
}

}  // namespace lexivo::commands
