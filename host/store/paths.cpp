/*
 * Builds per-user directory paths from the environment and vets names before they become path
 * components. The two directory getters resolve first and create second, so an unresolvable
 * location fails before the disk is touched.
 */
#include "paths.hpp"

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "error.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;

fs::path resolve_data_dir(std::string_view app_id) {
    // Relative XDG values are ignored, as the XDG base directory rules require.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / app_id;
    // An empty HOME counts as unset: joining it would give the relative ".local/share/<app_id>",
    // which depends on the working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / app_id;
    throw StoreError("Cannot resolve app data dir: neither XDG_DATA_HOME nor HOME is set");
}

void create_directory_or_fail(const fs::path& dir, std::string_view prefix) {
    std::error_code error;
    // A directory that already exists leaves `error` clear, so repeated calls succeed.
    fs::create_directories(dir, error);
    if (!error) return;
    if (prefix.empty()) throw StoreError(error.message());
    fail(prefix, error);
}

fs::path data_dir(std::string_view app_id) {
    fs::path dir = resolve_data_dir(app_id);
    create_directory_or_fail(dir, "Cannot create data dir");
    return dir;
}

fs::path attachments_dir(std::string_view app_id) {
    fs::path dir = resolve_data_dir(app_id) / "attachments";
    create_directory_or_fail(dir, "Cannot create attachments dir");
    return dir;
}

void require_single_component(std::string_view role, std::string_view value) {
    // The explicit length 3 keeps the NUL in the searched set; "a..b" passes, "a/b" does not.
    const bool single = !value.empty() && value != "." && value != ".." &&
                        value.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (single) return;
    // Quoted as JSON so that an empty value or a control character stays visible.
    const std::string shown = nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Invalid UTF-8 was replaced in `shown`, as dump() would otherwise throw its own error here.
    throw StoreError("Invalid " + std::string(role) + " " + shown +
                     ": it must be one single file name (not empty, no '/', '\\' or NUL, not '.' or '..')");
}

}  // namespace lexivo::store
