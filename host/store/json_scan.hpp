#pragma once
// Splits JSON text into the raw text of its parts without building a document tree, so
// tens of megabytes of records are handled as text: a change is stored as it came and a
// load answers text. Every function expects text that nlohmann::json::accept() accepted.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexivo::store {

struct JsonMember {
    std::string key;          // decoded
    std::string_view value;   // the member's value exactly as written
};

// The members of the object `text` (leading and trailing white space allowed), in order.
// Throws std::invalid_argument when `text` is not an object.
std::vector<JsonMember> json_object_members(std::string_view text);

// Where the value of the one member of the object `text` whose name is written exactly as
// `name_literal` (quotes included) begins and ends; nullopt when no member, or more than one,
// is written so. Names are compared as written, escapes and all, so nothing is decoded.
std::optional<std::pair<std::size_t, std::size_t>> json_member_value_span(std::string_view text, std::string_view name_literal);

// Calls `visit` with the raw content (between the quotes, escapes left as written) of every
// string in `text`, member names included.
void for_each_json_string(std::string_view text, const std::function<void(std::string_view)>& visit);

// `key` as a JSON string literal.
std::string json_quote(std::string_view key);

}  // namespace lexivo::store
