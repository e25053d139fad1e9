#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lexivo::store {

// <data dir>/profiles/<profile id>/database.json holds the document's text
// exactly as sent; the host never parses it. Failures throw StoreError.
void save_database(std::string_view app_id, std::string_view profile_id, std::string_view data_json);

// The saved text, or nullopt when the profile never saved (nothing is created then).
std::optional<std::string> load_database(std::string_view app_id, std::string_view profile_id);

}  // namespace lexivo::store
