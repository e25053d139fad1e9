/*
 * Saves the profile list as one JSON file in the data folder and reads it back. Both ways use the
 * same shape check, so a list that would be read as null is refused before anything is written.
 */
#include "profile_list.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "store/error.hpp"
#include "store/file_io.hpp"
#include "store/paths.hpp"

namespace lexivo::commands {
namespace {

using Json = nlohmann::ordered_json;
namespace store = lexivo::store;

// An empty array passes, but one bad entry rejects the whole list: [{"id":"a"},{"id":""}] fails.
bool is_profile_list(const Json& list) {
    return list.is_array() && std::ranges::all_of(list, [](const Json& profile) {
               if (!profile.is_object()) return false;
               const auto id = profile.find("id");
               return id != profile.end() && id->is_string() && !id->get_ref<const std::string&>().empty();
           });
}

}  // namespace

Json profile_list_read(const Context& context, const nlohmann::json&) {
    std::string text;
    try {
        text = store::read_file(store::resolve_data_dir(context.app_id) / kProfileListFile);
    } catch (const std::system_error& failure) {
        // No file yet is an ordinary state, answered with null; other system errors are reported
        // as failures.
        if (failure.code() == std::errc::no_such_file_or_directory) return nullptr;
        store::fail("Cannot read the profile list", failure.code());
    }
    // A damaged copy is no copy: the document keeps its own and saves this one whole again.
    Json list = Json::parse(text, nullptr, false);
    return is_profile_list(list) ? list : Json(nullptr);
}

Json profile_list_save(const Context& context, const nlohmann::json& args) {
    // With exceptions off, malformed text parses to a discarded value, which is no array and so
    // fails the check below.
    const Json list = Json::parse(args.at("listJson").get_ref<const std::string&>(), nullptr, false);
    if (!is_profile_list(list))
        throw std::invalid_argument("Invalid profile list: a JSON array of objects with a non-empty \"id\" is expected");
    try {
        store::replace_file(store::data_dir(context.app_id) / kProfileListFile, list.dump() + "\n");
    } catch (const std::system_error& failure) {
        store::fail("Cannot save the profile list", failure.code());
    }
    return true;
}

}  // namespace lexivo::commands
