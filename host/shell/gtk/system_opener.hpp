#pragma once
// Hands addresses and paths to the system's default handler (browser, mail, file manager...).
#include <optional>
#include <string>

namespace lexivo::shell {

// Both return the system's error text on failure.
std::optional<std::string> open_uri_with_system(const std::string& uri);
std::optional<std::string> open_path_with_system(const std::string& path);

}  // namespace lexivo::shell
