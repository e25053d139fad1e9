#pragma once
// The list of profiles, kept by the host as <data dir>/profiles.json beside the document's own
// copy in the web view's local storage. The web view writes that copy lazily, so a program
// killed or a machine losing power just after a profile was made could lose it, and with it
// the way to that profile's records; the host's copy is on disk when its save answers.
#include <nlohmann/json.hpp>

#include "command_table.hpp"

namespace lexivo::commands {

inline constexpr const char* kProfileListFile = "profiles.json";

// The saved list, or null when none was saved or it cannot be read as a list.
nlohmann::ordered_json profile_list_read(const Context& context, const nlohmann::json& args);

// Replaces the saved list with `listJson`: an array of objects, each with a non-empty string "id".
nlohmann::ordered_json profile_list_save(const Context& context, const nlohmann::json& args);

}  // namespace lexivo::commands
