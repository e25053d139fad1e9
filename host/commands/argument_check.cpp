/*
 * Checks a command's arguments against the types its table entry declares, and words the refusal.
 * argument_error takes them in declared order and stops at the first that is missing or wrong;
 * accepts decides and expected supplies the wording, so the two must agree on each type. Their
 * default branch stands for strings, so a new ArgumentType without a case of its own would be
 * checked as one.
 */
#include "argument_check.hpp"

#include <algorithm>
#include <cstdint>

namespace lexivo::commands {
namespace {

// Counted in bytes, not characters: an `é` in UTF-8 takes two.
constexpr std::size_t kMaxFileNameBytes = 255;
constexpr std::size_t kMaxPathBytes = 4096;

// The unsigned parameter matters: where char is signed, the bytes of accented letters would be
// negative and pass for control characters.
bool has_control_character(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Only the exact names `.` and `..` are refused; `a..b` is a plain name.
bool is_file_name(const std::string& text) {
    return !text.empty() && text.size() <= kMaxFileNameBytes && text != "." && text != ".." &&
           text.find_first_of("/\\") == std::string::npos && !has_control_character(text);
}

// Looks at the form alone, not at whether the path exists or where it leads.
bool is_absolute_path(const std::string& text) {
    return text.starts_with('/') && text.size() <= kMaxPathBytes && !has_control_character(text);
}

// What a value of `type` must be, as the refusal says it.
std::string expected(ArgumentType type) {
    switch (type) {
    case ArgumentType::optional_count: return "a whole number of 0 or more";
    case ArgumentType::file_name:
        return "a plain file name (not empty, at most 255 bytes, no '/', '\\' or control character, not '.' or '..')";
    case ArgumentType::absolute_path: return "an absolute path without control characters";
    case ArgumentType::whole_number: return "a whole number";
    case ArgumentType::flag: return "true or false";
    default: return "a string";
    }
}

bool accepts(ArgumentType type, const nlohmann::json& value) {
    switch (type) {
    case ArgumentType::optional_count:
        // A parsed 5 is unsigned, but a number built in code may be held as signed, hence the
        // second test. -1 and 2.0 are refused.
        return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    case ArgumentType::file_name: return value.is_string() && is_file_name(value.get_ref<const std::string&>());
    case ArgumentType::absolute_path:
        return value.is_string() && is_absolute_path(value.get_ref<const std::string&>());
    case ArgumentType::whole_number: return value.is_number_integer();
    case ArgumentType::flag: return value.is_boolean();
    default: return value.is_string();
    }
}

}  // namespace

std::optional<std::string> argument_error(const Command& command, const nlohmann::json& args) {
    const std::string command_name(command.name);
    if (!args.is_object())
        return "Arguments of command '" + command_name + "' must be a JSON object, not " +
               std::string(args.type_name());
    for (const Argument& argument : command.arguments) {
        const std::string name(argument.name);
        const auto found = args.find(name);
        const bool optional =
            argument.type == ArgumentType::optional_string || argument.type == ArgumentType::optional_count;
        if (found == args.end()) {
            if (optional) continue;
            return "Missing argument '" + name + "' for command '" + command_name + "'";
        }
        // Null counts as left out for an optional argument. For a required one it goes on to
        // accepts, which takes null for no type.
        if (optional && found->is_null()) continue;
        if (accepts(argument.type, *found)) continue;
        // A string of the wrong form is named by its form; another value also by its type.
        const bool string_form = argument.type == ArgumentType::file_name || argument.type == ArgumentType::absolute_path;
        // For a file name, `a/b` is told only the expected form, while 5 also gets ", not number".
        const std::string given = string_form && found->is_string() ? "" : ", not " + std::string(found->type_name());
        return "Argument '" + name + "' of command '" + command_name + "' must be " + expected(argument.type) +
               (optional ? " or null" : "") + given;
    }
    return std::nullopt;
}

}  // namespace lexivo::commands
