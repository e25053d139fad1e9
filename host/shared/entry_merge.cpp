/*
 * Combines two versions of a JSON entry into one text, with no server and no stored state.
 * merge_entry reads the texts, takes the counter rule for "cnt" and the list rule for the other
 * keys. In a list, `base` tells an item removed locally from one the server gained meanwhile.
 */
#include "shared/entry_merge.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lexivo::shared {

namespace {

using Json = nlohmann::ordered_json;

// An unreadable or missing text merges as nothing of the expected shape.
Json parsed(const std::optional<std::string>& text, const Json& empty) {
    if (!text) return empty;
    auto value = Json::parse(*text, nullptr, false);
    return value.type() == empty.type() ? value : empty;
}

bool holds(const Json& list, const Json& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

// The server's order, less what the local change removed, then what it added in its own order.
Json merged_list(const Json& base, const Json& local, const Json& server, bool keep_removed) {
    // With base [a,b,c], local [a,c,d] and server [b,a,c,e], b was removed locally and goes, e is
    // new on the server and stays, d is added last: [a,c,e,d]. With keep_removed the answer is the
    // union, [b,a,c,e,d].
    Json merged = Json::array();
    for (const auto& item : server)
        if (keep_removed || holds(local, item) || !holds(base, item)) merged.push_back(item);
    for (const auto& item : local)
        if (!holds(merged, item) && (keep_removed || !holds(base, item))) merged.push_back(item);
    return merged;
}

// Local {x:5, y:2} and server {x:3, y:4, z:1} give {x:5, y:4, z:1}. A server value that is not a
// number gives way to the local one.
Json highest_counters(const Json& local, const Json& server) {
    Json merged = server;
    for (const auto& [name, value] : local.items()) {
        const auto found = merged.find(name);
        if (found == merged.end() || !found->is_number() || (value.is_number() && value > *found)) merged[name] = value;
    }
    return merged;
}

}  // namespace

bool is_merged_entry(std::string_view key) { return key == "cnt" || key == "meta" || key.starts_with("o:"); }

std::string merge_entry(std::string_view key, const std::optional<std::string>& base,
                        const std::optional<std::string>& local, const std::optional<std::string>& server) {
    Json merged;
    if (key == "cnt") {
        merged = highest_counters(parsed(local, Json::object()), parsed(server, Json::object()));
    } else {
        const Json empty = Json::array();
        merged = merged_list(parsed(base, empty), parsed(local, empty), parsed(server, empty), key == "meta");
    }
    return merged.dump(-1, ' ', true);
}

}  // namespace lexivo::shared
