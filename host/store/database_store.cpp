/*
 * Saves and loads one text file per profile, treating its content as opaque apart from a UTF-8
 * check on loading. Both directions check the profile id before it becomes part of a path. Saving
 * goes through replace_file, so a failed save leaves the earlier text in place.
 */
#include "database_store.hpp"

#include <filesystem>
#include <system_error>

#include "error.hpp"
#include "file_io.hpp"
#include "paths.hpp"
#include "utf8.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view database_file = "database.json";

fs::path profile_database_dir(const fs::path& data, std::string_view profile_id) {
    return data / "profiles" / profile_id;
}

}  // namespace

void save_database(std::string_view app_id, std::string_view profile_id, std::string_view data_json) {
    require_single_component("profile id", profile_id);
    const fs::path folder = profile_database_dir(data_dir(app_id), profile_id);
    create_directory_or_fail(folder, "Cannot create dir");
    try {
        replace_file(folder / database_file, data_json);
    } catch (const std::system_error& error) {
        fail("Cannot write database", error.code());
    }
}

std::optional<std::string> load_database(std::string_view app_id, std::string_view profile_id) {
    require_single_component("profile id", profile_id);
    const fs::path file = profile_database_dir(data_dir(app_id), profile_id) / database_file;
    std::error_code error;
    // exists returns false both for a missing file and for one that cannot be examined; only the
    // first means the profile has not saved yet, so the error code decides between nullopt and a
    // failure.
    if (!fs::exists(file, error)) {
        if (error) fail("Cannot read database", error);
        return std::nullopt;
    }
    std::string text;
    try {
        text = read_file(file);
    } catch (const std::system_error& read_error) {
        fail("Cannot read database", read_error.code());
    }
    // The answer travels as a JSON string, which must be UTF-8.
    if (!is_valid_utf8(text)) throw StoreError("Cannot read database: the file is not valid UTF-8 text");
    return text;
}

}  // namespace lexivo::store
