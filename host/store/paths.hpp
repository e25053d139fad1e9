#pragma once
#include <filesystem>
#include <string_view>

namespace lexivo::store {

// Per-user data directory of the application: $XDG_DATA_HOME/<app_id> when that
// variable holds an absolute path, else $HOME/.local/share/<app_id>. Read from
// the environment at every call; nothing is created.
// Throws StoreError "Cannot resolve app data dir: ..." when neither names a place.
std::filesystem::path resolve_data_dir(std::string_view app_id);

// The data directory, created with its parents ("Cannot create data dir: ...").
std::filesystem::path data_dir(std::string_view app_id);

// <data dir>/attachments, created ("Cannot create attachments dir: ...").
std::filesystem::path attachments_dir(std::string_view app_id);

// Creates `dir` with its parents; on failure throws "<prefix>: <reason>", or the
// bare reason when `prefix` is empty.
void create_directory_or_fail(const std::filesystem::path& dir, std::string_view prefix);

// Refuses, before any disk access, a value that would not be exactly one file
// name inside its folder. `role` names the value in the message ("profile id").
void require_single_component(std::string_view role, std::string_view value);

}  // namespace lexivo::store
