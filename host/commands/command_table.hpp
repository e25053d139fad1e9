#pragma once
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "registry.hpp"

namespace lexivo::commands {

enum class ArgumentType {
    string,
    optional_string,  // string, null, or left out
};

struct Argument {
    std::string_view name;
    ArgumentType type;
};

struct Context {
    std::string_view app_id;
    const PathOpener& opener;
    const PagePrinter& printer;
};

// Runs with arguments already checked against the command's list; throws on failure.
using Handler = nlohmann::ordered_json (*)(const Context& context, const nlohmann::json& args);

struct Command {
    std::string_view name;
    std::vector<Argument> arguments;
    Handler run;
};

std::span<const Command> command_table();

}  // namespace lexivo::commands
