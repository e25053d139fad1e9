#pragma once
// The web context: persistent storage under the app's data directory and the asset scheme.
#include <filesystem>

#include <webkit2/webkit2.h>

namespace lexivo::shell {

// Returns a new reference.
WebKitWebContext* create_web_context(const std::filesystem::path& storage_dir);

}  // namespace lexivo::shell
